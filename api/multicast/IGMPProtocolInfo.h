#pragma once
// The cumulative IGMP message counters of one IGMP protocol object, as the
// test server counts them: created by the protocol's ProtocolInfoGet
// ("IGMP.ProtocolInfo.Create", then a first "IGMP.ProtocolInfo.GetCumulativeSnapshot"),
// refreshed alone or in one batch per connection ("/Batch"), destroyed with
// "IGMP.ProtocolInfo.Destroy" (awaited). See MulticastInfo.h.

#include <cstdint>

#include "api/multicast/MulticastInfo.h"
#include "types/IGMPCommands.h"

namespace API {

class IGMPProtocol;

struct IGMPProtocolInfoWire {
    using Create = Morvanta::Communication::IGMP::ProtocolInfo::Create;
    using Snapshot = Morvanta::Communication::IGMP::ProtocolInfo::GetCumulativeSnapshot;
    using Destroy = Morvanta::Communication::IGMP::ProtocolInfo::Destroy;
    using Result = Morvanta::Communication::IGMP::ProtocolInfo::Result;
};

#ifndef SWIG
class IGMPProtocolInfo : public MulticastInfo<IGMPProtocolInfo, IGMPProtocolInfoWire, IGMPProtocol> {
public:
#else
// Scripts see the object operations and the refresh timestamp of the template base.
class IGMPProtocolInfo : public AbstractRefreshableResult {
public:
    /// When the server took the stored counts, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const;
#endif
    using Id = Morvanta::Communication::IGMP::ProtocolInfo::CounterId;

    explicit IGMPProtocolInfo(IGMPProtocol& protocol);
    ~IGMPProtocolInfo() override;

    /// IGMP messages received.
    std::int64_t RxGet() const { return Count(Id::Rx); }
    /// IGMP queries received.
    std::int64_t RxQueriesGet() const { return Count(Id::RxQueries); }
    /// IGMP reports received.
    std::int64_t RxReportsGet() const { return Count(Id::RxReports); }
    /// IGMPv1 queries received.
    std::int64_t RxVersion1QueriesGet() const { return Count(Id::RxVersion1Queries); }
    /// IGMPv1 reports received.
    std::int64_t RxVersion1ReportsGet() const { return Count(Id::RxVersion1Reports); }
    /// IGMPv2 queries received.
    std::int64_t RxVersion2QueriesGet() const { return Count(Id::RxVersion2Queries); }
    /// IGMPv2 reports received.
    std::int64_t RxVersion2ReportsGet() const { return Count(Id::RxVersion2Reports); }
    /// IGMPv2 leaves received.
    std::int64_t RxVersion2LeavesGet() const { return Count(Id::RxVersion2Leaves); }
    /// IGMPv3 queries received.
    std::int64_t RxVersion3QueriesGet() const { return Count(Id::RxVersion3Queries); }
    /// IGMPv3 reports received.
    std::int64_t RxVersion3ReportsGet() const { return Count(Id::RxVersion3Reports); }
    /// IGMP messages transmitted.
    std::int64_t TxGet() const { return Count(Id::Tx); }
    /// IGMP reports transmitted, all versions.
    std::int64_t TxReportsGet() const { return Count(Id::TxReports); }
    /// IGMPv1 reports transmitted.
    std::int64_t TxVersion1ReportsGet() const { return Count(Id::TxVersion1Reports); }
    /// IGMPv2 reports transmitted.
    std::int64_t TxVersion2ReportsGet() const { return Count(Id::TxVersion2Reports); }
    /// IGMPv2 leaves transmitted.
    std::int64_t TxVersion2LeavesGet() const { return Count(Id::TxVersion2Leaves); }
    /// IGMPv3 reports transmitted.
    std::int64_t TxVersion3ReportsGet() const { return Count(Id::TxVersion3Reports); }

    /// The protocol object the statistics belong to.
    IGMPProtocol* GetIGMPProtocol() const { return &OwnerGet(); }
};

}  // namespace API
