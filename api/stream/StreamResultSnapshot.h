#pragma once
// The cumulative transmit counters of one port stream, as the server last
// reported them ("Stream.GetCounters"). Built by the stream's first
// ResultGet(); refreshed by Refresh() or the batched results refresh
// ("Stream.GetCounters/Batch"). Clear() forgets them on the client side. A
// report without the interval duration takes it from the interval source
// the stream handed in (see StreamResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/StreamResultFamily.h"

namespace API {

class StreamResultSnapshot : public ResultSnapshotBase<StreamResultFamily> {
public:
    // The counters of `owner`'s stream `ownerId` on `client`; a report
    // lacking the interval duration takes `ownerInterval`'s (empty: none).
    StreamResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                         const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval);
    ~StreamResultSnapshot() override;
};

}  // namespace API
