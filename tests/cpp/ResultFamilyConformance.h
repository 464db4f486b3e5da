#pragma once
// What every result family (api/core/ResultFamily.h) must do, as one typed
// test suite: each family instantiates it with an adapter
//
//     struct XConformance {
//         using Family = XResultFamily;            // the family's table
//         using Owner = X;                         // what ResultGet()/ResultHistoryGet() hang on
//         class Fixture;                           // a ::testing::Test with a started sim, offering
//                                                  //   Owner* NewOwner();  SimServer& FamilySim();  long long Now();
//                                                  //   std::string IdArgs(std::vector<const Owner*>)  ("[INT64[a,
//                                                  b]]")
//         static constexpr const char* kGetCounters = "X.GetCounters";           // the wire names, spelled out
//         static constexpr const char* kGetHistoryCounters = "X.GetHistoryCounters";
//         static constexpr const char* kGetIntervalDuration = "X.GetIntervalDuration";
//         static constexpr const char* kSetIntervalDuration = "X.SetIntervalDuration";
//         static constexpr const char* kGetBufferLength = "X.GetIntervalBufferLength";
//         static constexpr const char* kSetBufferLength = "X.SetIntervalBufferLength";
//         static Sample SampleAt(long long timestamp, long long packets);        // a sample as the server sends it
//         static long long Packets(Snapshot&), Packets(Data&);                   // the packet count it shows
//     };
//
//     INSTANTIATE_TYPED_TEST_SUITE_P(X, ResultFamilyConformance, ::testing::Types<XConformance>, FamilyName);
//
// Optional adapter members, for families that differ:
//         static constexpr bool kSnapshotPerResultGet = true;  // every ResultGet() builds a new snapshot
//         static constexpr bool kSnapshotAsksHistory = true;   // the owner hands its snapshot its history's
//                                                              // sampling interval (a sample lacking one takes it)
//         static void CompleteHistory(HistoryRecord&);          // adds what a record carries beside its
//                                                              // samples (bucket lists), before it is sent
//         static long long ReplyTime(Snapshot&);                 // the last reply's timestamp, where the
//                                                              // snapshot's RefreshTimestampGet() reads a counter
//         static History* NewHistory(Owner&);                    // a history built apart from its owner's
//         static constexpr HistoryRules kRules = {...};          // the history's rules, written out apart
//                                                              // from the family's table (below)
//
// With kRules, the history's expectations (how a refresh merges, whether the
// sampling values are kept, what a new sampling interval does to the lists,
// which entry is the latest interval) come from the adapter's literal
// rules, not from the family's table, so a table that says otherwise fails
// here; an adapter without them is held to its family's table.
//
// The server's replies are injected records, so the suite needs nothing of a
// family's simulated area beyond answering the first fills. What differs
// between families by their table (merge rule, sampling cache, text forms)
// is part of the expectations.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "api/core/ResultDataType.h"
#include "api/core/ResultFamily.h"
#include "ServerTestSupport.h"
#include "rpc/Logging.h"
#include "rpc/Pack.h"
#include "sim/core/SimServer.h"
#include "types/CounterMap.h"

namespace resultconformance {

using loadspring::sim::SimServer;

// A history's rules, written out by an adapter as the area states them.
struct HistoryRules {
    API::HistoryMerge merge;      // ReplaceLast: a set whose timestamp is the newest entry's replaces it,
                                  // any other is appended (cumulative list first); InOrder: placed by time
    bool samplingKept;            // each sampling value is asked once and kept; a value set is kept
    bool intervalSetClearsLists;  // an accepted sampling interval empties both lists
    bool intervalLatestIsNewest;  // IntervalLatestGet() is the newest entry, not the one before it
};

template <class T>
class ResultFamilyConformance : public T::Fixture {
protected:
    using F = typename T::Family;
    using Owner = typename T::Owner;
    using Snapshot = typename F::Snapshot;
    using History = typename F::History;
    using Data = typename F::Data;
    using Sample = typename API::Detail::FamilyTypes<F>::Sample;
    using SnapshotRecord = typename F::GetCounters::result_type;
    using HistoryRecord = typename F::GetHistoryCounters::result_type;

    static constexpr long long kT = 1700000000LL * 1000000000LL;  // a server time, ns
    static constexpr long long kSecond = 1000000000LL;

    SimServer& Sim() { return this->FamilySim(); }

    // The adapter's rules, or (without them) the family's own table.
    template <class U, class = void>
    struct HasRules : std::false_type {};
    template <class U>
    struct HasRules<U, std::void_t<decltype(U::kRules)>> : std::true_type {};
    static constexpr HistoryRules Rules() {
        if constexpr (HasRules<T>::value) {
            return T::kRules;
        } else {
            return {F::kMerge, F::kSamplingCached, API::Detail::SamplingSetClearsLists<F>::value,
                    API::Detail::IntervalLatestIsLast<F>::value};
        }
    }

