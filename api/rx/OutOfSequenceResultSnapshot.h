#pragma once
// The cumulative counters of a port's out-of-sequence checker, as the server
// last reported them ("OutOfSequence.GetCounters"): the frames that matched
// the checker's filter since it was created or last cleared, with their
// sequence errors. Built by the checker's first ResultGet(); refreshed by
// Refresh() or the batched results refresh ("OutOfSequence.GetCounters/Batch").
// A report without the interval duration takes the checker's history's
// (which this may create), as the checker hands it in when it builds this; Clear() leaves the counters empty (see
// OutOfSequenceResultFamily.h).

#include "api/core/ResultSnapshotBase.h"
#include "api/rx/OutOfSequenceResultFamily.h"

namespace API {

class OutOfSequenceResultSnapshot : public ResultSnapshotBase<OutOfSequenceResultFamily> {
public:
    // The counters of `owner`'s out-of-sequence checker `ownerId` on `client`; a report
    // lacking the interval duration takes `ownerInterval`'s (empty: none).
    OutOfSequenceResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval);
    ~OutOfSequenceResultSnapshot() override;
};

}  // namespace API
