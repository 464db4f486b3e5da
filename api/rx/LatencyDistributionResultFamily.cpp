#include "api/rx/LatencyDistributionResultFamily.h"

#include "api/endpoint/LatencyDistributionMobile.h"
#include "api/rx/LatencyDistribution.h"
#include "api/rx/LatencyDistributionResultData.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"

namespace API {

LatencyDistributionResultData::~LatencyDistributionResultData() = default;

namespace {

std::vector<LatencyDistributionResultData*> WithoutLast(std::vector<LatencyDistributionResultData*> entries) {
    if (!entries.empty()) entries.pop_back();
    return entries;
}

}  // namespace

LatencyDistributionResultHistory::LatencyDistributionResultHistory(LatencyDistribution& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyDistributionResultHistory::LatencyDistributionResultHistory(LatencyDistributionMobile& owner)
    : ResultHistoryBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyDistributionResultHistory::~LatencyDistributionResultHistory() = default;

std::vector<LatencyDistributionResultData*> LatencyDistributionResultHistory::CumulativeCompletedGet() const {
    return WithoutLast(CumulativeGet());
}
std::vector<LatencyDistributionResultData*> LatencyDistributionResultHistory::IntervalCompletedGet() const {
    return WithoutLast(IntervalGet());
}

LatencyDistributionResultSnapshot::LatencyDistributionResultSnapshot(LatencyDistribution& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyDistributionResultSnapshot::LatencyDistributionResultSnapshot(LatencyDistributionMobile& owner)
    : ResultSnapshotBase(owner, owner.getClient(), owner.getRemoteId()) {}
LatencyDistributionResultSnapshot::~LatencyDistributionResultSnapshot() = default;

}  // namespace API
