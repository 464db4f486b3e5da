#pragma once
// One entry of a frame's transmit history: the counters of one sample,
// cumulative since the start or for one sampling interval. Built and updated
// by the history only; without an interval duration of its own it asks its
// history each time that is read.

#include "api/core/ResultDataBase.h"
#include "api/stream/FrameResultFamily.h"

namespace API {

class FrameResultData : public ResultDataBase<FrameResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~FrameResultData() override;
};

}  // namespace API
