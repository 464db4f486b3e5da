#pragma once
// The refreshable result over a StatisticsSnapshot (api/core/StatisticsSnapshot.h):
// the one class of snapshot-only statistics that take part in the batched
// refresh (the IGMP and MLD informations, MulticastInfo.h; the ICMP and
// ICMPv6 echo session informations, api/session/EchoFamily.h).
//
//     class XInfo : public StatisticsResult<XInfo, X::GetCumulativeSnapshot, Id> {
//     public:
//         explicit XInfo(X& owner)   // the owner's client; the command names the owner
//             : StatisticsResult(owner, "XInfo", owner.getClient(), owner, kRows), fOwner(owner) {
//             RefreshImpl();
//         }
//         bool Initialize() override { RegisterStatistics(); return AbstractRefreshableResult::Initialize(); }
//         void RefreshImpl() override { AcceptResult(fOwner.Send<X::GetCumulativeSnapshot>()); }
//         std::int64_t RxGet() const { return Count(Id::Rx); }
//     };
//
// The snapshot command answers a record [timestamp, counters]; the batched
// refresh sends "<command>/Batch" with the remote id of the result's source
// (the object the command names: the result's own server object or its
// owner), one request per connection, and hands each result its record.
// AcceptResult replaces the timestamp and every counter (a record whose
// counters are not a map keyed as the rows names its own static
// CountersOf(record) in the class). What the class sends, when it fills
// itself first and which description attributes it shows stay with the class.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/StatisticsSnapshot.h"
#include "rpc/ClientObject.h"
#include "types/Batch.h"

namespace API {

template <class Self, class SnapshotCommand, class Key, MissingCounter kMissing = MissingCounter::Unavailable>
class StatisticsResult : public AbstractRefreshableResult,
                         private RefreshableResultImpl<Self, Morvanta::Communication::Bound<SnapshotCommand>>,
                         public proxy::Proxiable<Self> {
public:
    using Command = Morvanta::Communication::Bound<SnapshotCommand>;
    using Record = typename SnapshotCommand::result_type;
    using Snapshot = StatisticsSnapshot<Key, kMissing>;
    using Row = typename Snapshot::Row;

    ~StatisticsResult() override = default;

    /// When the server took the stored counts, in nanoseconds since the epoch.
    std::int64_t RefreshTimestampGet() const { return fSnapshot.Timestamp(); }

    // The batched refresh (RefreshableResultImpl).
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const { batch.Append(fSource.getRemoteId()); }
    void AcceptResult(const Record& record) { fSnapshot.Replace(record.timestamp, Self::CountersOf(record)); }

protected:
    // `source`: the object the snapshot command names (it may be the result
    // itself, whose server object is made after this base); its remote id
    // is read only when a batch is made.
    template <std::size_t N>
    StatisticsResult(AbstractObject& owner, const char* type, const Morvanta::RPC::Client& client,
                     const Morvanta::RPC::AbstractClientObject& source, const Row (&rows)[N])
        : AbstractRefreshableResult(owner, type, &client), fSource(source), fSnapshot(type, rows) {}

    // The counters of a record whose counters are the snapshot's map.
    static typename Snapshot::Counters CountersOf(const Record& record) { return record.counters; }

    std::int64_t Count(const typename Snapshot::StoredKey& key) const { return fSnapshot.Count(key); }
    // "Refresh timestamp", then one attribute per row (StatisticsSnapshot::Register).
    void RegisterStatistics() { fSnapshot.Register(*this); }
    // One attribute per row, without the refresh timestamp.
    void RegisterCounters() { fSnapshot.RegisterCounters(*this); }
    // Replaces the counters alone (a reply without a timestamp keeps the stored one).
    void ReplaceCounters(typename Snapshot::Counters counters) {
        fSnapshot.Replace(fSnapshot.Timestamp(), std::move(counters));
    }

private:
    const Morvanta::RPC::AbstractClientObject& fSource;
    Snapshot fSnapshot;
};

}  // namespace API
