/*
 * Defines the constructors and destructors of the out-of-sequence history and snapshot here, where
 * the entry, history and snapshot types are all complete. Each constructor passes its owner,
 * client and checker id to its base template.
 */
#include "api/rx/OutOfSequenceResultFamily.h"

#include <utility>

#include "api/rx/OutOfSequenceResultData.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"

namespace API {

OutOfSequenceResultData::~OutOfSequenceResultData() = default;

// The owner becomes the history's parent, and ownerId names the checker in each history command.
OutOfSequenceResultHistory::OutOfSequenceResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                       const Morvanta::RPC::RemoteId& ownerId)
    : ResultHistoryBase(owner, client, ownerId) {}
OutOfSequenceResultHistory::~OutOfSequenceResultHistory() = default;

// The interval source is moved into the base, which keeps it for reports that lack the interval
// duration.
OutOfSequenceResultSnapshot::OutOfSequenceResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                         const Morvanta::RPC::RemoteId& ownerId,
                                                         IntervalSource ownerInterval)
    : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
OutOfSequenceResultSnapshot::~OutOfSequenceResultSnapshot() = default;

}  // namespace API
