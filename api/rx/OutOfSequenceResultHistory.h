#pragma once
// The counter history of a port's out-of-sequence checker: a cumulative and
// an interval list of entries (OutOfSequenceResultData) merged from the
// server's "OutOfSequence.GetHistoryCounters" replies, and the checker's two
// sampling settings on the server, kept once known (see
// OutOfSequenceResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/rx/OutOfSequenceResultData.h"
#include "api/rx/OutOfSequenceResultFamily.h"

namespace API {

class OutOfSequenceResultHistory : public ResultHistoryBase<OutOfSequenceResultFamily> {
public:
    // The history of `owner`'s out-of-sequence checker `ownerId` on `client`.
    OutOfSequenceResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                               const Morvanta::RPC::RemoteId& ownerId);
    ~OutOfSequenceResultHistory() override;
};

}  // namespace API
