#pragma once
// The cumulative receive counters of one test port, as the server last
// reported them ("Port.GetCounters"), split into three counter sets: frames
// received as unicast, as broadcast, and both together (derived on the
// client). Built by the port's first ResultGet(); refreshed by Refresh() or
// the batched results refresh ("Port.GetCounters/Batch"). Clear() replaces
// the sets with empty ones. A report in which neither map holds the interval
// duration takes it from the interval source the port hands in, its result
// history's (see LoadspringPortResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/LoadspringPortResultFamily.h"

namespace API {

class LoadspringPortResultSnapshot : public ResultSnapshotBase<LoadspringPortResultFamily> {
public:
    // The counters of `owner`'s port `portId` on `client`; a report lacking
    // the interval duration takes `portInterval`'s (empty: none).
    LoadspringPortResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                 const Morvanta::RPC::RemoteId& portId, IntervalSource portInterval);
    ~LoadspringPortResultSnapshot() override;
};

}  // namespace API
