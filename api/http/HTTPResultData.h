#pragma once
// One counter set of an HTTP result history (see HTTPResultFamily.h).

#include <utility>

#include "api/core/ResultDataBase.h"
#include "api/http/HTTPResultFamily.h"

namespace API {

class HTTPResultData : public ResultDataBase<HTTPResultFamily> {
public:
    using ResultDataBase::ResultDataBase;
    ~HTTPResultData() override;

    /// Replaces the whole counter set by `counters` (moved in; native only):
    /// counters it lacks are absent afterwards. Sends nothing.
    void update(Morvanta::Communication::HTTP::SessionInfo::CounterMap counters) { Store(std::move(counters)); }

    /// Counter 110 only: the history's sampling interval is not consulted.
    using HTTPSessionCounters::IntervalDurationGet;
    /// Counter 130 (the native interface only).
    long long TimeSnapshotRequested() const { return CounterGet(Id::TimeSnapshotRequested); }

protected:
    // A cumulative entry's rates span its timestamps, an interval entry's its interval.
    bool RateOverTimestamps() const override { return DataTypeGet() == ResultDataType::Cumulative; }
    // The side that its history was given.
    HTTPSessionSide SessionSideGet() const override;
    long long Or(Id id, long long otherwise) const override { return GetCounterOr(CountersGet(), id, otherwise); }
};

}  // namespace API
