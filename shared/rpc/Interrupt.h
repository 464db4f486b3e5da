#pragma once
// Waits that the program hosting the library can cut short.
//
// The library itself never decides that a wait should end early. A host (the
// script module, which turns Ctrl-C into KeyboardInterrupt) installs one
// process-wide check; every wait of the library that may last (a reply, a
// connect, the command list, the probe of the older server) then sleeps in
// slices of kInterruptSlice and asks the check after each slice. When the
// check answers true the wait throws Interrupted. Without a check installed
// a wait sleeps in one piece, as it always did.
//
// Plain pauses (the polls of a wait, a sleep until a start time) go through
// SleepInterruptibly, the one sleep of the library.

#include <atomic>
#include <chrono>
#include <exception>

namespace Morvanta {
namespace RPC {

// Called from the thread that waits; true means "give up this wait now".
// It must be cheap and must not throw.
using InterruptCheck = bool (*)();

// Installs `check` (nullptr removes it) and returns the previous one.
InterruptCheck SetInterruptCheck(InterruptCheck check) noexcept;
// Whether a check is installed.
bool HasInterruptCheck() noexcept;
// Throws Interrupted when a check is installed and answers true.
void ThrowIfInterrupted();

// How long a wait sleeps between two checks.
constexpr std::chrono::milliseconds kInterruptSlice{20};

// A wait ended early at the host's request. The request it waited for is
// abandoned: its reply, should it still come, is dropped, and the connection
// stays usable.
class Interrupted : public std::exception {
public:
    const char* what() const noexcept override { return "Interrupted"; }
};

// Sleeps through `sleep(slice)` calls until it returns true (done) or
// `timeout` has passed (returns false), checking for an interrupt after each
// slice. `sleep` is given the time it may sleep at most.
template <class Sleep>
bool WaitInterruptibly(Sleep&& sleep, std::chrono::steady_clock::duration timeout) {
    if (!HasInterruptCheck()) return sleep(timeout);
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = end - std::chrono::steady_clock::now();
        const auto slice = left < kInterruptSlice ? left : std::chrono::steady_clock::duration(kInterruptSlice);
        if (sleep(slice)) return true;
        ThrowIfInterrupted();
        if (std::chrono::steady_clock::now() >= end) return false;
    }
}

// Sleeps the calling thread for `duration` (not at all when it is not
// positive). A signal does not shorten the sleep: it resumes with the time
// left. With a check installed the sleep is cut into slices of
// kInterruptSlice and throws Interrupted when the check answers true after
// one; without, it is one relative sleep of the whole duration.
void SleepInterruptibly(std::chrono::nanoseconds duration);

}  // namespace RPC
}  // namespace Morvanta
