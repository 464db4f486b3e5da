#pragma once
// The latency-counter history of a port's basic latency receiver: a
// cumulative and an interval list of entries (LatencyBasicResultData) merged
// from the server's "Latency.Basic.GetHistoryCounters" replies, and the
// receiver's two sampling settings on the server, kept once known (see
// LatencyBasicResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/rx/LatencyBasicResultData.h"
#include "api/rx/LatencyBasicResultFamily.h"

namespace API {

class LatencyBasicResultHistory : public ResultHistoryBase<LatencyBasicResultFamily> {
public:
    // The history of `owner`'s latency receiver `ownerId` on `client`.
    LatencyBasicResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                              const Morvanta::RPC::RemoteId& ownerId);
    ~LatencyBasicResultHistory() override;
};

}  // namespace API
