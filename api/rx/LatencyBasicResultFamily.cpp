/*
 * Gives the basic latency result family's history and snapshot their constructors and destructors.
 * Each hands the owner, client and the receiver's remote id to its generic base, which names the
 * Latency.Basic result requests with that id. The entry type adds no state, so only its destructor
 * appears.
 */
#include "api/rx/LatencyBasicResultFamily.h"

#include <utility>

#include "api/rx/LatencyBasicResultData.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"

namespace API {

LatencyBasicResultData::~LatencyBasicResultData() = default;

// The history keeps no state of its own; everything it needs is passed to the base.
LatencyBasicResultHistory::LatencyBasicResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                     const Morvanta::RPC::RemoteId& ownerId)
    : ResultHistoryBase(owner, client, ownerId) {}
LatencyBasicResultHistory::~LatencyBasicResultHistory() = default;

// The snapshot also receives an IntervalSource by value, and std::move hands it on to the base
// without a further copy.
LatencyBasicResultSnapshot::LatencyBasicResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                                       const Morvanta::RPC::RemoteId& ownerId,
                                                       IntervalSource ownerInterval)
    : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
LatencyBasicResultSnapshot::~LatencyBasicResultSnapshot() = default;

}  // namespace API
