#pragma once
// The cumulative counters of a port's size distribution trigger, as the
// server last reported them ("SizeDistribution.GetCounters"): the frames and
// bytes received that matched the trigger's filter, the counts below and
// above the server's size range, and the frames of each exact size. Built by
// the trigger's first ResultGet(); refreshed by Refresh() or the batched
// results refresh ("SizeDistribution.GetCounters/Batch"); emptied by the
// trigger's ResultClear() (see TriggerSizeDistributionResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/rx/TriggerSizeDistributionResultFamily.h"

namespace API {

class TriggerSizeDistributionResultSnapshot : public ResultSnapshotBase<TriggerSizeDistributionResultFamily> {
public:
    // The counters of `owner`'s size distribution trigger `ownerId` on `client`.
    TriggerSizeDistributionResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                          const Morvanta::RPC::RemoteId& ownerId);
    ~TriggerSizeDistributionResultSnapshot() override;
};

}  // namespace API
