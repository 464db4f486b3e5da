#pragma once
// One entry of a port's receive history: the counters of one sample,
// cumulative since the start or for one sampling interval, split into
// unicast, broadcast and all-traffic sets. Built and updated by the history
// only; it never talks to the server itself, but deriving its all-traffic set
// may ask the history for the sampling interval (when neither map of the
// sample holds it).

#include "api/core/ResultDataBase.h"
#include "api/stream/LoadspringPortResultFamily.h"

namespace API {

class LoadspringPortResultData : public ResultDataBase<LoadspringPortResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~LoadspringPortResultData() override;
};

}  // namespace API
