#pragma once
// Which shape a new result takes:
//   - Results with a history (a snapshot, a history of entries, sampling
//     settings), and traffic results that share the counter interfaces of
//     those even without a history: a result family, the table below, with
//     the policy of its kind (ReplacingHistory, OrderedHistory,
//     MonitorHistory, SessionHistory; SnapshotOnly for a traffic snapshot
//     without history, such as the size distribution trigger's, whose record
//     and getters are those of the traffic families).
//   - Snapshot-only statistics (a record [timestamp, counters] read by key,
//     with "Refresh timestamp" and one attribute per counter): a
//     StatisticsSnapshot (api/core/StatisticsSnapshot.h) holding the rows;
//     refreshable with a batched refresh ("/Batch"): StatisticsResult
//     (api/core/StatisticsResult.h), as the IGMP/MLD and echo session
//     informations; refreshed by a plain RefreshImpl: the snapshot in a plain
//     object, as the DHCP session informations.
//   - The RTP session information (api/rtp/RTPSessionInfo.h) stays a plain
//     object: it is no statistics of its own but rebuilds its inbound results
//     on every fetch, and its replies carry no timestamp and have no batched
//     form; its results name a missing counter by its name on the wire.
//
// A result family is declared as a table: one traits struct that names its
// commands, records, counter ids, attributes and the few rules in which
// families differ. The class templates ResultSnapshotBase, ResultHistoryBase
// and ResultDataBase do the rest, and each concrete class is a few lines:
//
//     class XResultSnapshot;
//     class XResultHistory;
//     class XResultData;
//
//     namespace XArea = Morvanta::Communication::X;   // the family's commands and records
//     using Id = XArea::CounterId;
//
//     struct XResultFamily : ReplacingHistory {        // the family's policy (see below)
//         using Snapshot = XResultSnapshot;          // the family's three classes
//         using History = XResultHistory;
//         using Data = XResultData;
//         using Counters = TrafficCounters<Id>;      // counter interface + getters (a CounterSource<Id>)
//         using GetCounters = XArea::GetCounters;                          // [owner id] -> snapshot record
//         using GetHistoryCounters = XArea::GetHistoryCounters;            // [owner id] -> history record
//         using GetIntervalDuration = XArea::GetIntervalDuration;          // [owner id] -> ns
//         using SetIntervalDuration = XArea::SetIntervalDuration;          // [owner id, ns] -> nothing
//         using GetIntervalBufferLength = XArea::GetIntervalBufferLength;  // [owner id] -> count
//         using SetIntervalBufferLength = XArea::SetIntervalBufferLength;  // [owner id, count] -> nothing
//         // (or these six from the table shared with the simulated server,
//         // types/ResultCommandTable.h: struct XResultFamily : XArea::ResultCommands {...})
//         static constexpr Id kTimestamp = Id::Timestamp;                  // identifies a history entry
//         static constexpr Id kIntervalDuration = Id::IntervalDuration;  // (none: no interval counter)
//         static constexpr const char* kSnapshotName = "XResultSnapshot";  // description type names
//         static constexpr const char* kHistoryName = "XResultHistory";
//         static constexpr const char* kDataName = "XResultData";
//         static constexpr CounterAttribute<Id> kCounterAttributes[] = {   // description attributes,
//             {"PacketCount", Id::PacketCount},                            // decimal unless a form is
//             {"ByteCount", Id::ByteCount, TextForm::DataSize}, ...};      // named; kIntervalDuration
//                                                                          // shows IntervalDurationGet()
//         // Only where the family differs from its policy (see below):
//         static constexpr IntervalFill kEntryInterval = IntervalFill::OnBuild;
//     };
//
//     class XResultData : public ResultDataBase<XResultFamily> {
//     public:
//         using ResultDataBase::ResultDataBase;
//     };
//     class XResultHistory : public ResultHistoryBase<XResultFamily> {
//     public:
//         XResultHistory(AbstractObject& owner, const Client& client, const RemoteId& ownerId)
//             : ResultHistoryBase(owner, client, ownerId) {}
//     };
//     class XResultSnapshot : public ResultSnapshotBase<XResultFamily> {
//     public:
//         // ownerInterval: where a record lacking kIntervalDuration takes it (empty: nowhere)
//         XResultSnapshot(AbstractObject& owner, const Client& client, const RemoteId& ownerId,
//                         IntervalSource ownerInterval = IntervalSource())
//             : ResultSnapshotBase(owner, client, ownerId, std::move(ownerInterval)) {}
//     };
//
// The classes name no owner class: the owner, its client and its remote id
// are handed in, and what a result needs of its owner beyond them (the
// sampling interval of the owner's history, HistoryIntervalOf) is handed in
// as a function when it is built.
//
// The family's out-of-line members (the constructors and destructors of its
// classes, and anything else they define) go in one source file named after
// the family's header, XResultFamily.cpp; the owner holds the classes with
// ResultHolder:
//
//     XResultSnapshot* X::ResultGet() {
//         return fResult.Get(*this, getClient(), getRemoteId(), HistoryIntervalOf(*this));
//     }
//     XResultHistory* X::ResultHistoryGet() { return fHistory.Get(*this, getClient(), getRemoteId()); }
//
// A snapshot-only family leaves out History, Data, the history commands and
// the history rules.
//
// Samples. A snapshot record is [timestamp, sample, ...] and a history record
// [timestamp, [interval samples...], [cumulative samples...]]. Most families'
// samples are one counter map, which CounterMapView (the default `View`)
// keeps and reads through `Counters`. A family whose sample has another shape
// names its own `View`: the class the snapshot and the entries derive from to
// keep a sample and offer its getters (the port's receive results split each
// sample into three counter sets, PortReceiveSets). A view provides
//     void SampleApply(AbstractObject& self, Sample, const IntervalSource& fallback);
//     void SampleReset(AbstractObject& self);     // the snapshot's Clear()
//     void SampleRelease() noexcept;              // before the holder is finalized
//     long long SampleTimestamp() const;          // the key of a history entry; raises when absent
//     bool SampleHasIntervalDuration() const;
//     long long IntervalDurationGet() const;      // strict: raises when absent
//     long long CounterGet(Id) const;             // what kCounterAttributes show
// `self` is the snapshot or entry being filled (the parent of any children
// the view makes; while the first fill runs it is not fully built yet).
// `fallback` gives the owner's sampling interval for a sample that lacks one;
// an empty fallback means there is none to ask.
//
// The rules. A family takes them from one policy, a struct it derives from
// that names the rules which travel together; a rule the family names itself
// replaces the policy's (a family with no policy names the four first rules):
//   ReplacingHistory  the results of the test server's objects (traffic,
//                     latency, sequence, monitor): kTimeForm Duration, kMerge
//                     ReplaceLast, kSamplingCached true, kEntryInterval OnRead.
//   OrderedHistory    the port's receive results: kTimeForm Duration, kMerge
//                     InOrder, kSamplingCached false, kEntryInterval OnAccept;
//                     the family names kHistoryLogName.
//   MonitorHistory    a history of an owner that samples on its own (the
//                     interface monitor): ReplacingHistory with kEntryInterval
//                     Never, kHistoryTimeForm Decimal, kSamplingIntervalName
//                     "Sampling.Interval", kMissingCounterReadsZero,
//                     kIntervalLatestIsLast, and kSamplingSetClearsLists and
//                     kEntryTypeAttribute false; the family names SamplingOf.
//   SessionHistory    the results of a session (HTTP, TCP, multi-session):
//                     ReplacingHistory with kEntryInterval Never,
//                     kUntimedEntryRaises, kMergeWhole, kHistoryFillsOnInitialize,
//                     kEntryTypeAttribute and kSnapshotRefreshAttribute false,
//                     kHistoryRefreshForm Decimal and the history's attributes
//                     "Sampling interval duration", "Sampling buffer length",
//                     "Refresh timestamp".
//   SnapshotOnly      a family without history: kTimeForm Duration.
//
//   kTimeForm       the text form of the refresh timestamp and the sampling interval
//   kMerge          (InOrder also names kHistoryLogName, the prefix of its warnings)
//                   ReplaceLast: per list (cumulative first), a sample whose
//                   timestamp equals the last entry's replaces that entry's
//                   counters, any other is appended (a counter map without a
//                   timestamp gets 0 once the list holds an entry, unless
//                   kMissingTimestampRaises; an entry stored without one
//                   compares as 0).
//                   InOrder: per list (interval first), the entry is built,
//                   then placed by its timestamp from the newest entry back:
//                   equal: the stored entry takes the sample; newer than all:
//                   appended; otherwise dropped with the WARNING
//                   "<kHistoryLogName>: Cannot insert received snapshot @ t[ns]
//                   before [first ]stored snapshot @ u[ns]".
//                   Append: every sample of a record is appended to its
//                   list (cumulative first), none compared with the entries
//                   held: nothing is merged, reordered or dropped.
//   kSamplingCached true: each sampling setting is asked once and kept
//                   (whatever the answer), a successful Set stores it;
//                   false: every Get asks the server.
//   kEntryInterval  OnRead: an entry lacking the interval duration asks its
//                   history each time IntervalDurationGet() is read;
//                   OnAccept: the view completes it (from the history) when
//                   the sample is stored, and IntervalDurationGet() is strict;
//                   OnBuild: as OnAccept, but only when the entry is built: a
//                   newer report of the same sample is kept as sent.
//                   Never: nothing completes it; IntervalDurationGet() is
//                   strict wherever it is read.
// A snapshot always completes a missing interval when it stores a record,
// from the interval source its owner handed in (none: it stays absent); when
// that fails the counter stays absent.
//   kSnapshotAttributes (optional, default kCounterAttributes) the snapshot's
//                   description attributes when they differ from the entries'
//   kSamplingIntervalName (optional, default "Sampling.IntervalDuration") the
//                   history's attribute of its sampling interval
//   kHistoryClassName (optional, default kHistoryName) the class an entry
//                   without a history names in its NullPointerException
//   kClearFillsInterval (optional, default false) true: the snapshot's Clear()
//                   stores an empty sample and completes its interval duration
//                   like a record's (which may create the owner's history and
//                   ask the server); false: Clear() leaves the sample empty.
//   kMissingCounterReadsZero (optional, default false) true: a counter the
//                   sample lacks reads as 0 in the getters and descriptions
//                   instead of raising CounterUnavailable
//   kMissingTimestampRaises (optional, default false) true: a counter map
//                   without the timestamp, merged by ReplaceLast into a list
//                   that holds an entry, ends the merge with
//                   CounterUnavailable instead of getting 0 (an empty list
//                   still takes it as it came)
//   kSamplingSetClearsLists (optional, default true) false: the history's
//                   SamplingIntervalDurationSet() keeps the collected entries
//   kIntervalLatestIsLast (optional, default false) true: IntervalLatestGet()
//                   is the newest entry; false: the latest closed one (the
//                   second-to-last)
//   kHistoryTimeForm (optional, default kTimeForm) the history's text form of
//                   its refresh timestamp and sampling interval
//   kEntryTypeAttribute (optional, default true) false: an entry's
//                   description leaves out "Snapshot.Type"
//   kSnapshotRefreshAttribute (optional, default true) false: the snapshot's
//                   description leaves out "Refresh.Timestamp" (a family that
//                   shows it does so among its own attributes, or not at all)
//   kSamplingBufferLengthName, kRefreshTimestampName (optional, defaults
//                   "Sampling.BufferLength", "Refresh.Timestamp") the history's
//                   attributes of its buffer length and refresh timestamp
//   kHistoryRefreshForm (optional, default kHistoryTimeForm) the history's
//                   text form of its refresh timestamp alone
//   kUntimedEntryRaises (optional, default false) true: an entry stored
//                   without the timestamp raises CounterUnavailable where
//                   ReplaceLast compares a sample with it and where a lookup
//                   by time reaches it, instead of comparing as 0.
//   kMergeWhole     (optional, default false) true: with ReplaceLast, a record
//                   that cannot be merged whole (kMissingTimestampRaises,
//                   kUntimedEntryRaises) raises before anything changes, the
//                   refresh timestamp included; false: the merge stops at the
//                   failing sample, keeping what it merged before.
//   kBareSnapshot   (optional, default false) true: the snapshot's reply is
//                   the bare sample (F::GetCounters answers a counter map,
//                   no record with a timestamp around it), and its refresh
//                   timestamp is the local clock's time of storing it (ns
//                   since the epoch).
//   kHistoryFillsOnInitialize (optional, default false) true: the history's
//                   constructor sends nothing, and its Initialize() makes the
//                   first fill (one Refresh()) after registering its
//                   attributes; false: the constructor fills it.
//   kHistorySampling (optional, default true) false: the sampling settings
//                   are the owner's alone: the history has no sampling
//                   operations (it implements ResultHistoryLists, not
//                   ResultHistory), asks and keeps nothing of them, and its
//                   description shows only its refresh timestamp; the
//                   family names no sampling commands.
//   Binding<Owner>  (optional) a family whose results serve owners of more
//                   than one class, each answering the same records under
//                   commands of its own (the multi-session client's and
//                   server's), names a member template whose
//                   specialization for each owner class names that owner's
//                   GetCounters and GetHistoryCounters (F's own then only
//                   give the record types). F::Snapshot and F::History are
//                   abstract; SnapshotBinding<F, Owner> and
//                   HistoryBinding<F, Owner> (ResultBinding.h) are the
//                   classes built for an owner, one per owner class, as the
//                   batched refresh groups results by class.
//   SamplingOf(AbstractObject& owner) (optional) the owner's SamplingCache:
//                   the history keeps its sampling settings there, shared
//                   with the owner's own sampling operations, instead of in
//                   a copy of its own
//
// Families whose snapshot and entries differ (other attributes, counters
// that read as 0 when absent in the snapshot only) name, besides `View`:
//   F::SnapshotView       the view the snapshot derives from (default: View)
//   F::kSnapshotAttributes the snapshot's attributes (see above)
// A view whose history samples carry more than the counter map (the buckets
// of a latency distribution, BucketListView) names what an entry keeps:
//   View::EntrySample     (default: the record's Sample)
//   View::CountersOf(EntrySample&)        the sample's counter map
//   View::IntervalSamples(const Record&), View::CumulativeSamples(const Record&)
//                         the record's samples of each list, oldest first
// A counter attribute may compute its value from other counters (`derived`,
// given the snapshot or entry): a valid packet count is the packet count
// minus the invalid one. One whose text is not a number in one of the forms
// (a rate, a time relative to another counter, a guard that shows "(not
// available)") names a `text` function instead, given the snapshot or entry;
// `id` and `form` are then not used.
//
// A hook for results whose record carries more than one sample:
//   View::RecordApply(AbstractObject& self, const Record&, const IntervalSource&);
//                   with View::kTakesRecord true, the snapshot hands the view the whole
//                   record instead of the sample (SizeMapView keeps the
//                   packet counts per frame size beside the counters)
//
// Results send every request through the client their owner hands down when
// it builds them (the owner's own client; the batched refresh groups results
// by it) and name their owner's remote id; they have no server object and
// send nothing when they are finalized.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace API {

