/*
 * Builds the basic receiver's snapshot from the receiver itself, which serves as owner and
 * supplies its remote id.
 */
#include "api/rx/LatencyBasicResultSnapshot.h"

#include "api/rx/LatencyBasic.h"

namespace API {

LatencyBasicResultSnapshot::LatencyBasicResultSnapshot(LatencyBasic& owner)
    : ResultSnapshotBase(owner, owner.getRemoteId()) {}
LatencyBasicResultSnapshot::~LatencyBasicResultSnapshot() = default;

}  // namespace API
