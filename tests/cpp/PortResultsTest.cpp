// The receive results of a port, end to end against the simulated server:
// the snapshot with its three counter sets (the all-traffic set derived on
// the client), the history with its ordered merge, the port's result
// operations, the batched refresh, and what malformed replies do.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "PortTestSupport.h"
#include "ResultFamilyConformance.h"
#include "api/core/Exceptions.h"
#include "api/stream/LoadspringPortResultData.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "api/stream/LoadspringPortResultRxData.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
#include "api/stream/PortReceiveSets.h"
#include "api/server/Loadspring.h"
#include "rpc/Pack.h"
#include "types/ResultRecords.h"

namespace {

using namespace porttest;
using Fault = SimServer::Fault;
using Id = Morvanta::Communication::Trigger::CounterId;
using Map = Morvanta::Communication::Trigger::CounterMap;
using Sample = Morvanta::Communication::Port::Snapshot;
using Tree = Morvanta::RPC::RecursiveAttribute;
using RxData = API::LoadspringPortResultRxData;
using Type = RxData::CounterType;

// Every counter timestamp and duration in these tests is in nanoseconds.
constexpr long long kSecond = 1000000000LL;
// Fixed start time; SetUp moves the simulator's clock here, so refresh timestamps can be compared
// with it.
constexpr long long kT0 = 1700000000LL * kSecond;

// These two texts differ only by the double space after "detected!". Both are matched exactly, so
// they must stay separate.
const char* const kOldServer = "WARNING An old server version is detected! Please update your server!";
const char* const kOldServerTimestamp = "WARNING An old server version is detected!  Please update your server!";
const char* const kTimestampMismatch =
    "WARNING Invalid unicast/broadcast timestamp received, selecting unicast timestamp. Please update your server!";
const char* const kIntervalMismatch =
    "WARNING Invalid unicast/broadcast interval duration received, selecting unicast interval duration. Please "
    "update your server!";

// A sample of `packets` unicast frames of 100 bytes and one broadcast frame, taken at `time`.
Sample At(long long time, long long packets) {
    // Worked example: At(t, 10) gives unicast 10 packets and 1000 bytes and broadcast 1 packet and
    // 60 bytes, so the derived all-traffic set counts 11 packets. Both maps carry the timestamp
    // and a one-second interval, so no merge warning is raised.
    return Sample(
        Map{{Id::PacketCount, packets},
            {Id::ByteCount, packets * 100},
            {Id::Timestamp, time},
            {Id::IntervalDuration, kSecond}},
        Map{{Id::PacketCount, 1}, {Id::ByteCount, 60}, {Id::Timestamp, time}, {Id::IntervalDuration, kSecond}});
}

// A sample whose unicast map lacks the Timestamp counter.
Sample WithoutTimestamp() { return Sample(Map{{Id::PacketCount, 1}, {Id::IntervalDuration, kSecond}}, Map()); }

// Keeps the map's own key order, so comparisons below also check the order of counters in a
// derived map.
std::vector<std::pair<Id, long long>> Entries(const Map& map) {
    std::vector<std::pair<Id, long long>> entries;
    for (std::size_t i = 0; i < map.size(); ++i)
        entries.emplace_back(map.keys()[static_cast<std::uint32_t>(i)], map.values()[static_cast<std::uint32_t>(i)]);
    return entries;
}

std::vector<long long> Timestamps(const std::vector<API::LoadspringPortResultData*>& entries) {
    std::vector<long long> times;
    for (auto* entry : entries) times.push_back(entry->TimestampGet());
    return times;
}

// Raw wire forms for malformed replies.
Tree List(std::vector<Tree> nodes) { return Tree(std::move(nodes)); }
// Both are packed as plain lists, the shape of a counter map's id and value parts.
Tree Ids(std::vector<int> ids) { return Morvanta::RPC::Pack(ids); }
Tree Values(std::vector<long long> values) { return Morvanta::RPC::Pack(values); }
// A reply is a result code followed by the result; 100 is the code these tests treat as success,
// while the 102 injected elsewhere raises BadResultCode.
Tree Ok(Tree result) { return List({Morvanta::RPC::Pack(100), std::move(result)}); }

class PortResultsTest : public PortFixture {
protected:
    // The clock advances by the difference to kT0, so every test starts at exactly kT0, whatever
    // the fixture did before.
    void SetUp() override {
        fPort = NewPort();
        Sim().clock().advance(kT0 - Sim().clock().now());
    }

    // The journal's text form of a request whose only argument is this port's id.
    std::string Request(const std::string& command) const { return command + " [" + IdText(*fPort) + "]"; }
    const Morvanta::RPC::RemoteId& PortId() const { return fPort->getRemoteId(); }