// How a description attribute shows a number.
enum class TextForm {
    Decimal,   // "1518"
    Duration,  // API::Duration's text of nanoseconds
    DataSize,  // API::DataSize's text of bytes
    // API::DataSize's text of the low 32 bits read as signed: a frame size
    // that the server's record holds in 32 bits (see Detail::Low32).
    DataSize32,
    // The low 32 bits read as signed, in decimal (see Detail::Low32).
    Decimal32,
};

// How a history merges the samples of a record into its lists (see above).
enum class HistoryMerge { ReplaceLast, InOrder, Append };

// When an entry lacking the interval duration gets it from its history.
enum class IntervalFill { OnRead, OnAccept, OnBuild, Never };

// The policies: the rules that travel together (see above).
struct ReplacingHistory {
    static constexpr TextForm kTimeForm = TextForm::Duration;
    static constexpr HistoryMerge kMerge = HistoryMerge::ReplaceLast;
    static constexpr bool kSamplingCached = true;
    static constexpr IntervalFill kEntryInterval = IntervalFill::OnRead;
};
struct OrderedHistory {
    static constexpr TextForm kTimeForm = TextForm::Duration;
    static constexpr HistoryMerge kMerge = HistoryMerge::InOrder;
    static constexpr bool kSamplingCached = false;
    static constexpr IntervalFill kEntryInterval = IntervalFill::OnAccept;
};
struct MonitorHistory : ReplacingHistory {
    static constexpr IntervalFill kEntryInterval = IntervalFill::Never;
    static constexpr TextForm kHistoryTimeForm = TextForm::Decimal;
    static constexpr const char* kSamplingIntervalName = "Sampling.Interval";
    static constexpr bool kMissingCounterReadsZero = true;
    static constexpr bool kSamplingSetClearsLists = false;
    static constexpr bool kIntervalLatestIsLast = true;
    static constexpr bool kEntryTypeAttribute = false;
};
struct SessionHistory : ReplacingHistory {
    static constexpr IntervalFill kEntryInterval = IntervalFill::Never;
    static constexpr bool kUntimedEntryRaises = true;
    static constexpr bool kMergeWhole = true;
    static constexpr bool kHistoryFillsOnInitialize = true;
    static constexpr bool kEntryTypeAttribute = false;
    static constexpr bool kSnapshotRefreshAttribute = false;
    static constexpr TextForm kHistoryRefreshForm = TextForm::Decimal;
    static constexpr const char* kSamplingIntervalName = "Sampling interval duration";
    static constexpr const char* kSamplingBufferLengthName = "Sampling buffer length";
    static constexpr const char* kRefreshTimestampName = "Refresh timestamp";
};
struct SnapshotOnly {
    static constexpr TextForm kTimeForm = TextForm::Duration;
};

