/*
 * Builds a frame's counter history from the frame itself, using the frame's own remote id.
 */
#include "api/stream/FrameResultHistory.h"

#include "api/stream/Frame.h"

namespace API {

// The frame serves as both the owner and the source of the id.
FrameResultHistory::FrameResultHistory(Frame& owner) : ResultHistoryBase(owner, owner.getRemoteId()) {}
FrameResultHistory::~FrameResultHistory() = default;

}  // namespace API
