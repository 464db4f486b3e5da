#pragma once
// The cumulative receive counters of a port's basic trigger, as the server
// last reported them ("Trigger.GetCounters"): the frames and bytes that
// matched the trigger's filter since it was created or last cleared. Built by
// the trigger's first ResultGet(); refreshed by Refresh() or the batched
// results refresh ("Trigger.GetCounters/Batch"). A report without the
// interval duration, and the empty counters Clear() leaves, take it from the
// trigger's result history (see TriggerBasicResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/rx/TriggerBasicResultFamily.h"

namespace API {

class TriggerBasicResultSnapshot : public ResultSnapshotBase<TriggerBasicResultFamily> {
public:
    // The counters of `owner`'s trigger `ownerId` on `client`; a report
    // lacking the interval duration takes `ownerInterval`'s (empty: none).
    TriggerBasicResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                               const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval);
    ~TriggerBasicResultSnapshot() override;
};

}  // namespace API
