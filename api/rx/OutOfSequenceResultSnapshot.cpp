/*
 * Builds a checker's cumulative snapshot from the checker itself, owned by it and named by its
 * remote id.
 */
#include "api/rx/OutOfSequenceResultSnapshot.h"

#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultHistory.h"

namespace API {

OutOfSequenceResultSnapshot::OutOfSequenceResultSnapshot(OutOfSequence& owner)
    : ResultSnapshotBase(owner, owner.getRemoteId()) {}
OutOfSequenceResultSnapshot::~OutOfSequenceResultSnapshot() = default;

}  // namespace API
