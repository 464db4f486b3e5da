// The simulated server's core: the object store with its cascading removal,
// and typed handlers as every area uses them, over a raw connection (the
// uniform answer to a missing or mistyped argument, void replies).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "sim/Areas.h"
#include "sim/core/FramedSocket.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "types/ServerErrors.h"
#include "types/VLANCommands.h"

namespace {

using loadspring::sim::Areas;
using loadspring::sim::FramedSocket;
using loadspring::sim::Held;
using loadspring::sim::ObjectStore;
using loadspring::sim::SimServer;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RemoteId;
using Tree = Morvanta::RPC::RecursiveAttribute;

Tree List(std::vector<Tree> items) { return Tree(std::move(items)); }

// ---- object store ----------------------------------------------------------------------------

// Three kinds: ports, the tags on them, and notes on the tags.
struct Kinds {
    ObjectStore<std::string> ports{"port"};
    ObjectStore<int> tags{"tag"};
    ObjectStore<std::string> notes{"note"};
};

TEST(ObjectStore, KeepsTheOrderAddedAndNamesTheKindOfAnUnknownId) {
    ObjectStore<std::string> store("widget");
    store.insert(RemoteId("o10"), "first");
    store.insert(RemoteId("o9"), "second");
    store.insert(RemoteId(3LL), "third");
    store.insert(RemoteId("o10"), "first again");  // replaced in its place
    EXPECT_EQ(store.values(), (std::vector<std::string>{"first again", "second", "third"}));
    EXPECT_EQ(store.require(RemoteId(3LL)), "third");
    try {
        store.require(RemoteId(4LL));
        FAIL() << "no error";
    } catch (const Morvanta::Communication::InvalidConfig& e) {
        EXPECT_EQ(e.getMessage(), "Unknown widget: 4");
    }
    EXPECT_FALSE(store.remove(RemoteId(4LL)));
    EXPECT_EQ(store.size(), 3u);
}

// Ports a (1) and b (2) with tags 11 and 12 on a and 21 on b; removing a port removes its tags.
std::shared_ptr<Kinds> PortsWithTags() {
    auto kinds = std::make_shared<Kinds>();
    kinds->ports.cascadeTo(Held(kinds, &Kinds::tags));
    const RemoteId a(1LL), b(2LL);
    kinds->ports.insert(a, "a");
    kinds->ports.insert(b, "b");
    kinds->tags.insert(RemoteId(11LL), 11, a);
    kinds->tags.insert(RemoteId(12LL), 12, a);
    kinds->tags.insert(RemoteId(21LL), 21, b);
    return kinds;
}

TEST(ObjectStore, RemovalCascadesThroughEveryLevelAndSparesOtherParents) {
    auto kinds = PortsWithTags();
    kinds->tags.cascadeTo(Held(kinds, &Kinds::notes));
    const RemoteId a(1LL), b(2LL);
    kinds->notes.insert(RemoteId(111LL), "on 11", RemoteId(11LL));
    kinds->notes.insert(RemoteId(211LL), "on 21", RemoteId(21LL));

    EXPECT_TRUE(kinds->ports.remove(a));
    EXPECT_EQ(kinds->tags.values(), std::vector<int>{21});
    EXPECT_EQ(kinds->notes.values(), std::vector<std::string>{"on 21"});
    EXPECT_EQ(*kinds->tags.firstChildOf(b), 21);
    EXPECT_EQ(kinds->tags.firstChildOf(a), nullptr);
}

TEST(ObjectStore, AnObjectStoredAgainUnderAnotherParentGoesWithTheNewOne) {
    auto kinds = PortsWithTags();
    const RemoteId a(1LL), b(2LL);
    kinds->tags.insert(RemoteId(11LL), 110, b);  // moves to b, keeps its place in the order

    EXPECT_EQ(*kinds->tags.firstChildOf(a), 12);
    EXPECT_EQ(*kinds->tags.firstChildOf(b), 110);
    EXPECT_TRUE(kinds->ports.remove(a));
    EXPECT_EQ(kinds->tags.values(), (std::vector<int>{110, 21}));
    EXPECT_TRUE(kinds->ports.remove(b));
    EXPECT_EQ(kinds->tags.size(), 0u);
    EXPECT_EQ(kinds->tags.firstChildOf(b), nullptr);
}

TEST(ObjectStore, AChildStoreThatIsGoneIsSkipped) {
    ObjectStore<int> ports("port");
    {
        auto kinds = std::make_shared<Kinds>();
        ports.cascadeTo(Held(kinds, &Kinds::tags));
    }
    ports.insert(RemoteId(1LL), 1);
    EXPECT_TRUE(ports.remove(RemoteId(1LL)));
}

// ---- typed handlers --------------------------------------------------------------------------

// "<code> <type names> <text>" for an error reply, "ok <result>" otherwise.
std::string Outcome(const std::optional<FramedSocket::Frame>& reply) {
    if (!reply) return "<no reply>";
    if (reply->code() == 100) return "ok " + reply->result().toString();
    const Tree result = reply->result();
    const std::vector<Tree>& error = result.require<Tree>();
    return std::to_string(reply->code()) + " " + error.at(0).toString() + " " + error.at(1).toString();
}

// A sim with every area, a port, an IPv4 protocol on it and a schedule, over a raw connection.
class TypedHandlers : public ::testing::Test {
protected:
    TypedHandlers() {
        sim.start();
        client = FramedSocket::connect("127.0.0.1", sim.port());
        port = Create("Port.Create", List({Pack(areas.server.interfaceIds().at(0)), Pack("tester")}));
        ipv4 = Create("IPv4.AddIPv4Protocol", List({Pack(port)}));
        schedule = areas.schedules.Create(port, "TestJoin");
    }
    RemoteId Create(const std::string& command, const Tree& args) {
        const auto reply = client.call(command, args);
        RemoteId id;
        Morvanta::RPC::Unpack(reply->result(), id);
        return id;
    }
    static std::string BadArgument(const std::string& command, int index) {
        return "101 STRING[\"TechnicalError\"] STRING[\"" + command + ": argument " + std::to_string(index) +
               " is missing or of the wrong type\"]";
    }

