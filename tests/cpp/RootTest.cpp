// The root object: the process-wide singleton (in child processes, since its
// destruction is final), the list of test-server connections, and the batched
// refresh of results across connections.
//
// Everything but the singleton tests uses roots of its own
// (API::Detail::NewLoadspringRoot, through ServerFixture).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "api/core/AbstractAsyncResult.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/StreamMobile.h"
#include "api/port/LoadspringPort.h"
#include "api/server/LoadspringInterface.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"
#include "types/ServerCommands.h"
#include "rpc/Client.h"
#include "EndpointTestSupport.h"
#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using API::Loadspring;

// ---- the process-wide root, each case in a child process of its own -----------------------

// Exit codes tell which step went wrong.
int SingletonLifeCycle(bool destroyFirst) {
    if (!destroyFirst) {
        Loadspring* root = Loadspring::InstanceGet();
        if (root != Loadspring::InstanceGet()) return 2;
        if (root->APIVersionGet() != "2.24.0") return 3;
        if (root->ParentGet() != nullptr || root->GetMetaDataName() != "Loadspring") return 4;
    }
    Loadspring::DestroyInstance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Loadspring::InstanceGet();
            return 5;
        } catch (const std::runtime_error& e) {
            if (std::string(e.what()) != "LS Instance already destroyed.") return 6;
        }
        Loadspring::DestroyInstance();  // harmless the second time
    }
    return 0;
}

// The root still holds a connection when the process ends.
int RootAliveAtExit() {
    static SimTestServer server;  // built before the root, so released after it
    Loadspring::InstanceGet()->ServerAdd("127.0.0.1", server.sim.port(), 5 * kSecond);
    return Loadspring::InstanceGet()->ServerCount() == 1 ? 0 : 2;
}

// A root of its own that nobody releases. The pointer stays reachable, so
// the process's own leak checker is quiet and only the library reports it.
int RootLeaked() {
    static const API::ChildObject<Loadspring>* const leaked =
        new API::ChildObject<Loadspring>(API::Detail::NewLoadspringRoot());
    return leaked ? 0 : 1;
}

class RootSingletonDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(RootSingletonDeathTest, OneRootPerProcessAndItsDestructionIsFinal) {
    EXPECT_EXIT(std::exit(SingletonLifeCycle(false)), ::testing::ExitedWithCode(0), "^$");
}

TEST_F(RootSingletonDeathTest, DestroyBeforeFirstUseCreatesAndDestroysTheRoot) {
    EXPECT_EXIT(std::exit(SingletonLifeCycle(true)), ::testing::ExitedWithCode(0), "^$");
}

TEST_F(RootSingletonDeathTest, RootIsReleasedAtExitWithItsConnections) {
    // No leak report: everything below the root was released.
    EXPECT_EXIT(std::exit(RootAliveAtExit()), ::testing::ExitedWithCode(0), "^$");
    // The report that would have been written otherwise.
    EXPECT_EXIT(std::exit(RootLeaked()), ::testing::ExitedWithCode(0), "Leaks detected!.*API::Loadspring");
}

// ---- the list of connections ------------------------------------------------------------------

class RootTest : public ServerFixture {
protected:
    API::LoadspringServer* ConnectTo(SimTestServer& server, API::Loadspring& root) {
        API::LoadspringServer* connection = root.ServerAdd("127.0.0.1", server.sim.port(), 5 * kSecond);
        server.sim.clearJournal();
        return connection;
    }
};

