#pragma once
// One set of counters of an out-of-sequence checker: an entry of its result
// history, cumulative since the checker's last clear or for one sampling
// interval. Built and updated by the history only. An entry whose report
// lacks the interval duration answers its history's sampling interval, asked
// on every read and never stored.

#include "api/core/ResultDataBase.h"
#include "api/rx/OutOfSequenceResultFamily.h"

namespace API {

class OutOfSequenceResultData : public ResultDataBase<OutOfSequenceResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~OutOfSequenceResultData() override;
};

}  // namespace API
