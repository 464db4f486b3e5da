#include "api/stream/FrameResultFamily.h"

#include "api/endpoint/FrameMobile.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultData.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"

namespace API {

FrameResultData::~FrameResultData() = default;

FrameResultHistory::FrameResultHistory(Frame& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
FrameResultHistory::FrameResultHistory(FrameMobile& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
FrameResultHistory::~FrameResultHistory() = default;

FrameResultSnapshot::FrameResultSnapshot(Frame& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
FrameResultSnapshot::FrameResultSnapshot(FrameMobile& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
FrameResultSnapshot::~FrameResultSnapshot() = default;

}  // namespace API
