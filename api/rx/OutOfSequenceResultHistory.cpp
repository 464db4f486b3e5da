/*
 * Builds a checker's history from the checker itself, named by the checker's remote id, and
 * defaults its destructor.
 */
#include "api/rx/OutOfSequenceResultHistory.h"

#include "api/rx/OutOfSequence.h"

namespace API {

OutOfSequenceResultHistory::OutOfSequenceResultHistory(OutOfSequence& owner)
    : ResultHistoryBase(owner, owner.getRemoteId()) {}
OutOfSequenceResultHistory::~OutOfSequenceResultHistory() = default;

}  // namespace API
