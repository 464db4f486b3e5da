#pragma once
// The simulated server's clock: nanoseconds since the epoch, moved only by the
// test, so that timestamps and rates do not depend on real time.

#include <atomic>
#include <cstdint>

namespace loadspring {
namespace sim {

class SimClock {
public:
    // 2024-01-01T00:00:00Z.
    static constexpr std::int64_t kStart = 1704067200LL * 1000000000LL;

    std::int64_t now() const { return fNow.load(); }
    void advance(std::int64_t nanoseconds) { fNow.fetch_add(nanoseconds); }

private:
    std::atomic<std::int64_t> fNow{kStart};
};

}  // namespace sim
}  // namespace loadspring
