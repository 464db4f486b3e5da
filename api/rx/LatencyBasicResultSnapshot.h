#pragma once
// The cumulative latency counters of a port's basic latency receiver, as the
// server last reported them ("Latency.Basic.GetCounters"): the frames that
// matched the receiver's filter since it was made or last cleared, their
// latency and jitter. Built by the receiver's first ResultGet(); refreshed by
// Refresh() or the batched results refresh ("Latency.Basic.GetCounters/Batch").
// See LatencyBasicResultFamily.h.

#include "api/core/ResultSnapshotBase.h"
#include "api/rx/LatencyBasicResultFamily.h"

namespace API {

class LatencyBasicResultSnapshot : public ResultSnapshotBase<LatencyBasicResultFamily> {
public:
    // The counters of `owner`'s latency receiver `ownerId` on `client`; a report
    // lacking the interval duration takes `ownerInterval`'s (empty: none).
    LatencyBasicResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                               const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval);
    ~LatencyBasicResultSnapshot() override;
};

}  // namespace API