template <class Id>
class CounterSource;

// One counter description attribute: its name, the counter it shows and how.
// A value derived from several counters names a function that computes it
// from the snapshot or entry (`id` is then only the first counter it reads).
template <class Id>
struct CounterAttribute {
    const char* name;
    Id id;
    TextForm form = TextForm::Decimal;
    long long (*derived)(const CounterSource<Id>&) = nullptr;
    std::string (*text)(const CounterSource<Id>&) = nullptr;
};

// The attributes of `first`, then those of `second`: a family's table that
// extends a shared one (`first` a plain array or a table joined before).
template <class Id, std::size_t N, std::size_t M>
constexpr std::array<CounterAttribute<Id>, N + M> JoinAttributes(const std::array<CounterAttribute<Id>, N>& first,
                                                                 const CounterAttribute<Id> (&second)[M]) {
    std::array<CounterAttribute<Id>, N + M> joined{};
    for (std::size_t i = 0; i < N; ++i) joined[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) joined[N + i] = second[i];
    return joined;
}
template <class Id, std::size_t N, std::size_t M>
constexpr std::array<CounterAttribute<Id>, N + M> JoinAttributes(const CounterAttribute<Id> (&first)[N],
                                                                 const CounterAttribute<Id> (&second)[M]) {
    return JoinAttributes(JoinAttributes(std::array<CounterAttribute<Id>, 0>{}, first), second);
}

