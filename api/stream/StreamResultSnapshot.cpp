/*
 * Builds a stream's cumulative counter snapshot from the stream itself, handing the base the
 * stream and its remote id.
 */
#include "api/stream/StreamResultSnapshot.h"

#include "api/stream/Stream.h"
#include "api/stream/StreamResultHistory.h"

namespace API {

StreamResultSnapshot::StreamResultSnapshot(Stream& owner) : ResultSnapshotBase(owner, owner.getRemoteId()) {}
StreamResultSnapshot::~StreamResultSnapshot() = default;

}  // namespace API
