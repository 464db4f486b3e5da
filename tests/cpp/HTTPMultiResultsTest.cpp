// The results of HTTP multi-session clients and servers, end to end against
// the sim: first fills and refreshes, the counter getters' read orders and
// defaults, debug counters, the history appending every set, lookups,
// Clear, batches per binding and what a batch or a counter set that does
// not pair up does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EnumOutcome.h"
#include "HTTPMultiTestSupport.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/DataRate.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/PrivateExceptions.h"
#include "api/http/HTTPMultiResults.h"
#include "api/server/Loadspring.h"
#include "rpc/RecursiveAttribute.h"
#include "types/HTTPMultiClientCommands.h"

namespace {

using namespace multitest;
using Fault = SimServer::Fault;
using API::HTTPMultiClient;
using API::HTTPMultiResultData;
using API::HTTPMultiResultHistory;
using API::HTTPMultiResultSnapshot;
using API::HTTPMultiServer;
using Id = Morvanta::Communication::HTTP::MultiClient::CounterId;
using CounterMap = Morvanta::Communication::HTTP::MultiClient::CounterMap;
using History = Morvanta::Communication::HTTP::MultiClient::History;

// Builds a counter set from id-value pairs; a repeated id keeps its last value.
CounterMap Map(const std::vector<std::pair<Id, long long>>& pairs) {
    CounterMap map;
    for (const auto& [id, value] : pairs) map[id] = value;
    return map;
}

class HTTPMultiResultsTest : public HTTPMultiFixture {
protected:
    // Queues the next `times` replies to `command` as result code 100 carrying `value` packed.
    // Both Pack overload sets are brought in so overload resolution picks the one for T: a counter
    // set, a History or a list of sets.
    template <class T>
    void Answer(const std::string& command, const T& value, int times = 1) {
        using Morvanta::Communication::Pack;
        using Morvanta::RPC::Pack;
        Sim().inject(command, Fault::resultCode(100, Pack(value)), times);
    }
};

// ResultGet fills its snapshot once and then returns the same object. The snapshot's Refresh and
// the owner's Refresh each send one more GetCumulativeSnapshot, three in all, while each history
// is filled once by its first ResultHistoryGet.
TEST_F(HTTPMultiResultsTest, FilledOnceRefreshedOnRequestAndByTheOwner) {
    HTTPMultiClient* client = NewClient();
    HTTPMultiServer* server = NewServer();
    HTTPMultiResultSnapshot* snapshot = client->ResultGet();
    EXPECT_EQ(client->ResultGet(), snapshot);
    const long long stamp = snapshot->RefreshTimestampGet();
    // The first fill has already stamped a refresh time.
    EXPECT_GT(stamp, 0);
    snapshot->Refresh();
    client->Refresh();  // the owner's tree: one more request for the snapshot
    HTTPMultiResultHistory* history = client->ResultHistoryGet();
    EXPECT_EQ(client->ResultHistoryGet(), history);
    server->ResultGet();
    server->ResultHistoryGet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                ClientCall("GetCumulativeSnapshot", *client),
                                ClientCall("GetCumulativeSnapshot", *client),
                                ClientCall("GetCumulativeSnapshot", *client),
                                ClientCall("GetHistory", *client),
                                ServerCall("GetCumulativeSnapshot", *server),
                                ServerCall("GetHistory", *server),
                            }));

    // A failed first fill keeps nothing; the next call builds again.
    HTTPMultiClient* other = NewClient();
    Sim().inject("HTTP.MultiClient.GetCumulativeSnapshot", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(other->ResultGet(), API::ConfigError);
    EXPECT_NE(other->ResultGet(), nullptr);

    // A failed refresh leaves every getter and the refresh time as they were.
    Answer("HTTP.MultiClient.GetCumulativeSnapshot", Map({{Id::RxBytes, 7}}));
    // The injected reply sets RxBytes to 7 and records the refresh time that the failing refresh
    // below must leave alone.
    snapshot->Refresh();
    const long long refreshed = snapshot->RefreshTimestampGet();
    Sim().inject("HTTP.MultiClient.GetCumulativeSnapshot", Fault::error({"DomainError"}, "gone"), 1);
    EXPECT_THROW(snapshot->Refresh(), API::DomainError);
    EXPECT_EQ(snapshot->RxByteCountGet(), 7);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), refreshed);
}

