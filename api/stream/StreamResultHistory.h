#pragma once
// The transmit-counter history of one port stream: a cumulative and an
// interval list of entries (StreamResultData) merged from the server's
// "Stream.GetHistoryCounters" replies, and the stream's two sampling
// settings on the server, kept once known (see StreamResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/stream/StreamResultData.h"
#include "api/stream/StreamResultFamily.h"

namespace API {

class StreamResultHistory : public ResultHistoryBase<StreamResultFamily> {
public:
    // The history of `owner`'s stream `ownerId` on `client`.
    StreamResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                        const Morvanta::RPC::RemoteId& ownerId);
    ~StreamResultHistory() override;
};

}  // namespace API
