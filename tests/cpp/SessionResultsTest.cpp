// The TCP and HTTP session results (snapshot, history, entries) against the
// simulated server: the counter getters, totals, missing counters and
// attribute texts as tables, the conformance suite of result families, and
// where these two families differ (strict replies, duplicates, untimed sets,
// merges that raise before anything changes).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ResultFamilyConformance.h"
#include "ServerTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/http/HTTPResultData.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"
#include "api/server/LoadspringServer.h"
#include "api/tcp/TCPResultData.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "rpc/Pack.h"
#include "sim/http/HTTPResultArea.h"
#include "sim/tcp/TCPResultArea.h"

namespace {

using loadspring::sim::SimServer;
using servertest::ServerFixture;
using Fault = SimServer::Fault;
namespace TCPWire = Morvanta::Communication::TCP::SessionInfo;
namespace HTTPWire = Morvanta::Communication::HTTP::SessionInfo;
using TId = TCPWire::CounterId;
using HId = HTTPWire::CounterId;
using Tree = Morvanta::RPC::RecursiveAttribute;

// This is a fixed time in nanoseconds that the replies and the expected timestamps are built on.
constexpr long long kT = 1700000000LL * 1000000000LL;

// A session's results hung on a plain object of the test (the session
// informations build theirs the same way, with their own connection and id).
template <class Snapshot, class History>
class SessionOwner : public API::AbstractObject {
public:
    // The owner is a root object named "TestSession" with no parent. It keeps a pointer to the
    // connection's client, which must outlive it, and the id every request of its results names.
    SessionOwner(const Morvanta::RPC::Client& client, Morvanta::RPC::RemoteId id)
        : AbstractObject(nullptr, "TestSession"), fClient(&client), fId(std::move(id)) {}
    ~SessionOwner() override = default;
    // Both only forward to AbstractObject.
    bool Initialize() override { return AbstractObject::Initialize(); }
    bool Finalize() override { return AbstractObject::Finalize(); }

    // The holders get this object as owner together with the connection and id. The tests answer
    // the fetch before the first call, since that call is what sends it.
    Snapshot* ResultGet() { return fResult.Get(static_cast<AbstractObject&>(*this), *fClient, fId); }
    History* ResultHistoryGet() { return fHistory.Get(static_cast<AbstractObject&>(*this), *fClient, fId); }
    // This builds a history outside the holder, so a fresh one can be set beside the held one; it
    // is not stored here.
    History* NewHistory() { return new History(*this, *fClient, fId); }
    const Morvanta::RPC::RemoteId& getRemoteId() const { return fId; }

private:
    const Morvanta::RPC::Client* fClient;
    Morvanta::RPC::RemoteId fId;
    // Each owner holds one snapshot and one history.
    API::ResultHolder<Snapshot> fResult;
    API::ResultHolder<History> fHistory;
};
using TCPOwner = SessionOwner<API::TCPResultSnapshot, API::TCPResultHistory>;
using HTTPOwner = SessionOwner<API::HTTPResultSnapshot, API::HTTPResultHistory>;

template <class Owner, class ResultArea>
class SessionFixture : public ServerFixture {
protected:
    // This is specialised below for each family to pick the sim's result area.
    ResultArea& AreaOf();
    // A session id the sim's result area serves (reporting `counters` until a test answers otherwise).
    Owner* NewOwner() {
        // The server connection is made once per fixture, on the first owner.
        if (fServer_ == nullptr) fServer_ = Connect();
        // Ids start at 1000 and grow with the owner count, so each owner in a test has its own id.
        const Morvanta::RPC::RemoteId id(static_cast<long long>(1000 + fOwners.size()));
        // The area serves the id with an empty counter set at any time, so an unanswered fetch
        // succeeds with no counters.
        AreaOf().add(id, [](long long) { return typename ResultArea::CounterMap(); });
        fOwners.push_back(std::make_unique<Owner>(fServer_->getClient(), id));
        // Setting up owners leaves the journal empty for the test's own checks.
        Sim().clearJournal();
        return fOwners.back().get();
    }
    SimServer& FamilySim() { return Sim(); }
    long long Now() { return Sim().clock().now(); }
    // A single owner's id is packed alone and several are packed as one list, each wrapped in
    // brackets, giving the argument text a request for these owners should show.
    static std::string IdArgs(const std::vector<const Owner*>& owners) {
        if (owners.size() == 1) return "[" + Morvanta::RPC::Pack(owners[0]->getRemoteId()).toString() + "]";
        std::vector<Morvanta::RPC::RemoteId> ids;
        for (const Owner* o : owners) ids.push_back(o->getRemoteId());
        return "[" + Morvanta::RPC::Pack(ids).toString() + "]";
    }
    template <class Record>
    void Answer(const std::string& command, const Record& record) {
        // The next `command` is answered with result code 100 and the packed record; AnswerTree
        // does the same with a hand-built tree, for replies no record can express.
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(record)), 1);
    }
    void AnswerTree(const std::string& command, const Tree& tree) {
        Sim().inject(command, Fault::resultCode(100, tree), 1);
    }

    API::LoadspringServer* fServer_ = nullptr;
    // Owners are kept here so their addresses stay valid for the whole test.
    std::vector<std::unique_ptr<Owner>> fOwners;  // released before the connection
};
using TCPFixture = SessionFixture<TCPOwner, loadspring::sim::TCPResultArea>;
using HTTPFixture = SessionFixture<HTTPOwner, loadspring::sim::HTTPResultArea>;
// The TCP fixture serves its owners from the sim's TCP result area, and the HTTP fixture from its
// HTTP area.
template <>
loadspring::sim::TCPResultArea& TCPFixture::AreaOf() {
    return SimAreas().tcpResults;
}
template <>
loadspring::sim::HTTPResultArea& HTTPFixture::AreaOf() {
    return SimAreas().httpResults;
}

