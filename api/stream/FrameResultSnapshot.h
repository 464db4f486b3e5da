#pragma once
// The cumulative transmit counters of one frame of a port stream, as the
// server last reported them ("Frame.GetCumulativeSnapshot"). Built by the
// frame's first ResultGet(); refreshed by Refresh() or the batched results
// refresh ("Frame.GetCumulativeSnapshot/Batch"). Clear() forgets them on the
// client side. A report without the interval duration takes it from the
// interval source the frame handed in (see FrameResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/FrameResultFamily.h"

namespace API {

class FrameResultSnapshot : public ResultSnapshotBase<FrameResultFamily> {
public:
    // The counters of `owner`'s frame `ownerId` on `client`; a report
    // lacking the interval duration takes `ownerInterval`'s (empty: none).
    FrameResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                        const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval);
    ~FrameResultSnapshot() override;
};

}  // namespace API
