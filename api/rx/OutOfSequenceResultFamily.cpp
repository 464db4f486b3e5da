#include "api/rx/OutOfSequenceResultFamily.h"

#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultData.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"

namespace API {

OutOfSequenceResultData::~OutOfSequenceResultData() = default;

OutOfSequenceResultHistory::OutOfSequenceResultHistory(OutOfSequence& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
OutOfSequenceResultHistory::~OutOfSequenceResultHistory() = default;

OutOfSequenceResultSnapshot::OutOfSequenceResultSnapshot(OutOfSequence& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
OutOfSequenceResultSnapshot::~OutOfSequenceResultSnapshot() = default;

}  // namespace API
