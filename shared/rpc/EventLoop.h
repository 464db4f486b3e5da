#pragma once
// How both ends run their event loop.

#include <chrono>
#include <functional>

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace Morvanta {
namespace RPC {

// How long a loop keeps polling after its last event before it sleeps.
constexpr std::chrono::microseconds kPollBeforeSleep{50};
// The longest a loop stands back (see RunPollingBriefly) before it runs what
// is ready.
constexpr std::chrono::microseconds kStandBackPeriod{20};

// Runs `io` on the calling thread until it stops or runs out of work. After
// each event the thread polls for `window` before it sleeps again: a request
// or reply that follows within it (the next call of a script, the reply to
// the request just written) is handled without a thread wake-up, which costs
// more than the exchange itself on a virtual machine. An idle loop sleeps.
//
// `readFirst`, when given, is tried before the loop's own poll while the
// thread polls, and returns true when it found work: a server reads its most
// recent connection directly, so that the system call that learns of the
// next request also reads it.
//
// `standBack`, when given, is asked first on each try. While another thread
// takes the loop's input (a caller reading its own reply), it waits, for a
// short while at most, and returns true; the loop then runs what is ready
// and asks again. A loop polling a socket that another thread reads slows
// every message that arrives on it.
void RunPollingBriefly(boost::asio::io_context& io, std::chrono::microseconds window = kPollBeforeSleep,
                       const std::function<bool()>& readFirst = nullptr,
                       const std::function<bool()>& standBack = nullptr);

// True on the thread that runs `io` through RunPollingBriefly, also outside
// a handler of `io` (in `readFirst`).
bool RunningOnLoop(const boost::asio::io_context& io);

}  // namespace RPC
}  // namespace Morvanta
