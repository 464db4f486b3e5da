/*
 * Out-of-line constructors and destructors for the stream result family's entry, history and
 * snapshot classes. Each constructor only forwards its owner, client and remote id to the generic
 * base, and the snapshot also passes its interval source.
 */
#include "api/stream/StreamResultFamily.h"

#include <utility>

#include "api/stream/StreamResultData.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"

namespace API {

StreamResultData::~StreamResultData() = default;

StreamResultHistory::StreamResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                         const Morvanta::RPC::RemoteId& ownerId)
    : ResultHistoryBase(owner, client, ownerId) {}
StreamResultHistory::~StreamResultHistory() = default;

// The interval source is moved into the base, which uses it when a report lacks the interval
// duration.
StreamResultSnapshot::StreamResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                           const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval)
    : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
StreamResultSnapshot::~StreamResultSnapshot() = default;

}  // namespace API