    SimServer sim;
    Areas areas{sim};
    FramedSocket client;
    RemoteId port, ipv4, schedule;
};

TEST_F(TypedHandlers, AMissingOrMistypedArgumentGetsOneAnswerInEveryAreaAndChangesNothing) {
    struct Case {
        const char* command;
        Tree args;
        int index;  // the argument named
    };
    const Case cases[] = {
        {"Interface.GetSpeed", List({}), 0},
        {"Interface.GetSpeed", List({Pack(7)}), 0},  // an id must be INT64 or STRING
        {"Server.StartPorts", List({Pack(1.5)}), 0},
        {"Schedule.SetInitialTimeToWait", List({Pack(schedule), Pack("soon")}), 1},
        {"ScheduleGroup.Start", List({List({Pack(schedule)})}), 0},
        {"Port.SetMDL", List({Pack(port)}), 1},
        {"Port.SetMDL", List({Pack(port), Pack("1500")}), 1},
        {"VLAN.SetIdByIndex", List({Pack(port), Pack(0)}), 2},
        {"IPv4.ResolveIP", List({Pack(ipv4), Pack("10.0.0.1")}), 2},
        {"IPv6.AddIPv6Protocol", Pack(port), 0},  // the arguments are no list
        {"Port.GetCounters/Batch", List({List({Pack(port)})}), 0},
        {"Port.SetIntervalCount", List({Pack(port), Pack(5)}), 1},  // INT32 where INT64 is declared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + std::string(" ") + c.args.toString());
        EXPECT_EQ(Outcome(client.call(c.command, c.args)), BadArgument(c.command, c.index));
    }
    EXPECT_EQ(areas.ports.find(port)->mdl, 1514);
    EXPECT_EQ(areas.schedules.Find(schedule)->initialTimeToWait, 0);
    EXPECT_TRUE(areas.server.startedPorts().empty());
    EXPECT_EQ(areas.portResults.intervalCount(port), 10);
}

TEST_F(TypedHandlers, VoidCommandsAnswerAnEmptyListAndResultsTheirDeclaredType) {
    EXPECT_EQ(Outcome(client.call("Port.SetMDL", List({Pack(port), Pack(1500)}))), "ok []");
    EXPECT_EQ(Outcome(client.call("Port.GetMDL", List({Pack(port)}))), "ok INT32[1500]");
    EXPECT_EQ(
        Outcome(client.call("Server.GetUsers", List({}))),
        "ok [" + Pack(std::vector<RemoteId>{areas.server.interfaceIds().at(0)}).toString() + ", [STRING[\"tester\"]]]");
    // A handler registered by type replaces the area's under the declared wire name.
    sim.handle<Morvanta::Communication::VLAN::GetCount>([](SimServer::Call&, const RemoteId&) { return 7; });
    EXPECT_EQ(Outcome(client.call("VLAN.GetCount", List({Pack(port)}))), "ok INT32[7]");
}

TEST_F(TypedHandlers, DestroyingAPortTakesEverythingThatHangsOnIt) {
    ASSERT_EQ(Outcome(client.call("VLAN.AddVLANTag", List({Pack(port)}))), "ok []");
    ASSERT_EQ(Outcome(client.call("IPv6.AddIPv6Protocol", List({Pack(port)}))).rfind("ok ", 0), 0u);
    ASSERT_EQ(Outcome(client.call("Port.SetIntervalCount", List({Pack(port), Pack(3LL)}))), "ok []");
    ASSERT_EQ(Outcome(client.call("Port.Destroy", List({Pack(port)}))), "ok []");

    EXPECT_TRUE(areas.vlans.tags(port).empty());
    EXPECT_TRUE(areas.ipv4.protocols().empty());
    EXPECT_FALSE(areas.ipv6.protocolOf(port).has_value());
    EXPECT_EQ(Outcome(client.call("IPv4.GetIP", List({Pack(ipv4)}))),
              "101 STRING[\"DomainError\", \"ConfigError\", \"InvalidConfig\"] " +
                  Pack("Unknown IPv4 protocol: " + ipv4.toString()).toString());
}

// ---- reset ---------------------------------------------------------------------------------------

// A short session on a sim with every area, each request using the ids the
// ones before handed out: the requests with their replies, as text.
std::vector<std::string> Session(SimServer& sim, const loadspring::sim::ServerArea& server) {
    std::vector<std::string> replies;
    RemoteId port, latest;
    const auto call = [&](const std::string& command, std::vector<Tree> args) {
        const Tree reply = Morvanta::RPC::Deserialize(sim.dispatchForTest(command, List(std::move(args))));
        replies.push_back(command + " " + reply.toString());
        const Tree result = Morvanta::RPC::Extract(reply).second;
        if (const auto* id = result.values<long long>(); id && id->size() == 1) latest = RemoteId(id->front());
        if (const auto* id = result.values<std::string>(); id && id->size() == 1) latest = RemoteId(id->front());
    };
    call("Server.GetInterfaces", {});
    call("Server.GetVersion", {});
    call("Port.Create", {Pack(server.interfaceIds().at(0)), Pack("tester")});
    port = latest;
    call("Server.GetUsers", {});
    call("Port.GetMaximumMDL", {Pack(port)});
    call("Port.GetMDL", {Pack(port)});
    call("VLAN.AddVLANTag", {Pack(port)});
    call("VLAN.AddVLANTag", {Pack(port)});
    call("VLAN.GetCount", {Pack(port)});
    call("IPv4.AddIPv4Protocol", {Pack(port)});
    call("IPv4.GetIP", {Pack(latest)});
    call("Stream.Create", {Pack(port)});
    call("Frame.Create", {Pack(latest)});
    call("Server.GetCurrentTimestamp", {});
    return replies;
}

// The fuzz targets reuse one sim: after a reset it answers as a new one, its
// ids and state afresh and its handlers still there.
TEST(SimReset, ASimWithEveryAreaAnswersAsANewOneAfterAReset) {
    SimServer fresh;
    Areas freshAreas{fresh};
    const std::vector<std::string> expected = Session(fresh, freshAreas.server);

    SimServer sim;
    Areas areas{sim};
    EXPECT_EQ(Session(sim, areas.server), expected);
    // Objects live, settings and controls changed: the session now answers otherwise.
    ASSERT_EQ(areas.ports.ports().size(), 1u);
    areas.ports.setMaximumMDL(1600);
    areas.vlans.setMaximum(1);
    auto texts = areas.server.serviceTexts();
    texts.version = "9.9.9";
    areas.server.setServiceTexts(texts);
    sim.clock().advance(5000000000LL);
    sim.setTextIds(true);
    EXPECT_NE(Session(sim, areas.server), expected);

    sim.reset();
    EXPECT_TRUE(areas.ports.ports().empty());
    EXPECT_TRUE(areas.ipv4.protocols().empty());
    EXPECT_EQ(Session(sim, areas.server), expected);
    EXPECT_EQ(areas.ports.ports().size(), 1u);
}

}  // namespace
