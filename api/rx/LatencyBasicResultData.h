#pragma once
// One set of latency counters of a basic latency receiver: an entry of its
// result history, cumulative since the receiver's last clear or for one
// sampling interval ("Snapshot.Type"). Built and updated by the history only;
// an entry without an interval duration reads its history's each time.

#include "api/core/ResultDataBase.h"
#include "api/rx/LatencyBasicResultFamily.h"

namespace API {

class LatencyBasicResultData : public ResultDataBase<LatencyBasicResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~LatencyBasicResultData() override;
};

}  // namespace API
