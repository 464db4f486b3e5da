#pragma once
// One set of an interface monitor's counters: an entry of its result
// history, cumulative or for one sampling interval. Built and updated by the
// history only; a counter the sample lacks reads as 0.

#include "api/capture/InterfaceMonitorResultFamily.h"
#include "api/core/ResultDataBase.h"

namespace API {

class InterfaceMonitorResultData : public ResultDataBase<InterfaceMonitorResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~InterfaceMonitorResultData() override;
};

}  // namespace API
