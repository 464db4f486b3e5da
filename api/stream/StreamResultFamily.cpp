#include "api/stream/StreamResultFamily.h"

#include "api/endpoint/StreamMobile.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamResultData.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"

namespace API {

StreamResultData::~StreamResultData() = default;

StreamResultHistory::StreamResultHistory(Stream& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
StreamResultHistory::StreamResultHistory(StreamMobile& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
StreamResultHistory::~StreamResultHistory() = default;

StreamResultSnapshot::StreamResultSnapshot(Stream& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
StreamResultSnapshot::StreamResultSnapshot(StreamMobile& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
StreamResultSnapshot::~StreamResultSnapshot() = default;

}  // namespace API
