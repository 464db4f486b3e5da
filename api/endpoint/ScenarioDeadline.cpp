/*
 * Computes the reply deadline for the blocking scenario calls from both heartbeat intervals,
 * working in whole milliseconds.
 */
#include "api/endpoint/ScenarioDeadline.h"

#include <limits>

namespace API {
namespace Detail {

std::int64_t ScenarioReplyDeadline(std::int64_t heartbeat, std::int64_t scenarioHeartbeat) {
    std::int64_t milliseconds = 10000;
    const std::int64_t h = heartbeat / 1000000;
    if (h > milliseconds) milliseconds = 2 * h;
    const std::int64_t s = scenarioHeartbeat / 1000000;
    // Compared against the already doubled value, so a 30 s heartbeat with a 40 s scenario
    // interval still gives 60 s.
    if (s > milliseconds) milliseconds = 2 * s;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    return milliseconds > kMax / 1000000 ? kMax : milliseconds * 1000000;
}

}  // namespace Detail
}  // namespace API
