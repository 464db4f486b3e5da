#include "rpc/Interrupt.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace Morvanta {
namespace RPC {

namespace {
std::atomic<InterruptCheck> gCheck{nullptr};

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// One relative sleep, resumed with the time the system reports as left
// whenever a signal cuts it short.
void SleepWhole(std::chrono::nanoseconds duration) {
    if (duration.count() <= 0) return;
    timespec left{static_cast<time_t>(duration.count() / kNanosecondsPerSecond),
                  static_cast<long>(duration.count() % kNanosecondsPerSecond)};
    timespec rest{};
    while (nanosleep(&left, &rest) == -1 && errno == EINTR) left = rest;
}

// The longest piece of a sliced sleep, so that no deadline arithmetic on the
// steady clock can overflow however long the sleep is.
constexpr std::chrono::nanoseconds kLongestPiece = std::chrono::hours(1);
}  // namespace

InterruptCheck SetInterruptCheck(InterruptCheck check) noexcept { return gCheck.exchange(check); }

bool HasInterruptCheck() noexcept { return gCheck.load(std::memory_order_acquire) != nullptr; }

void ThrowIfInterrupted() {
    const InterruptCheck check = gCheck.load(std::memory_order_acquire);
    if (check && check()) throw Interrupted();
}

void SleepInterruptibly(std::chrono::nanoseconds duration) {
    while (duration.count() > 0) {
        if (!HasInterruptCheck()) {
            SleepWhole(duration);
            return;
        }
        const std::chrono::nanoseconds piece = std::min(duration, kLongestPiece);
        WaitInterruptibly(
            [](std::chrono::steady_clock::duration slice) {
                SleepWhole(std::chrono::duration_cast<std::chrono::nanoseconds>(slice));
                return false;
            },
            piece);
        duration -= piece;
    }
}

}  // namespace RPC
}  // namespace Morvanta
