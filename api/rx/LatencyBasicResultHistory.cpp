/*
 * Builds the basic receiver's history from the receiver itself, which serves as owner and supplies
 * its remote id.
 */
#include "api/rx/LatencyBasicResultHistory.h"

#include "api/rx/LatencyBasic.h"

namespace API {

LatencyBasicResultHistory::LatencyBasicResultHistory(LatencyBasic& owner)
    : ResultHistoryBase(owner, owner.getRemoteId()) {}
LatencyBasicResultHistory::~LatencyBasicResultHistory() = default;

}  // namespace API