TEST_F(RootTest, ConnectionsAreListedInOrderAndRemovedOneByOneOrAll) {
    SimTestServer other;
    API::LoadspringServer* first = Connect();
    API::LoadspringServer* second = ConnectTo(other, Root());
    EXPECT_EQ(Root().ServerGet(), (std::vector<API::LoadspringServer*>{first, second}));
    EXPECT_EQ(Root().ServerCount(), 2);
    EXPECT_EQ(Root().APIVersionGet(), "2.24.0");

    // A connection of another root is no child of this one.
    API::ChildObject<Loadspring> otherRoot = API::Detail::NewLoadspringRoot();
    API::LoadspringServer* foreign = ConnectTo(other, *otherRoot);
    Root().ServerRemove(*foreign);
    EXPECT_EQ(Root().ServerCount(), 2);
    EXPECT_EQ(otherRoot->ServerCount(), 1);

    proxy::Proxy<API::LoadspringServer> gone(first);
    Root().ServerRemove(*first);
    EXPECT_TRUE(gone.IsNull());
    EXPECT_EQ(Root().ServerGet(), std::vector<API::LoadspringServer*>{second});
    EXPECT_TRUE(WaitUntil([&] { return Sim().sessionCount() == 0; }));

    Root().ServerRemoveAll();
    EXPECT_EQ(Root().ServerCount(), 0);
    EXPECT_TRUE(Root().ServerGet().empty());
    // The foreign connection still stands.
    EXPECT_TRUE(WaitUntil([&] { return other.sim.sessionCount() == 1; }));
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(RootTest, ReleasingTheRootClosesEveryConnection) {
    SimTestServer other;
    proxy::Proxy<API::LoadspringServer> first(Connect());
    proxy::Proxy<API::LoadspringServer> second(ConnectTo(other, Root()));
    proxy::Proxy<Loadspring> root(&Root());
    fRoot.Reset();
    EXPECT_TRUE(root.IsNull());
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(second.IsNull());
    EXPECT_TRUE(WaitUntil([&] { return Sim().sessionCount() == 0 && other.sim.sessionCount() == 0; }));
}

// ---- batched refresh across connections ----------------------------------------------------------

// A result whose batch asks the server's clock once per connection; every
// batch started and accepted is logged with the client it was given.
class ClockResult : public API::AbstractRefreshableResult {
public:
    // Below `parent`, handed `connection`'s client (none when null).
    ClockResult(API::AbstractObject* parent, const API::LoadspringServer* connection)
        : ClockResult(parent, connection ? &connection->getClient() : nullptr) {}
    ClockResult(API::AbstractObject* parent, const Morvanta::RPC::Client* connection)
        : AbstractRefreshableResult(parent, "ClockResult", connection) {
        API::Detail::RegisterRefreshFunction(typeid(ClockResult), &ClockResult::Batch);
    }
    bool Initialize() override { return true; }
    bool Finalize() override { return true; }

    std::int64_t value = 0;

    // ("start" or "accept", the client of the batch), in the order they ran.
    static std::vector<std::pair<std::string, const Morvanta::RPC::Client*>>& Log() {
        static std::vector<std::pair<std::string, const Morvanta::RPC::Client*>> log;
        return log;
    }

private:
    class Pending : public API::AbstractAsyncResult {
    public:
        Pending(const Morvanta::RPC::Client& client, Morvanta::RPC::Future<long long> reply,
                std::vector<API::AbstractRefreshableResult*> objects)
            : fClient(client), fReply(std::move(reply)), fObjects(std::move(objects)) {}
        void AcceptResults() override {
            Log().emplace_back("accept", &fClient);
            const long long now = fReply.get();
            for (API::AbstractRefreshableResult* object : fObjects) static_cast<ClockResult*>(object)->value = now;
        }

    private:
        const Morvanta::RPC::Client& fClient;
        Morvanta::RPC::Future<long long> fReply;
        std::vector<API::AbstractRefreshableResult*> fObjects;
    };

    static std::shared_ptr<API::AbstractAsyncResult> Batch(const Morvanta::RPC::Client& client,
                                                           const std::vector<API::AbstractRefreshableResult*>& group) {
        Log().emplace_back("start", &client);
        return std::make_shared<Pending>(
            client, client.send_async<Morvanta::Communication::Server::GetCurrentTimestamp>(), group);
    }
};

using ClockHandle = API::ChildObject<ClockResult>;

TEST_F(RootTest, ResultsRefreshSendsEveryConnectionsBatchBeforeWaitingAndSkipsResultsWithoutOne) {
    SimTestServer other;
    other.sim.clock().advance(777);
    API::LoadspringServer* first = Connect();
    API::LoadspringServer* second = ConnectTo(other, Root());

    ClockHandle onFirst(new ClockResult(first, first));
    ClockHandle deepOnSecond(new ClockResult(second->InterfaceGetByName("trunk-2-2"), second));
    ClockHandle alsoOnFirst(new ClockResult(first->PhysicalInterfacesGet()[1], first));
    ClockHandle orphan(new ClockResult(nullptr, static_cast<const Morvanta::RPC::Client*>(nullptr)));

    Sim().inject("Server.GetCurrentTimestamp", SimServer::Fault::withhold());
    std::thread refresh([&] {
        Root().ResultsRefresh({onFirst.get(), deepOnSecond.get(), orphan.get(), alsoOnFirst.get()});
    });
    const bool bothSent =
        Sim().waitFor("Server.GetCurrentTimestamp", 1, 5s) && other.sim.waitFor("Server.GetCurrentTimestamp", 1, 5s);
    Sim().releaseAll();
    refresh.join();
    EXPECT_TRUE(bothSent);

    EXPECT_EQ(onFirst->value, Sim().clock().now());
    EXPECT_EQ(alsoOnFirst->value, Sim().clock().now());
    EXPECT_EQ(deepOnSecond->value, other.sim.clock().now());
    EXPECT_EQ(orphan->value, 0);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Server.GetCurrentTimestamp []"});
    EXPECT_EQ(Calls(other.sim), std::vector<std::string>{"Server.GetCurrentTimestamp []"});
}

// A result belongs to the connection whose client it was handed, wherever it
// hangs. The test servers' batches start before those of any other
// connection, whatever order the results come in, and the batches are
// accepted from the last started to the first.
TEST_F(RootTest, ResultsRefreshGroupsByTheHandedClientAndStartsTheTestServersFirst) {
    SimTestServer other;
    other.sim.clock().advance(777);
    API::LoadspringServer* first = Connect();
    const Morvanta::RPC::Client foreign("127.0.0.1", other.sim.port(), 5);  // no test-server connection of the root
    ClockHandle onForeign(new ClockResult(first, &foreign));
    ClockHandle onFirst(new ClockResult(first, first));
    ClockResult::Log().clear();
    Sim().clearJournal();
    other.sim.clearJournal();

    Root().ResultsRefresh({onForeign.get(), onFirst.get()});

    using Entry = std::pair<std::string, const Morvanta::RPC::Client*>;
    EXPECT_EQ(ClockResult::Log(), (std::vector<Entry>{{"start", &first->getClient()},
                                                      {"start", &foreign},
                                                      {"accept", &foreign},
                                                      {"accept", &first->getClient()}}));
    EXPECT_EQ(onForeign->value, other.sim.clock().now());
    EXPECT_EQ(onFirst->value, Sim().clock().now());
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Server.GetCurrentTimestamp []"});
    EXPECT_EQ(Calls(other.sim), std::vector<std::string>{"Server.GetCurrentTimestamp []"});
}

// A test server's and a meeting server's results in one call: every batch
// goes out before any reply is waited for (the test server's replies are
// held, yet the meeting server receives its batches), and the meeting
// server's, started last, are accepted first: its refusal ends the call
// before the test server's results take their replies.
TEST_F(RootTest, ResultsRefreshStartsTestAndMeetingServersBeforeAnyWaitAndAcceptsTheMeetingServersFirst) {
    endpointtest::SimMeetingServer meeting;
    API::LoadspringPort* port = Connect()->PortCreate("trunk-1-1");
    API::Gatherwell* gatherwell = Root().GatherwellAdd("127.0.0.1", meeting.sim.port(), 5 * kSecond);
    API::StreamMobile* stream = gatherwell->DeviceGet(endpointtest::DeviceId(0))->TxStreamAdd();
    const std::vector<API::AbstractRefreshableResult*> results = {stream->ResultGet(), port->ResultGet(),
                                                                  stream->ResultHistoryGet(), port->ResultHistoryGet()};
    const long long portRefreshed = port->ResultGet()->RefreshTimestampGet();
    const long long streamRefreshed = stream->ResultGet()->RefreshTimestampGet();
    Sim().clock().advance(3 * kSecond);
    meeting.sim.clock().advance(3 * kSecond);
    Sim().clearJournal();
    meeting.sim.clearJournal();

    const auto idList = [](const Morvanta::RPC::RemoteId& id) {
        return "[" + Morvanta::RPC::Pack(std::vector<Morvanta::RPC::RemoteId>{id}).toString() + "]";
    };
    const std::string portIds = idList(port->getRemoteId());
    const std::string streamIds = idList(stream->getRemoteId());
    const std::vector<std::string> atTestServer = {"Port.GetCounters/Batch " + portIds,
                                                   "Port.GetHistoryCounters/Batch " + portIds};
    const std::vector<std::string> atMeetingServer = {"Stream.GetCounters/Batch " + streamIds,
                                                      "Stream.GetHistoryCounters/Batch " + streamIds};
    const auto sorted = [](std::vector<std::string> calls) {
        std::sort(calls.begin(), calls.end());
        return calls;
    };

    for (const char* batch : {"Port.GetCounters/Batch", "Port.GetHistoryCounters/Batch"}) {
        Sim().inject(batch, SimServer::Fault::withhold(), 1);
    }
    for (const char* batch : {"Stream.GetCounters/Batch", "Stream.GetHistoryCounters/Batch"}) {
        meeting.sim.inject(batch, SimServer::Fault::error({"TechnicalError"}, "meeting server busy"), 1);
    }
    std::string raised;
    std::thread refresh([&] {
        try {
            Root().ResultsRefresh(results);
        } catch (const API::TechnicalError& e) {
            raised = e.getMessage();
        }
    });
    const bool allSent = Sim().waitFor("Port.GetHistoryCounters/Batch", 1, 5s) &&
                         Sim().waitFor("Port.GetCounters/Batch", 1, 5s) &&
                         meeting.sim.waitFor("Stream.GetCounters/Batch", 1, 5s) &&
                         meeting.sim.waitFor("Stream.GetHistoryCounters/Batch", 1, 5s);
    Sim().releaseAll();
    refresh.join();
    EXPECT_TRUE(allSent);
    EXPECT_NE(raised.find("meeting server busy"), std::string::npos) << raised;
    EXPECT_EQ(sorted(Calls(Sim())), sorted(atTestServer));
    EXPECT_EQ(sorted(Calls(meeting.sim)), sorted(atMeetingServer));
    // The test server's replies came, but were never taken.
    EXPECT_EQ(port->ResultGet()->RefreshTimestampGet(), portRefreshed);
    EXPECT_EQ(stream->ResultGet()->RefreshTimestampGet(), streamRefreshed);

    // Answered, every result takes its reply.
    Sim().clearJournal();
    meeting.sim.clearJournal();
    Root().ResultsRefresh(results);
    EXPECT_EQ(sorted(Calls(Sim())), sorted(atTestServer));
    EXPECT_EQ(sorted(Calls(meeting.sim)), sorted(atMeetingServer));
    EXPECT_NE(port->ResultGet()->RefreshTimestampGet(), portRefreshed);
    EXPECT_EQ(stream->ResultGet()->RefreshTimestampGet(), meeting.sim.clock().now());
    Root().GatherwellRemoveAll();
}

TEST_F(RootTest, ResultsRefreshAllOfAConnectionTakesOnlyTheResultsBelowIt) {
    SimTestServer other;
    API::LoadspringServer* first = Connect();
    API::LoadspringServer* second = ConnectTo(other, Root());
    ClockHandle below(new ClockResult(first->InterfaceGetByName("nontrunk-1"), first));
    ClockHandle elsewhere(new ClockResult(second, second));
    Sim().clock().advance(5);

    first->ResultsRefreshAll();
    EXPECT_EQ(below->value, Sim().clock().now());
    EXPECT_EQ(elsewhere->value, 0);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Server.GetCurrentTimestamp []"});
    EXPECT_TRUE(other.sim.journal().empty());

    // Nothing to refresh: nothing sent.
    Root().ResultsRefresh({});
    EXPECT_EQ(Sim().journal().size(), 1u);
}

}  // namespace