    API::LoadspringPort* fPort = nullptr;
};

// ---- the conformance suite of result families ---------------------------------------------------

// Ports of one connection.
class PortConformanceFixture : public PortFixture {
protected:
    // NewOwner, FamilySim and Now are the hooks the shared result-family suite calls on its
    // fixture.
    API::LoadspringPort* NewOwner() { return NewPort(); }
    SimServer& FamilySim() { return Sim(); }
    long long Now() { return Sim().clock().now(); }
    // The arguments of a request for these ports: "[INT64[a]]", "[INT64[a, b]]".
    static std::string IdArgs(const std::vector<const API::LoadspringPort*>& ports) {
        if (ports.size() == 1) return "[" + IdText(*ports[0]) + "]";
        std::vector<Morvanta::RPC::RemoteId> ids;
        for (const API::LoadspringPort* port : ports) ids.push_back(port->getRemoteId());
        return "[" + Morvanta::RPC::Pack(ids).toString() + "]";
    }
};

// Traits that bind the shared conformance suite to ports: the command names it expects in the
// journal, how to build a sample and how to read packets back.
struct PortConformance {
    using Family = API::LoadspringPortResultFamily;
    using Owner = API::LoadspringPort;
    using Fixture = PortConformanceFixture;
    static constexpr const char* kGetCounters = "Port.GetCounters";
    static constexpr const char* kGetHistoryCounters = "Port.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "Port.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "Port.SetIntervalDuration";
    // The suite's buffer length is the port's interval count on the server.
    static constexpr const char* kGetBufferLength = "Port.GetIntervalCount";
    static constexpr const char* kSetBufferLength = "Port.SetIntervalCount";

    // The suite's samples share At's shape, so its packet counts are read from the unicast set.
    static Sample SampleAt(long long timestamp, long long packets) { return At(timestamp, packets); }
    static long long Packets(API::LoadspringPortResultSnapshot& snapshot) {
        return snapshot.RxUnicastGet()->PacketCountGet();
    }
    static long long Packets(API::LoadspringPortResultData& entry) { return entry.RxUnicastGet()->PacketCountGet(); }
};

}  // namespace

namespace resultconformance {
// Runs every shared result-family test against port receive results.
INSTANTIATE_TYPED_TEST_SUITE_P(PortReceive, ResultFamilyConformance, ::testing::Types<PortConformance>, FamilyName);
}  // namespace resultconformance

namespace {

// ---- the port's side ------------------------------------------------------------------------------

TEST_F(PortResultsTest, ResultObjectsAreBuiltOnceAndClearResetsThemBeforeTheServer) {
    // Sets the counters before the first ResultGet, since creating the snapshot fills it at once.
    PortResults().setCounters(PortId(), At(kT0, 10));
    API::LoadspringPortResultSnapshot* snapshot = fPort->ResultGet();
    EXPECT_EQ(fPort->ResultGet(), snapshot);
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    EXPECT_EQ(fPort->ResultHistoryGet(), history);
    // Each result object sends one request when created; the repeated getters return the cached
    // object without a request.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Port.GetCounters"), Request("Port.GetHistoryCounters")}));
    EXPECT_EQ(snapshot->ParentGet(), fPort);
    EXPECT_EQ(history->ParentGet(), fPort);
    // The history starts with one interval entry.
    ASSERT_EQ(history->IntervalLengthGet(), 1u);

    RxData* unicastBefore = snapshot->RxUnicastGet();
    Sim().clearJournal();
    // Clear sends only the reset and then drops local state: both history lists empty, the refresh
    // timestamp goes back to 0, and the counter sets are replaced, so pointers taken earlier must
    // not be reused.
    fPort->ResultClear();

    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Port.ResetCounters")}));
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_NE(snapshot->RxUnicastGet(), unicastBefore);
    // Until the next refresh no counter is available, and the derived all-traffic set is
    // unavailable as well.
    EXPECT_THROW(snapshot->TimestampGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(snapshot->RxAllGet()->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);

    // The next refresh fills the new sets.
    snapshot->Refresh();
    // The server's counters were reset too, so the refresh reads zero, stamped at the current
    // time.
    EXPECT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 0);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), kT0);
}

TEST_F(PortResultsTest, ClearOnAPortWithoutResultsOnlyResetsTheServer) {
    fPort->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Port.ResetCounters")}));
    // No result object is created by Clear when none existed.
    EXPECT_TRUE(fPort->GetChildrenByType<API::AbstractRefreshableResult>().empty());
}

TEST_F(PortResultsTest, AFailingFirstFillKeepsNothingAndTheNextCallBuildsAgain) {
    Sim().inject("Port.GetCounters", Fault::error({"InvalidConfig"}, "not now"), 1);
    // InvalidConfig from the server surfaces as ConfigError, and the failed snapshot is not kept
    // as a child.
    EXPECT_THROW(fPort->ResultGet(), API::ConfigError);
    EXPECT_TRUE(fPort->GetChildrenByType<API::AbstractRefreshableResult>().empty());
    API::LoadspringPortResultSnapshot* snapshot = fPort->ResultGet();
    EXPECT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 0);

    // A non-success result code raises BadResultCode; the snapshot built before remains the port's
    // only result child.
    Sim().inject("Port.GetHistoryCounters", Fault::resultCode(102), 1);
    EXPECT_THROW(fPort->ResultHistoryGet(), Morvanta::RPC::Client::BadResultCode);
    EXPECT_EQ(fPort->GetChildrenByType<API::AbstractRefreshableResult>().size(), 1u);
}