// The two sampling settings of a result owner as far as they are known
// (empty: not known yet; any value the server gave or accepted, -1 and 0
// included, is known); see SamplingOf above.
struct SamplingCache {
    std::optional<long long> intervalDuration;
    std::optional<long long> bufferLength;
};

// The owner's sampling interval in nanoseconds; may ask the server.
using IntervalSource = std::function<long long()>;

// The sampling interval of `owner`'s result history, which it builds when it
// has none yet: what an owner hands its snapshot so that a record lacking the
// interval duration takes it. `owner` must outlive the source (an owner hands
// it to the results it holds).
template <class Owner>
IntervalSource HistoryIntervalOf(Owner& owner) {
    return [&owner] { return owner.ResultHistoryGet()->SamplingIntervalDurationGet(); };
}

class AbstractObject;

template <class F, class Counters>
class CounterMapView;

namespace Detail {

// `value` in the text form `form`.
std::string AttributeText(TextForm form, long long value);

// The low 32 bits of a counter, read as a signed 32-bit value.
inline long long Low32(long long value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(value)));
}

template <class F, class = void>
struct ViewOf {
    using type = CounterMapView<F, typename F::Counters>;
};
template <class F>
struct ViewOf<F, std::void_t<typename F::View>> {
    using type = typename F::View;
};

