#pragma once
// The cumulative IGMP message counters of one IGMP member session, as the
// test server counts them: created by the session's SessionInfoGet
// ("IGMP.SessionInfo.CreateMemberInfo", then a first
// "IGMP.SessionInfo.GetCumulativeSnapshot"), refreshed alone or in one batch
// per connection ("/Batch"), destroyed with "IGMP.SessionInfo.Destroy"
// (awaited). See MulticastInfo.h.

#include <cstdint>

#include "api/multicast/MulticastInfo.h"
#include "types/IGMPCommands.h"

namespace API {

class IGMPMemberSession;

struct IGMPMemberSessionInfoWire {
    using Create = Morvanta::Communication::IGMP::SessionInfo::CreateMemberInfo;
    using Snapshot = Morvanta::Communication::IGMP::SessionInfo::GetCumulativeSnapshot;
    using Destroy = Morvanta::Communication::IGMP::SessionInfo::Destroy;
    using Result = Morvanta::Communication::IGMP::SessionInfo::Result;
};

#ifndef SWIG
class IGMPMemberSessionInfo
    : public MulticastInfo<IGMPMemberSessionInfo, IGMPMemberSessionInfoWire, IGMPMemberSession> {
public:
#else
// Scripts see the object operations and the refresh timestamp of the template base.
class IGMPMemberSessionInfo : public AbstractRefreshableResult {
public:
    /// When the server took the stored counts, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const;
#endif
    using Id = Morvanta::Communication::IGMP::SessionInfo::CounterId;

    explicit IGMPMemberSessionInfo(IGMPMemberSession& session);
    ~IGMPMemberSessionInfo() override;

    /// IGMP messages received for this membership.
    std::int64_t RxGet() const { return Count(Id::Rx); }
    /// IGMP queries received.
    std::int64_t RxQueriesGet() const { return Count(Id::RxQueries); }
    /// IGMPv1 reports of other hosts for the group received.
    std::int64_t RxVersion1ReportsGet() const { return Count(Id::RxVersion1Reports); }
    /// IGMPv2 reports of other hosts for the group received.
    std::int64_t RxVersion2ReportsGet() const { return Count(Id::RxVersion2Reports); }
    /// IGMP messages transmitted.
    std::int64_t TxGet() const { return Count(Id::Tx); }
    /// IGMPv1 reports transmitted.
    std::int64_t TxVersion1ReportsGet() const { return Count(Id::TxVersion1Reports); }
    /// IGMPv2 reports transmitted.
    std::int64_t TxVersion2ReportsGet() const { return Count(Id::TxVersion2Reports); }
    /// IGMPv2 leaves transmitted.
    std::int64_t TxVersion2LeavesGet() const { return Count(Id::TxVersion2Leaves); }
    /// IGMPv3 reports transmitted.
    std::int64_t TxVersion3ReportsGet() const { return Count(Id::TxVersion3Reports); }

    /// The member session the statistics belong to.
    IGMPMemberSession* GetIGMPMemberSession() const { return &OwnerGet(); }
};

}  // namespace API
