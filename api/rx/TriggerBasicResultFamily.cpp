#include "api/rx/TriggerBasicResultFamily.h"

#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultData.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"

namespace API {

TriggerBasicResultData::~TriggerBasicResultData() = default;

TriggerBasicResultHistory::TriggerBasicResultHistory(TriggerBasic& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerBasicResultHistory::~TriggerBasicResultHistory() = default;

TriggerBasicResultSnapshot::TriggerBasicResultSnapshot(TriggerBasic& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerBasicResultSnapshot::~TriggerBasicResultSnapshot() = default;

}  // namespace API
