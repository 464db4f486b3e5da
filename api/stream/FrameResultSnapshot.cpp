/*
 * Builds a frame's cumulative-counter snapshot from the frame alone, using the frame's remote id
 * as the owner id.
 */
#include "api/stream/FrameResultSnapshot.h"

#include "api/stream/Frame.h"
#include "api/stream/FrameResultHistory.h"

namespace API {

// No interval source is passed here.
FrameResultSnapshot::FrameResultSnapshot(Frame& owner) : ResultSnapshotBase(owner, owner.getRemoteId()) {}
FrameResultSnapshot::~FrameResultSnapshot() = default;

}  // namespace API