    // The requests received, the command list request left out, as "Command args".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const SimServer::Request& r : Sim().journal()) {
            if (r.command != "RPC.Server.GetCommands") sent.push_back(r.command + " " + r.args.toString());
        }
        return sent;
    }
    std::string Request(const char* command, const Owner* owner) {
        return std::string(command) + " " + this->IdArgs({owner});
    }

    // The next `command` is answered with `result`.
    template <class Result>
    void Answer(const char* command, Result result) {
        Complete(result);
        Sim().inject(command, SimServer::Fault::resultCode(100, Morvanta::RPC::Pack(result)), 1);
    }
    template <class Result>
    static void Complete(Result&) {}
    static void Complete(HistoryRecord& record) {
        if constexpr (HasCompleteHistory<T>::value) T::CompleteHistory(record);
    }
    template <class U, class = void>
    struct HasCompleteHistory : std::false_type {};
    template <class U>
    struct HasCompleteHistory<U, std::void_t<decltype(U::CompleteHistory(std::declval<HistoryRecord&>()))>>
        : std::true_type {};

    // Whether every ResultGet() builds a new snapshot.
    template <class U, class = void>
    struct SnapshotPerResultGet : std::false_type {};
    template <class U>
    struct SnapshotPerResultGet<U, std::void_t<decltype(U::kSnapshotPerResultGet)>>
        : std::bool_constant<U::kSnapshotPerResultGet> {};

    // The timestamp of the snapshot's last reply.
    template <class U, class = void>
    struct HasReplyTime : std::false_type {};
    template <class U>
    struct HasReplyTime<U, std::void_t<decltype(U::ReplyTime(std::declval<Snapshot&>()))>> : std::true_type {};
    static long long Stamp(Snapshot* snapshot) {
        if constexpr (HasReplyTime<T>::value) {
            return T::ReplyTime(*snapshot);
        } else {
            return snapshot->RefreshTimestampGet();
        }
    }
    template <class U, class = void>
    struct HasNewHistory : std::false_type {};
    template <class U>
    struct HasNewHistory<U, std::void_t<decltype(U::NewHistory(std::declval<Owner&>()))>> : std::true_type {};
    static History* MakeHistory(Owner& owner) {
        if constexpr (HasNewHistory<T>::value) {
            return T::NewHistory(owner);
        } else if constexpr (std::is_constructible<History, Owner&, const Morvanta::RPC::Client&,
                                                   const Morvanta::RPC::RemoteId&>::value) {
            return new History(owner, owner.getClient(), owner.getRemoteId());  // as the owner builds it
        } else {
            return new History(owner);
        }
    }

    static SnapshotRecord SnapshotAt(long long timestamp, long long packets) {
        SnapshotRecord record;
        record.timestamp = timestamp;
        std::get<1>(record.members()) = T::SampleAt(timestamp, packets);
        return record;
    }
    // A history record with interval samples (timestamp, packets); the cumulative list is empty.
    static HistoryRecord HistoryAt(long long timestamp, const std::vector<std::pair<long long, long long>>& samples) {
        HistoryRecord record;
        record.timestamp = timestamp;
        for (const auto& sample : samples) record.interval.push_back(T::SampleAt(sample.first, sample.second));
        return record;
    }

    static std::vector<long long> Packets(const std::vector<Data*>& entries) {
        std::vector<long long> packets;
        for (Data* entry : entries) packets.push_back(T::Packets(*entry));
        return packets;
    }
    static std::vector<long long> Timestamps(const std::vector<Data*>& entries) {
        std::vector<long long> times;
        for (Data* entry : entries) times.push_back(entry->TimestampGet());
        return times;
    }
    // The snapshots and histories of two owners of one connection refreshed
    // together, with or without the "/Batch" forms in the command list.
    void CheckBatchRefresh(bool listed) {
        Sim().hideBatchForms(!listed);
        auto* a = this->NewOwner();  // connects now: the command list is read here
        auto* b = this->NewOwner();
        std::vector<API::AbstractRefreshableResult*> results = {a->ResultGet(), b->ResultGet(), a->ResultHistoryGet(),
                                                                b->ResultHistoryGet()};
        Sim().clearJournal();
        RefreshTogether(results);

        const std::string ids = this->IdArgs({a, b});
        const std::vector<std::string> expected =
            listed ? std::vector<std::string>{std::string(T::kGetCounters) + "/Batch " + ids,
                                              std::string(T::kGetHistoryCounters) + "/Batch " + ids}
                   : std::vector<std::string>{Request(T::kGetCounters, a), Request(T::kGetCounters, b),
                                              Request(T::kGetHistoryCounters, a), Request(T::kGetHistoryCounters, b)};
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(Stamp(a->ResultGet()), this->Now());
        EXPECT_EQ(Stamp(b->ResultGet()), this->Now());
        EXPECT_EQ(a->ResultHistoryGet()->RefreshTimestampGet(), this->Now());
        EXPECT_EQ(b->ResultHistoryGet()->RefreshTimestampGet(), this->Now());
    }

    // The labels of `entries` in the order `release` finalizes and deletes
    // them: what is still alive is read at every "Finalizing" line, on the
    // releasing thread.
    static std::vector<std::string> ReleaseOrder(const std::vector<std::pair<std::string, proxy::Proxy<Data>>>& entries,
                                                 const std::function<void()>& release) {
        using Morvanta::Logging::Logger;
        std::vector<std::set<std::string>> alive;
        std::mutex mutex;
        const auto living = [&] {
            std::set<std::string> labels;
            for (const auto& entry : entries) {
                if (!entry.second.IsNull()) labels.insert(entry.first);
            }
            return labels;
        };
        Logger::Instance().setTreshold(Morvanta::Logging::TRACE);
        Logger::Instance().setFlushFunction([&](const Logger::Line& line) {
            if (line.second.rfind("Finalizing ", 0) != 0) return;
            std::lock_guard<std::mutex> lock(mutex);
            alive.push_back(living());
        });
        release();
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(Morvanta::Logging::WARNING);
        alive.push_back(living());
        std::vector<std::string> order;
        for (std::size_t i = 1; i < alive.size(); ++i) {
            for (const std::string& label : alive[i - 1]) {
                if (alive[i].count(label) == 0) order.push_back(label);
            }
        }
        return order;
    }
    // Each entry of the history, labelled by its list and place ("interval 0").
    static std::vector<std::pair<std::string, proxy::Proxy<Data>>> Entries(const History& history) {
        std::vector<std::pair<std::string, proxy::Proxy<Data>>> entries;
        for (const auto& list : {std::make_pair("interval ", history.IntervalGet()),
                                 std::make_pair("cumulative ", history.CumulativeGet())}) {
            for (std::size_t i = 0; i < list.second.size(); ++i) {
                entries.emplace_back(list.first + std::to_string(i), proxy::Proxy<Data>(list.second[i]));
            }
        }
        return entries;
    }

    static void RefreshTogether(const std::vector<API::AbstractRefreshableResult*>& results) {
        API::Detail::AcceptResultsRefresh(
            API::Detail::StartResultsRefresh(API::Detail::GroupResultsByConnection(results)));
    }
};

