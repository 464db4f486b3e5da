#pragma once
// The simulated server's clock: nanoseconds since the epoch, moved only by the
// test, so that timestamps and rates do not depend on real time. A clock
// that follows real time (loadspring-sim without --manual-clock) moves on its
// own as well, from the time when it started to follow.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace loadspring {
namespace sim {

class SimClock {
public:
    // 2024-01-01T00:00:00Z.
    static constexpr std::int64_t kStart = 1704067200LL * 1000000000LL;

    std::int64_t now() const {
        const std::int64_t since = fSince.load();
        return fNow.load() + (since == kManual ? 0 : Steady() - since);
    }
    void advance(std::int64_t nanoseconds) { fNow.fetch_add(nanoseconds); }
    // Whether the clock moves with real time (else only when advanced).
    bool followsRealTime() const { return fSince.load() != kManual; }

    // Back to kStart, moved only when advanced.
    void reset() {
        fSince.store(kManual);
        fNow.store(kStart);
    }

    // From now on the clock also moves with real time, starting at the system
    // clock's time (before the server starts).
    void followRealTime() {
        fNow.store(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
        fSince.store(Steady());
    }

private:
    static constexpr std::int64_t kManual = -1;
    static std::int64_t Steady() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::atomic<std::int64_t> fNow{kStart};
    // The steady clock's reading when the clock began to follow real time.
    std::atomic<std::int64_t> fSince{kManual};
};

}  // namespace sim
}  // namespace loadspring
