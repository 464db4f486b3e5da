#pragma once
// One set of receive counters of a basic trigger: an entry of its result
// history, cumulative since the trigger's last clear or for one sampling
// interval. Built and updated by the history only; an entry built without an
// interval duration takes its history's when it is built.

#include "api/core/ResultDataBase.h"
#include "api/rx/TriggerBasicResultFamily.h"

namespace API {

class TriggerBasicResultData : public ResultDataBase<TriggerBasicResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    using ResultDataBase::ResultHistoryGet;
    ~TriggerBasicResultData() override;

    /// Which list the entry belongs to: ResultDataType_Cumulative (the
    /// counters since the trigger's last clear) or ResultDataType_Interval
    /// (the counters of one sampling interval). Fixed when the entry is built.
    ResultDataType TypeGet() const { return DataTypeGet(); }
};

}  // namespace API