// Names each instantiation after the family's snapshot class.
struct FamilyName {
    template <class T>
    static std::string GetName(int) {
        return T::Family::kSnapshotName;
    }
};

TYPED_TEST_SUITE_P(ResultFamilyConformance);

TYPED_TEST_P(ResultFamilyConformance, FilledOnceRefreshedOnRequestAndBuiltAgainAfterAFailedFill) {
    using T = TypeParam;
    auto* owner = this->NewOwner();
    this->Sim().inject(T::kGetCounters, SimServer::Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(owner->ResultGet(), std::exception);
    EXPECT_TRUE(owner->template GetChildrenByType<API::AbstractRefreshableResult>().empty());

    this->Answer(T::kGetCounters, this->SnapshotAt(this->kT, 3));
    auto* snapshot = owner->ResultGet();
    constexpr bool renewed = TestFixture::template SnapshotPerResultGet<T>::value;
    std::size_t fills = 3;  // the failed fill, the fill and the refresh
    if (renewed) {
        this->Answer(T::kGetCounters, this->SnapshotAt(this->kT, 3));
        auto* again = owner->ResultGet();  // filled anew; the one before is released
        EXPECT_NE(again, snapshot);
        snapshot = again;
        ++fills;
    } else {
        EXPECT_EQ(owner->ResultGet(), snapshot);
    }
    EXPECT_EQ(snapshot->ParentGet(), owner);
    EXPECT_EQ(T::Packets(*snapshot), 3);
    EXPECT_EQ(this->Stamp(snapshot), this->kT);

    this->Answer(T::kGetCounters, this->SnapshotAt(this->kT + 5, 8));
    owner->Refresh();  // the owner's refresh reaches its results
    EXPECT_EQ(T::Packets(*snapshot), 8);
    EXPECT_EQ(this->Stamp(snapshot), this->kT + 5);
    EXPECT_EQ(this->Sent(), (std::vector<std::string>(fills, this->Request(T::kGetCounters, owner))));

    snapshot->Clear();  // client side only
    EXPECT_EQ(this->Stamp(snapshot), 0);
    if (API::Detail::MissingCounterReadsZero<typename TestFixture::F>::value) {
        EXPECT_EQ(T::Packets(*snapshot), 0);
    } else {
        EXPECT_THROW(T::Packets(*snapshot), std::exception);
    }
    std::vector<std::string> sent(fills, this->Request(T::kGetCounters, owner));
    if (API::Detail::ClearFillsInterval<typename TestFixture::F>::value) {
        // The emptied counters take the interval of the owner's history, made here.
        sent.push_back(this->Request(T::kGetHistoryCounters, owner));
        sent.push_back(this->Request(T::kGetIntervalDuration, owner));
    }
    EXPECT_EQ(this->Sent(), sent);
}

TYPED_TEST_P(ResultFamilyConformance, BatchFormsListedGoOutAsOneRequestPerClass) { this->CheckBatchRefresh(true); }
TYPED_TEST_P(ResultFamilyConformance, BatchFormsMissingRefreshEachObjectAlone) { this->CheckBatchRefresh(false); }

TYPED_TEST_P(ResultFamilyConformance, BatchReplyWithOtherRecordCountAppliesWhatMatchesThenRaises) {
    using T = TypeParam;
    struct Case {
        const char* what;
        std::size_t records;
        bool secondUpdated;
    };
    auto* a = this->NewOwner();
    auto* b = this->NewOwner();
    auto* first = a->ResultGet();
    auto* second = b->ResultGet();
    for (const Case& c : {Case{"fewer", 1, false}, Case{"more", 3, true}}) {
        SCOPED_TRACE(c.what);
        first->Clear();
        second->Clear();
        std::vector<typename TestFixture::SnapshotRecord> records;
        for (std::size_t i = 0; i < c.records; ++i) {
            records.push_back(this->SnapshotAt(this->kT, 100 + static_cast<long long>(i)));
        }
        this->Answer((std::string(T::kGetCounters) + "/Batch").c_str(), records);
        try {
            this->RefreshTogether({first, second});
            ADD_FAILURE() << "no error";
        } catch (const API::TechnicalError& e) {
            EXPECT_EQ(std::string(e.what()), "Technical error: " + std::string(T::kGetCounters) +
                                                 "/Batch: the reply holds " + std::to_string(c.records) +
                                                 " records for 2 objects");
        }
        EXPECT_EQ(T::Packets(*first), 100);
        if (c.secondUpdated) {
            EXPECT_EQ(T::Packets(*second), 101);
        } else {
            EXPECT_EQ(this->Stamp(second), 0) << "stale values presented as fresh";
        }
    }
}

// One history fetched from `stored`, then refreshed with `incoming`; what the
// interval list holds afterwards under each merge rule.
TYPED_TEST_P(ResultFamilyConformance, HistoryMergeTable) {
    using T = TypeParam;
    using Samples = std::vector<std::pair<long long, long long>>;  // (timestamp, packets)
    struct Outcome {
        std::vector<long long> times;
        std::vector<long long> packets;
        std::vector<std::string> warnings;  // "stored" / "first": which drop warning
    };
    struct Case {
        const char* what;
        Samples stored;
        Samples incoming;
        Outcome replaceLast;
        Outcome inOrder;
        bool firstKept;  // the first stored entry is the same object afterwards
    };
    const long long t1 = this->kT, t2 = t1 + this->kSecond, t3 = t2 + this->kSecond;
    const std::vector<Case> cases = {
        {"the running sample again", {{t1, 1}}, {{t1, 5}}, {{t1}, {5}, {}}, {{t1}, {5}, {}}, true},
        {"closed samples, then the running one",
         {{t1, 1}},
         {{t1, 2}, {t2, 3}, {t3, 4}},
         {{t1, t2, t3}, {2, 3, 4}, {}},
         {{t1, t2, t3}, {2, 3, 4}, {}},
         true},
        {"older than the last",
         {{t1, 1}, {t3, 3}},
         {{t2, 2}},
         {{t1, t3, t2}, {1, 3, 2}, {}},
         {{t1, t3}, {1, 3}, {"stored"}},
         true},
        {"older than all", {{t2, 2}}, {{t1, 1}}, {{t2, t1}, {2, 1}, {}}, {{t2}, {2}, {"first"}}, true},
        {"an older sample again",
         {{t1, 1}, {t2, 2}},
         {{t1, 9}},
         {{t1, t2, t1}, {1, 2, 9}, {}},
         {{t1, t2}, {9, 2}, {}},
         true},
        {"an empty record", {{t1, 1}}, {}, {{t1}, {1}, {}}, {{t1}, {1}, {}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* owner = this->NewOwner();
        this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, c.stored));
        auto* history = owner->ResultHistoryGet();
        auto* first = history->IntervalGetByIndex(0);

        servertest::LogCapture log;
        this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT + 7, c.incoming));
        history->Refresh();

        const Outcome& expected = TestFixture::Rules().merge == API::HistoryMerge::InOrder ? c.inOrder : c.replaceLast;
        EXPECT_EQ(this->Timestamps(history->IntervalGet()), expected.times);
        EXPECT_EQ(this->Packets(history->IntervalGet()), expected.packets);
        EXPECT_EQ(history->RefreshTimestampGet(), this->kT + 7);
        EXPECT_EQ(history->IntervalGetByIndex(0) == first, c.firstKept);
        std::vector<std::string> warnings;
        for (const std::string& line : log.lines("WARNING")) {
            if (line.find(": Cannot insert received snapshot @ ") == std::string::npos) continue;
            warnings.push_back(line.find("before first stored snapshot") != std::string::npos ? "first" : "stored");
        }
        EXPECT_EQ(warnings, expected.warnings);
    }
}