TEST_F(PortResultsTest, PortReleaseSendsNothingForItsResults) {
    fPort->ResultGet();
    fPort->ResultHistoryGet();
    const std::string destroy = Request("Port.Destroy");
    Sim().clearJournal();
    Server()->PortDestroy(*fPort);
    // Waits up to five seconds for the destroy request to arrive, then checks that it was the only
    // request sent.
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{destroy}));
}

// ---- the snapshot ---------------------------------------------------------------------------------

TEST_F(PortResultsTest, SnapshotSplitsTheCountersAndRefreshesTheSetsInPlace) {
    // Both maps share the timestamp and interval; the first/last times and frame sizes differ so
    // the derivation of each can be seen.
    Sample counters(Map{{Id::PacketCount, 10},
                        {Id::ByteCount, 1000},
                        {Id::Timestamp, kT0},
                        {Id::TimestampFirst, kT0 - 5 * kSecond},
                        {Id::TimestampLast, kT0 - kSecond},
                        {Id::FramesizeMinimum, 64},
                        {Id::FramesizeMaximum, 1518},
                        {Id::IntervalDuration, 3 * kSecond}},
                    Map{{Id::PacketCount, 2},
                        {Id::ByteCount, 120},
                        {Id::Timestamp, kT0},
                        {Id::TimestampFirst, kT0 - 9 * kSecond},
                        {Id::TimestampLast, kT0 - 2 * kSecond},
                        {Id::FramesizeMinimum, 60},
                        {Id::FramesizeMaximum, 1024},
                        {Id::IntervalDuration, 3 * kSecond}});
    PortResults().setCounters(PortId(), counters);
    API::LoadspringPortResultSnapshot* snapshot = fPort->ResultGet();

    RxData* unicast = snapshot->RxUnicastGet();
    RxData* broadcast = snapshot->RxBroadcastGet();
    RxData* all = snapshot->RxAllGet();
    EXPECT_EQ(unicast->CounterTypeGet(), Type::RxUnicast);
    EXPECT_EQ(broadcast->CounterTypeGet(), Type::RxBroadcast);
    EXPECT_EQ(all->CounterTypeGet(), Type::RxAll);
    // 1040 = 1000 bytes plus 4 per packet for 10 packets.
    EXPECT_EQ(unicast->ByteCountWithCRCGet(), 1040);
    EXPECT_EQ(unicast->IntervalDurationGet(), 3 * kSecond);
    EXPECT_EQ(snapshot->TimestampGet(), kT0);
    EXPECT_EQ(snapshot->IntervalDurationGet(), 3 * kSecond);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), kT0);
    // Worked derivation: 10 + 2 packets, 1000 + 120 bytes, the earlier first time (kT0 - 9s), the
    // later last time (kT0 - 1s), the smaller minimum (60), the larger maximum (1518) and the
    // shared interval.
    EXPECT_EQ(Entries(all->CountersGet()),
              (std::vector<std::pair<Id, long long>>{{Id::PacketCount, 12},
                                                     {Id::ByteCount, 1120},
                                                     {Id::Timestamp, kT0},
                                                     {Id::TimestampFirst, kT0 - 9 * kSecond},
                                                     {Id::TimestampLast, kT0 - kSecond},
                                                     {Id::FramesizeMinimum, 60},
                                                     {Id::FramesizeMaximum, 1518},
                                                     {Id::IntervalDuration, 3 * kSecond}}));

    // Children in the order unicast, broadcast, all traffic.
    EXPECT_EQ(snapshot->GetChildrenByType<RxData>(), (std::vector<RxData*>{unicast, broadcast, all}));

    // Moves the clock so the new refresh timestamp can be told from the old one.
    Sim().clock().advance(kSecond);
    PortResults().setCounters(PortId(), At(kT0 + kSecond, 25));
    snapshot->Refresh();
    // Refresh updates the existing set objects in place, so pointers taken before stay valid.
    EXPECT_EQ(snapshot->RxUnicastGet(), unicast);
    EXPECT_EQ(snapshot->RxAllGet(), all);
    EXPECT_EQ(unicast->PacketCountGet(), 25);
    EXPECT_EQ(all->PacketCountGet(), 26);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), kT0 + kSecond);
    // At has no TimestampFirst in either map, so the derived set lacks it too.
    EXPECT_THROW(all->TimestampFirstGet(), API::PrivateExceptions::CounterUnavailable);
}

