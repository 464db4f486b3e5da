/*
 * Builds the trigger's snapshot from the trigger itself, which serves as owner and supplies its
 * remote id to name the Latency.Tracker counter requests.
 */
#include "api/rx/LatencyDistributionResultSnapshot.h"

#include "api/rx/LatencyDistribution.h"

namespace API {

LatencyDistributionResultSnapshot::LatencyDistributionResultSnapshot(LatencyDistribution& owner)
    : ResultSnapshotBase(owner, owner.getRemoteId()) {}
LatencyDistributionResultSnapshot::~LatencyDistributionResultSnapshot() = default;

}  // namespace API
