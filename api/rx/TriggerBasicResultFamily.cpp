/*
 * Defines the constructors and destructors of the basic trigger's history and snapshot here, where
 * the entry, history and snapshot types are all complete. Each constructor passes its owner,
 * client and trigger id to its base template.
 */
#include "api/rx/TriggerBasicResultFamily.h"

#include <utility>

#include "api/rx/TriggerBasicResultData.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"

namespace API {

TriggerBasicResultData::~TriggerBasicResultData() = default;

TriggerBasicResultHistory::TriggerBasicResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                     const Morvanta::RPC::RemoteId& ownerId)
    : ResultHistoryBase(owner, client, ownerId) {}
TriggerBasicResultHistory::~TriggerBasicResultHistory() = default;

// The interval source is moved into the base. This family uses it both after reports and, through
// kClearFillsInterval, on Clear().
TriggerBasicResultSnapshot::TriggerBasicResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                       const Morvanta::RPC::RemoteId& ownerId,
                                                       IntervalSource ownerInterval)
    : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
TriggerBasicResultSnapshot::~TriggerBasicResultSnapshot() = default;

}  // namespace API
