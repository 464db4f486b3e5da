// A test-server connection end to end: the connect sequence and how its
// failures reach the caller, the exception mapper installed after the
// interface read, the clock, the users and the release of the connection.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServerServiceInfo.h"
#include "api/server/PhysicalInterface.h"
#include "api/server/User.h"
#include "rpc/CommandNames.h"
#include "rpc/MessageClient.h"
#include "rpc/Pack.h"
#include "types/ServerErrors.h"
#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using Fault = SimServer::Fault;
using Morvanta::RPC::RemoteId;

// ---- endpoints that fail in a given way, all on 127.0.0.2 --------------------------------
//
// Every failure to connect also probes port 9001 of the host; nothing listens
// there on 127.0.0.2, so these all end as "unreachable".

const char* const kFailHost = "127.0.0.2";

class Endpoint {
public:
    virtual ~Endpoint() = default;
    virtual std::string host() const { return kFailHost; }
    virtual int port() const = 0;
};

// A socket bound to a port without listening: connections are refused.
class Refusing : public Endpoint {
public:
    Refusing() : fFd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = 0;
        ::inet_pton(AF_INET, kFailHost, &address.sin_addr);
        // Throwing here ends the test with an error rather than letting it run against port 0.
        if (::bind(fFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) throw std::runtime_error("bind");
        socklen_t length = sizeof(address);
        ::getsockname(fFd, reinterpret_cast<sockaddr*>(&address), &length);
        // getsockname returns the port in network byte order, so ntohs converts it before it is
        // stored.
        fPort = ntohs(address.sin_port);
    }
    // Only the bound socket is closed here. Silent's destructor runs first and closes its filler
    // socket before this one goes.
    ~Refusing() override { ::close(fFd); }
    int port() const override { return fPort; }

protected:
    // Protected so that Silent can listen on the same socket and use the same port.
    int fFd;
    int fPort = 0;
};

// Listens and never accepts. With `fillBacklog` its one-entry backlog is taken
// by a connection of its own, so a new attempt is never answered; without it,
// a connection completes but no request is ever answered.
class Silent : public Refusing {
public:
    // The Refusing base has already bound fFd and set fPort by the time this runs. A backlog of 0
    // leaves room for the single filler connection, so the client's attempt waits unanswered until
    // its one-second timeout. A backlog of 16 lets the client connect, but the command-list
    // request then gets no answer.
    explicit Silent(bool fillBacklog) {
        if (::listen(fFd, fillBacklog ? 0 : 16) != 0) throw std::runtime_error("listen");
        if (!fillBacklog) return;
        // The filler is a blocking socket. Its connect returns once the kernel has queued it,
        // without any accept, and the queued connection then holds the backlog slot.
        fFiller = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // fPort is an int, so it is narrowed to 16 bits before htons, which puts it in network
        // order.
        address.sin_port = htons(static_cast<std::uint16_t>(fPort));
        ::inet_pton(AF_INET, kFailHost, &address.sin_addr);
        if (::connect(fFiller, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            throw std::runtime_error("connect");
        }
    }
    // fFiller stays -1 when the backlog is not filled, so only a filler that was actually opened
    // is closed.
    ~Silent() override {
        if (fFiller >= 0) ::close(fFiller);
    }

private:
    int fFiller = -1;
};

// The name can never resolve, so port 9002 is never contacted. It shows up only in the expected
// endpoint text, "no such host:9002".
class Unresolvable : public Endpoint {
public:
    // Blanks make it no host name at all, so the resolver fails without asking anyone.
    std::string host() const override { return "no such host"; }
    int port() const override { return 9002; }
};

// A server that closes the connection when the command list is asked for.
class ClosingBeforeCommandList : public Endpoint {
public:
    ClosingBeforeCommandList() : fServer(kFailHost) {
        fServer.sim.inject(Morvanta::RPC::Detail::CommandListName(), Fault::closeConnection());
    }
    int port() const override { return fServer.sim.port(); }

private:
    SimTestServer fServer;
};

// `name` is used both by PrintTo and as the test-name suffix. `make` builds a fresh endpoint for
// each run, so no socket is shared between cases.
struct ConnectFailure {
    const char* name;
    std::function<std::unique_ptr<Endpoint>()> make;
};
// Without this, gtest would print the parameter as raw bytes in failure messages.
void PrintTo(const ConnectFailure& c, std::ostream* os) { *os << c.name; }

class ConnectFailureTest : public ::testing::TestWithParam<ConnectFailure> {};

// Each case uses a fresh root rather than the fixture's, so no simulated server is involved.
// Whatever way the connect fails, the exception must carry the host and port exactly as passed in,
// and the root must end with no servers.
TEST_P(ConnectFailureTest, RaisesUnreachableWithTheClientsEndpointAndAddsNothing) {
    const std::unique_ptr<Endpoint> endpoint = GetParam().make();
    API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
    const std::string endpointText = endpoint->host() + ":" + std::to_string(endpoint->port());
    try {
        // Timeouts are in nanoseconds: the timeout cases below give 2147483648 × kSecond as
        // 2147483648000000000 ns, which makes kSecond 10^9. One second keeps the two hanging cases
        // short.
        root->ServerAdd(endpoint->host(), endpoint->port(), 1 * kSecond);
        FAIL() << "connected";
    } catch (const API::LoadspringServerUnreachable& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), endpointText);
        EXPECT_EQ(std::string(e.what()), "Failed to connect with the Loadspring server: " + endpointText);
    }
    EXPECT_EQ(root->ServerCount(), 0);
    EXPECT_TRUE(root->ServerGet().empty());
}

