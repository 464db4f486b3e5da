#pragma once
// One counter set of a TCP result history (see TCPResultFamily.h).

#include "api/core/ResultDataBase.h"
#include "api/tcp/TCPResultFamily.h"

namespace API {

class TCPResultData : public ResultDataBase<TCPResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~TCPResultData() override;

    /// Counter 420 only: the history's sampling interval is not consulted.
    using TCPSessionCounters::IntervalDurationGet;
};

}  // namespace API
