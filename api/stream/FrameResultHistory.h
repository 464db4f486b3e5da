#pragma once
// The transmit-counter history of one frame: a cumulative and an interval
// list of entries (FrameResultData) merged from the server's
// "Frame.GetHistoryCounters" replies, and the frame's two sampling settings
// on the server, kept once known (see FrameResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/stream/FrameResultData.h"
#include "api/stream/FrameResultFamily.h"

namespace API {

class FrameResultHistory : public ResultHistoryBase<FrameResultFamily> {
public:
    // The history of `owner`'s frame `ownerId` on `client`.
    FrameResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                       const Morvanta::RPC::RemoteId& ownerId);
    ~FrameResultHistory() override;
};

}  // namespace API
