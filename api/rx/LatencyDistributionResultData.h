#pragma once
// One sample of a latency distribution trigger's histogram: an entry of its
// result history, cumulative since the trigger's last reset or for one
// sampling interval, with the packet count of every bucket. Built and
// updated by the history only; its interval duration is the sample's own
// (IntervalDurationGet() raises when the sample lacks it).

#include "api/core/ResultDataBase.h"
#include "api/rx/LatencyDistributionResultFamily.h"

namespace API {

class LatencyDistributionResultData : public ResultDataBase<LatencyDistributionResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~LatencyDistributionResultData() override;
};

}  // namespace API