// Whether a view takes the whole record (RecordApply) rather than its sample.
template <class View, class = void>
struct TakesRecord : std::false_type {};
template <class View>
struct TakesRecord<View, std::void_t<decltype(View::kTakesRecord)>> : std::bool_constant<View::kTakesRecord> {};

// Whether a family's samples carry the interval duration (F::kIntervalDuration);
// a family without it (a size distribution) never completes one.
template <class F, class = void>
struct HasIntervalDuration : std::false_type {};
template <class F>
struct HasIntervalDuration<F, std::void_t<decltype(F::kIntervalDuration)>> : std::true_type {};
// The attributes a family's snapshot shows: F::kSnapshotAttributes when the
// family names them apart from its entries', else F::kCounterAttributes.
template <class F, class = void>
struct HasSnapshotAttributes : std::false_type {};
template <class F>
struct HasSnapshotAttributes<F, std::void_t<decltype(F::kSnapshotAttributes)>> : std::true_type {};
template <class F>
constexpr const auto& SnapshotAttributes() {
    if constexpr (HasSnapshotAttributes<F>::value) {
        return F::kSnapshotAttributes;
    } else {
        return F::kCounterAttributes;
    }
}

// What attribute `attribute` of a snapshot or entry `self` shows (its
// interval duration through IntervalDurationGet(), which may complete it).
template <class F, class Self, class Id>
long long AttributeValue(const Self& self, const CounterAttribute<Id>& attribute) {
    if constexpr (std::is_convertible<const Self&, const CounterSource<Id>&>::value) {
        if (attribute.derived != nullptr) return attribute.derived(self);
    }
    if constexpr (HasIntervalDuration<F>::value) {
        if (attribute.id == F::kIntervalDuration) return self.IntervalDurationGet();
    }
    return self.CounterGet(attribute.id);
}