TYPED_TEST_P(ResultFamilyConformance, LookupsFindExactlyWhatTheListsHold) {
    using T = TypeParam;
    const long long t1 = this->kT, t2 = t1 + this->kSecond, t3 = t2 + this->kSecond;
    auto* owner = this->NewOwner();
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, {}));
    auto* history = owner->ResultHistoryGet();
    const std::vector<std::pair<const char*, std::function<void()>>> empty = {
        {"latest cumulative", [&] { history->CumulativeLatestGet(); }},
        {"latest interval", [&] { history->IntervalLatestGet(); }},
        {"cumulative index 0", [&] { history->CumulativeGetByIndex(0); }},
        {"interval time", [&] { history->IntervalGetByTime(t1); }},
    };
    for (const auto& lookup : empty) EXPECT_THROW(lookup.second(), API::PrivateExceptions::OutOfRange) << lookup.first;

    // One interval entry: the latest is that entry.
    auto record = this->HistoryAt(this->kT, {{t1, 1}});
    record.cumulative.push_back(T::SampleAt(t1, 1));
    this->Answer(T::kGetHistoryCounters, record);
    history->Refresh();
    EXPECT_EQ(history->IntervalLatestGet(), history->IntervalGetByIndex(0));
    EXPECT_EQ(history->CumulativeLatestGet(), history->CumulativeGetByIndex(0));
    EXPECT_EQ(history->CumulativeGetByIndex(0)->DataTypeGet(), API::ResultDataType::Cumulative);
    EXPECT_EQ(history->IntervalGetByIndex(0)->DataTypeGet(), API::ResultDataType::Interval);

    // Three: the latest closed interval is the second (the last one still
    // runs), or the last one where the family says so.
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, {{t2, 2}, {t3, 3}}));
    history->Refresh();
    ASSERT_EQ(history->IntervalLengthGet(), 3u);
    const unsigned latest = TestFixture::Rules().intervalLatestIsNewest ? 2 : 1;
    EXPECT_EQ(history->IntervalLatestGet(), history->IntervalGetByIndex(latest));
    EXPECT_EQ(history->IntervalGetByTime(t2), history->IntervalGetByIndex(1));
    EXPECT_EQ(history->CumulativeLengthGet(), 1u);
    EXPECT_THROW(history->IntervalGetByIndex(3), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(history->IntervalGetByTime(t2 + 1), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(history->CumulativeGetByTime(t2), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(history->CumulativeGetByIndex(1), API::PrivateExceptions::OutOfRange);

    history->Clear();  // client side only; the refresh timestamp stays
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_EQ(history->RefreshTimestampGet(), this->kT);
}

TYPED_TEST_P(ResultFamilyConformance, SamplingSettingsFollowTheFamilysCacheRule) {
    using T = TypeParam;
    auto* owner = this->NewOwner();
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, {{this->kT, 1}}));
    auto* history = owner->ResultHistoryGet();
    this->Sim().clearJournal();

    const long long duration = history->SamplingIntervalDurationGet();
    EXPECT_EQ(history->SamplingIntervalDurationGet(), duration);
    const long long length = history->SamplingBufferLengthGet();
    constexpr HistoryRules rules = TestFixture::Rules();
    const std::size_t asked = rules.samplingKept ? 1 : 2;
    EXPECT_EQ(this->Sim().requests(T::kGetIntervalDuration).size(), asked);

    history->SamplingBufferLengthSet(length + 1);
    const std::string ids = this->IdArgs({owner});
    EXPECT_EQ(this->Sent().back(), std::string(T::kSetBufferLength) + " " + ids.substr(0, ids.size() - 1) + ", INT64[" +
                                       std::to_string(length + 1) + "]]");
    EXPECT_EQ(history->SamplingBufferLengthGet(), length + 1);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);  // kept

    this->Sim().inject(T::kSetIntervalDuration, SimServer::Fault::error({"DomainError", "ConfigError"}, "too short"),
                       1);
    EXPECT_THROW(history->SamplingIntervalDurationSet(1), std::exception);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), duration);

    history->SamplingIntervalDurationSet(duration / 2);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), duration / 2);
    // The collected samples no longer match, unless the family keeps them.
    const std::size_t kept = rules.intervalSetClearsLists ? 0u : 1u;
    EXPECT_EQ(history->IntervalLengthGet(), kept);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_EQ(this->Sim().requests(T::kGetIntervalDuration).size(), rules.samplingKept ? 1u : 4u);
}

