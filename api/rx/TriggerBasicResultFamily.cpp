#include "api/rx/TriggerBasicResultFamily.h"

#include "api/endpoint/TriggerBasicMobile.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultData.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"

namespace API {

TriggerBasicResultData::~TriggerBasicResultData() = default;

namespace {

template <class Trigger>
IntervalSource HistoryIntervalOf(Trigger* trigger) {
    return [trigger] { return trigger->ResultHistoryGet()->SamplingIntervalDurationGet(); };
}

}  // namespace

IntervalSource TriggerBasicResultFamily::OwnerIntervalOf(AbstractObject* parent) {
    if (auto* trigger = dynamic_cast<TriggerBasic*>(parent)) return HistoryIntervalOf(trigger);
    if (auto* trigger = dynamic_cast<TriggerBasicMobile*>(parent)) return HistoryIntervalOf(trigger);
    return IntervalSource();
}

TriggerBasicResultHistory::TriggerBasicResultHistory(TriggerBasic& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerBasicResultHistory::TriggerBasicResultHistory(TriggerBasicMobile& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerBasicResultHistory::~TriggerBasicResultHistory() = default;

TriggerBasicResultSnapshot::TriggerBasicResultSnapshot(TriggerBasic& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerBasicResultSnapshot::TriggerBasicResultSnapshot(TriggerBasicMobile& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
TriggerBasicResultSnapshot::~TriggerBasicResultSnapshot() = default;

}  // namespace API
