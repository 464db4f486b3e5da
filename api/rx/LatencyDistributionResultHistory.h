#pragma once
// The latency histogram history of a port's latency distribution trigger: a
// cumulative and an interval list of entries (LatencyDistributionResultData,
// each a sample's counters with its bucket counts) merged from the server's
// "Latency.Tracker.GetHistoryCounters" replies, and the trigger's two
// sampling settings on the server, kept once known (see
// LatencyDistributionResultFamily.h).

#include "api/core/ResultHistoryBase.h"
#include "api/rx/LatencyDistributionResultData.h"
#include "api/rx/LatencyDistributionResultFamily.h"

namespace API {

class LatencyDistributionResultHistory : public ResultHistoryBase<LatencyDistributionResultFamily> {
public:
    // The history of `owner`'s latency distribution trigger `ownerId` on `client`.
    LatencyDistributionResultHistory(AbstractObject& owner, const Morvanta::RPC::Client& client,
                                     const Morvanta::RPC::RemoteId& ownerId);
    ~LatencyDistributionResultHistory() override;

    /// The cumulative entries without the last one, which is still running.
    std::vector<LatencyDistributionResultData*> CumulativeCompletedGet() const;
    /// The interval entries without the last one, which is still running.
    std::vector<LatencyDistributionResultData*> IntervalCompletedGet() const;
};

}  // namespace API
