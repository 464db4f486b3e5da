/*
 * Defines the latency distribution family's history and snapshot, plus the history's
 * completed-entry views. Both views take the base's cumulative or interval list and drop its last
 * entry, the one still running. Only the vector is copied; the entries it points to are the
 * history's own.
 */
#include "api/rx/LatencyDistributionResultFamily.h"

#include "api/rx/LatencyDistributionResultData.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"

namespace API {

LatencyDistributionResultData::~LatencyDistributionResultData() = default;

namespace {

// The vector is taken by value, so the caller's list stays intact. For example, entries {a, b, c}
// give {a, b}, and a single entry gives an empty list.
std::vector<LatencyDistributionResultData*> WithoutLast(std::vector<LatencyDistributionResultData*> entries) {
    // The empty check avoids calling pop_back on an empty vector, which is undefined; an empty
    // list comes back empty.
    if (!entries.empty()) entries.pop_back();
    return entries;
}

}  // namespace

LatencyDistributionResultHistory::LatencyDistributionResultHistory(AbstractObject& owner,
                                                                   const Morvanta::RPC::Client& client,
                                                                   const Morvanta::RPC::RemoteId& ownerId)
    : ResultHistoryBase(owner, client, ownerId) {}
LatencyDistributionResultHistory::~LatencyDistributionResultHistory() = default;

std::vector<LatencyDistributionResultData*> LatencyDistributionResultHistory::CumulativeCompletedGet() const {
    return WithoutLast(CumulativeGet());
}
std::vector<LatencyDistributionResultData*> LatencyDistributionResultHistory::IntervalCompletedGet() const {
    return WithoutLast(IntervalGet());
}

// Unlike the basic family's snapshot, this one takes no interval source, since this family never
// fills in a missing interval duration.
LatencyDistributionResultSnapshot::LatencyDistributionResultSnapshot(AbstractObject& owner,
                                                                     const Morvanta::RPC::Client& client,
                                                                     const Morvanta::RPC::RemoteId& ownerId)
    : ResultSnapshotBase(owner, client, ownerId) {}
LatencyDistributionResultSnapshot::~LatencyDistributionResultSnapshot() = default;

}  // namespace API