// This builds a counter map from typed ids; a repeated id keeps the later value.
TCPWire::CounterMap TMap(std::vector<std::pair<TId, long long>> counters) {
    TCPWire::CounterMap map;
    for (const auto& [id, value] : counters) map[id] = value;
    return map;
}
HTTPWire::CounterMap HMap(std::vector<std::pair<HId, long long>> counters) {
    HTTPWire::CounterMap map;
    for (const auto& [id, value] : counters) map[id] = value;
    return map;
}

// These are the TCP family's traits for the shared conformance suite: the commands its results
// send, a sample set, and the getter that reads the sample back.
struct TCPConformance {
    using Family = API::TCPResultFamily;
    using Owner = TCPOwner;
    using Fixture = TCPFixture;
    static constexpr const char* kGetCounters = "TCP.SessionInfo.GetCumulativeSnapshot";
    static constexpr const char* kGetHistoryCounters = "TCP.SessionInfo.GetCombinedSnapshotHistory";
    static constexpr const char* kGetIntervalDuration = "TCP.SessionInfo.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "TCP.SessionInfo.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "TCP.SessionInfo.GetBufferLength";
    static constexpr const char* kSetBufferLength = "TCP.SessionInfo.SetIntervalBufferLength";
    // The sample is a set created at t whose received-segment count is n, so the suite can tell
    // samples apart by n.
    static TCPWire::CounterMap SampleAt(long long t, long long n) {
        return TMap({{TId::TimeSnapshotCreated, t}, {TId::RxSegments, n}});
    }
    // Packets reads back the count SampleAt wrote, from a snapshot or from an entry.
    static long long Packets(API::TCPResultSnapshot& s) { return s.RxSegmentCountTotalGet(); }
    static long long Packets(API::TCPResultData& d) { return d.RxSegmentCountTotalGet(); }
    static API::TCPResultHistory* NewHistory(TCPOwner& owner) { return owner.NewHistory(); }
    // The TCP history: only the newest entry of a list is compared (equal
    // timestamps replace it), each sampling value is asked once and kept, a
    // new sampling interval empties both lists, and the latest interval is the
    // one before the newest (which still runs).
    static constexpr resultconformance::HistoryRules kRules = {API::HistoryMerge::ReplaceLast, true, true, false};
};

