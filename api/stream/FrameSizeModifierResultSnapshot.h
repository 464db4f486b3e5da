#pragma once
// What the server counted for a frame's size modifier
// ("Frame.GetFrameSizeModifierResult" with the frame's remote id): the
// frame's cumulative transmit counters and the packets sent per frame size.
// Built by the modifier's first ResultGet(); refreshed by Refresh() (its
// own, the modifier's or an ancestor's) or the batched results refresh
// ("Frame.GetFrameSizeModifierResult/Batch"). Clear() forgets both on the
// client side. A report without the interval duration takes it from the
// interval source the modifier hands in: the history of its frame, which it
// builds when the frame has none (see FrameResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/FrameResultFamily.h"

namespace API {

class FrameSizeModifierResultSnapshot : public ResultSnapshotBase<FrameSizeModifierResultFamily> {
public:
    // The counters of `owner` (a size modifier) of the frame `frameId` on
    // `client`; a report lacking the interval duration takes `frameInterval`'s.
    FrameSizeModifierResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                    const Morvanta::RPC::RemoteId& frameId, IntervalSource frameInterval);
    ~FrameSizeModifierResultSnapshot() override;
};

}  // namespace API
