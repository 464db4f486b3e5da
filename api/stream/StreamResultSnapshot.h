#pragma once
// The cumulative transmit counters of one port stream, as the server last
// reported them ("Stream.GetCounters"). Built by the stream's first
// ResultGet(); refreshed by Refresh() or the batched results refresh
// ("Stream.GetCounters/Batch"). Clear() forgets them on the client side. A
// report without the interval duration takes it from the stream's result
// history (see StreamResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/StreamResultFamily.h"

namespace API {

class StreamResultSnapshot : public ResultSnapshotBase<StreamResultFamily> {
public:
    explicit StreamResultSnapshot(Stream& owner);
    /// The counters of an endpoint device's stream.
    explicit StreamResultSnapshot(StreamMobile& owner);
    ~StreamResultSnapshot() override;
};

}  // namespace API