// No value stands for "not known yet": an answer or an accepted setting of
// -1 or 0 is kept like any other by the families that keep them.
TYPED_TEST_P(ResultFamilyConformance, SamplingValuesMinusOneAndZeroAreKeptLikeAnyOther) {
    using T = TypeParam;
    using History = typename TestFixture::History;
    struct Setting {
        const char* get;
        const char* set;
        long long (History::*read)() const;
        void (History::*write)(long long);
    };
    for (const Setting& s : {Setting{T::kGetIntervalDuration, T::kSetIntervalDuration,
                                     &History::SamplingIntervalDurationGet, &History::SamplingIntervalDurationSet},
                             Setting{T::kGetBufferLength, T::kSetBufferLength, &History::SamplingBufferLengthGet,
                                     &History::SamplingBufferLengthSet}}) {
        SCOPED_TRACE(s.get);
        auto* owner = this->NewOwner();
        auto* history = owner->ResultHistoryGet();
        this->Sim().clearJournal();
        this->Answer(s.get, -1LL);
        EXPECT_EQ((history->*s.read)(), -1);
        if (!TestFixture::Rules().samplingKept) {
            EXPECT_EQ(this->Sim().requests(s.get).size(), 1u);
            continue;
        }
        EXPECT_EQ((history->*s.read)(), -1);
        // Accepted here whatever the simulated server would say of such values.
        this->Sim().inject(s.set, SimServer::Fault::resultCode(100), 2);
        for (const long long value : {0LL, -1LL}) {
            (history->*s.write)(value);
            EXPECT_EQ((history->*s.read)(), value);
        }
        EXPECT_EQ(this->Sim().requests(s.get).size(), 1u);
    }
}

