/*
 * Defines the size distribution snapshot's constructor, passing owner, client and trigger id
 * straight to ResultSnapshotBase, and its default destructor.
 */
#include "api/rx/TriggerSizeDistributionResultFamily.h"

#include "api/rx/TriggerSizeDistributionResultSnapshot.h"

namespace API {

TriggerSizeDistributionResultSnapshot::TriggerSizeDistributionResultSnapshot(AbstractObject& owner,
                                                                             const Morvanta::RPC::Client& client,
                                                                             const Morvanta::RPC::RemoteId& ownerId)
    : ResultSnapshotBase(owner, client, ownerId) {}
TriggerSizeDistributionResultSnapshot::~TriggerSizeDistributionResultSnapshot() = default;

}  // namespace API
