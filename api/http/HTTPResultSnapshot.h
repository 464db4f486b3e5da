#pragma once
// The cumulative HTTP counters of one session as the server last reported
// them (see HTTPResultFamily.h). The HTTP session information builds it
// (filled by one "HTTP.SessionInfo.GetCumulativeSnapshot") when it is initialized.

#include <utility>

#include "api/core/ResultSnapshotBase.h"
#include "api/http/HTTPResultFamily.h"

namespace API {

class HTTPResultSnapshot : public ResultSnapshotBase<HTTPResultFamily> {
public:
    /// The counters of `ownerId` (an HTTP session information) on `client`,
    /// owned by `owner`; `side` is the session's side, which the average
    /// data speed reads.
    HTTPResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                       const Morvanta::RPC::RemoteId& ownerId, HTTPSessionSide side = HTTPSessionSide());
    ~HTTPResultSnapshot() override;

    /// Replaces the whole counter set by `counters` (moved in; native only);
    /// the reply timestamp (TimeSnapshotRequested()) stays. Sends nothing.
    void update(Morvanta::Communication::HTTP::SessionInfo::CounterMap counters) {
        SampleApply(static_cast<AbstractObject&>(*this), std::move(counters), IntervalSource());
    }

    /// When the server took these counters (counter 130, TimeSnapshotRequested), ns since the epoch.
    long long RefreshTimestampGet() const { return CounterGet(Id::TimeSnapshotRequested); }
    /// The timestamp of the last reply itself; never raises.
    long long TimeSnapshotRequested() const { return ResultSnapshotBase::RefreshTimestampGet(); }

protected:
    bool RateOverTimestamps() const override { return true; }
    HTTPSessionSide SessionSideGet() const override { return fSide; }
    long long Or(Id id, long long otherwise) const override { return GetCounterOr(CountersGet(), id, otherwise); }

private:
    const HTTPSessionSide fSide;
};

}  // namespace API