// The text attribute `attribute` of a snapshot or entry `self` shows.
template <class F, class Self, class Id>
std::string AttributeString(const Self& self, const CounterAttribute<Id>& attribute) {
    if constexpr (std::is_convertible<const Self&, const CounterSource<Id>&>::value) {
        if (attribute.text != nullptr) return attribute.text(self);
    }
    return AttributeText(attribute.form, AttributeValue<F>(self, attribute));
}

// The optional rules (see above): TRAIT<F>::value is F::KNOB when the family
// (or its policy) names it, else DEFAULT.
#define LS_FAMILY_RULE(TRAIT, TYPE, KNOB, DEFAULT)    \
    template <class F, class = void>                  \
    struct TRAIT {                                    \
        static constexpr TYPE value = DEFAULT;        \
    };                                                \
    template <class F>                                \
    struct TRAIT<F, std::void_t<decltype(F::KNOB)>> { \
        static constexpr TYPE value = F::KNOB;        \
    };
LS_FAMILY_RULE(SamplingIntervalNameOf, const char*, kSamplingIntervalName, "Sampling.IntervalDuration")
LS_FAMILY_RULE(HistoryClassNameOf, const char*, kHistoryClassName, F::kHistoryName)
LS_FAMILY_RULE(HistoryTimeFormOf, TextForm, kHistoryTimeForm, F::kTimeForm)
LS_FAMILY_RULE(ClearFillsInterval, bool, kClearFillsInterval, false)
LS_FAMILY_RULE(MissingCounterReadsZero, bool, kMissingCounterReadsZero, false)
LS_FAMILY_RULE(SamplingSetClearsLists, bool, kSamplingSetClearsLists, true)
LS_FAMILY_RULE(MissingTimestampRaises, bool, kMissingTimestampRaises, false)
LS_FAMILY_RULE(IntervalLatestIsLast, bool, kIntervalLatestIsLast, false)
LS_FAMILY_RULE(EntryTypeAttribute, bool, kEntryTypeAttribute, true)
LS_FAMILY_RULE(SnapshotRefreshAttribute, bool, kSnapshotRefreshAttribute, true)
LS_FAMILY_RULE(SamplingBufferLengthNameOf, const char*, kSamplingBufferLengthName, "Sampling.BufferLength")
LS_FAMILY_RULE(RefreshTimestampNameOf, const char*, kRefreshTimestampName, "Refresh.Timestamp")
LS_FAMILY_RULE(HistoryRefreshFormOf, TextForm, kHistoryRefreshForm, HistoryTimeFormOf<F>::value)
LS_FAMILY_RULE(UntimedEntryRaises, bool, kUntimedEntryRaises, false)
LS_FAMILY_RULE(MergeWhole, bool, kMergeWhole, false)
LS_FAMILY_RULE(BareSnapshot, bool, kBareSnapshot, false)
LS_FAMILY_RULE(HistorySampling, bool, kHistorySampling, true)
LS_FAMILY_RULE(HistoryFillsOnInitialize, bool, kHistoryFillsOnInitialize, false)
#undef LS_FAMILY_RULE

