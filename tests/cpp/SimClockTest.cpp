// The simulated server's clock: manual by default, following real time on request.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "sim/core/SimClock.h"

namespace {

using loadspring::sim::SimClock;

// Real time in nanoseconds since the epoch, the scale the checks below compare now() against once
// the clock follows real time.
std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(SimClock, MovesOnlyWhenAdvancedUntilItFollowsRealTime) {
    SimClock clock;
    EXPECT_EQ(clock.now(), SimClock::kStart);
    clock.advance(5);
    EXPECT_EQ(clock.now(), SimClock::kStart + 5);
    // Read twice: a manual clock stays put between reads.
    EXPECT_EQ(clock.now(), SimClock::kStart + 5);

    const std::int64_t before = SystemNow();
    clock.followRealTime();
    const std::int64_t first = clock.now();
    EXPECT_GE(first, before);
    // Once following real time, now() may not fall before the moment read just before the switch,
    // and may lead the real clock by at most one second.
    EXPECT_LE(first, SystemNow() + 1000000000LL);
    EXPECT_GE(clock.now(), first);

    constexpr std::int64_t kHour = 3600LL * 1000000000LL;
    // An advance still adds on top of real time: now() is at least an hour past first, but no more
    // than an hour plus one second ahead of real time.
    clock.advance(kHour);
    EXPECT_GE(clock.now(), first + kHour);
    EXPECT_LE(clock.now(), SystemNow() + kHour + 1000000000LL);
}

}  // namespace