// Create() sends nothing: the history's Initialize() makes its first fill,
// with its owner's command. A failed first fill keeps nothing, and the next
// ResultHistoryGet() builds the history again.
TEST_F(HTTPMultiResultsTest, AHistoryIsFilledByItsInitializeNotByItsConstruction) {
    HTTPMultiClient* client = NewClient();
    HTTPMultiServer* server = NewServer();
    Sim().clearJournal();
    // The reply carries refresh time 5 and one interval set and no cumulative set; it is used
    // once, by the client's fill.
    Answer("HTTP.MultiClient.GetHistory", History(5, {Map({{Id::Timestamp, 5}})}, {}));
    API::ChildObject<HTTPMultiResultHistory> ofClient(HTTPMultiResultHistory::Create(*client));
    API::ChildObject<HTTPMultiResultHistory> ofServer(HTTPMultiResultHistory::Create(*server));
    EXPECT_TRUE(Calls(Sim()).empty());
    // Before Initialize the history holds no sets and a refresh time of 0.
    EXPECT_EQ(ofClient->IntervalLengthGet(), 0u);
    EXPECT_EQ(ofClient->RefreshTimestampGet(), 0);
    ofClient->Initialize();
    ofServer->Initialize();
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{ClientCall("GetHistory", *client), ServerCall("GetHistory", *server)}));
    EXPECT_EQ(ofClient->IntervalLengthGet(), 1u);
    EXPECT_EQ(ofClient->RefreshTimestampGet(), 5);
    // Both histories are released before the server's own ResultHistoryGet is tried.
    ofClient.Reset();
    ofServer.Reset();

    Sim().inject("HTTP.MultiServer.GetHistory", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(server->ResultHistoryGet(), API::ConfigError);
    // The failed fill leaves no history among the server's children, and the next call builds one.
    EXPECT_TRUE(server->GetChildrenByType<HTTPMultiResultHistory>().empty());
    EXPECT_NE(server->ResultHistoryGet(), nullptr);
}

TEST_F(HTTPMultiResultsTest, GettersReadTheirCountersInOrderWithTheirDefaults) {
    HTTPMultiResultSnapshot* snapshot = NewClient()->ResultGet();
    struct Case {
        CounterMap counters;
        std::function<std::string(const HTTPMultiResultSnapshot&)> read;
        std::string expected;
    };
    using S = const HTTPMultiResultSnapshot&;
    const auto n = [](long long v) { return std::to_string(v); };
    // Each row answers one refresh and reads one getter; the expected text is the value, or the
    // exception's name and message when it throws. TxTimestampFirstGet needs TxBytes before
    // TxTimeFirst and gives its default -1 when TxBytes is 0. RoundTripTimeAverageGet gives its
    // default 7 for a 0 counter. A missing counter raises rather than defaulting. The speed row
    // expects 1000 bytes per second, so TcpRxSpeedGet uses RxBytes, not RxBytesTCP's 1500, over
    // RxDurationTCP.
    const std::vector<Case> cases = {
        {Map({{Id::Timestamp, 1}}), [](S s) { return std::to_string(s.FinishedGet()); },
         "CounterUnavailable: Finished"},
        {Map({{Id::Finished, 2}}), [](S s) { return std::to_string(s.FinishedGet()); }, "1"},
        {Map({{Id::TxBytes, 0}, {Id::TxTimeFirst, 5}}), [n](S s) { return n(s.TxTimestampFirstGet(-1)); }, "-1"},
        {Map({{Id::TxBytes, 10}, {Id::TxTimeFirst, 5}}), [n](S s) { return n(s.TxTimestampFirstGet(-1)); }, "5"},
        {Map({{Id::TxTimeFirst, 5}}), [n](S s) { return n(s.TxTimestampFirstGet(-1)); }, "CounterUnavailable: TxBytes"},
        {Map({{Id::RxBytes, 10}}), [n](S s) { return n(s.RxTimestampLastGet(-1)); }, "CounterUnavailable: RxTimeLast"},
        {Map({{Id::TxSegmentsTCP, 0}, {Id::TxBytes, 100}}), [n](S s) { return n(s.TcpTxTimestampFirstGet(-1)); }, "-1"},
        {Map({{Id::AverageRoundTripTime, 0}}), [n](S s) { return n(s.RoundTripTimeAverageGet(7)); }, "7"},
        {Map({{Id::AverageRoundTripTime, 3}}), [n](S s) { return n(s.RoundTripTimeAverageGet(7)); }, "3"},
        {Map({}), [n](S s) { return n(s.RoundTripTimeMaximumGet(7)); }, "CounterUnavailable: MaximumRoundTripTime"},
        {Map({{Id::RxBytes, 1000}, {Id::RxBytesTCP, 1500}, {Id::RxDurationTCP, 1000000000}}),
         [](S s) { return s.TcpRxSpeedGet().toString(); },
         API::DataRate(API::DataSize(1000), API::Duration(1000000000)).toString()},
        {Map({}), [](S s) { return s.RxSpeedGet().toString(); }, "CounterUnavailable: RxDuration"},
        {Map({{Id::ConnectionAttemptsRefused, 4}}), [n](S s) { return n(s.ConnectionsRefusedGet()); }, "4"},
    };
    // The one snapshot object is refreshed per row, so each case reads only its own set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Answer("HTTP.MultiClient.GetCumulativeSnapshot", c.counters);
        snapshot->Refresh();
        EXPECT_EQ(enumtest::Outcome([&] { return c.read(*snapshot); }), c.expected);
    }
    // An empty set: every attribute shows "(unavailable)" (printing refreshes first).
    Answer("HTTP.MultiClient.GetCumulativeSnapshot", Map({}));
    // DescriptionGet refreshes first, and so takes the empty set injected just above.
    const std::string description = snapshot->DescriptionGet();
    EXPECT_NE(description.find("SessionsResetByPeer: (unavailable)"), std::string::npos) << description;
    EXPECT_EQ(description.find("Refresh"), std::string::npos) << description;  // the local refresh time is not shown
}

