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
// StatisticsResult's, one request per connection. Finalize sends the
// destroy command and waits; its error leaves Finalize (the owning handle logs it).
// The statistics' own server object is the one the snapshot command names.

#include <cstddef>
#include <cstdint>

#include "api/core/StatisticsResult.h"
#include "rpc/ClientObject.h"
#include "types/MulticastRecords.h"

namespace API {

namespace Detail {
template <class Wire>
using MulticastCounterId = typename decltype(Wire::Result::counters)::key_type;
}  // namespace Detail

template <class Self, class Wire, class Owner>
class MulticastInfo : public StatisticsResult<Self, typename Wire::Snapshot, Detail::MulticastCounterId<Wire>,
                                              MissingCounter::NotFound>,
                      public Morvanta::RPC::ClientObject<Self> {
    using Base =
        StatisticsResult<Self, typename Wire::Snapshot, Detail::MulticastCounterId<Wire>, MissingCounter::NotFound>;

public:
    using Id = Detail::MulticastCounterId<Wire>;
    using Row = typename Base::Row;

    ~MulticastInfo() override = default;

    /// Registers "Refresh timestamp" and one attribute per counter.
    bool Initialize() override {
        if (!AbstractRefreshableResult::Initialize()) return false;
        this->RegisterStatistics();
        return true;
    }
    /// Sends the destroy command and waits; an error leaves Finalize.
    bool Finalize() override {
        this->template Send<typename Wire::Destroy>();
        return AbstractRefreshableResult::Finalize();
    }
    /// One snapshot request; the stored snapshot changes only when it succeeds.
    void RefreshImpl() override { this->AcceptResult(this->template Send<typename Wire::Snapshot>()); }

protected:
    template <std::size_t N>
    MulticastInfo(Owner& owner, const char* type, const Row (&rows)[N])
        : Base(owner, type, owner.getClient(), *this, rows),
          Morvanta::RPC::ClientObject<Self>(owner.getClient(), owner.template Send<typename Wire::Create>()),
          fOwner(owner) {
        try {
            RefreshImpl();
        } catch (...) {
            this->template SendNoWait<typename Wire::Destroy>();
            throw;
        }
    }

    std::int64_t Count(Id id) const { return Base::Count(id); }
    Owner& OwnerGet() const { return fOwner; }

private:
    Owner& fOwner;
};

}  // namespace API
