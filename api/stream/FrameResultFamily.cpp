/*
 * Defines the out-of-line constructors and destructors of the frame result types. Each constructor
 * hands its owner, client and remote id straight to the family base. The snapshot also moves in
 * the interval source that the base falls back on.
 */
#include "api/stream/FrameResultFamily.h"

#include <utility>

#include "api/stream/FrameResultData.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"

namespace API {

// Defined here so that the family's data type has one out-of-line destructor.
FrameResultData::~FrameResultData() = default;

FrameResultHistory::FrameResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                       const Morvanta::RPC::RemoteId& ownerId)
    : ResultHistoryBase(owner, client, ownerId) {}
FrameResultHistory::~FrameResultHistory() = default;

// The interval source is moved into the base, which keeps it for reports that lack the interval
// duration.
FrameResultSnapshot::FrameResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                         const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval)
    : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
FrameResultSnapshot::~FrameResultSnapshot() = default;

}  // namespace API