// Neither map has an interval duration, so the all-traffic set takes it from the port's history.
TEST_F(PortResultsTest, AReportWithoutIntervalDurationAsksThePortHistory) {
    PortResults().setCounters(PortId(), Sample(Map{{Id::PacketCount, 1}, {Id::ByteCount, 64}, {Id::Timestamp, kT0}},
                                               Map{{Id::PacketCount, 0}, {Id::ByteCount, 0}, {Id::Timestamp, kT0}}));
    API::LoadspringPortResultSnapshot* snapshot = fPort->ResultGet();
    // To supply the interval, the history is created and filled, then asked for its sampling
    // interval.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Port.GetCounters"), Request("Port.GetHistoryCounters"),
                                                      Request("Port.GetIntervalDuration")}));
    EXPECT_EQ(snapshot->RxAllGet()->IntervalDurationGet(), kSecond);
    // The snapshot's own getter does not use that fallback and stays unavailable.
    EXPECT_THROW(snapshot->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);

    // An error there ends the refresh after the unicast set took the new counters.
    PortResults().setCounters(PortId(),
                              Sample(Map{{Id::PacketCount, 7}, {Id::ByteCount, 64}, {Id::Timestamp, kT0}}, Map()));
    // Fails only the fallback request of the next refresh.
    Sim().inject("Port.GetIntervalDuration", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(snapshot->Refresh(), API::TechnicalError);
    EXPECT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 7);
    // The refresh stops after the unicast set took 7, so the derived set keeps its previous count
    // of 1 and the two sets disagree.
    EXPECT_EQ(snapshot->RxAllGet()->PacketCountGet(), 1);
}

// The all-traffic derivation and its warnings, one case per row.
struct MergeCase {
    const char* name;
    Map unicast;
    Map broadcast;
    // Expected entries of the derived map, in order.
    std::vector<std::pair<Id, long long>> all;
    // Expected warning lines, in order; empty means none.
    std::vector<std::string> warnings;
};

TEST(PortAllTrafficMerge, DerivesEachCounterAndWarnsAboutInconsistentReports) {
    const long long t = kT0;
    // Worked rows: a zero interval on one side takes the other side's value without a warning, but
    // two zeros warn. With both maps empty the counts are 0, the timestamp is 0 and the interval
    // is 7 from the callback, with three warnings. INT64_MAX + 1 packets wraps to INT64_MIN.
    const std::vector<MergeCase> cases = {
        {"older server: unicast only",
         Map{{Id::PacketCount, 5},
             {Id::ByteCount, 500},
             {Id::Timestamp, t},
             {Id::TimestampFirst, t - 3},
             {Id::FramesizeMinimum, 64},
             {Id::IntervalDuration, kSecond}},
         Map(),
         {{Id::PacketCount, 5},
          {Id::ByteCount, 500},
          {Id::Timestamp, t},
          {Id::TimestampFirst, t - 3},
          {Id::FramesizeMinimum, 64},
          {Id::IntervalDuration, kSecond}},
         {kOldServerTimestamp}},
        {"both maps empty: zero counts and the owner's interval",
         Map(),
         Map(),
         {{Id::PacketCount, 0}, {Id::ByteCount, 0}, {Id::Timestamp, 0}, {Id::IntervalDuration, 7}},
         {kOldServer, kOldServer, kOldServer}},
        {"timestamps differ: unicast wins",
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, kSecond}},
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t + 1}, {Id::IntervalDuration, kSecond}},
         {{Id::PacketCount, 2}, {Id::ByteCount, 2}, {Id::Timestamp, t}, {Id::IntervalDuration, kSecond}},
         {kTimestampMismatch}},
        {"first and sizes from either map",
         Map{{Id::PacketCount, 1},
             {Id::ByteCount, 1},
             {Id::Timestamp, t},
             {Id::FramesizeMinimum, 64},
             {Id::FramesizeMaximum, 1518},
             {Id::IntervalDuration, kSecond}},
         Map{{Id::PacketCount, 1},
             {Id::ByteCount, 1},
             {Id::Timestamp, t},
             {Id::TimestampFirst, t - 9},
             {Id::FramesizeMinimum, 60},
             {Id::FramesizeMaximum, 1024},
             {Id::IntervalDuration, 0}},
         {{Id::PacketCount, 2},
          {Id::ByteCount, 2},
          {Id::Timestamp, t},
          {Id::TimestampFirst, t - 9},
          {Id::FramesizeMinimum, 60},
          {Id::FramesizeMaximum, 1518},
          {Id::IntervalDuration, kSecond}},
         {}},
        {"intervals: unicast 0 takes broadcast; both 0 warns",
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 0}},
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 2 * kSecond}},
         {{Id::PacketCount, 2}, {Id::ByteCount, 2}, {Id::Timestamp, t}, {Id::IntervalDuration, 2 * kSecond}},
         {}},
        {"intervals differ: unicast wins",
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, kSecond}},
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 2 * kSecond}},
         {{Id::PacketCount, 2}, {Id::ByteCount, 2}, {Id::Timestamp, t}, {Id::IntervalDuration, kSecond}},
         {kIntervalMismatch}},
        {"both intervals 0",
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 0}},
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 0}},
         {{Id::PacketCount, 2}, {Id::ByteCount, 2}, {Id::Timestamp, t}, {Id::IntervalDuration, 0}},
         {kIntervalMismatch}},
        {"sums wrap instead of overflowing",
         Map{{Id::PacketCount, INT64_MAX}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 1}},
         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, t}, {Id::IntervalDuration, 1}},
         {{Id::PacketCount, INT64_MIN}, {Id::ByteCount, 2}, {Id::Timestamp, t}, {Id::IntervalDuration, 1}},
         {}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        int asked = 0;
        // The callback supplies the owner's interval; it counts its calls and returns 7.
        const Map all = API::Detail::MergeAllTraffic(c.unicast, c.broadcast, [&asked] {
            ++asked;
            return 7LL;
        });
        EXPECT_EQ(Entries(all), c.all);
        EXPECT_EQ(log.lines("WARNING"), c.warnings);
        // The callback is called only when neither map has an interval duration, and then only
        // once.
        EXPECT_EQ(asked,
                  c.unicast.contains(Id::IntervalDuration) || c.broadcast.contains(Id::IntervalDuration) ? 0 : 1);
    }
}