// The generator lambda turns each name into the instance suffix, such as
// Connection/ConnectFailureTest.RaisesUnreachable…/Refused.
INSTANTIATE_TEST_SUITE_P(
    Connection, ConnectFailureTest,
    ::testing::Values(ConnectFailure{"Refused", [] { return std::unique_ptr<Endpoint>(new Refusing()); }},
                      ConnectFailure{"BacklogFull", [] { return std::unique_ptr<Endpoint>(new Silent(true)); }},
                      ConnectFailure{"NoCommandList", [] { return std::unique_ptr<Endpoint>(new Silent(false)); }},
                      ConnectFailure{"UnresolvableHost", [] { return std::unique_ptr<Endpoint>(new Unresolvable()); }},
                      ConnectFailure{"ClosedBeforeCommandList",
                                     [] { return std::unique_ptr<Endpoint>(new ClosingBeforeCommandList()); }}),
    [](const ::testing::TestParamInfo<ConnectFailure>& info) { return std::string(info.param.name); });

// ---- arguments the client cannot hold ----------------------------------------------------------

struct BadArgument {
    const char* name;
    int port;
    // Nanoseconds, held in 64 bits, so values beyond the 32-bit range of whole seconds can still
    // be passed.
    std::int64_t timeout;
    // The expected additional info, which the message also repeats after its fixed prefix.
    const char* info;
};
void PrintTo(const BadArgument& c, std::ostream* os) { *os << c.name; }

class ServerAddArgumentTest : public ServerFixture, public ::testing::WithParamInterface<BadArgument> {};

// Out-of-range arguments must be rejected locally. The empty journal and zero sessions show that
// no connection was opened and no request was sent.
TEST_P(ServerAddArgumentTest, IsRefusedBeforeAnythingIsSent) {
    const BadArgument& c = GetParam();
    try {
        Root().ServerAdd("127.0.0.1", c.port, c.timeout);
        FAIL() << "accepted";
    } catch (const API::PrivateExceptions::OutOfRange& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), c.info);
        EXPECT_EQ(std::string(e.what()), std::string("Value outside of allowed range: ") + c.info);
    }
    EXPECT_EQ(Root().ServerCount(), 0);
    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(Sim().sessionCount(), 0u);
}

