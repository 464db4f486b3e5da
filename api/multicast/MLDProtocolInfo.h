#pragma once
// The cumulative MLD message counters of one MLD protocol object, as the
// test server counts them: created by the protocol's ProtocolInfoGet
// ("MLD.ProtocolInfo.Create", then a first "MLD.ProtocolInfo.GetCumulativeSnapshot"),
// refreshed alone or in one batch per connection ("/Batch"), destroyed with
// "MLD.ProtocolInfo.Destroy" (awaited). See MulticastInfo.h.

#include <cstdint>

#include "api/multicast/MulticastInfo.h"
#include "types/MLDCommands.h"

namespace API {

class MLDProtocol;

struct MLDProtocolInfoWire {
    using Create = Morvanta::Communication::MLD::ProtocolInfo::Create;
    using Snapshot = Morvanta::Communication::MLD::ProtocolInfo::GetCumulativeSnapshot;
    using Destroy = Morvanta::Communication::MLD::ProtocolInfo::Destroy;
    using Result = Morvanta::Communication::MLD::ProtocolInfo::Result;
};

#ifndef SWIG
class MLDProtocolInfo : public MulticastInfo<MLDProtocolInfo, MLDProtocolInfoWire, MLDProtocol> {
public:
#else
// Scripts see the object operations and the refresh timestamp of the template base.
class MLDProtocolInfo : public AbstractRefreshableResult {
public:
    /// When the server took the stored counts, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const;
#endif
    using Id = Morvanta::Communication::MLD::ProtocolInfo::CounterId;

    explicit MLDProtocolInfo(MLDProtocol& protocol);
    ~MLDProtocolInfo() override;

    /// MLD messages received.
    std::int64_t RxGet() const { return Count(Id::Rx); }
    /// MLD listener queries received.
    std::int64_t RxListenerQueriesGet() const { return Count(Id::RxListenerQueries); }
    /// MLD listener reports received.
    std::int64_t RxListenerReportsGet() const { return Count(Id::RxListenerReports); }
    /// MLDv1 listener queries received.
    std::int64_t RxVersion1ListenerQueriesGet() const { return Count(Id::RxVersion1ListenerQueries); }
    /// MLDv1 listener reports received.
    std::int64_t RxVersion1ListenerReportsGet() const { return Count(Id::RxVersion1ListenerReports); }
    /// MLDv1 listener dones received.
    std::int64_t RxVersion1ListenerDonesGet() const { return Count(Id::RxVersion1ListenerDones); }
    /// MLDv2 listener queries received.
    std::int64_t RxVersion2ListenerQueriesGet() const { return Count(Id::RxVersion2ListenerQueries); }
    /// MLDv2 listener reports received.
    std::int64_t RxVersion2ListenerReportsGet() const { return Count(Id::RxVersion2ListenerReports); }
    /// MLD messages transmitted.
    std::int64_t TxGet() const { return Count(Id::Tx); }
    /// MLD listener reports transmitted, both versions.
    std::int64_t TxListenerReportsGet() const { return Count(Id::TxListenerReports); }
    /// MLDv1 listener reports transmitted.
    std::int64_t TxVersion1ListenerReportsGet() const { return Count(Id::TxVersion1ListenerReports); }
    /// MLDv1 listener dones transmitted.
    std::int64_t TxVersion1ListenerDonesGet() const { return Count(Id::TxVersion1ListenerDones); }
    /// MLDv2 listener reports transmitted.
    std::int64_t TxVersion2ListenerReportsGet() const { return Count(Id::TxVersion2ListenerReports); }

    /// The protocol object the statistics belong to.
    MLDProtocol* GetMLDProtocol() const { return &OwnerGet(); }
};

}  // namespace API