// An id without a name shows as "CounterId(999)", and names match case-sensitively, so "timestamp"
// is unavailable. After a refresh with only RxBytes, the names list holds just the current set.
// Yet GetByName still returns Timestamp's 5 from before, while TimestampGet, reading the current
// set, throws.
TEST_F(HTTPMultiResultsTest, DebugCountersKeepNamesSeenBefore) {
    HTTPMultiResultSnapshot* snapshot = NewClient()->ResultGet();
    Answer("HTTP.MultiClient.GetCumulativeSnapshot", Map({{Id::Timestamp, 5}, {static_cast<Id>(999), 9}}));
    snapshot->Refresh();
    EXPECT_EQ(snapshot->DebugCountersNamesGet(), (std::vector<std::string>{"Timestamp", "CounterId(999)"}));
    EXPECT_EQ(snapshot->DebugCountersGetByName("CounterId(999)"), 9);
    EXPECT_THROW(snapshot->DebugCountersGetByName("timestamp"), API::PrivateExceptions::CounterUnavailable);
    Answer("HTTP.MultiClient.GetCumulativeSnapshot", Map({{Id::RxBytes, 1}}));
    snapshot->Refresh();
    EXPECT_EQ(snapshot->DebugCountersNamesGet(), std::vector<std::string>{"RxBytes"});
    EXPECT_EQ(snapshot->DebugCountersGetByName("Timestamp"), 5);
    EXPECT_THROW(snapshot->TimestampGet(), API::PrivateExceptions::CounterUnavailable);
}

