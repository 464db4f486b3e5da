#pragma once
// The receive-counter history of a port's basic trigger: a cumulative and an
// interval list of entries (TriggerBasicResultData) merged from the server's
// "Trigger.GetHistoryCounters" replies, and the trigger's two sampling
// settings on the server, kept once known (see TriggerBasicResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/rx/TriggerBasicResultData.h"
#include "api/rx/TriggerBasicResultFamily.h"

namespace API {

class TriggerBasicResultHistory : public ResultHistoryBase<TriggerBasicResultFamily> {
public:
    // The history of `owner`'s trigger `ownerId` on `client`.
    TriggerBasicResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                              const Morvanta::RPC::RemoteId& ownerId);
    ~TriggerBasicResultHistory() override;
};

}  // namespace API