struct HTTPConformance {
    using Family = API::HTTPResultFamily;
    using Owner = HTTPOwner;
    using Fixture = HTTPFixture;
    static constexpr const char* kGetCounters = "HTTP.SessionInfo.GetCumulativeSnapshot";
    static constexpr const char* kGetHistoryCounters = "HTTP.SessionInfo.GetCombinedSnapshotHistory";
    static constexpr const char* kGetIntervalDuration = "HTTP.SessionInfo.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "HTTP.SessionInfo.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "HTTP.SessionInfo.GetBufferLength";
    static constexpr const char* kSetBufferLength = "HTTP.SessionInfo.SetIntervalBufferLength";
    // The HTTP sample puts n into the received header bytes, which RxByteCountHeaderGet returns.
    static HTTPWire::CounterMap SampleAt(long long t, long long n) {
        return HMap({{HId::TimeSnapshotCreated, t}, {HId::RxHeaderBytes, n}});
    }
    static long long Packets(API::HTTPResultSnapshot& s) { return s.RxByteCountHeaderGet(); }
    static long long Packets(API::HTTPResultData& d) { return d.RxByteCountHeaderGet(); }
    // Only the HTTP family supplies a reply time, read through TimeSnapshotRequested.
    static long long ReplyTime(API::HTTPResultSnapshot& s) { return s.TimeSnapshotRequested(); }
    static API::HTTPResultHistory* NewHistory(HTTPOwner& owner) { return owner.NewHistory(); }
    // The HTTP history: the same rules as the TCP history's.
    static constexpr resultconformance::HistoryRules kRules = {API::HistoryMerge::ReplaceLast, true, true, false};
};

// ---- where these families differ -------------------------------------------------------------------