TYPED_TEST_P(ResultFamilyConformance, DescriptionsShowTimesInTheFamilysFormAndNoHistoryEntries) {
    using T = TypeParam;
    using F = typename TestFixture::F;
    auto* owner = this->NewOwner();
    this->Answer(T::kGetCounters, this->SnapshotAt(this->kT, 3));
    auto* snapshot = owner->ResultGet();
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, {{this->kT, 1}}));
    auto* history = owner->ResultHistoryGet();
    this->Sim().clearJournal();

    // A description refreshes first: the times are those of the server's replies.
    const std::string time = API::Detail::AttributeText(F::kTimeForm, this->Now());
    constexpr API::TextForm historyForm = API::Detail::HistoryTimeFormOf<F>::value;
    const std::string historyText = history->DescriptionGet();
    EXPECT_EQ(historyText.rfind(std::string(F::kHistoryName) + ": {\n", 0), 0u) << historyText;
    EXPECT_NE(
        historyText.find(std::string("  ") + API::Detail::RefreshTimestampNameOf<F>::value + ": " +
                         API::Detail::AttributeText(API::Detail::HistoryRefreshFormOf<F>::value, this->Now()) + "\n"),
        std::string::npos)
        << historyText;
    EXPECT_EQ(historyText.find(std::string(F::kDataName) + ": {"), std::string::npos) << historyText;
    // Attributes are read in name order: the buffer length before the interval duration.
    EXPECT_EQ(this->Sent(), (std::vector<std::string>{this->Request(T::kGetHistoryCounters, owner),
                                                      this->Request(T::kGetBufferLength, owner),
                                                      this->Request(T::kGetIntervalDuration, owner)}));
    history->DescriptionGet();  // the sampling settings again only when the family does not keep them
    EXPECT_EQ(this->Sent().size(), TestFixture::Rules().samplingKept ? 4u : 6u);
    EXPECT_NE(historyText.find(std::string("  ") + API::Detail::SamplingBufferLengthNameOf<F>::value + ": " +
                               std::to_string(history->SamplingBufferLengthGet()) + "\n  " +
                               API::Detail::SamplingIntervalNameOf<F>::value + ": " +
                               API::Detail::AttributeText(historyForm, history->SamplingIntervalDurationGet()) + "\n"),
              std::string::npos)
        << historyText;

    const std::string snapshotText = snapshot->DescriptionGet();
    EXPECT_EQ(snapshotText.rfind(std::string(F::kSnapshotName) + ": {\n", 0), 0u) << snapshotText;
    EXPECT_EQ(snapshotText.find("  Refresh.Timestamp: " + time + "\n") != std::string::npos,
              API::Detail::SnapshotRefreshAttribute<F>::value)
        << snapshotText;

    const std::string entryText = history->IntervalGetByIndex(0)->DescriptionGet();
    EXPECT_EQ(entryText.rfind(std::string(F::kDataName) + ": {\n", 0), 0u) << entryText;
    EXPECT_EQ(entryText.find("  Snapshot.Type: Interval\n") != std::string::npos,
              API::Detail::EntryTypeAttribute<F>::value)
        << entryText;
}

// Released with its owner (the owner's handle: Finalize, then deletion), a
// history lets its interval entries go first, then its cumulative ones, each
// list oldest first. Clear() takes the list its family merges first first.
TYPED_TEST_P(ResultFamilyConformance, ReleaseTakesTheIntervalEntriesThenTheCumulativeOnesOldestFirst) {
    using T = TypeParam;
    using History = typename TestFixture::History;
    const long long t1 = this->kT, t2 = t1 + this->kSecond;
    auto record = this->HistoryAt(this->kT, {{t1, 1}, {t2, 2}});
    record.cumulative = {T::SampleAt(t1, 3), T::SampleAt(t2, 4)};
    auto* owner = this->NewOwner();
    this->Answer(T::kGetHistoryCounters, record);
    API::ChildObject<History> handle(TestFixture::MakeHistory(*owner));
    handle->Initialize();
    const std::vector<std::string> intervalFirst = {"interval 0", "interval 1", "cumulative 0", "cumulative 1"};
    const std::vector<std::string> cumulativeFirst = {"cumulative 0", "cumulative 1", "interval 0", "interval 1"};

    EXPECT_EQ(this->ReleaseOrder(this->Entries(*handle), [&] { handle->Clear(); }),
              TestFixture::Rules().merge == API::HistoryMerge::InOrder ? intervalFirst : cumulativeFirst);

    this->Answer(T::kGetHistoryCounters, record);
    handle->Refresh();
    const auto entries = this->Entries(*handle);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(this->ReleaseOrder(entries, [&] { handle.Reset(); }), intervalFirst);
}

