#pragma once
// The cumulative transmit counters of one frame of a port stream, as the
// server last reported them ("Frame.GetCumulativeSnapshot"). Built by the
// frame's first ResultGet(); refreshed by Refresh() or the batched results
// refresh ("Frame.GetCumulativeSnapshot/Batch"). Clear() forgets them on the
// client side. A report without the interval duration takes it from the
// frame's result history (see FrameResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/stream/FrameResultFamily.h"

namespace API {

class FrameResultSnapshot : public ResultSnapshotBase<FrameResultFamily> {
public:
    explicit FrameResultSnapshot(Frame& owner);
    /// The counters of a frame of an endpoint device's stream.
    explicit FrameResultSnapshot(FrameMobile& owner);
    ~FrameResultSnapshot() override;
};

}  // namespace API
