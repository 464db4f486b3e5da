/*
 * Defines the size distribution snapshot's constructor from the owning trigger and its remote id,
 * and its default destructor.
 */
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"

#include "api/rx/TriggerSizeDistribution.h"

namespace API {

TriggerSizeDistributionResultSnapshot::TriggerSizeDistributionResultSnapshot(TriggerSizeDistribution& owner)
    : ResultSnapshotBase(owner, owner.getRemoteId()) {}
TriggerSizeDistributionResultSnapshot::~TriggerSizeDistributionResultSnapshot() = default;

}  // namespace API