// 65536 + 9002 = 74538 must be reported as given; cut to 16 bits it would become 9002. In the
// timeout cases, 2147483648 s is one above INT32_MAX and −2147483649 s is one below INT32_MIN. In
// nanoseconds both still fit in int64, since ±2.1×10^18 is below 9.2×10^18.
INSTANTIATE_TEST_SUITE_P(
    Connection, ServerAddArgumentTest,
    ::testing::Values(BadArgument{"NegativePort", -1, kSecond, "port -1 (allowed: 0 to 65535)"},
                      BadArgument{"PortAbove16Bits", 65536 + 9002, kSecond, "port 74538 (allowed: 0 to 65535)"},
                      BadArgument{"TimeoutTooLong", 9002, 2147483648LL * kSecond,
                                  "timeout 2147483648000000000 ns (whole seconds allowed: -2147483648 to 2147483647)"},
                      BadArgument{
                          "TimeoutFarNegative", 9002, -2147483649LL * kSecond,
                          "timeout -2147483649000000000 ns (whole seconds allowed: -2147483648 to 2147483647)"}),
    [](const ::testing::TestParamInfo<BadArgument>& info) { return std::string(info.param.name); });

// ---- the connect sequence -----------------------------------------------------------------------

using ConnectionTest = ServerFixture;

// Connecting makes exactly two requests, the command list and then the interface list, in that
// order. The four physical interfaces and the service info then come from those replies without
// any further request.
TEST_F(ConnectionTest, ConnectReadsCommandListThenInterfacesAndNothingElse) {
    API::LoadspringServer* server = Root().ServerAdd("127.0.0.1", Sim().port(), 5 * kSecond);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{kCommandList, kGetInterfaces}));
    EXPECT_EQ(Root().ServerGet(), std::vector<API::LoadspringServer*>{server});
    EXPECT_EQ(server->HostGet(), "127.0.0.1");
    EXPECT_EQ(server->ParentGet(), &Root());
    EXPECT_EQ(server->PhysicalInterfacesGet().size(), 4u);
    ASSERT_NE(server->ServiceInfoGet(), nullptr);
    EXPECT_EQ(server->ServiceInfoGet()->ConnectionPortNumberGet(), Sim().port());
}