TEST(PortCounterSet, CounterTypeTexts) {
    EXPECT_EQ(API::ConvertCounterType(Type::RxBroadcast), "RxBroadcast");
    EXPECT_EQ(API::ConvertCounterType(Type::RxUnicast), "RxUnicast");
    EXPECT_EQ(API::ConvertCounterType(Type::RxAll), "RxAll");
    // 7 is outside the three types, so it falls back to the "UNKNOWN" text.
    EXPECT_EQ(API::ConvertCounterType(static_cast<Type>(7)), "UNKNOWN");
}

// Malformed "Port.GetCounters" replies: what the snapshot keeps or raises.
TEST_F(PortResultsTest, SnapshotReadsShortRecordsLenientlyAndRefusesWrongShapes) {
    API::LoadspringPortResultSnapshot* snapshot = fPort->ResultGet();
    // A well-formed counter map: an id list and a value list of equal length.
    const Tree goodMap = List({Ids({100, 120}), Values({4, kT0})});
    enum class Outcome { Applied, RuntimeError, BadCast };
    struct Case {
        const char* name;
        Tree result;
        Outcome outcome;
        // Runs only for Applied cases, after the refresh.
        std::function<void()> check;
    };
    // Lenient: an empty record, a record with only the timestamp, a broadcast map of seventeen
    // entries and a map without a value list all refresh. Errors: ids and values of different
    // lengths throw runtime_error, and a snapshot element that is not a list throws bad_cast.
    const std::vector<Case> cases = {
        {"empty record", List({}), Outcome::Applied,
         [&] {
             EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
             EXPECT_TRUE(snapshot->RxUnicastGet()->CountersGet().empty());
             EXPECT_EQ(snapshot->RxAllGet()->PacketCountGet(), 0);
             EXPECT_EQ(snapshot->RxAllGet()->IntervalDurationGet(), kSecond);  // from the port history
         }},
        {"timestamp only", List({Morvanta::RPC::Pack(kT0 + 5)}), Outcome::Applied,
         [&] {
             EXPECT_EQ(snapshot->RefreshTimestampGet(), kT0 + 5);
             EXPECT_TRUE(snapshot->RxBroadcastGet()->CountersGet().empty());
         }},
        {"broadcast over capacity: treated as absent",
         List({Morvanta::RPC::Pack(kT0),
               List({goodMap, List({Ids(std::vector<int>(17, 100)), Values(std::vector<long long>(17, 1))})})}),
         Outcome::Applied,
         [&] {
             EXPECT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 4);
             EXPECT_TRUE(snapshot->RxBroadcastGet()->CountersGet().empty());
         }},
        {"unicast map of one element: empty", List({Morvanta::RPC::Pack(kT0), List({List({Ids({100})})})}),
         Outcome::Applied, [&] { EXPECT_TRUE(snapshot->RxUnicastGet()->CountersGet().empty()); }},
        {"ids and values of different lengths",
         List({Morvanta::RPC::Pack(kT0), List({List({Ids({100, 110}), Values({1})})})}),
         Outcome::RuntimeError,
         {}},
        {"snapshot element not a LIST", List({Morvanta::RPC::Pack(kT0), Morvanta::RPC::Pack(5)}), Outcome::BadCast, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 3 unicast packets, so a failed refresh can be shown to leave the
        // set untouched.
        PortResults().setCounters(PortId(), At(kT0, 3));
        snapshot->Refresh();
        ASSERT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 3);
        // The raw reply replaces only the next GetCounters answer.
        Sim().inject("Port.GetCounters", Fault::rawReply(Ok(c.result)), 1);
        switch (c.outcome) {
            case Outcome::Applied:
                snapshot->Refresh();
                c.check();
                break;
            case Outcome::RuntimeError: EXPECT_THROW(snapshot->Refresh(), std::runtime_error); break;
            case Outcome::BadCast: EXPECT_THROW(snapshot->Refresh(), std::bad_cast); break;
        }
        // A reply that throws leaves the previous counters in place.
        if (c.outcome != Outcome::Applied) {
            EXPECT_EQ(snapshot->RxUnicastGet()->PacketCountGet(), 3);
        }
    }
}

