// The simulated server's batched command forms and its port receive results,
// exercised over a raw connection: the exact replies, the journal, and the
// test controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rpc/Pack.h"
#include "sim/core/FramedSocket.h"
#include "sim/core/SimServer.h"
#include "sim/Areas.h"
#include "types/ResultRecords.h"
#include "types/ServerErrors.h"

namespace {

using loadspring::sim::Areas;
using loadspring::sim::FramedSocket;
using loadspring::sim::PortArea;
using loadspring::sim::PortResultsArea;
using loadspring::sim::ServerArea;
using loadspring::sim::SimServer;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RemoteId;
using namespace std::chrono_literals;

using Tree = Morvanta::RPC::RecursiveAttribute;
using Morvanta::Communication::Trigger::CounterId;
using Morvanta::Communication::Trigger::CounterMap;
using Snapshot = Morvanta::Communication::Port::Snapshot;
namespace Records = Morvanta::Communication::Port;

// One second in the sim clock's nanoseconds; the default interval duration that
// Port.GetIntervalDuration reports is this value, "INT64[1000000000]".
constexpr long long kSecond = 1000000000LL;

// Wraps the items in one list node; argument lists, id columns and expected batch replies are all
// built with it.
Tree List(std::vector<Tree> items) { return Tree(std::move(items)); }

template <class Record>
std::string Text(const Record& record) {
    // Renders a record through its packed tree, so an expected record compares as text with the
    // "ok <result>" string that Outcome builds.
    return Pack(record).toString();
}

// "[code, result]" as "ok <result>" or "<last error type>: <text>".
std::string Outcome(const std::optional<FramedSocket::Frame>& reply) {
    // A missing reply becomes a readable string, so the comparison fails with a message instead of
    // dereferencing an empty optional.
    if (!reply) return "<no reply>";
    // Only code 100 counts as success; any other code is read as an error pair.
    if (reply->code() == 100) return "ok " + reply->result().toString();
    const Tree result = reply->result();
    // An error result is a list whose element 0 holds the error's type names and element 1 its
    // text; at() throws if either is absent.
    const std::vector<Tree>& error = result.require<Tree>();
    std::vector<std::string> types;
    std::string text;
    Morvanta::RPC::Unpack(error.at(0), types);
    Morvanta::RPC::Unpack(error.at(1), text);
    // Only the last type name is kept, so a refusal reads as "InvalidConfig: Unknown port:
    // 999999"; an empty type list gives "?".
    return (types.empty() ? std::string("?") : types.back()) + ": " + text;
}

// ---- batched forms (generic) ----------------------------------------------------------------

class SimBatch : public ::testing::TestWithParam<bool> {
protected:
    // "Widget.Get" answers "Widget.Get <id>"; `bad` fails in the handler,
    // `unchecked` in the id check.
    SimBatch() {
        // The test parameter switches the sim between text and integer ids, so every SimBatch test
        // runs once per id kind, named TextIds and IntIds at instantiation.
        sim.setTextIds(GetParam());
        // Four fresh ids; the handler answers any id except `bad`, and the check refuses only
        // `unchecked`.
        a = sim.newId();
        b = sim.newId();
        bad = sim.newId();
        unchecked = sim.newId();
        // Registered this way, the command is served both plain and as "Widget.Get/Batch"; the
        // second lambda is the per-id check, which the tests show runs over every id before any
        // handler call.
        sim.onBatched(
            "Widget.Get",
            [this](SimServer::Call& call) {
                RemoteId id;
                // In both forms the handler sees one id at argument 0; a batch calls it once per
                // id.
                Morvanta::RPC::Unpack(call.args.require<Tree>().at(0), id);
                // Counts handler runs: for {a, bad, b} the count stops at 2, because a succeeds,
                // bad throws and b is never handled.
                ++handled;
                if (id == bad) throw Morvanta::Communication::InvalidConfig("Unknown widget: " + id.toString());
                return Pack(call.command + " " + id.toString());
            },
            [this](const RemoteId& id) {
                // A std::invalid_argument from the check reaches the caller as "TechnicalError:
                // refused by the check".
                if (id == unchecked) throw std::invalid_argument("refused by the check");
            });
        // Handlers must be registered before start; the client connects only after the sim listens
        // on its port.
        sim.start();
        client = FramedSocket::connect("127.0.0.1", sim.port());
    }

