#pragma once
// A result family is declared as a table: one traits struct that names its
// commands, records, counter ids and attribute names. The class templates
// ResultSnapshotBase, ResultHistoryBase and ResultDataBase do the rest, and
// each concrete class is a few lines:
//
//     class XResultSnapshot;
//     class XResultHistory;
//     class XResultData;
//
//     namespace XArea = Morvanta::Communication::X;   // the family's commands and records
//     using Id = XArea::CounterId;
//
//     struct XResultFamily {
//         using Snapshot = XResultSnapshot;          // the family's three classes
//         using History = XResultHistory;
//         using Data = XResultData;
//         using Counters = TrafficCounters<Id>;      // counter interface + getters (a CounterSource<Id>)
//         using HistoryOwner = X;                    // a snapshot lacking kIntervalDuration asks this
//                                                    // owner's ResultHistoryGet(); void: never
//         using GetCounters = XArea::GetCounters;                          // [owner id] -> CounterSnapshot<Map>
//         using GetHistoryCounters = XArea::GetHistoryCounters;            // [owner id] -> CounterHistory<Map>
//         using GetIntervalDuration = XArea::GetIntervalDuration;          // [owner id] -> ns
//         using SetIntervalDuration = XArea::SetIntervalDuration;          // [owner id, ns] -> nothing
//         using GetIntervalBufferLength = XArea::GetIntervalBufferLength;  // [owner id] -> count
//         using SetIntervalBufferLength = XArea::SetIntervalBufferLength;  // [owner id, count] -> nothing
//         static constexpr Id kTimestamp = Id::Timestamp;                  // identifies a history entry
//         static constexpr Id kIntervalDuration = Id::IntervalDuration;
//         static constexpr const char* kSnapshotName = "XResultSnapshot";  // description type names
//         static constexpr const char* kHistoryName = "XResultHistory";
//         static constexpr const char* kDataName = "XResultData";
//         static constexpr CounterAttribute<Id> kCounterAttributes[] = {   // description attributes
//             {"PacketCount", Id::PacketCount}, ...};   // kIntervalDuration shows IntervalDurationGet()
//     };
//
//     class XResultData : public ResultDataBase<XResultFamily> {
//     public:
//         using ResultDataBase::ResultDataBase;
//     };
//     class XResultHistory : public ResultHistoryBase<XResultFamily> {
//     public:
//         explicit XResultHistory(X& owner) : ResultHistoryBase(owner, owner.getRemoteId()) {}
//     };
//     class XResultSnapshot : public ResultSnapshotBase<XResultFamily> {
//     public:
//         explicit XResultSnapshot(X& owner) : ResultSnapshotBase(owner, owner.getRemoteId()) {}
//     };
//
// and the owner holds them with ResultHolder:
//
//     XResultSnapshot* X::ResultGet() { return fResult.Get(*this); }
//     XResultHistory* X::ResultHistoryGet() { return fHistory.Get(*this); }
//
// A snapshot-only family leaves out History, Data and the history commands.
// The records are CounterSnapshot<Map> and CounterHistory<Map> of one counter
// map (types/ResultRecords.h); families with other record shapes build on
// RefreshableResultImpl directly.
//
// Results send every request through the client of the connection above
// their owner (ClientHolder, found at most 10 parent steps up) and name their
// owner's remote id; they have no server object and send nothing when they
// are finalized.

#include <type_traits>
#include <utility>

namespace API {

// One counter description attribute: its name and the counter it shows.
template <class Id>
struct CounterAttribute {
    const char* name;
    Id id;
};

namespace Detail {

// The counter map and id types of a family, from its counters record.
template <class F>
struct FamilyTypes {
    using SnapshotRecord = typename F::GetCounters::result_type;
    using CounterMap = std::decay_t<decltype(std::declval<SnapshotRecord&>().counters)>;
    using CounterId = typename CounterMap::key_type;
};

}  // namespace Detail
}  // namespace API