// The exception mapper is installed only after the interface read, so an error raised by that read
// reaches the caller as the RPC layer's exception. The half-made connection must also be dropped.
TEST_F(ConnectionTest, ServerErrorWhileReadingInterfacesArrivesUntranslatedAndTheConnectionIsClosed) {
    Sim().inject("Server.GetInterfaces", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no inventory"));
    try {
        Root().ServerAdd("127.0.0.1", Sim().port(), 5 * kSecond);
        FAIL() << "connected";
    } catch (const API::Exception&) {
        FAIL() << "translated";
    } catch (const Morvanta::RPC::Exception& e) {
        EXPECT_EQ(e.getTypeNames(), (std::vector<std::string>{"DomainError", "ConfigError", "InvalidConfig"}));
        EXPECT_EQ(e.getMessage(), "no inventory");
    }
    EXPECT_EQ(Root().ServerCount(), 0);
    // The server notices the closed socket asynchronously, so the session count is polled rather
    // than checked once.
    EXPECT_TRUE(WaitUntil([&] { return Sim().sessionCount() == 0; }));
}

// Something that is not a usable test server: the simulated meeting server
// (a server of the RPC kind without the server commands), or a test server
// without the interface list.
struct MissingConnectCommand {
    const char* name;
    // True aims at a separate simulated server with no server commands. False keeps the fixture's
    // server but hides the interface command from its list.
    bool meetingServer;
};
void PrintTo(const MissingConnectCommand& c, std::ostream* os) { *os << c.name; }

class MissingConnectCommandTest : public ServerFixture, public ::testing::WithParamInterface<MissingConnectCommand> {};

TEST_P(MissingConnectCommandTest, RaisesUnsupportedFeatureNamingCommandAndAddressAndKeepsNoConnection) {
    // Started in both cases so the setup is the same, even though it is only the target when
    // meetingServer is set.
    SimServer meeting;
    meeting.start();
    SimServer& target = GetParam().meetingServer ? meeting : Sim();
    // Hiding takes the command out of the advertised list, so the client detects its absence from
    // the list alone.
    if (!GetParam().meetingServer) Sim().hideCommand("Server.GetInterfaces");
    const std::string address = "127.0.0.1:" + std::to_string(target.port());
    try {
        Root().ServerAdd("127.0.0.1", target.port(), 5 * kSecond);
        FAIL() << "connected";
    } catch (const API::UnsupportedFeature& e) {
        const std::string info = "Server.GetInterfaces, needed to connect, is not offered by " + address +
                                 " (not a test server, or one too old for this client)";
        EXPECT_EQ(e.GetAdditionalInfo(), info);
        EXPECT_EQ(std::string(e.what()), "Feature not supported by Loadspring server: " + info);
        // GetServer holds the host alone, while the additional info carries host:port.
        EXPECT_EQ(e.GetServer(), "127.0.0.1");
    }
    // The client never tries Server.GetInterfaces; the command list alone is enough to reject the
    // server.
    EXPECT_EQ(Calls(target), (std::vector<std::string>{kCommandList}));
    EXPECT_EQ(Root().ServerCount(), 0);
    EXPECT_TRUE(WaitUntil([&] { return target.sessionCount() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Connection, MissingConnectCommandTest,
                         ::testing::Values(MissingConnectCommand{"MeetingServer", true},
                                           MissingConnectCommand{"NoInterfaceList", false}),
                         [](const ::testing::TestParamInfo<MissingConnectCommand>& info) {
                             return std::string(info.param.name);
                         });

// Once connected, remote errors pass through the mapper. Here the last type name, InvalidConfig,
// picks the private exception, the message becomes the additional info, and the connection's host
// is attached.
TEST_F(ConnectionTest, ErrorsAfterInitializeAreMappedWithTheConnectionsHost) {
    API::LoadspringServer* server = Connect();
    Sim().inject("Server.GetCurrentTimestamp", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "bad"), 1);
    try {
        server->TimestampGet();
        FAIL() << "no error";
    } catch (const API::PrivateExceptions::InvalidConfig& e) {
        EXPECT_EQ(e.GetServer(), "127.0.0.1");
        EXPECT_EQ(e.GetAdditionalInfo(), "bad");
    }
    // HandleError raises what the mapper makes of an error built locally.
    EXPECT_THROW(server->HandleError(Morvanta::Communication::BadIPAddress("1.2.3")),
                 API::PrivateExceptions::BadIPAddress);
}

// The client checks the command list before it sends anything. Because Connect() leaves the
// journal empty, an empty journal afterwards proves the timestamp request never went out.
TEST_F(ConnectionTest, CommandMissingFromTheListIsNotSentAndBecomesUnsupportedFeature) {
    Sim().hideCommand("Server.GetCurrentTimestamp");
    API::LoadspringServer* server = Connect();
    try {
        server->TimestampGet();
        FAIL() << "no error";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "Server.GetCurrentTimestamp. Please update your server.");
    }
    EXPECT_TRUE(Sim().journal().empty());
}

// The request in flight when the server closes the socket fails with the RPC client's
// ConnectionError. Every later call fails before sending, with LoadspringServerUnreachable naming
// host:port.
TEST_F(ConnectionTest, LostConnectionFailsThePendingRequestThenLaterOnesAsUnreachable) {
    API::LoadspringServer* server = Connect();
    Sim().inject("Server.GetCurrentTimestamp", Fault::closeConnection(), 1);
    const std::string endpoint = "127.0.0.1:" + std::to_string(Sim().port());
    try {
        server->TimestampGet();
        FAIL() << "no error";
    } catch (const Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError& e) {
        EXPECT_EQ(e.describe(), endpoint + ": connection lost: the server closed the connection");
    }
    try {
        server->TimestampGet();
        FAIL() << "no error";
    } catch (const API::LoadspringServerUnreachable& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), endpoint);
        EXPECT_EQ(e.GetServer(), "127.0.0.1");
        EXPECT_EQ(e.getPublicName(), "LoadspringServerUnreachable");
        EXPECT_EQ(std::string(e.what()), "Connection with the Loadspring server lost: " + endpoint);
    }
}