    // A batch takes its ids as the first column of the argument list, so Ids({b, a}) is a list
    // holding one packed id vector.
    Tree Ids(const std::vector<RemoteId>& ids) const { return List({Pack(ids)}); }

    SimServer sim;
    FramedSocket client;
    RemoteId a, b, bad, unchecked;
    // Read only after a reply has come back, by which point the loop's write for that request has
    // happened.
    int handled = 0;  // written on the loop, read after a reply
};

TEST_P(SimBatch, AnswersOneRecordPerIdInOrderAndIsJournaledOnce) {
    // Replies follow the request's id order, b before a, one record per id.
    EXPECT_EQ(Outcome(client.call("Widget.Get/Batch", Ids({b, a}))),
              "ok " + List({Pack("Widget.Get " + b.toString()), Pack("Widget.Get " + a.toString())}).toString());
    // An empty id column answers an empty list.
    EXPECT_EQ(Outcome(client.call("Widget.Get/Batch", Ids({}))), "ok []");
    // The plain form takes one id and answers a bare record, not a one-element list.
    EXPECT_EQ(Outcome(client.call("Widget.Get", List({Pack(a)}))),
              "ok " + Pack("Widget.Get " + a.toString()).toString());

    const auto journal = sim.journal();
    // One journal entry per request as the client named it: a batch is not split into per-id
    // entries, so three calls give three entries.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].command, "Widget.Get/Batch");
    EXPECT_EQ(journal[0].args.toString(), Ids({b, a}).toString());
    EXPECT_EQ(journal[2].command, "Widget.Get");
}

TEST_P(SimBatch, AnyFailingIdFailsTheWholeRequest) {
    struct Case {
        const char* what;
        std::vector<RemoteId> ids;
        std::string outcome;
        int handled;  // handler runs
    };
    const Case cases[] = {
        {"handler error", {a, bad, b}, "InvalidConfig: Unknown widget: " + bad.toString(), 2},
        {"check fails before any handler runs", {a, unchecked}, "TechnicalError: refused by the check", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset per case so each case counts only its own handler runs.
        handled = 0;
        EXPECT_EQ(Outcome(client.call("Widget.Get/Batch", Ids(c.ids))), c.outcome);
        EXPECT_EQ(handled, c.handled);
    }
    // The first argument is a list holding a packed id rather than a packed id vector; only the
    // error class prefix is pinned, not the text.
    const std::string malformed = Outcome(client.call("Widget.Get/Batch", List({List({Pack(a)})})));
    EXPECT_EQ(malformed.rfind("TechnicalError: ", 0), 0u) << malformed;
}

TEST_P(SimBatch, HiddenBatchFormsStayServed) {
    // Re-reads the listing on each call, so it sees the effect of hideBatchForms.
    const auto listed = [this](const std::string& name) {
        const auto names = sim.listedCommands();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(listed("Widget.Get"));
    EXPECT_TRUE(listed("Widget.Get/Batch"));
    // Hiding drops the batch form from the listing only; the call below is still answered.
    sim.hideBatchForms(true);
    EXPECT_TRUE(listed("Widget.Get"));
    EXPECT_FALSE(listed("Widget.Get/Batch"));
    EXPECT_EQ(Outcome(client.call("Widget.Get/Batch", Ids({a}))),
              "ok " + List({Pack("Widget.Get " + a.toString())}).toString());
}

TEST_P(SimBatch, FurtherArgumentsComeAsOneColumnEach) {
    // Registered without an id check. Each per-id call receives the id plus that row of each
    // further column: columns [b, a], [7, 9], ["x", "y"] give calls (b, 7, "x") and (a, 9, "y"),
    // answering "b@7x" and "a@9y".
    sim.onBatched("Widget.Page", [](SimServer::Call& call) {
        const std::vector<Tree>& args = call.args.require<Tree>();
        RemoteId id;
        long long offset = 0;
        std::string tag;
        Morvanta::RPC::Unpack(args.at(0), id);
        Morvanta::RPC::Unpack(args.at(1), offset);
        Morvanta::RPC::Unpack(args.at(2), tag);
        return Pack(id.toString() + "@" + std::to_string(offset) + tag);
    });
    const Tree columns = List({Pack(std::vector<RemoteId>{b, a}), Pack(std::vector<long long>{7, 9}),
                               Pack(std::vector<std::string>{"x", "y"})});
    EXPECT_EQ(Outcome(client.call("Widget.Page/Batch", columns)),
              "ok " + List({Pack(b.toString() + "@7x"), Pack(a.toString() + "@9y")}).toString());
    // A column of another length than the ids: refused, naming the column.
    const Tree uneven = List(
        {Pack(std::vector<RemoteId>{b, a}), Pack(std::vector<long long>{7}), Pack(std::vector<std::string>{"x", "y"})});
    // Column 0 holds the ids, so "argument 1" is the offset column, which has one entry for two
    // ids.
    EXPECT_EQ(Outcome(client.call("Widget.Page/Batch", uneven)),
              "TechnicalError: Widget.Page/Batch: argument 1 is missing or of the wrong type");
}

INSTANTIATE_TEST_SUITE_P(IdKinds, SimBatch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "TextIds" : "IntIds"; });

// ---- port receive results --------------------------------------------------------------------

CounterMap Map(long long packets, long long timestamp) {
    // Byte count is 64 per packet: Map(5, 50) holds 5 packets, 320 bytes and timestamp 50. Unlike
    // Empty, it sets no IntervalDuration.
    CounterMap map;
    map[CounterId::PacketCount] = packets;
    map[CounterId::ByteCount] = packets * 64;
    map[CounterId::Timestamp] = timestamp;
    return map;
}

Snapshot Sample(long long packets, long long timestamp) {
    // Both halves of the snapshot get the same counter map.
    return Snapshot(Map(packets, timestamp), Map(packets, timestamp));
}

// What a port that received nothing reports.
Snapshot Empty(long long timestamp, long long intervalDuration = kSecond) {
    // Also carries IntervalDuration, so a port that received nothing does not compare equal to
    // Sample(0, t).
    CounterMap map;
    map[CounterId::PacketCount] = 0;
    map[CounterId::ByteCount] = 0;
    map[CounterId::Timestamp] = timestamp;
    map[CounterId::IntervalDuration] = intervalDuration;
    return Snapshot(map, map);
}

class SimPortResults : public ::testing::Test {
protected:
    SimPortResults() {
        sim.start();
        // Order matters: the sim must listen before the client connects, and the port must exist
        // before the clock moves.
        client = FramedSocket::connect("127.0.0.1", sim.port());
        port = NewPort();
        // Puts the clock a quarter second past an interval start, so the current interval's start
        // differs from Now.
        sim.clock().advance(kSecond / 4);  // a quarter into an interval
        // Drops Port.Create from the journal, so each test sees only its own requests.
        sim.clearJournal();
    }

    RemoteId NewPort() {
        // Port.Create takes an interface id and a name and answers the new port's id.
        const auto reply = client.call("Port.Create", List({Pack(server.interfaceIds().at(0)), Pack("tester")}));
        RemoteId id;
        Morvanta::RPC::Unpack(reply->result(), id);
        return id;
    }
    std::string Call(const std::string& command, std::vector<Tree> args) {
        return Outcome(client.call(command, List(std::move(args))));
    }
    // Form for commands whose only argument is the port id.
    std::string Call(const std::string& command) { return Call(command, {Pack(port)}); }

    long long Now() { return sim.clock().now(); }
    // The start of the current default interval.
    long long IntervalStart() { return Now() - kSecond / 4; }
    std::string DefaultHistory() {
        // With no supplied samples, each list holds one empty running sample that starts at the
        // current interval's start.
        return "ok " + Text(Records::History(Now(), {Empty(IntervalStart())}, {Empty(IntervalStart())}));
    }

    SimServer sim;
    // Declared after sim, and the references after areas, because members initialise in
    // declaration order.
    Areas areas{sim};
    ServerArea& server = areas.server;
    PortArea& ports = areas.ports;
    PortResultsArea& results = areas.portResults;
    FramedSocket client;
    RemoteId port;
};

TEST_F(SimPortResults, APortThatReceivedNothingReportsZeroCountersAndTheCurrentInterval) {
    // A fresh port's current counters carry Now as their timestamp, not the interval start.
    EXPECT_EQ(Call("Port.GetCounters"), "ok " + Text(Records::Result(Now(), Empty(Now()))));
    EXPECT_EQ(Call("Port.GetHistoryCounters"), DefaultHistory());
    // A second read answers the same, since the default history holds only a running sample.
    EXPECT_EQ(Call("Port.GetHistoryCounters"), DefaultHistory());
    EXPECT_EQ(Call("Port.GetIntervalDuration"), "ok INT64[1000000000]");
    EXPECT_EQ(Call("Port.GetIntervalCount"), "ok INT64[10]");
}

TEST_F(SimPortResults, HistoryReturnsClosedSamplesOnceAndTheRunningSampleEachTime) {
    results.addClosedSample(port, Sample(1, 10), Sample(1, 11));
    results.addClosedSample(port, Sample(2, 20), Sample(3, 21));
    results.setRunningSample(port, Sample(4, 30), Sample(7, 31));

    EXPECT_EQ(Call("Port.GetHistoryCounters"),
              "ok " + Text(Records::History(Now(), {Sample(1, 10), Sample(2, 20), Sample(4, 30)},
                                            {Sample(1, 11), Sample(3, 21), Sample(7, 31)})));
    // The first read drained the closed samples; the running sample stays until cleared.
    EXPECT_EQ(Call("Port.GetHistoryCounters"), "ok " + Text(Records::History(Now(), {Sample(4, 30)}, {Sample(7, 31)})));
    results.clearRunningSample(port);
    // With the running sample cleared and nothing closed, both lists are empty.
    EXPECT_EQ(Call("Port.GetHistoryCounters"), "ok " + Text(Records::History(Now(), {}, {})));

    // The buffer keeps the newest samples up to the interval count.
    EXPECT_EQ(Call("Port.SetIntervalCount", {Pack(port), Pack(2LL)}), "ok []");
    // Three samples against a count of 2: the oldest, (1, 1), is dropped.
    for (long long i = 1; i <= 3; ++i) results.addClosedSample(port, Sample(i, i), Sample(i, i));
    EXPECT_EQ(Call("Port.GetHistoryCounters"),
              "ok " + Text(Records::History(Now(), {Sample(2, 2), Sample(3, 3)}, {Sample(2, 2), Sample(3, 3)})));
}

TEST_F(SimPortResults, IntervalsCloseOnTheClockUntilATestSuppliesSamplesAndAgainAfterAReset) {
    const long long created = IntervalStart();
    const auto empties = [](std::vector<long long> starts) {
        std::vector<Snapshot> samples;
        for (long long start : starts) samples.push_back(Empty(start));
        return samples;
    };
    // Two seconds on, the history holds the two intervals closed by the clock plus the running one
    // at created + 2 s, all empty.
    sim.clock().advance(2 * kSecond);
    const std::vector<Snapshot> closed = empties({created, created + kSecond, created + 2 * kSecond});
    EXPECT_EQ(Call("Port.GetHistoryCounters"), "ok " + Text(Records::History(Now(), closed, closed)));

    // Once a test supplies a closed sample, the clock stops closing intervals: two seconds later
    // only that sample and the running one come back.
    results.addClosedSample(port, Sample(1, 10), Sample(1, 11));
    sim.clock().advance(2 * kSecond);
    EXPECT_EQ(Call("Port.GetHistoryCounters"),
              "ok " + Text(Records::History(Now(), {Sample(1, 10), Empty(IntervalStart())},
                                            {Sample(1, 11), Empty(IntervalStart())})));

    EXPECT_EQ(Call("Port.ResetCounters"), "ok []");
    // The reset resumes clock-driven closing from the current interval start; one second later,
    // history holds that interval and the next.
    const long long reset = IntervalStart();
    sim.clock().advance(kSecond);
    const std::vector<Snapshot> again = empties({reset, reset + kSecond});
    EXPECT_EQ(Call("Port.GetHistoryCounters"), "ok " + Text(Records::History(Now(), again, again)));
}

TEST_F(SimPortResults, BatchedFormsAnswerPerPortAndFailWholeOnAnUnknownPort) {
    const RemoteId other = NewPort();
    results.setCounters(port, Sample(5, 50));
    results.addClosedSample(port, Sample(1, 10), Sample(1, 11));
    // Clears the second port's Port.Create, so only the three batch calls below remain in the
    // journal.
    sim.clearJournal();

    // Answers follow the id order: the untouched port first, with empty counters, then the port
    // given Sample(5, 50).
    EXPECT_EQ(
        Call("Port.GetCounters/Batch", {Pack(std::vector<RemoteId>{other, port})}),
        "ok " +
            List({Pack(Records::Result(Now(), Empty(Now()))), Pack(Records::Result(Now(), Sample(5, 50)))}).toString());
    // The unknown id fails the whole batch although the known port comes first; the error names
    // the id as given.
    EXPECT_EQ(Call("Port.GetHistoryCounters/Batch", {Pack(std::vector<RemoteId>{port, RemoteId(999999LL)})}),
              "InvalidConfig: Unknown port: 999999");
    // Nothing was drained by the failed batch.
    EXPECT_EQ(Call("Port.GetHistoryCounters/Batch", {Pack(std::vector<RemoteId>{port})}),
              "ok " + List({Pack(Records::History(Now(), {Sample(1, 10), Empty(IntervalStart())},
                                                  {Sample(1, 11), Empty(IntervalStart())}))})
                          .toString());

    std::vector<std::string> commands;
    for (const SimServer::Request& r : sim.journal()) commands.push_back(r.command);
    // The failed batch is journaled like the others.
    EXPECT_EQ(commands, (std::vector<std::string>{"Port.GetCounters/Batch", "Port.GetHistoryCounters/Batch",
                                                  "Port.GetHistoryCounters/Batch"}));
}

TEST_F(SimPortResults, IntervalSettingsAreStoredOrRefused) {
    struct Case {
        const char* command;
        long long value;
        std::string outcome;
        const char* getter;
        std::string after;
    };
    // The cases run in order on one port, so each refused value is read back against the last
    // accepted one: 500000000 for the duration, 1 for the count.
    const Case cases[] = {
        {"Port.SetIntervalDuration", 500000000, "ok []", "Port.GetIntervalDuration", "ok INT64[500000000]"},
        {"Port.SetIntervalDuration", 0, "InvalidConfig: 0", "Port.GetIntervalDuration", "ok INT64[500000000]"},
        {"Port.SetIntervalDuration", -1, "InvalidConfig: -1", "Port.GetIntervalDuration", "ok INT64[500000000]"},
        {"Port.SetIntervalCount", 1, "ok []", "Port.GetIntervalCount", "ok INT64[1]"},
        {"Port.SetIntervalCount", 0, "InvalidConfig: 0", "Port.GetIntervalCount", "ok INT64[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.value));
        EXPECT_EQ(Call(c.command, {Pack(port), Pack(c.value)}), c.outcome);
        EXPECT_EQ(Call(c.getter), c.after);
    }
    // The test controls read the same stored values that the commands set.
    EXPECT_EQ(results.intervalDuration(port), 500000000);
    EXPECT_EQ(results.intervalCount(port), 1);

    // A new duration drops the closed samples; the default running sample follows it.
    results.addClosedSample(port, Sample(1, 10), Sample(1, 11));
    EXPECT_EQ(Call("Port.SetIntervalDuration", {Pack(port), Pack(kSecond / 10)}), "ok []");
    // A quarter second into a second is 0.05 s into a tenth.
    EXPECT_EQ(Call("Port.GetHistoryCounters"),
              "ok " + Text(Records::History(Now(), {Empty(Now() - kSecond / 20, kSecond / 10)},
                                            {Empty(Now() - kSecond / 20, kSecond / 10)})));
}

TEST_F(SimPortResults, ResetRestoresTheDefaultsAndDestroyDropsThePort) {
    results.setCounters(port, Sample(5, 50));
    results.addClosedSample(port, Sample(1, 10), Sample(1, 11));
    results.setRunningSample(port, Sample(4, 30), Sample(7, 31));
    // The reset clears the set counters, the closed samples and the running sample alike.
    EXPECT_EQ(Call("Port.ResetCounters"), "ok []");
    EXPECT_EQ(Call("Port.GetCounters"), "ok " + Text(Records::Result(Now(), Empty(Now()))));
    EXPECT_EQ(Call("Port.GetHistoryCounters"), DefaultHistory());

    EXPECT_EQ(Call("Port.Destroy"), "ok []");
    // After Port.Destroy, every command form names the port as unknown, the batched form included.
    const std::string unknown = "InvalidConfig: Unknown port: " + port.toString();
    for (const char* command :
         {"Port.GetCounters", "Port.GetHistoryCounters", "Port.GetIntervalDuration", "Port.GetIntervalCount"}) {
        EXPECT_EQ(Call(command), unknown) << command;
    }
    EXPECT_EQ(Call("Port.SetIntervalDuration", {Pack(port), Pack(kSecond)}), unknown);
    EXPECT_EQ(Call("Port.GetCounters/Batch", {Pack(std::vector<RemoteId>{port})}), unknown);
    // The test controls refuse the destroyed port with std::invalid_argument rather than an error
    // reply.
    EXPECT_THROW(results.setCounters(port, Sample(1, 1)), std::invalid_argument);
    EXPECT_THROW(results.intervalDuration(port), std::invalid_argument);
}

}  // namespace