// A history makes its first fill with one request: in its constructor, or in
// its Initialize() (after registering its attributes) where its family says
// so, its constructor then sending nothing. A first fill that fails leaves
// the owner without a history, and the next ResultHistoryGet() starts again.
TYPED_TEST_P(ResultFamilyConformance, HistoryFillsOnceInItsConstructorOrItsInitialize) {
    using T = TypeParam;
    using History = typename TestFixture::History;
    constexpr bool inInitialize = API::Detail::HistoryFillsOnInitialize<typename TestFixture::F>::value;
    const auto fills = [this] { return this->Sim().requests(T::kGetHistoryCounters).size(); };
    auto* owner = this->NewOwner();
    this->Sim().clearJournal();
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, {{this->kT, 1}}));
    API::ChildObject<History> handle(TestFixture::MakeHistory(*owner));
    if (inInitialize) {
        EXPECT_EQ(this->Sent(), std::vector<std::string>());
        EXPECT_EQ(handle->IntervalLengthGet(), 0u);
        EXPECT_EQ(handle->RefreshTimestampGet(), 0);
    } else {
        EXPECT_EQ(fills(), 1u);
    }
    handle->Initialize();
    EXPECT_EQ(fills(), 1u);
    EXPECT_EQ(this->Sent().front(), this->Request(T::kGetHistoryCounters, owner));
    EXPECT_EQ(handle->IntervalLengthGet(), 1u);
    EXPECT_EQ(handle->RefreshTimestampGet(), this->kT);
    handle.Reset();

    this->Sim().inject(T::kGetHistoryCounters, SimServer::Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(owner->ResultHistoryGet(), std::exception);
    EXPECT_TRUE(owner->template GetChildrenByType<History>().empty());
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT + 1, {{this->kT, 1}}));
    auto* history = owner->ResultHistoryGet();
    EXPECT_EQ(owner->ResultHistoryGet(), history);
    EXPECT_EQ(history->RefreshTimestampGet(), this->kT + 1);
    EXPECT_EQ(fills(), 3u);
}

REGISTER_TYPED_TEST_SUITE_P(ResultFamilyConformance, FilledOnceRefreshedOnRequestAndBuiltAgainAfterAFailedFill,
                            BatchFormsListedGoOutAsOneRequestPerClass, BatchFormsMissingRefreshEachObjectAlone,
                            BatchReplyWithOtherRecordCountAppliesWhatMatchesThenRaises, HistoryMergeTable,
                            LookupsFindExactlyWhatTheListsHold, SamplingSettingsFollowTheFamilysCacheRule,
                            DescriptionsShowTimesInTheFamilysFormAndNoHistoryEntries,
                            ReleaseTakesTheIntervalEntriesThenTheCumulativeOnesOldestFirst,
                            HistoryFillsOnceInItsConstructorOrItsInitialize,
                            SamplingValuesMinusOneAndZeroAreKeptLikeAnyOther);

// ---- families whose sample is one counter map ------------------------------------------------
//
// What the shared counter-map view and the ReplaceLast merge must do, for the
// families built on CounterMapView (the transmit families, the test family),
// with the same adapters. The adapter's kSnapshotAsksHistory says whether
// its owner hands the snapshot its history's sampling interval (default:
// no, the snapshot completes nothing).

template <class T>
class CounterMapFamilyConformance : public ResultFamilyConformance<T> {
protected:
    template <class U, class = void>
    struct AsksHistory : std::false_type {};
    template <class U>
    struct AsksHistory<U, std::void_t<decltype(U::kSnapshotAsksHistory)>>
        : std::bool_constant<U::kSnapshotAsksHistory> {};

    using Base = ResultFamilyConformance<T>;
    using typename Base::Sample;
    using Id = typename Sample::key_type;
    using Tree = Morvanta::RPC::RecursiveAttribute;
    static constexpr int kCapacity = static_cast<int>(Sample::capacity());

    // A counter map of `packets` without the interval duration (and without
    // a timestamp when `timestamp` is negative).
    static Sample MapOf(long long packets, long long timestamp = -1) {
        Sample map;
        map[Id::PacketCount] = packets;
        if (timestamp >= 0) map[Id::Timestamp] = timestamp;
        return map;
    }
    void AnswerTree(const char* command, const Tree& result) {
        this->Sim().inject(command, SimServer::Fault::resultCode(100, result), 1);
    }
};

TYPED_TEST_SUITE_P(CounterMapFamilyConformance);

