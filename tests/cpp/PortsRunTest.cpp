// Starting and stopping ports in groups: the connection sends one
// "Server.StartPorts" / "Server.StopPorts" request with the ports' remote
// ids, the root one such request per test server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"

namespace {

using namespace porttest;
using API::LoadspringPort;
using PortList = std::vector<LoadspringPort*>;

// A second simulated test server with every area, connected to the same root.
struct SecondServer {
    explicit SecondServer(API::Loadspring& root) : root(root) {
        connection = root.ServerAdd("127.0.0.1", server.sim.port(), 5 * kSecond);
    }
    ~SecondServer() { root.ServerRemove(*connection); }
    API::Loadspring& root;
    SimTestServer server;
    API::LoadspringServer* connection = nullptr;
};

// "[INT64[a, b]]": one argument, the ids in one array, as the journal shows it.
std::string IdList(const PortList& ports) {
    std::string text;
    for (const LoadspringPort* port : ports) text += (text.empty() ? "" : ", ") + port->getRemoteId().toString();
    return "[INT64[" + text + "]]";
}

using PortsRunTest = PortFixture;

TEST_F(PortsRunTest, ConnectionSendsOneRequestWithTheIdsInListOrder) {
    LoadspringPort* a = NewPort("trunk-1-1");
    LoadspringPort* b = NewPort("nontrunk-1");
    LoadspringPort* c = NewPort("trunk-1-1");
    API::LoadspringServer& server = *Server();

    // The walk: interfaces in tree order, ports of one interface in creation order.
    EXPECT_EQ(server.PortGet(), (PortList{a, c, b}));

    server.PortsStart({b, a});
    server.PortsStop({c});
    server.PortsStartAll();
    server.PortsStopAll();
    server.PortsStart({});
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                "Server.StartPorts " + IdList({b, a}),
                                "Server.StopPorts " + IdList({c}),
                                "Server.StartPorts " + IdList({a, c, b}),
                                "Server.StopPorts " + IdList({a, c, b}),
                                "Server.StartPorts [INT32[]]",
                            }));
    EXPECT_EQ(Area().startedPorts().size(), 3u);
}

TEST_F(PortsRunTest, ConnectionWithoutPortsSendsAnEmptyList) {
    Server()->PortsStartAll();
    Server()->PortsStopAll();
    EXPECT_TRUE(Server()->PortGet().empty());
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Server.StartPorts [INT32[]]", "Server.StopPorts [INT32[]]"}));
}

TEST_F(PortsRunTest, ConnectionRaisesTheMappedServerErrorAndRefusesNullEntries) {
    LoadspringPort* a = NewPort();
    Sim().inject("Server.StartPorts", SimServer::Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(Server()->PortsStart({a}), API::TechnicalError);

    Sim().clearJournal();
    EXPECT_THROW(Server()->PortsStop({a, nullptr}), API::PrivateExceptions::NullPointerException);
    EXPECT_THROW(Root().PortsStart({nullptr}), API::PrivateExceptions::NullPointerException);
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(PortsRunTest, RootSendsOneRequestPerTestServer) {
    LoadspringPort* a = NewPort("trunk-1-1");
    LoadspringPort* b = NewPort("trunk-1-2");
    SecondServer second(Root());
    LoadspringPort* x = second.connection->PortCreate("trunk-1-1");
    LoadspringPort* y = second.connection->PortCreate("nontrunk-2");
    second.server.sim.clearJournal();

    Root().PortsStart({y, b, x, a});
    Root().PortsStop({x});
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Server.StartPorts " + IdList({b, a})}));
    EXPECT_EQ(Calls(second.server.sim),
              (std::vector<std::string>{"Server.StartPorts " + IdList({y, x}), "Server.StopPorts " + IdList({x})}));

    // An empty list sends nothing; the "All" forms reach every connection, ports or not.
    Sim().clearJournal();
    second.server.sim.clearJournal();
    Root().PortsStart({});
    Root().PortsStop({});
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_TRUE(second.server.sim.journal().empty());
    second.connection->PortDestroy(*x);
    second.connection->PortDestroy(*y);
    ASSERT_TRUE(second.server.sim.waitFor("Port.Destroy", 2, 5s));  // sent without waiting
    second.server.sim.clearJournal();
    Root().PortsStartAll();
    Root().PortsStopAll();
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{"Server.StartPorts " + IdList({a, b}), "Server.StopPorts " + IdList({a, b})}));
    EXPECT_EQ(Calls(second.server.sim),
              (std::vector<std::string>{"Server.StartPorts [INT32[]]", "Server.StopPorts [INT32[]]"}));
}

}  // namespace
