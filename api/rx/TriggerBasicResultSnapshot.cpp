/*
 * Defines the basic trigger's snapshot constructor, which hands the owning trigger and its remote
 * id to ResultSnapshotBase, and its default destructor.
 */
#include "api/rx/TriggerBasicResultSnapshot.h"

#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"

namespace API {

TriggerBasicResultSnapshot::TriggerBasicResultSnapshot(TriggerBasic& owner)
    : ResultSnapshotBase(owner, owner.getRemoteId()) {}
TriggerBasicResultSnapshot::~TriggerBasicResultSnapshot() = default;

}  // namespace API
