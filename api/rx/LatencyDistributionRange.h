#pragma once
// The range of a latency histogram: (minimum, maximum) in nanoseconds. The
// minimum belongs to the range, the maximum lies just outside it; latencies
// below or above it are counted apart from the buckets.

#include <cstdint>
#include <utility>

namespace API {

/// The range of a latency histogram, (minimum, maximum) in nanoseconds: the
/// minimum is included, the maximum excluded.
using LatencyDistributionRange = std::pair<std::int64_t, std::int64_t>;

}  // namespace API
