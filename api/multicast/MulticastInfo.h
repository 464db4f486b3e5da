#pragma once
// The one template of the IGMP and MLD statistics classes. A statistics class
// is a table: its commands (a Wire struct naming the create, snapshot and
// destroy commands and the record), its counter rows (StatisticsRow, see
// api/core/StatisticsSnapshot.h) and its getters.
//
//     struct IGMPProtocolInfoWire { using Create = ...; using Snapshot = ...; using Destroy = ...; using Result = ...;
//     }; class IGMPProtocolInfo : public MulticastInfo<IGMPProtocolInfo, IGMPProtocolInfoWire, IGMPProtocol> {
//         std::int64_t RxGet() const { return Count(Id::Rx); }
//     };
//
// Construction sends the create command with the owner's remote id on the
// owner's client, then takes a first snapshot; when that fails, the new
// server object is destroyed again (not awaited) and the error propagates.
// Getters read the stored snapshot and never ask the server; a counter the
// snapshot lacks raises std::runtime_error "Key not found in stats: <id>". A
// refresh is one awaited snapshot request that replaces the whole snapshot
// when it succeeds and stores nothing when it fails; the batched refresh is
// RefreshableResultImpl's, one request per connection. Finalize sends the
// destroy command and waits; its error leaves Finalize (the owning handle logs it).

#include <cstddef>
#include <cstdint>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/StatisticsSnapshot.h"
#include "rpc/ClientObject.h"
#include "types/Batch.h"
#include "types/MulticastRecords.h"

namespace API {

template <class Self, class Wire, class Owner>
class MulticastInfo : public AbstractRefreshableResult,
                      private RefreshableResultImpl<Self, Morvanta::Communication::Bound<typename Wire::Snapshot>>,
                      public Morvanta::RPC::ClientObject<Self>,
                      public proxy::Proxiable<Self> {
public:
    using Command = Morvanta::Communication::Bound<typename Wire::Snapshot>;
    using Record = typename Wire::Result;
    using Id = typename decltype(Record::counters)::key_type;
    using Row = StatisticsRow<Id>;

    ~MulticastInfo() override = default;

    /// Registers "Refresh timestamp" and one attribute per counter.
    bool Initialize() override {
        if (!AbstractRefreshableResult::Initialize()) return false;
        fSnapshot.Register(*this);
        return true;
    }
    /// Sends the destroy command and waits; an error leaves Finalize.
    bool Finalize() override {
        this->template Send<typename Wire::Destroy>();
        return AbstractRefreshableResult::Finalize();
    }
    /// One snapshot request; the stored snapshot changes only when it succeeds.
    void RefreshImpl() override { AcceptResult(this->template Send<typename Wire::Snapshot>()); }

    /// When the server took the stored counts, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const { return fSnapshot.Timestamp(); }

    // The batched refresh (RefreshableResultImpl).
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const { batch.Append(this->getRemoteId()); }
    void AcceptResult(const Record& record) { fSnapshot.Replace(record.timestamp, record.counters); }

protected:
    template <std::size_t N>
    MulticastInfo(Owner& owner, const char* type, const Row (&rows)[N])
        : AbstractRefreshableResult(owner, type, &owner.getClient()),
          Morvanta::RPC::ClientObject<Self>(owner.getClient(), owner.template Send<typename Wire::Create>()),
          fOwner(owner),
          fSnapshot(type, rows) {
        try {
            RefreshImpl();
        } catch (...) {
            this->template SendNoWait<typename Wire::Destroy>();
            throw;
        }
    }

    std::int64_t Count(Id id) const { return fSnapshot.Count(id); }
    Owner& OwnerGet() const { return fOwner; }

private:
    Owner& fOwner;
    StatisticsSnapshot<Id, MissingCounter::NotFound> fSnapshot;
};

}  // namespace API