template <class F, class View, class = void>
struct SnapshotViewOf {
    using type = View;
};
template <class F, class View>
struct SnapshotViewOf<F, View, std::void_t<typename F::SnapshotView>> {
    using type = typename F::SnapshotView;
};

template <class View, class Sample, class = void>
struct EntrySampleOf {
    using type = Sample;
};
template <class View, class Sample>
struct EntrySampleOf<View, Sample, std::void_t<typename View::EntrySample>> {
    using type = typename View::EntrySample;
};

// The samples of a history record and the counter map of one of them.
template <class View, class = void>
struct RecordSamples {
    template <class Record>
    static const auto& Interval(const Record& record) {
        return record.interval;
    }
    template <class Record>
    static const auto& Cumulative(const Record& record) {
        return record.cumulative;
    }
    template <class Sample>
    static Sample& CountersOf(Sample& sample) {
        return sample;
    }
};
template <class View>
struct RecordSamples<View, std::void_t<typename View::EntrySample>> {
    template <class Record>
    static auto Interval(const Record& record) {
        return View::IntervalSamples(record);
    }
    template <class Record>
    static auto Cumulative(const Record& record) {
        return View::CumulativeSamples(record);
    }
    static auto& CountersOf(typename View::EntrySample& sample) { return View::CountersOf(sample); }
};

// The sample of a snapshot record: its second member, or the record itself
// (F::kBareSnapshot).
template <class Record, bool bare>
struct RecordSample {
    using type = std::decay_t<decltype(std::get<1>(std::declval<Record&>().members()))>;
};
template <class Record>
struct RecordSample<Record, true> {
    using type = Record;
};

// Whether a family binds its results to each owner class (F::Binding).
template <class F, class = void>
struct HasBindings : std::false_type {};
template <class F>
struct HasBindings<F, std::void_t<typename F::template Binding<void>*>> : std::true_type {};

// The private base of a family's snapshot or history class that batches it:
// `Batching`, or nothing where each binding batches itself (F::Binding).
struct Unbatched {};
template <class F, class Batching>
using BatchBaseOf = std::conditional_t<HasBindings<F>::value, Unbatched, Batching>;

// The record, sample and view types of a family.
template <class F>
struct FamilyTypes {
    using SnapshotRecord = typename F::GetCounters::result_type;
    using Sample = typename RecordSample<SnapshotRecord, BareSnapshot<F>::value>::type;
    using View = typename ViewOf<F>::type;
    using SnapshotView = typename SnapshotViewOf<F, View>::type;
    using EntrySample = typename EntrySampleOf<View, Sample>::type;
};

}  // namespace Detail
}  // namespace API