// ---- the history ----------------------------------------------------------------------------------

TEST_F(PortResultsTest, HistoryMergesSamplesInTimestampOrder) {
    // Without a running sample, only the closed samples added here are in the history.
    PortResults().clearRunningSample(PortId());
    // The first sample goes to the interval list and the second to the cumulative list.
    PortResults().addClosedSample(PortId(), At(kT0, 1), At(kT0, 1));
    PortResults().setRunningSample(PortId(), At(kT0 + kSecond, 2), At(kT0 + kSecond, 3));
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    ASSERT_EQ(Timestamps(history->IntervalGet()), (std::vector<long long>{kT0, kT0 + kSecond}));
    EXPECT_EQ(Timestamps(history->CumulativeGet()), (std::vector<long long>{kT0, kT0 + kSecond}));
    // The latest interval skips the running entry at the end, here index 0; the latest cumulative
    // entry is the last one.
    EXPECT_EQ(history->IntervalLatestGet(), history->IntervalGetByIndex(0));
    EXPECT_EQ(history->CumulativeLatestGet(), history->CumulativeGetByIndex(1));
    EXPECT_EQ(history->RefreshTimestampGet(), kT0);

    // The running sample again with more counters, and a new one: updated in place, then appended.
    API::LoadspringPortResultData* running = history->IntervalGetByIndex(1);
    RxData* runningUnicast = running->RxUnicastGet();
    PortResults().addClosedSample(PortId(), At(kT0 + kSecond, 9), At(kT0 + kSecond, 10));
    PortResults().setRunningSample(PortId(), At(kT0 + 2 * kSecond, 1), At(kT0 + 2 * kSecond, 11));
    history->Refresh();
    EXPECT_EQ(Timestamps(history->IntervalGet()), (std::vector<long long>{kT0, kT0 + kSecond, kT0 + 2 * kSecond}));
    EXPECT_EQ(history->IntervalGetByIndex(1), running);
    EXPECT_EQ(running->RxUnicastGet(), runningUnicast);
    EXPECT_EQ(runningUnicast->PacketCountGet(), 9);
    // At(kT0 + 1s, 9) yields 9 unicast packets plus 1 broadcast packet, so 10 in all.
    EXPECT_EQ(running->RxAllGet()->PacketCountGet(), 10);
    EXPECT_EQ(history->IntervalLatestGet(), running);
    EXPECT_EQ(history->IntervalGetByTime(kT0 + kSecond), running);
    EXPECT_EQ(running->DataTypeGet(), API::ResultDataType::Interval);
    EXPECT_EQ(history->CumulativeLatestGet()->DataTypeGet(), API::ResultDataType::Cumulative);

    // Samples that fall before or between stored ones are dropped with a warning.
    LogCapture log;
    PortResults().clearRunningSample(PortId());
    // kT0 + 0.5s falls between stored intervals, and kT0 - 1s is before the first cumulative
    // entry, so both samples are dropped with a warning.
    PortResults().addClosedSample(PortId(), At(kT0 + kSecond / 2, 1), At(kT0 - kSecond, 1));
    history->Refresh();
    EXPECT_EQ(history->IntervalLengthGet(), 3u);
    EXPECT_EQ(history->CumulativeLengthGet(), 3u);
    EXPECT_EQ(
        log.lines("WARNING"),
        (std::vector<std::string>{
            "WARNING LoadspringPort History: Cannot insert received snapshot @ " + std::to_string(kT0 + kSecond / 2) +
                "[ns] before stored snapshot @ " + std::to_string(kT0 + kSecond) + "[ns]",
            "WARNING LoadspringPort History: Cannot insert received snapshot @ " + std::to_string(kT0 - kSecond) +
                "[ns] before first stored snapshot @ " + std::to_string(kT0) + "[ns]"}));
}

