#pragma once
// How long the blocking scenario calls of an endpoint device wait for a reply.

#include <cstdint>

namespace API {
namespace Detail {

// The reply deadline in nanoseconds for the device's heartbeat intervals (in
// nanoseconds): 10 s, or twice the heartbeat interval when that is longer,
// or twice the scenario heartbeat interval when that is longer still (each
// interval counted in whole milliseconds). A deadline past the 64-bit
// nanosecond range is the largest value.
std::int64_t ScenarioReplyDeadline(std::int64_t heartbeat, std::int64_t scenarioHeartbeat);

}  // namespace Detail
}  // namespace API
