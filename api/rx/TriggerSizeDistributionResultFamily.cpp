#include "api/rx/TriggerSizeDistributionResultFamily.h"

#include "api/rx/TriggerSizeDistribution.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"

namespace API {

TriggerSizeDistributionResultSnapshot::TriggerSizeDistributionResultSnapshot(TriggerSizeDistribution& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerSizeDistributionResultSnapshot::~TriggerSizeDistributionResultSnapshot() = default;

}  // namespace API