TEST_F(PortResultsTest, HistoryLookupsThatFindNothingRaiseOutOfRange) {
    PortResults().clearRunningSample(PortId());
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    EXPECT_EQ(history->RefreshTimestampGet(), kT0);
    // On an empty history, both latest getters, index lookups and time lookups throw OutOfRange.
    const std::vector<std::function<void()>> lookups = {
        [&] { history->CumulativeLatestGet(); },
        [&] { history->IntervalLatestGet(); },
        [&] { history->CumulativeGetByIndex(0); },
        [&] { history->IntervalGetByTime(kT0); },
    };
    for (const auto& lookup : lookups) EXPECT_THROW(lookup(), API::PrivateExceptions::OutOfRange);

    PortResults().addClosedSample(PortId(), At(kT0, 1), At(kT0, 1));
    // Timestamps two nanoseconds apart, so a time between them can be tried.
    PortResults().addClosedSample(PortId(), At(kT0 + 2, 1), At(kT0 + 2, 1));
    history->Refresh();
    EXPECT_THROW(history->CumulativeGetByIndex(2), API::PrivateExceptions::OutOfRange);
    // A time lookup needs an exact match; a time between two entries is not rounded to either.
    EXPECT_THROW(history->IntervalGetByTime(kT0 + 1), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(history->IntervalGetByTime(kT0 + 2), history->IntervalGetByIndex(1));
}

TEST_F(PortResultsTest, ASampleWithoutTimestampEndsTheMergeAfterWhatCameBefore) {
    PortResults().clearRunningSample(PortId());
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    // Moves the clock so the refresh timestamp of the failing refresh can be seen.
    Sim().clock().advance(kSecond);
    PortResults().addClosedSample(PortId(), At(kT0, 1), At(kT0, 1));
    // The interval sample has no Timestamp counter, so its merge throws.
    PortResults().addClosedSample(PortId(), WithoutTimestamp(), At(kT0 + 1, 1));
    EXPECT_THROW(history->Refresh(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    // Intervals are merged before cumulatives: the kT0 interval stays, and the cumulative list is
    // never reached.
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    // The refresh timestamp was set before the merge failed.
    EXPECT_EQ(history->RefreshTimestampGet(), kT0 + kSecond);
}

TEST_F(PortResultsTest, SamplingSettingsAreAskedEveryTimeAndANewIntervalEmptiesTheLists) {
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    ASSERT_EQ(history->IntervalLengthGet(), 1u);
    Sim().clearJournal();
    // Not cached: each get asks the server again, as the journal below shows.
    EXPECT_EQ(history->SamplingIntervalDurationGet(), kSecond);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), kSecond);
    EXPECT_EQ(history->SamplingBufferLengthGet(), 10);
    history->SamplingBufferLengthSet(20);
    // Changing the buffer length keeps the stored entries.
    EXPECT_EQ(history->IntervalLengthGet(), 1u);

    Sim().inject("Port.SetIntervalDuration", Fault::error({"InvalidConfig"}, "no"), 1);
    // A rejected interval keeps the stored entries.
    EXPECT_THROW(history->SamplingIntervalDurationSet(5), API::ConfigError);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    history->SamplingIntervalDurationSet(2 * kSecond);
    // An accepted new interval empties both lists.
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);

    const std::string id = IdText(*fPort);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                "Port.GetIntervalDuration [" + id + "]", "Port.GetIntervalDuration [" + id + "]",
                                "Port.GetIntervalCount [" + id + "]", "Port.SetIntervalCount [" + id + ", INT64[20]]",
                                "Port.SetIntervalDuration [" + id + ", INT64[5]]",
                                "Port.SetIntervalDuration [" + id + ", INT64[2000000000]]"}));
    // The simulator holds the new count and interval, so the set requests reached it.
    EXPECT_EQ(PortResults().intervalCount(PortId()), 20);
    EXPECT_EQ(PortResults().intervalDuration(PortId()), 2 * kSecond);
}

TEST_F(PortResultsTest, EntriesWithoutIntervalDurationAskTheHistoryButKeepTheirOwnGetterStrict) {
    PortResults().clearRunningSample(PortId());
    // The interval sample lacks IntervalDuration in both maps.
    PortResults().addClosedSample(PortId(),
                                  Sample(Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, kT0}},
                                         Map{{Id::PacketCount, 1}, {Id::ByteCount, 1}, {Id::Timestamp, kT0}}),
                                  At(kT0, 1));
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    // Filling the history asks for the interval duration because that sample lacks it.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Port.GetHistoryCounters"), Request("Port.GetIntervalDuration")}));
    API::LoadspringPortResultData* entry = history->IntervalLatestGet();
    EXPECT_EQ(entry->RxAllGet()->IntervalDurationGet(), kSecond);
    // The entry's own interval getter stays strict, as the snapshot's does.
    EXPECT_THROW(entry->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
}