TYPED_TEST_P(CounterMapFamilyConformance, MissingIntervalComesFromTheOwnersHistoryAndStaysAbsentWhenThatFails) {
    using T = TypeParam;
    using Id = typename TestFixture::Id;
    auto* owner = this->NewOwner();
    typename TestFixture::SnapshotRecord record(this->kT, this->MapOf(3, this->kT));
    this->Answer(T::kGetCounters, record);
    if (!TestFixture::template AsksHistory<T>::value) {
        // Nothing completes it: absent, and nothing asked.
        auto* snapshot = owner->ResultGet();
        EXPECT_THROW(snapshot->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
        EXPECT_EQ(this->Sent(), (std::vector<std::string>{this->Request(T::kGetCounters, owner)}));
        return;
    }
    auto* snapshot = owner->ResultGet();  // builds the owner's history to ask it
    EXPECT_EQ(this->Sent(), (std::vector<std::string>{this->Request(T::kGetCounters, owner),
                                                      this->Request(T::kGetHistoryCounters, owner),
                                                      this->Request(T::kGetIntervalDuration, owner)}));
    const long long interval = owner->ResultHistoryGet()->SamplingIntervalDurationGet();
    EXPECT_EQ(snapshot->IntervalDurationGet(), interval);
    this->Answer(T::kGetCounters, record);
    snapshot->Refresh();  // the history keeps the interval: nothing more is asked
    EXPECT_EQ(this->Sent().size(), 4u);
    EXPECT_EQ(snapshot->IntervalDurationGet(), interval);

    // The history cannot be built: the new counters stay, the interval stays absent.
    auto* other = this->NewOwner();
    auto* otherSnapshot = other->ResultGet();
    this->Answer(T::kGetCounters, typename TestFixture::SnapshotRecord(this->kT + 1, this->MapOf(9, this->kT)));
    this->Sim().inject(T::kGetHistoryCounters, SimServer::Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(otherSnapshot->Refresh(), std::exception);
    EXPECT_EQ(T::Packets(*otherSnapshot), 9);
    EXPECT_EQ(otherSnapshot->RefreshTimestampGet(), this->kT + 1);
    EXPECT_THROW(otherSnapshot->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(otherSnapshot->CounterGet(Id::IntervalDuration), API::PrivateExceptions::CounterUnavailable);

    // A full map has no room for it: refused before any history is asked, the map as it came.
    auto* third = this->NewOwner();
    auto* thirdSnapshot = third->ResultGet();
    typename TestFixture::Sample full;
    for (unsigned i = 0; i < TestFixture::Sample::capacity(); ++i) full[static_cast<Id>(1000 + i)] = i;
    this->Answer(T::kGetCounters, typename TestFixture::SnapshotRecord(this->kT + 2, full));
    this->Sim().clearJournal();
    EXPECT_THROW(thirdSnapshot->Refresh(), Morvanta::Communication::CapacityExceeded);
    EXPECT_EQ(thirdSnapshot->CountersGet(), full);
    EXPECT_EQ(this->Sent(), (std::vector<std::string>{this->Request(T::kGetCounters, third)}));
}

TYPED_TEST_P(CounterMapFamilyConformance, EntriesWithoutTimestampCompareAsZero) {
    using T = TypeParam;
    const long long t1 = this->kT;
    auto* owner = this->NewOwner();
    typename TestFixture::HistoryRecord record;
    record.interval = {this->MapOf(1)};
    this->Answer(T::kGetHistoryCounters, record);
    auto* history = owner->ResultHistoryGet();  // stored as it came, without a timestamp
    auto* untimed = history->IntervalGetByIndex(0);
    EXPECT_THROW(untimed->TimestampGet(), API::PrivateExceptions::CounterUnavailable);

    record.interval = {this->MapOf(2, 0)};  // compares equal: updated in place
    this->Answer(T::kGetHistoryCounters, record);
    history->Refresh();
    ASSERT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(T::Packets(*untimed), 2);

    record.interval = {this->MapOf(3), T::SampleAt(t1, 4)};  // 0 again, then a new sample
    this->Answer(T::kGetHistoryCounters, record);
    history->Refresh();
    EXPECT_EQ(this->Packets(history->IntervalGet()), (std::vector<long long>{3, 4}));
    EXPECT_EQ(history->IntervalGetByIndex(0), untimed);
    EXPECT_EQ(history->IntervalGetByTime(t1), history->IntervalGetByIndex(1));
    EXPECT_EQ(history->IntervalGetByTime(0), untimed);
}

// Counter maps that cannot be read fail their whole record; what was stored stays.
TYPED_TEST_P(CounterMapFamilyConformance, ShortOverCapacityAndUnpairedCounterMapsAreRefusedWithTheirRecord) {
    using T = TypeParam;
    using Tree = typename TestFixture::Tree;
    const auto ids = [](int n) { return Morvanta::RPC::Pack(std::vector<int>(static_cast<std::size_t>(n), 100)); };
    const auto values = [](int n) {
        return Morvanta::RPC::Pack(std::vector<long long>(static_cast<std::size_t>(n), 7));
    };
    const auto list = [](std::vector<Tree> nodes) { return Tree(std::move(nodes)); };
    const Tree time = Morvanta::RPC::Pack(std::vector<long long>{this->kT + 9});
    const int kOver = static_cast<int>(TestFixture::Sample::capacity()) + 1;
    const std::vector<std::pair<const char*, Tree>> maps = {
        {"short", list({ids(1)})},
        {"over capacity", list({ids(kOver), values(kOver)})},
        {"unpaired", list({ids(2), values(1)})},
    };
    auto* owner = this->NewOwner();
    this->Answer(T::kGetCounters, this->SnapshotAt(this->kT, 3));
    auto* snapshot = owner->ResultGet();
    this->Answer(T::kGetHistoryCounters, this->HistoryAt(this->kT, {{this->kT, 1}}));
    auto* history = owner->ResultHistoryGet();
    for (const auto& map : maps) {
        SCOPED_TRACE(map.first);
        this->AnswerTree(T::kGetCounters, list({time, map.second}));
        EXPECT_THROW(snapshot->Refresh(), std::runtime_error);
        EXPECT_EQ(T::Packets(*snapshot), 3);
        EXPECT_EQ(snapshot->RefreshTimestampGet(), this->kT);

        this->AnswerTree(T::kGetHistoryCounters, list({time, list({map.second}), list({})}));
        EXPECT_THROW(history->Refresh(), std::runtime_error);
        EXPECT_EQ(history->IntervalLengthGet(), 1u);
        EXPECT_EQ(history->RefreshTimestampGet(), this->kT);
    }
}

REGISTER_TYPED_TEST_SUITE_P(CounterMapFamilyConformance,
                            MissingIntervalComesFromTheOwnersHistoryAndStaysAbsentWhenThatFails,
                            EntriesWithoutTimestampCompareAsZero,
                            ShortOverCapacityAndUnpairedCounterMapsAreRefusedWithTheirRecord);

}  // namespace resultconformance
