#include "api/rx/LatencyBasicResultFamily.h"

#include "api/endpoint/LatencyBasicMobile.h"
#include "api/rx/LatencyBasic.h"
#include "api/rx/LatencyBasicResultData.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"

namespace API {

LatencyBasicResultData::~LatencyBasicResultData() = default;

LatencyBasicResultHistory::LatencyBasicResultHistory(LatencyBasic& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyBasicResultHistory::LatencyBasicResultHistory(LatencyBasicMobile& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyBasicResultHistory::~LatencyBasicResultHistory() = default;

LatencyBasicResultSnapshot::LatencyBasicResultSnapshot(LatencyBasic& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyBasicResultSnapshot::LatencyBasicResultSnapshot(LatencyBasicMobile& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyBasicResultSnapshot::~LatencyBasicResultSnapshot() = default;

}  // namespace API
