/*
 * Both raisers always throw; a NotFound rule gives std::runtime_error, and any other rule gives
 * CounterUnavailable naming the key.
 */
#include "api/core/StatisticsSnapshot.h"

namespace API {
namespace Detail {

void RaiseMissingCounter(MissingCounter rule, const std::string& key) {
    if (rule == MissingCounter::NotFound) throw std::runtime_error("Key not found in stats: " + key);
    throw PrivateExceptions::CounterUnavailable(key);
}

void RaiseReleasedStatistics(const char* owner) {
    throw std::logic_error(std::string(owner) + " used after it was finalized");
}

}  // namespace Detail
}  // namespace API