// The reply carries refresh time 77, one interval set and two cumulative sets, and answers both
// the first fill and the Refresh. Every set is appended, giving 4 cumulative entries at times 10,
// 20, 10, 20 and 2 interval entries at time 10. The time lookup for 10 gives index 0, the earliest
// match. No interval has time 30, so that lookup is OutOfRange, like index 4 of four.
TEST_F(HTTPMultiResultsTest, TheHistoryAppendsEverySetAndLooksThemUp) {
    HTTPMultiServer* server = NewServer();
    const History record(77, {Map({{Id::Timestamp, 10}, {Id::RxBytes, 1}})},
                         {Map({{Id::Timestamp, 10}, {Id::RxBytes, 2}}), Map({{Id::Timestamp, 20}, {Id::RxBytes, 3}})});
    Answer("HTTP.MultiServer.GetHistory", record, 2);
    HTTPMultiResultHistory* history = server->ResultHistoryGet();
    history->Refresh();  // the same sets again: appended, not merged
    EXPECT_EQ(history->CumulativeLengthGet(), 4u);
    EXPECT_EQ(history->IntervalLengthGet(), 2u);
    EXPECT_EQ(history->RefreshTimestampGet(), 77);
    EXPECT_EQ(history->CumulativeGetByTime(10), history->CumulativeGetByIndex(0));
    EXPECT_EQ(history->CumulativeLatestGet(), history->CumulativeGetByIndex(3));
    EXPECT_EQ(history->IntervalLatestGet(), history->IntervalGetByIndex(1));
    EXPECT_EQ(history->CumulativeLatestGet()->RxByteCountGet(), 3);
    EXPECT_THROW(history->CumulativeGetByIndex(4), API::PrivateExceptions::OutOfRange);
    EXPECT_THROW(history->IntervalGetByTime(30), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(Sim().requests("HTTP.MultiServer.GetHistory").size(), 2u);

    // Clear empties both lists but keeps the refresh time.
    history->Clear();
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
    EXPECT_THROW(history->IntervalLatestGet(), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(history->RefreshTimestampGet(), 77);
    // Sampling settings of the owner leave the lists alone.
    Answer("HTTP.MultiServer.GetHistory", record);
    history->Refresh();
    // The sampling setter goes to the owner; the two cumulative sets appended by this refresh
    // stay.
    server->SamplingIntervalDurationSet(2000000000);
    EXPECT_EQ(history->CumulativeLengthGet(), 2u);

    // The description (printed after a refresh) shows the refresh time and none of the sets.
    Answer("HTTP.MultiServer.GetHistory", History(88, {}, {}));
    const std::string description = history->DescriptionGet();
    EXPECT_NE(description.find("RefreshTimestamp: 88"), std::string::npos) << description;
    EXPECT_EQ(description.find("HTTPMultiResultData"), std::string::npos) << description;
    EXPECT_EQ(description.find("Sampling"), std::string::npos) << description;  // the owner's, not the history's
    EXPECT_EQ(history->CumulativeLengthGet(), 2u);
    EXPECT_TRUE(Sim().requests("HTTP.MultiServer.GetSnapshotInterval").empty());
    EXPECT_TRUE(Sim().requests("HTTP.MultiServer.GetSnapshotBufferLength").empty());
    // A set shows its eleven counters and no list type.
    const std::string set = history->CumulativeGetByIndex(1)->DescriptionGet();
    EXPECT_EQ(set.rfind("HTTPMultiResultData: {\n", 0), 0u) << set;
    EXPECT_NE(set.find("  RxByteCount: "), std::string::npos) << set;
    EXPECT_NE(set.find("  SessionsResetByPeer: (unavailable)"), std::string::npos) << set;
    EXPECT_EQ(set.find("Snapshot.Type"), std::string::npos) << set;
}

// The history of each owner as the area states it: the command its
// refresh sends, the owner's sampling commands (the history has none of its
// own), and its rules.
struct MultiHistoryExpected {
    const char* refresh;      // the command a refresh sends, with the owner's remote id
    const char* setInterval;  // the owner's sampling setters
    const char* setBufferLength;
    bool appendsEverySet;         // every set of a reply is appended, none compared with the entries held
    bool intervalLatestIsNewest;  // IntervalLatestGet() is the newest interval entry
    bool samplingSetKeepsLists;   // setting the owner's sampling leaves the lists
};
// The client's row uses commands under HTTP.MultiClient, with every rule true.
const MultiHistoryExpected kClientHistory = {"HTTP.MultiClient.GetHistory",
                                             "HTTP.MultiClient.SetSnapshotInterval",
                                             "HTTP.MultiClient.SetSnapshotBufferLength",
                                             true,
                                             true,
                                             true};
// The server's row differs from the client's only in the command prefix.
const MultiHistoryExpected kServerHistory = {"HTTP.MultiServer.GetHistory",
                                             "HTTP.MultiServer.SetSnapshotInterval",
                                             "HTTP.MultiServer.SetSnapshotBufferLength",
                                             true,
                                             true,
                                             true};

class HTTPMultiHistoryRulesTest : public HTTPMultiResultsTest {
protected:
    // One first fill, one refresh with the same sets, then the owner's sampling set.
    template <class Owner>
    void Check(Owner& owner, const MultiHistoryExpected& e) {
        // The record has refresh time 77, two interval sets and one cumulative set, and answers
        // two calls: the first fill and one refresh. Appending every set gives 4 intervals and 2
        // cumulative entries, otherwise 2 and 1. The journal must end with the two refreshes, then
        // the owner's two sampling setters carrying its remote id and wire-encoded values.
        const std::string id = IdText(owner);
        const History record(77, {Map({{Id::Timestamp, 10}, {Id::RxBytes, 1}}), Map({{Id::Timestamp, 20}})},
                             {Map({{Id::Timestamp, 20}, {Id::RxBytes, 3}})});
        Answer(e.refresh, record, 2);
        HTTPMultiResultHistory* history = owner.ResultHistoryGet();  // filled once on the way
        // The first fill done inside ResultHistoryGet is the only request so far.
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request(e.refresh, {id})});
        EXPECT_EQ(history->RefreshTimestampGet(), 77);
        history->Refresh();
        const unsigned intervals = e.appendsEverySet ? 4 : 2;
        const unsigned cumulative = e.appendsEverySet ? 2 : 1;
        EXPECT_EQ(history->IntervalLengthGet(), intervals);
        EXPECT_EQ(history->CumulativeLengthGet(), cumulative);
        EXPECT_EQ(history->IntervalLatestGet(),
                  history->IntervalGetByIndex(e.intervalLatestIsNewest ? intervals - 1 : intervals - 2));
        EXPECT_EQ(history->CumulativeLatestGet(), history->CumulativeGetByIndex(cumulative - 1));

        owner.SamplingIntervalDurationSet(2000000000LL);
        owner.SamplingBufferLengthSet(30LL);
        EXPECT_EQ(history->IntervalLengthGet(), e.samplingSetKeepsLists ? intervals : 0u);
        EXPECT_EQ(history->CumulativeLengthGet(), e.samplingSetKeepsLists ? cumulative : 0u);
        EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request(e.refresh, {id}), Request(e.refresh, {id}),
                                                          Request(e.setInterval, {id, Wire(2000000000LL)}),
                                                          Request(e.setBufferLength, {id, Wire(30LL)})}));
    }
};

