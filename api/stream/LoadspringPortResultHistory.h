#pragma once
// The receive-counter history of one test port: a cumulative and an interval
// list of entries (LoadspringPortResultData), each in strictly increasing
// timestamp order, merged from the server's "Port.GetHistoryCounters"
// replies, and the port's two sampling settings on the server, asked on
// every call (see LoadspringPortResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/stream/LoadspringPortResultData.h"
#include "api/stream/LoadspringPortResultFamily.h"

namespace API {

class LoadspringPortResultHistory : public ResultHistoryBase<LoadspringPortResultFamily> {
public:
    // The history of `owner`'s port `portId` on `client`.
    LoadspringPortResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                const Morvanta::RPC::RemoteId& portId);
    ~LoadspringPortResultHistory() override;
};

}  // namespace API
