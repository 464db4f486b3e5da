#pragma once
// One counter set of a TCP result history (see TCPResultFamily.h).

#include <utility>

#include "api/core/ResultDataBase.h"
#include "api/tcp/TCPResultFamily.h"

namespace API {

class TCPResultData : public ResultDataBase<TCPResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~TCPResultData() override;

    /// Replaces the whole counter set by `counters` (moved in; native only):
    /// counters it lacks are absent afterwards. Sends nothing.
    void update(Morvanta::Communication::TCP::SessionInfo::CounterMap counters) { Store(std::move(counters)); }

    /// Counter 420 only: the history's sampling interval is not consulted.
    using TCPSessionCounters::IntervalDurationGet;
};

}  // namespace API
