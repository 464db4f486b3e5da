#pragma once
// The cumulative TCP counters of one HTTP session as the server last reported
// them (see TCPResultFamily.h). The TCP session information builds it (filled
// by one "TCP.SessionInfo.GetCumulativeSnapshot") when it is initialized.

#include <utility>

#include "api/core/ResultSnapshotBase.h"
#include "api/tcp/TCPResultFamily.h"

namespace API {

class TCPResultSnapshot : public ResultSnapshotBase<TCPResultFamily> {
public:
    /// The counters of `ownerId` (a TCP session information) on `client`, owned by `owner`.
    TCPResultSnapshot(AbstractObject& owner, const Morvanta::RPC::Client& client,
                      const Morvanta::RPC::RemoteId& ownerId);
    ~TCPResultSnapshot() override;

    /// Replaces the whole counter set by `counters` (moved in; native only);
    /// the refresh timestamp stays. Sends nothing.
    void update(Morvanta::Communication::TCP::SessionInfo::CounterMap counters) {
        SampleApply(static_cast<AbstractObject&>(*this), std::move(counters), IntervalSource());
    }
};

}  // namespace API
