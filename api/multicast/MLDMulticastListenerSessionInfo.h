#pragma once
// The cumulative MLD message counters of one MLD listener session, as the
// test server counts them: created by the session's SessionInfoGet
// ("MLD.SessionInfo.CreateSessionInfo", then a first
// "MLD.SessionInfo.GetCumulativeSnapshot"), refreshed alone or in one batch
// per connection ("/Batch"), destroyed with "MLD.SessionInfo.Destroy"
// (awaited). See MulticastInfo.h.

#include <cstdint>

#include "api/multicast/MulticastInfo.h"
#include "types/MLDCommands.h"

namespace API {

class MLDMulticastListenerSession;

struct MLDMulticastListenerSessionInfoWire {
    using Create = Morvanta::Communication::MLD::SessionInfo::CreateSessionInfo;
    using Snapshot = Morvanta::Communication::MLD::SessionInfo::GetCumulativeSnapshot;
    using Destroy = Morvanta::Communication::MLD::SessionInfo::Destroy;
    using Result = Morvanta::Communication::MLD::SessionInfo::Result;
};

#ifndef SWIG
class MLDMulticastListenerSessionInfo
    : public MulticastInfo<MLDMulticastListenerSessionInfo, MLDMulticastListenerSessionInfoWire,
                           MLDMulticastListenerSession> {
public:
#else
// Scripts see the object operations and the refresh timestamp of the template base.
class MLDMulticastListenerSessionInfo : public AbstractRefreshableResult {
public:
    /// When the server took the stored counts, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const;
#endif
    using Id = Morvanta::Communication::MLD::SessionInfo::CounterId;

    explicit MLDMulticastListenerSessionInfo(MLDMulticastListenerSession& session);
    ~MLDMulticastListenerSessionInfo() override;

    /// MLD messages received for this listener.
    std::int64_t RxGet() const { return Count(Id::Rx); }
    /// MLD listener queries received.
    std::int64_t RxListenerQueriesGet() const { return Count(Id::RxListenerQueries); }
    /// MLDv1 listener reports of other hosts for the group received.
    std::int64_t RxVersion1ListenerReportsGet() const { return Count(Id::RxVersion1ListenerReports); }
    /// MLD messages transmitted.
    std::int64_t TxGet() const { return Count(Id::Tx); }
    /// MLDv1 listener reports transmitted.
    std::int64_t TxVersion1ListenerReportsGet() const { return Count(Id::TxVersion1ListenerReports); }
    /// MLDv1 listener dones transmitted.
    std::int64_t TxVersion1ListenerDonesGet() const { return Count(Id::TxVersion1ListenerDones); }
    /// MLDv2 listener reports transmitted.
    std::int64_t TxVersion2ListenerReportsGet() const { return Count(Id::TxVersion2ListenerReports); }

    /// The member session the statistics belong to.
    MLDMulticastListenerSession* GetMLDMulticastListenerSession() const { return &OwnerGet(); }
};

}  // namespace API