TEST_F(PortResultsTest, DescriptionsShowTheSetsButNotTheHistoryEntries) {
    PortResults().setCounters(PortId(), At(kT0, 10));
    API::LoadspringPortResultSnapshot* snapshot = fPort->ResultGet();
    API::LoadspringPortResultHistory* history = fPort->ResultHistoryGet();
    Sim().clearJournal();

    const std::string text = history->DescriptionGet();
    EXPECT_NE(text.find("Refresh.Timestamp"), std::string::npos);
    // The refresh timestamp is shown in seconds with two decimals: kT0 is 1700000000 s.
    EXPECT_NE(text.find("Refresh.Timestamp: 1700000000.00s"), std::string::npos);
    // The description leaves out the history's entries.
    EXPECT_EQ(text.find("LoadspringPortResultData"), std::string::npos);
    // Attributes are read in name order: Sampling.BufferLength before Sampling.IntervalDuration.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("Port.GetHistoryCounters"), Request("Port.GetIntervalCount"),
                                        Request("Port.GetIntervalDuration")}));

    const std::string snapshotText = snapshot->DescriptionGet();
    const std::size_t unicast = snapshotText.find("RxUnicast");
    const std::size_t broadcast = snapshotText.find("RxBroadcast");
    const std::size_t all = snapshotText.find("RxAll");
    ASSERT_NE(all, std::string::npos);
    EXPECT_LT(unicast, broadcast);
    EXPECT_LT(broadcast, all);
    EXPECT_NE(snapshotText.find("ByteCount.WithCRC"), std::string::npos);
    // At has no first or last frame time, so those counters print as unavailable.
    EXPECT_NE(snapshotText.find("(unavailable)"), std::string::npos);  // no first/last frame yet

    const std::string entryText = history->IntervalLatestGet()->DescriptionGet();
    EXPECT_NE(entryText.find("Interval"), std::string::npos);
    EXPECT_NE(entryText.find("RxAll"), std::string::npos);
}

// ---- batched refresh --------------------------------------------------------------------------------

// Param: whether the server lists the "/Batch" forms (its command list is read when connecting).
class PortResultsBatchTest : public PortResultsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Runs before the base SetUp, so the choice is in place before the port is created.
        Sim().hideBatchForms(!GetParam());
        PortResultsTest::SetUp();
    }
};

// With the batch forms listed, one request per command covers every port of the connection;
// without them, one request per port.
TEST_P(PortResultsBatchTest, AllPortsOfAConnectionRefreshTogether) {
    const bool batched = GetParam();
    API::LoadspringPort* second = Server()->PortCreate("trunk-1-2");
    std::vector<API::AbstractRefreshableResult*> results = {fPort->ResultGet(), second->ResultGet(),
                                                            fPort->ResultHistoryGet(), second->ResultHistoryGet()};
    PortResults().setCounters(PortId(), At(kT0, 5));
    PortResults().setCounters(second->getRemoteId(), At(kT0, 6));
    Sim().clearJournal();

    // Snapshots and histories of both ports are refreshed in one call.
    Root().ResultsRefresh(results);

    const std::string a = IdText(*fPort);
    const std::string b = IdText(*second);
    const std::string ids =
        Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{PortId(), second->getRemoteId()}).toString();
    // Batched requests take the packed id list; single ones take one port id each.
    const std::vector<std::string> expected =
        batched
            ? std::vector<std::string>{"Port.GetCounters/Batch [" + ids + "]",
                                       "Port.GetHistoryCounters/Batch [" + ids + "]"}
            : std::vector<std::string>{"Port.GetCounters [" + a + "]", "Port.GetCounters [" + b + "]",
                                       "Port.GetHistoryCounters [" + a + "]", "Port.GetHistoryCounters [" + b + "]"};
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(fPort->ResultGet()->RxUnicastGet()->PacketCountGet(), 5);
    EXPECT_EQ(second->ResultGet()->RxUnicastGet()->PacketCountGet(), 6);

    // The connection's refresh of everything below it finds the same results.
    Sim().clearJournal();
    PortResults().setCounters(PortId(), At(kT0, 8));
    // Refreshing the whole connection sends the same requests as the explicit list.
    Server()->ResultsRefreshAll();
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(fPort->ResultGet()->RxUnicastGet()->PacketCountGet(), 8);
}

INSTANTIATE_TEST_SUITE_P(BatchForms, PortResultsBatchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Listed" : "Missing"; });

TEST_F(PortResultsTest, ABatchReplyWithTooFewRecordsUpdatesWhatItCoversAndSaysSo) {
    API::LoadspringPort* second = Server()->PortCreate("trunk-1-2");
    std::vector<API::AbstractRefreshableResult*> results = {fPort->ResultGet(), second->ResultGet()};
    // One record in reply to a batch for two ports.
    Morvanta::Communication::Port::Result record(kT0 + 9, At(kT0, 42));
    Sim().inject("Port.GetCounters/Batch",
                 Fault::rawReply(Ok(Morvanta::RPC::Pack(std::vector<Morvanta::Communication::Port::Result>{record}))),
                 1);
    // The short reply raises TechnicalError after updating the first port, whose counters now read
    // 42; the second port keeps its empty counters.
    EXPECT_THROW(Root().ResultsRefresh(results), API::TechnicalError);
    EXPECT_EQ(fPort->ResultGet()->RxUnicastGet()->PacketCountGet(), 42);
    EXPECT_EQ(second->ResultGet()->RxUnicastGet()->PacketCountGet(), 0);
}

}  // namespace
