#pragma once
// The one template of the IGMP and MLD statistics classes. A statistics class
// is a table: its commands (a Wire struct naming the create, snapshot and
// destroy commands and the record), its counter rows and its getters.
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
#include <map>
#include <type_traits>
#include <utility>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "rpc/ClientObject.h"
#include "types/Batch.h"
#include "types/MulticastRecords.h"

namespace API {

namespace Detail {

// One counter of a statistics class: its id (an enumerator of the
// statistics' CounterId in shared/types) and its description attribute.
struct CounterRow {
    template <class Id, class = std::enable_if_t<std::is_enum<Id>::value>>
    constexpr CounterRow(Id counter, const char* name) : id(static_cast<int>(counter)), attribute(name) {}

    int id;
    const char* attribute;
};

// The stored snapshot of a statistics object.
class CounterSnapshot {
public:
    // The count of `id`; std::runtime_error "Key not found in stats: <id>" when absent.
    std::int64_t Count(int id) const;
    std::int64_t Timestamp() const { return fTimestamp; }

    template <class Id>
    void Store(const Morvanta::Communication::MulticastCounterSnapshot<Id>& snapshot) {
        std::map<int, std::int64_t> counters;
        for (const auto& entry : snapshot.counters) counters[static_cast<int>(entry.first)] = entry.second;
        fTimestamp = snapshot.timestamp;
        fCounters = std::move(counters);
    }

    // "Refresh timestamp", then one attribute per row, each read afresh at every description.
    void Register(MetaData& object, const CounterRow* rows, std::size_t count) const;

private:
    std::int64_t fTimestamp = 0;
    std::map<int, std::int64_t> fCounters;
};

}  // namespace Detail

template <class Self, class Wire, class Owner>
class MulticastInfo : public AbstractRefreshableResult,
                      private RefreshableResultImpl<Self, Morvanta::Communication::Bound<typename Wire::Snapshot>>,
                      public Morvanta::RPC::ClientObject<Self>,
                      public proxy::Proxiable<Self> {
public:
    using Command = Morvanta::Communication::Bound<typename Wire::Snapshot>;
    using Record = typename Wire::Result;

    ~MulticastInfo() override = default;

    /// Registers "Refresh timestamp" and one attribute per counter.
    bool Initialize() override {
        if (!AbstractRefreshableResult::Initialize()) return false;
        fSnapshot.Register(*this, fRows, fRowCount);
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
    void AcceptResult(const Record& record) { fSnapshot.Store(record); }

protected:
    MulticastInfo(Owner& owner, const char* type, const Detail::CounterRow* rows, std::size_t rowCount)
        : AbstractRefreshableResult(owner, type, &owner.getClient()),
          Morvanta::RPC::ClientObject<Self>(owner.getClient(), owner.template Send<typename Wire::Create>()),
          fOwner(owner),
          fRows(rows),
          fRowCount(rowCount) {
        try {
            RefreshImpl();
        } catch (...) {
            this->template SendNoWait<typename Wire::Destroy>();
            throw;
        }
    }

    template <class Id>
    std::int64_t Count(Id id) const {
        return fSnapshot.Count(static_cast<int>(id));
    }
    Owner& OwnerGet() const { return fOwner; }

private:
    Owner& fOwner;
    const Detail::CounterRow* fRows;
    std::size_t fRowCount;
    Detail::CounterSnapshot fSnapshot;
};

}  // namespace API