// The same checks run on a client and then a server, each against its own row.
TEST_F(HTTPMultiHistoryRulesTest, EachOwnersHistoryFollowsItsTable) {
    {
        SCOPED_TRACE("client");
        Check(*NewClient(), kClientHistory);
    }
    {
        SCOPED_TRACE("server");
        Check(*NewServer(), kServerHistory);
    }
}

TEST_F(HTTPMultiResultsTest, OneBatchPerBindingAndConnectionAndMismatchesRaise) {
    HTTPMultiClient* first = NewClient();
    HTTPMultiClient* second = NewClient();
    HTTPMultiServer* server = NewServer();
    std::vector<API::AbstractRefreshableResult*> results = {first->ResultGet(), server->ResultGet(),
                                                            second->ResultGet()};
    Sim().clearJournal();
    // The two client snapshots share one GetCumulativeSnapshot/Batch carrying both remote ids in
    // order, and the server's goes in a batch of its own. The sent requests are sorted because the
    // test fixes no order between the batches.
    Root().ResultsRefresh(results);
    // Packs the owners' remote ids as one list, the argument a batch request carries.
    const auto ids = [](std::vector<const Morvanta::RPC::AbstractClientObject*> owners) {
        std::vector<Morvanta::RPC::RemoteId> all;
        for (const auto* owner : owners) all.push_back(owner->getRemoteId());
        return Morvanta::RPC::Pack(all).toString();
    };
    std::vector<std::string> sent = Calls(Sim());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{
                        Request("HTTP.MultiClient.GetCumulativeSnapshot/Batch", {ids({first, second})}),
                        Request("HTTP.MultiServer.GetCumulativeSnapshot/Batch", {ids({server})}),
                    }));

    // One record for two snapshots: the first takes it, then the mismatch raises.
    Answer("HTTP.MultiClient.GetCumulativeSnapshot/Batch", std::vector<CounterMap>{Map({{Id::RxBytes, 5}})});
    EXPECT_THROW(Root().ResultsRefresh({first->ResultGet(), second->ResultGet()}), API::TechnicalError);
    EXPECT_EQ(first->ResultGet()->RxByteCountGet(), 5);

    // A counter set whose ids and values do not pair up is refused; the counters stay.
    const Morvanta::RPC::RecursiveAttribute unpaired(
        std::vector<Morvanta::RPC::RecursiveAttribute>{Morvanta::RPC::RecursiveAttribute(std::vector<int>{200, 250}),
                                                       Morvanta::RPC::RecursiveAttribute(std::vector<long long>{1})});
    Sim().inject("HTTP.MultiClient.GetCumulativeSnapshot", Fault::resultCode(100, unpaired), 1);
    EXPECT_ANY_THROW(first->ResultGet()->Refresh());
    EXPECT_EQ(first->ResultGet()->RxByteCountGet(), 5);
}

}  // namespace
