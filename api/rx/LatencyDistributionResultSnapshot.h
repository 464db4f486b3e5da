#pragma once
// The cumulative latency histogram of a port's latency distribution trigger,
// as the server last reported it ("Latency.Tracker.GetCounters"): the
// received frames that matched the trigger's filter and carried a time tag,
// their latencies, the range and the packet count of every bucket. Every
// ResultGet() of the trigger builds (and fills) a new one and releases the
// one before; refreshed by Refresh() or the batched results refresh
// ("Latency.Tracker.GetCounters/Batch"). See LatencyDistributionResultFamily.h.

#include "api/core/ResultSnapshotBase.h"
#include "api/rx/LatencyDistributionResultFamily.h"

namespace API {

class LatencyDistributionResultSnapshot : public ResultSnapshotBase<LatencyDistributionResultFamily> {
public:
    // The counters of `owner`'s latency distribution trigger `ownerId` on `client`.
    LatencyDistributionResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                      const Morvanta::RPC::RemoteId& ownerId);
    ~LatencyDistributionResultSnapshot() override;
};

}  // namespace API