// Nothing is cached: each TimestampGet returns the simulated clock's current value, as 1500 units
// after the clock advances shows. Building a description also asks the server once.
TEST_F(ConnectionTest, TimestampAsksTheServerOnEveryCallAndInEveryDescription) {
    API::LoadspringServer* server = Connect();
    const std::int64_t start = Sim().clock().now();
    EXPECT_EQ(server->TimestampGet(), start);
    Sim().clock().advance(1500);
    EXPECT_EQ(server->TimestampGet(), start + 1500);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>(2, "Server.GetCurrentTimestamp []")));

    // The journal is cleared so the count below reflects only the description's request.
    Sim().clearJournal();
    const std::string description = server->DescriptionGet();
    EXPECT_NE(description.find("Timestamp"), std::string::npos) << description;
    EXPECT_NE(description.find(std::to_string(start + 1500)), std::string::npos) << description;
    EXPECT_EQ(Sim().requests("Server.GetCurrentTimestamp").size(), 1u);
}

// Removing the connection invalidates every proxy to it and to the objects below it, and closes
// the session. The proxies show the objects are gone, not merely unreachable.
TEST_F(ConnectionTest, RemovingTheConnectionReleasesEverythingBelowItAndClosesTheClient) {
    API::LoadspringServer* server = Connect();
    proxy::Proxy<API::LoadspringServer> connection(server);
    proxy::Proxy<API::LoadspringInterface> interface(server->InterfaceGetByName("trunk-1-2"));
    proxy::Proxy<API::LoadspringServerServiceInfo> info(server->ServiceInfoGet());
    Area().addUser(interface->getRemoteId(), "alice@desk");
    proxy::Proxy<API::User> user(server->UsersGet().at(0));
    // The connection owns exactly one session before removal, so a drop to zero shows it was
    // closed.
    ASSERT_EQ(Sim().sessionCount(), 1u);

    Root().ServerRemove(*server);
    EXPECT_TRUE(connection.IsNull());
    EXPECT_TRUE(interface.IsNull());
    EXPECT_TRUE(info.IsNull());
    EXPECT_TRUE(user.IsNull());
    EXPECT_EQ(Root().ServerCount(), 0);
    EXPECT_TRUE(WaitUntil([&] { return Sim().sessionCount() == 0; }));
    // Releasing sends nothing.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{"Server.GetUsers []"});
}

// ---- interfaces by name ---------------------------------------------------------------------------

TEST_F(ConnectionTest, InterfaceLookupByName) {
    // The eight names come from the interfaces the simulated area reports, not from the four
    // physical interfaces.
    API::LoadspringServer* server = Connect();
    EXPECT_EQ(server->InterfaceNamesGet(),
              (std::vector<std::string>{"trunk-1-1", "trunk-1-2", "trunk-1-3", "trunk-1-4", "nontrunk-1", "nontrunk-2",
                                        "trunk-2-1", "trunk-2-2"}));
    API::LoadspringInterface* found = server->InterfaceGetByName("trunk-2-1");
    EXPECT_EQ(found->NameGet(), "trunk-2-1");
    // trunk-2-1 carries the first id of the area's fourth interface, which ties the name to its
    // remote id.
    EXPECT_EQ(found->getRemoteId(), Area().interfaces()[3].getInterfaceIds()[0]);
    EXPECT_EQ(&found->GetLoadspringServer(), server);

    try {
        server->InterfaceGetByName("trunk-1-9");
        FAIL() << "found";
    } catch (const API::PrivateExceptions::UnknownLoadspringInterface& e) {
        EXPECT_EQ(std::string(e.what()), "Loadspring interface not found: trunk-1-9");
    }
    // Lookup is case-sensitive: "Trunk-1-1" does not match "trunk-1-1". Lookups are answered from
    // data loaded at connect time, so the journal stays empty.
    EXPECT_THROW(server->InterfaceGetByName("Trunk-1-1"), API::ConfigError);
    EXPECT_TRUE(Sim().journal().empty());
}