// A history reply that cannot be merged whole raises before anything changes:
// lists, entries and the refresh timestamp stay as they were.
TEST_F(TCPFixture, HistoryRecordThatCannotBeMergedWholeChangesNothing) {
    // The stored history has one interval entry with count 1 and no cumulative entries; `entry` is
    // kept to show the failed merges leave it alone.
    auto* owner = NewOwner();
    TCPWire::History stored(kT, {TMap({{TId::TimeSnapshotCreated, kT}, {TId::RxSegments, 1}})}, {});
    Answer("TCP.SessionInfo.GetCombinedSnapshotHistory", stored);
    auto* history = owner->ResultHistoryGet();
    auto* entry = history->IntervalGetByIndex(0);
    struct Case {
        const char* what;
        TCPWire::History record;
    };
    // In the first case an untimed set follows a timed one in the interval list. In the second the
    // intervals merge fine, but the cumulative list gets two untimed sets, the second of which
    // must be compared with the first.
    const std::vector<Case> cases = {
        {"a later set without its timestamp",
         TCPWire::History(
             kT + 9, {TMap({{TId::TimeSnapshotCreated, kT}, {TId::RxSegments, 5}}), TMap({{TId::RxSegments, 6}})}, {})},
        {"a cumulative set lacking it, the intervals fine",
         TCPWire::History(kT + 9, {TMap({{TId::TimeSnapshotCreated, kT}, {TId::RxSegments, 5}})},
                          {TMap({{TId::RxSegments, 1}}), TMap({{TId::RxSegments, 2}})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer("TCP.SessionInfo.GetCombinedSnapshotHistory", c.record);
        // Each record is refused as a whole: the refresh timestamp stays kT, not kT + 9, and
        // neither list nor the kept entry changes.
        EXPECT_THROW(history->Refresh(), API::PrivateExceptions::CounterUnavailable);
        EXPECT_EQ(history->RefreshTimestampGet(), kT);
        EXPECT_EQ(history->IntervalLengthGet(), 1u);
        EXPECT_EQ(history->CumulativeLengthGet(), 0u);
        EXPECT_EQ(entry->RxSegmentCountTotalGet(), 1);
    }
}

TEST_F(HTTPFixture, UntimedSetsGetZeroButAnUntimedNewestEntryRaisesBeforeAnythingChanges) {
    auto* owner = NewOwner();
    Answer("HTTP.SessionInfo.GetCombinedSnapshotHistory",
           HTTPWire::History(kT, {HMap({{HId::TimeSnapshotCreated, 5}, {HId::RxHeaderBytes, 1}})}, {}));
    auto* history = owner->ResultHistoryGet();

    // A set without its timestamp meets a timed entry: it gains (120, 0) and becomes a new entry.
    Answer("HTTP.SessionInfo.GetCombinedSnapshotHistory",
           HTTPWire::History(kT + 1, {HMap({{HId::RxHeaderBytes, 2}})}, {}));
    // Unlike TCP, HTTP gives the untimed set a creation time of 0. That differs from 5, so the set
    // is appended instead of replacing the newest entry.
    history->Refresh();
    ASSERT_EQ(history->IntervalLengthGet(), 2u);
    EXPECT_EQ(history->IntervalGetByIndex(1)->TimestampGet(), 0);

    // After Clear, an untimed set is stored as it came; a second set must be compared with it.
    history->Clear();
    Answer("HTTP.SessionInfo.GetCombinedSnapshotHistory",
           HTTPWire::History(kT + 2, {HMap({{HId::RxHeaderBytes, 3}}), HMap({{HId::RxHeaderBytes, 4}})}, {}));
    EXPECT_THROW(history->Refresh(), API::PrivateExceptions::CounterUnavailable);
    // Nothing is kept from the failed record, and the refresh timestamp stays at kT + 1 from the
    // previous refresh.
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->RefreshTimestampGet(), kT + 1);

    // A short record is read leniently: the timestamp alone adds nothing.
    AnswerTree("HTTP.SessionInfo.GetCombinedSnapshotHistory",
               Tree(std::vector<Tree>{Morvanta::RPC::Pack(std::vector<long long>{kT + 3})}));
    history->Refresh();
    EXPECT_EQ(history->RefreshTimestampGet(), kT + 3);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
}

// Short replies are refused where the family reads strictly; duplicates keep the later (TCP) or first (HTTP) value.
TEST_F(TCPFixture, ShortRepliesAreRefusedAndALaterDuplicateWins) {
    auto* owner = NewOwner();
    auto* snapshot = owner->ResultGet();
    auto* history = owner->ResultHistoryGet();
    // This reply holds only its time; both the TCP snapshot and the TCP history refuse it with
    // std::out_of_range.
    const Tree time = Morvanta::RPC::Pack(std::vector<long long>{kT + 9});
    AnswerTree("TCP.SessionInfo.GetCumulativeSnapshot", Tree(std::vector<Tree>{time}));
    EXPECT_THROW(snapshot->Refresh(), std::out_of_range);
    // After the failed refresh the timestamp is still the sim clock's time, not the refused
    // reply's kT + 9.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), Now());
    // A history reply with its time and one empty list is also too short.
    AnswerTree("TCP.SessionInfo.GetCombinedSnapshotHistory", Tree(std::vector<Tree>{time, Tree(std::vector<Tree>{})}));
    EXPECT_THROW(history->Refresh(), std::out_of_range);
    EXPECT_EQ(history->RefreshTimestampGet(), Now());

    // The counter tree has id 130 twice, valued 1 then 2, and the TCP snapshot keeps the later
    // value, 2.
    const Tree twice(
        {Morvanta::RPC::Pack(std::vector<int>{130, 130}), Morvanta::RPC::Pack(std::vector<long long>{1, 2})});
    AnswerTree("TCP.SessionInfo.GetCumulativeSnapshot", Tree({time, twice}));
    snapshot->Refresh();
    EXPECT_EQ(snapshot->RxSegmentCountTotalGet(), 2);
}

TEST_F(HTTPFixture, ShortSnapshotReplyIsRefusedAndTheFirstDuplicateWins) {
    auto* owner = NewOwner();
    auto* snapshot = owner->ResultGet();
    const Tree time = Morvanta::RPC::Pack(std::vector<long long>{kT + 9});
    AnswerTree("HTTP.SessionInfo.GetCumulativeSnapshot", Tree(std::vector<Tree>{time}));
    EXPECT_THROW(snapshot->Refresh(), std::out_of_range);
    // The HTTP snapshot refuses the short reply too, and its requested time stays the sim clock's.
    EXPECT_EQ(snapshot->TimeSnapshotRequested(), Now());

    // Id 180 appears twice, valued 1 then 2, and HTTP keeps the first.
    const Tree twice(
        {Morvanta::RPC::Pack(std::vector<int>{180, 180}), Morvanta::RPC::Pack(std::vector<long long>{1, 2})});
    AnswerTree("HTTP.SessionInfo.GetCumulativeSnapshot", Tree({time, twice}));
    snapshot->Refresh();
    EXPECT_EQ(snapshot->RxByteCountHeaderGet(), 1);
    EXPECT_EQ(snapshot->TimeSnapshotRequested(), kT + 9);
    // The reply's kT + 9 is read through TimeSnapshotRequested, while RefreshTimestampGet raises
    // CounterUnavailable for this set.
    EXPECT_THROW(snapshot->RefreshTimestampGet(), API::PrivateExceptions::CounterUnavailable);
}

// ---- counters --------------------------------------------------------------------------------------

TEST_F(TCPFixture, GettersTotalsAndMissingCounterNames) {
    auto* owner = NewOwner();
    auto* snapshot = owner->ResultGet();
    struct Case {
        const char* what;
        TCPWire::CounterMap counters;
        // Each case reads one getter from the refreshed snapshot; `value` is checked only when
        // `missing` is empty.
        std::function<long long(const API::TCPResultSnapshot&)> get;
        long long value;      // when `missing` is empty
        std::string missing;  // the counter the error names
    };
    using S = const API::TCPResultSnapshot&;
    // This is the largest long long, so adding a payload of 1 wraps the total to −big − 1, the
    // smallest.
    const long long big = 0x7fffffffffffffffLL;
    // A total needs both parts: with only the header the error names the payload, and with neither
    // it names the header, so the header is read first. A connection state outside the enumeration
    // comes back as its raw 12.
    const std::vector<Case> cases = {
        {"payload", TMap({{TId::RxPayloadBytes, 7}}), [](S s) { return s.RxByteCountPayloadGet(); }, 7, ""},
        {"no payload", TMap({{TId::RxHeaderBytes, 7}}), [](S s) { return s.RxByteCountPayloadGet(); }, 0,
         "RxPayloadBytes"},
        {"total", TMap({{TId::RxHeaderBytes, 7}, {TId::RxPayloadBytes, 5}}),
         [](S s) { return s.RxByteCountTotalGet(); }, 12, ""},
        {"total, payload missing", TMap({{TId::RxHeaderBytes, 7}}), [](S s) { return s.RxByteCountTotalGet(); }, 0,
         "RxPayloadBytes"},
        {"total, both missing", TMap({}), [](S s) { return s.RxByteCountTotalGet(); }, 0, "RxHeaderBytes"},
        {"total wraps", TMap({{TId::TxHeaderBytes, big}, {TId::TxPayloadBytes, 1}}),
         [](S s) { return s.TxByteCountTotalGet(); }, -big - 1, ""},
        {"retransmissions", TMap({{TId::RxtFast, 2}, {TId::RxtExpired, 3}}),
         [](S s) { return s.RetransmissionCountTotalGet(); }, 5, ""},
        {"flight size", TMap({{TId::CurrentFlightSize, 9}}), [](S s) { return s.FlightSizeCurrentGet(); }, 9, ""},
        {"state outside the enumeration", TMap({{TId::ConnectionState, 12}}),
         [](S s) { return static_cast<long long>(s.ConnectionStateGet()); }, 12, ""},
        {"interval", TMap({}), [](S s) { return s.IntervalDurationGet(); }, 0, "IntervalDuration"},
        {"notifications", TMap({}), [](S s) { return s.RxRemoteCongestionNotificationCountGet(); }, 0,
         "RemoteCongestionNotifications"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case refreshes the same snapshot with its own set, so no counter from an earlier
        // case is left over.
        Answer("TCP.SessionInfo.GetCumulativeSnapshot", TCPWire::Snapshot(kT, c.counters));
        snapshot->Refresh();
        if (c.missing.empty()) {
            EXPECT_EQ(c.get(*snapshot), c.value);
            continue;
        }
        try {
            c.get(*snapshot);
            ADD_FAILURE() << "no error";
        } catch (const API::PrivateExceptions::CounterUnavailable& e) {
            // The message must contain "The counter <name> is unavailable"; what the getter would
            // have returned is never compared here.
            EXPECT_NE(std::string(e.what()).find("The counter " + c.missing + " is unavailable"), std::string::npos)
                << e.what();
        }
    }
}

// What a description shows of a counter set: times relative to the first set, guards, rates.
TEST_F(TCPFixture, AttributeTexts) {
    auto* owner = NewOwner();
    auto* snapshot = owner->ResultGet();
    const auto text = [&](const TCPWire::CounterMap& counters, const std::string& name) {
        Answer("TCP.SessionInfo.GetCumulativeSnapshot", TCPWire::Snapshot(kT, counters));
        const std::string d = snapshot->DescriptionGet();  // refreshes first
        const std::size_t at = d.find("  " + name + ": ");
        if (at == std::string::npos) return std::string("<none>");
        const std::size_t from = at + name.size() + 4;
        return d.substr(from, d.find('\n', from) - from);
    };
    struct Case {
        const char* what;
        TCPWire::CounterMap counters;
        std::string name;
        std::string shown;
    };
    // A FIN time shows "(not available)" with a count of 0 and "(unavailable)" without the
    // first-snapshot time. A rate whose last-receive and first-snapshot times are both 5 spans no
    // time and shows "(unknown)". Neither the refresh timestamp nor an unknown id like 450 is
    // shown, and a snapshot is always described as cumulative.
    const std::vector<Case> cases = {
        {"fin count 0", TMap({{TId::NumFinSent, 0}}), "Time.FinSent", "(not available)"},
        {"fin without first set", TMap({{TId::NumFinSent, 1}, {TId::TimeFinSent, 5}}), "Time.FinSent", "(unavailable)"},
        {"empty set", TMap({}), "Time.FinReceived", "(unavailable)"},
        {"negative count", TMap({{TId::RxSegments, -3}}), "Rx.SegmentCount", "-3"},
        {"always cumulative", TMap({}), "Cumulative/Interval", "Cumulative"},
        {"rate over no time",
         TMap({{TId::RxHeaderBytes, 1},
               {TId::RxPayloadBytes, 1},
               {TId::TimeLastReceived, 5},
               {TId::TimeFirstSnapshotCreated, 5}}),
         "Rx.ByteCount.Rate", "(unknown)"},
        {"no refresh timestamp", TMap({}), "Refresh.Timestamp", "<none>"},
        {"unknown id", TMap({{static_cast<TId>(450), 1}}), "CounterId(450)", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(c.counters, c.name), c.shown);
    }
}

TEST_F(HTTPFixture, RatesLatencyDefaultsAndTimeTexts) {
    auto* owner = NewOwner();
    auto* snapshot = owner->ResultGet();
    // The reply has nothing received, 1000 bytes sent with first and last send times both 10, a
    // minimum latency of 0, and no maximum latency.
    const HTTPWire::Snapshot reply(kT, HMap({{HId::RxHeaderBytes, 0},
                                             {HId::RxPayloadBytes, 0},
                                             {HId::TxHeaderBytes, 500},
                                             {HId::TxPayloadBytes, 500},
                                             {HId::TimeFirstSent, 10},
                                             {HId::TimeLastSent, 10},
                                             {HId::MinimumLatency, 0}}));
    Answer("HTTP.SessionInfo.GetCumulativeSnapshot", reply);
    snapshot->Refresh();
    // Zero received bytes give a zero-size rate without reading the missing receive times.
    EXPECT_EQ(snapshot->RxByteCountRateGet().SizeGet().BytesGet(), 0);  // no timestamps read
    // 1000 bytes sent with both send times at 10 give 1000.0 bytes per second from the getter,
    // while the description below shows "(unknown)".
    EXPECT_EQ(snapshot->TxByteCountRateGet().ByteRateGet(), 1000.0);    // over a zero span
    // The argument is what comes back for an absent counter: the minimum is present as 0, and the
    // maximum is absent, so -1 comes back.
    EXPECT_EQ(snapshot->LatencyMinimumGet(-1), 0);
    EXPECT_EQ(snapshot->LatencyMaximumGet(-1), -1);
    EXPECT_EQ(snapshot->TxTimestampFirstGet(), 10);
    // Timestamp getters raise instead, since the last receive time is absent.
    EXPECT_THROW(snapshot->RxTimestampLastGet(), API::PrivateExceptions::CounterUnavailable);
    // Under an owner that is no session information, the average speed has no method to go by.
    EXPECT_THROW(snapshot->AverageDataSpeedGet(), API::InvalidEnumException<API::HTTPRequestMethod>);

    Answer("HTTP.SessionInfo.GetCumulativeSnapshot", reply);
    // The description refreshes first, so the reply is answered again.
    const std::string d = snapshot->DescriptionGet();  // refreshes first
    EXPECT_NE(d.find("  Tx.ByteCount.Rate: (unknown)\n"), std::string::npos) << d;
    EXPECT_NE(d.find("  Rx.Time.Last: (unavailable)\n"), std::string::npos) << d;
    EXPECT_NE(d.find("  Cumulative/Interval: Cumulative\n"), std::string::npos) << d;
}

// ---- update, and the history's owner ---------------------------------------------------------------

// The text `name` shows in `description` ("<none>" without that attribute).
std::string Shown(const std::string& description, const std::string& name) {
    // This is the same text extraction as in AttributeTexts, but on a description already fetched.
    const std::size_t at = description.find("  " + name + ": ");
    if (at == std::string::npos) return "<none>";
    const std::size_t from = at + name.size() + 4;
    return description.substr(from, description.find('\n', from) - from);
}

// update() replaces the whole counter set of a snapshot or an entry in place:
// a counter the new set lacks is gone, the snapshot keeps its reply's
// timestamp, the entry stays the same object in its list and describes the
// new set. Nothing is sent.
TEST_F(TCPFixture, UpdateReplacesTheWholeCounterSetAndSendsNothing) {
    // `full` has creation time kT and two segment counts; the snapshot reply is stamped kT + 3,
    // and the history reply holds `full` in both lists.
    auto* owner = NewOwner();
    const auto full = TMap({{TId::TimeSnapshotCreated, kT}, {TId::RxSegments, 1}, {TId::TxSegments, 2}});
    Answer("TCP.SessionInfo.GetCumulativeSnapshot", TCPWire::Snapshot(kT + 3, full));
    auto* snapshot = owner->ResultGet();
    Answer("TCP.SessionInfo.GetCombinedSnapshotHistory", TCPWire::History(kT + 3, {full}, {full}));
    auto* history = owner->ResultHistoryGet();
    auto* entry = history->IntervalGetByIndex(0);
    Sim().clearJournal();

    // update swaps the set without merging: the new set has no creation time or transmit count, so
    // both getters raise, yet the refresh timestamp keeps the reply's kT + 3.
    snapshot->update(TMap({{TId::RxSegments, 5}}));
    EXPECT_EQ(snapshot->RxSegmentCountTotalGet(), 5);
    EXPECT_THROW(snapshot->TxSegmentCountTotalGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(snapshot->TimestampGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), kT + 3);

    // The interval entry updated in place keeps its address and position, while the cumulative
    // entry built from the same reply still has transmit count 2.
    entry->update(TMap({{TId::TimeSnapshotCreated, kT + 1}, {TId::RxSegments, 7}}));
    EXPECT_EQ(history->IntervalGetByIndex(0), entry);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(entry->TimestampGet(), kT + 1);
    EXPECT_EQ(entry->RxSegmentCountTotalGet(), 7);
    EXPECT_THROW(entry->TxSegmentCountTotalGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(history->CumulativeGetByIndex(0)->TxSegmentCountTotalGet(), 2);  // the other list's entry untouched
    const std::string d = entry->DescriptionGet();
    EXPECT_EQ(Shown(d, "Rx.SegmentCount"), "7") << d;
    EXPECT_EQ(Shown(d, "Tx.SegmentCount"), "(unavailable)") << d;
    // None of the updates sent a request.
    EXPECT_TRUE(Sim().journal().empty());
}

// This repeats the TCP check for HTTP, but updates a cumulative entry and checks that the interval
// entry is untouched.
TEST_F(HTTPFixture, UpdateReplacesTheWholeCounterSetAndSendsNothing) {
    auto* owner = NewOwner();
    const auto full = HMap({{HId::TimeSnapshotCreated, kT}, {HId::RxHeaderBytes, 1}, {HId::TxHeaderBytes, 2}});
    Answer("HTTP.SessionInfo.GetCumulativeSnapshot", HTTPWire::Snapshot(kT + 3, full));
    auto* snapshot = owner->ResultGet();
    Answer("HTTP.SessionInfo.GetCombinedSnapshotHistory", HTTPWire::History(kT + 3, {full}, {full}));
    auto* history = owner->ResultHistoryGet();
    auto* entry = history->CumulativeGetByIndex(0);
    Sim().clearJournal();

    snapshot->update(HMap({{HId::RxHeaderBytes, 5}}));
    EXPECT_EQ(snapshot->RxByteCountHeaderGet(), 5);
    EXPECT_THROW(snapshot->TxByteCountHeaderGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(snapshot->TimeSnapshotRequested(), kT + 3);  // the reply's timestamp stays

    entry->update(HMap({{HId::TimeSnapshotCreated, kT + 1}, {HId::RxHeaderBytes, 7}}));
    EXPECT_EQ(history->CumulativeGetByIndex(0), entry);
    EXPECT_EQ(history->CumulativeLengthGet(), 1u);
    EXPECT_EQ(entry->TimestampGet(), kT + 1);
    EXPECT_EQ(entry->RxByteCountHeaderGet(), 7);
    EXPECT_THROW(entry->TxByteCountHeaderGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(history->IntervalGetByIndex(0)->TxByteCountHeaderGet(), 2);
    const std::string d = entry->DescriptionGet();
    // The expected text comes from the library's own DataSize formatting of 7.
    EXPECT_EQ(Shown(d, "Rx.ByteCount.Header"), API::Detail::AttributeText(API::TextForm::DataSize, 7)) << d;
    EXPECT_EQ(Shown(d, "Tx.ByteCount.Header"), "(unavailable)") << d;
    EXPECT_TRUE(Sim().journal().empty());
}

// A history built under an owner that is no session information has none
// to hand out: its getter raises the library's NullPointerException (a
// ConfigError) naming the class it lacks.
TEST_F(TCPFixture, AHistoryWithoutASessionInformationRaisesForIt) {
    // The owner here is a SessionOwner, not a TCP session information, so the history has none to
    // return.
    auto* history = NewOwner()->ResultHistoryGet();
    try {
        history->GetTCPSessionInfo();
        ADD_FAILURE() << "no error";
    } catch (const API::ConfigError& e) {
        EXPECT_NE(dynamic_cast<const API::PrivateExceptions::NullPointerException*>(&e), nullptr);
        // The message names the class that was wanted.
        EXPECT_STREQ(e.what(), "NullPointerException: TCPSessionInfo");
    }
}

// This is the HTTP counterpart: a SessionOwner in place of an HTTP session information.
TEST_F(HTTPFixture, AHistoryWithoutASessionInformationRaisesForIt) {
    auto* history = NewOwner()->ResultHistoryGet();
    try {
        history->GetHTTPSessionInfo();
        ADD_FAILURE() << "no error";
    } catch (const API::ConfigError& e) {
        EXPECT_NE(dynamic_cast<const API::PrivateExceptions::NullPointerException*>(&e), nullptr);
        EXPECT_STREQ(e.what(), "NullPointerException: HTTPSessionInfo");
    }
}

using SessionFamilies = ::testing::Types<TCPConformance, HTTPConformance>;

}  // namespace

namespace resultconformance {
// This runs the shared ResultFamilyConformance suite once for each family in SessionFamilies, with
// the prefix Session and each instance named by FamilyName.
INSTANTIATE_TYPED_TEST_SUITE_P(Session, ResultFamilyConformance, SessionFamilies, FamilyName);
}  // namespace resultconformance