// ---- users ----------------------------------------------------------------------------------------

TEST_F(ConnectionTest, UsersAreListedPerInterfaceAndRebuiltOnEveryCall) {
    // Users are ordered by their interface's remote id, not by insertion. Duplicates and trailing
    // blanks are kept, users on unknown interfaces are dropped, and each call replaces the objects
    // the previous call returned.
    API::LoadspringServer* server = Connect();
    API::LoadspringInterface* first = server->InterfaceGetByName("trunk-1-1");
    API::LoadspringInterface* other = server->InterfaceGetByName("nontrunk-2");
    Area().addUser(other->getRemoteId(), "Bob@Lab ");
    Area().addUser(first->getRemoteId(), "alice@desk");
    Area().addUser(first->getRemoteId(), "alice@desk");
    // 987654 matches none of the interface ids, so this user has no interface to attach to.
    Area().addUser(RemoteId(987654LL), "ghost@nowhere");  // no such interface: skipped

    std::vector<API::User*> users = server->UsersGet();
    ASSERT_EQ(users.size(), 3u);
    // In the order of the interfaces' remote ids, names as listed.
    EXPECT_EQ(users[0]->NameGet(), "alice@desk");
    EXPECT_EQ(users[1]->NameGet(), "alice@desk");
    EXPECT_EQ(users[2]->NameGet(), "Bob@Lab ");
    EXPECT_EQ(users[0]->InterfaceGet(), first);
    EXPECT_EQ(users[1]->InterfaceGet(), first);
    EXPECT_EQ(users[2]->InterfaceGet(), other);
    EXPECT_EQ(users[2]->ParentGet(), other);

    // The interface's description nests its users with two-space indentation, and it keeps the
    // trailing blank of "Bob@Lab ".
    EXPECT_EQ(other->DescriptionGet(),
              "LoadspringInterface: {\n"
              "  Name: nontrunk-2\n"
              "  User: {\n"
              "    Name: Bob@Lab \n"
              "  }\n"
              "}\n");

    proxy::Proxy<API::User> old(users[0]);
    Area().clearUsers();
    EXPECT_TRUE(server->UsersGet().empty());
    EXPECT_TRUE(old.IsNull());
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>(2, "Server.GetUsers []")));
}

// Users returned by an earlier call are released even when the next users request fails. A failed
// refresh never leaves old user objects alive.
TEST_F(ConnectionTest, UsersOfTheFirstCallAreReleasedEvenWhenTheSecondRequestFails) {
    API::LoadspringServer* server = Connect();
    Area().addUser(server->InterfaceGetByName("nontrunk-1")->getRemoteId(), "alice@desk");
    proxy::Proxy<API::User> user(server->UsersGet().at(0));
    // The error type TechnicalError is mapped to API::TechnicalError.
    Sim().inject("Server.GetUsers", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(server->UsersGet(), API::TechnicalError);
    EXPECT_TRUE(user.IsNull());
}

// With text ids switched on and the area's inventory reset before connecting, the interfaces carry
// string remote ids. Users are still matched to their interface through those ids.
TEST_F(ConnectionTest, UsersWithTextIds) {
    Sim().setTextIds(true);
    Area().resetInventory();
    API::LoadspringServer* server = Connect();
    API::LoadspringInterface* interface = server->InterfaceGetByName("trunk-1-3");
    ASSERT_TRUE(interface->getRemoteId().isString());
    Area().addUser(interface->getRemoteId(), "carol@lab");
    const std::vector<API::User*> users = server->UsersGet();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]->InterfaceGet(), interface);
}

}  // namespace
