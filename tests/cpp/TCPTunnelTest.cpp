// TCP tunnels of ports, end to end: real local connections relayed through
// the sim's real TCP sockets to a loopback far peer; the exact requests the
// sim received, what the local peers got, and the warnings logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PortTestSupport.h"
#include "TunnelPeers.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/session/TCPTunnel.h"
#include "api/session/TunnelRelay.h"
#include "types/TCPSocketCommands.h"

namespace {

using namespace porttest;
using namespace tunneltest;
using API::TCPTunnel;
using Fault = SimServer::Fault;

// The commands of the journal, in order, that start with `prefix`.
std::vector<std::string> Commands(const SimServer& sim, const std::string& prefix = "TCP.Socket.") {
    std::vector<std::string> names;
    for (const SimServer::Request& r : sim.journal()) {
        if (r.command.compare(0, prefix.size(), prefix) == 0) names.push_back(r.command);
    }
    return names;
}

// The tunnel's warnings among the lines logged.
std::vector<std::string> TunnelWarnings(const servertest::LogCapture& log) {
    std::vector<std::string> found;
    for (const std::string& line : log.lines("WARNING")) {
        if (line.rfind("WARNING TCP Tunnel: ", 0) == 0) found.push_back(line);
    }
    return found;
}

std::size_t Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

class TCPTunnelTest : public PortFixture {
protected:
    void SetUp() override { fPort = NewPort(); }
    void TearDown() override {
        API::Detail::SetTunnelStalledPeerTimeoutForTesting(std::chrono::milliseconds(0));
        API::Detail::SetTunnelSetupTimeoutForTesting(std::chrono::milliseconds(0));
    }

    // A tunnel on a free local port to 127.0.0.1:remotePort, started.
    TCPTunnel* Started(std::uint16_t remotePort, const std::string& address = "127.0.0.1") {
        TCPTunnel* tunnel = fPort->TunnelTcpAdd();
        tunnel->LocalPortSet(0);
        tunnel->RemotePortSet(remotePort);
        tunnel->RemoteAddressSet(address);
        tunnel->Start();
        return tunnel;
    }
    // The bound local port, as the description shows it.
    static std::uint16_t BoundPort(TCPTunnel& tunnel) {
        const std::string text = tunnel.DescriptionGet();
        const std::size_t at = text.find("  LocalPort: ");
        return at == std::string::npos ? 0 : static_cast<std::uint16_t>(std::stoi(text.substr(at + 13)));
    }

    API::LoadspringPort* fPort = nullptr;
};

// Each case starts from a new tunnel, so the checks run in order: LocalPort is reported while it
// is unset even when both remote settings are given, and a RemotePort of -5 passes its setter, so
// Start reports the address instead.
TEST_F(TCPTunnelTest, StartChecksRunningThenEachMissingSettingInOrderAndSendsNothing) {
    struct Case {
        std::function<void(TCPTunnel&)> set;
        std::string message;
    };
    const std::vector<Case> cases{
        {[](TCPTunnel&) {}, "Incomplete config: LocalPort"},
        {[](TCPTunnel& t) {
             t.RemotePortSet(7);
             t.RemoteAddressSet("127.0.0.1");
         },
         "Incomplete config: LocalPort"},
        {[](TCPTunnel& t) {
             t.LocalPortSet(0);
             t.RemoteAddressSet("127.0.0.1");
         },
         "Incomplete config: RemotePort"},
        {[](TCPTunnel& t) {
             t.LocalPortSet(0);
             t.RemotePortSet(-5);
         },
         "Incomplete config: RemoteAddress"},
    };
    for (const Case& c : cases) {
        TCPTunnel* tunnel = fPort->TunnelTcpAdd();
        c.set(*tunnel);
        try {
            tunnel->Start();
            // Start returning normally is the failure, reported with the expected message so the
            // failing case is named.
            ADD_FAILURE() << c.message;
        } catch (const API::ConfigError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // A refused Start leaves the tunnel stopped.
        EXPECT_NE(tunnel->DescriptionGet().find("  Status: Stopped\n"), std::string::npos);
        // Removing the tunnel keeps each case's settings from reaching the next one.
        fPort->TunnelTcpRemove(*tunnel);
    }

    // Running: every setter and Start refuse, and the running relay is untouched.
    FarPeer far(FarPeer::Manner::Echo);
    TCPTunnel* tunnel = Started(far.port());
    const std::uint16_t bound = BoundPort(*tunnel);
    const std::vector<std::function<void()>> refused{[&] { tunnel->Start(); }, [&] { tunnel->LocalPortSet(1); },
                                                     [&] { tunnel->RemotePortSet(1); },
                                                     [&] { tunnel->RemoteAddressSet("127.0.0.2"); }};
    for (const auto& call : refused) EXPECT_THROW(call(), API::PrivateExceptions::ConfigAttemptedDuringRun);
    EXPECT_EQ(BoundPort(*tunnel), bound);
    EXPECT_NE(tunnel->DescriptionGet().find("  Status: Started\n"), std::string::npos);
    // Neither the refused starts, the listening tunnel nor the refused calls sent any request to
    // the sim.
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(TCPTunnelTest, LocalPortOutsideItsRangeIsRefusedAndNothingIsStored) {
    TCPTunnel* tunnel = fPort->TunnelTcpAdd();
    tunnel->LocalPortSet(65535);
    // 65535 is stored, and -1, 65536 and 70000 each throw; the exact description shows 65535 is
    // still the stored value.
    for (int port : {-1, 65536, 70000}) EXPECT_THROW(tunnel->LocalPortSet(port), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(
        tunnel->DescriptionGet(),
        "TCPTunnel: {\n  LocalPort: 65535\n  RemoteAddress: (empty)\n  RemotePort: (empty)\n  Status: Stopped\n}\n");
}

TEST_F(TCPTunnelTest, ListensOnLoopbackOnlyAtThePortItWasGiven) {
    FarPeer far(FarPeer::Manner::Echo);
    TCPTunnel* tunnel = Started(far.port());
    const std::uint16_t bound = BoundPort(*tunnel);
    ASSERT_NE(bound, 0);

    // The kernel's table of IPv4 listeners: the tunnel's port is bound to 127.0.0.1 (0100007F) alone.
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::vector<std::string> local;
    std::ostringstream portHex;
    // The kernel writes the port as four upper-case hex digits, so the suffix is padded: port 8080
    // gives "1F90" and ":1F90", and port 80 gives "50" and ":0050".
    portHex << std::uppercase << std::hex << bound;
    std::string suffix = ":" + std::string(4 - portHex.str().size(), '0') + portHex.str();
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, address, remote, state;
        // The first four fields of each row are the slot, the local address, the remote address
        // and the state.
        fields >> slot >> address >> remote >> state;
        // State 0A is a listening socket; the port must match the whole last five characters, not
        // just part of the address.
        if (state == "0A" && address.size() > suffix.size() &&
            address.compare(address.size() - suffix.size(), suffix.size(), suffix) == 0) {
            local.push_back(address);
        }
    }
    EXPECT_EQ(local, std::vector<std::string>{"0100007F" + suffix});

    // A second tunnel on the same port fails at bind and stays stopped; it can start once the port is free.
    TCPTunnel* second = fPort->TunnelTcpAdd();
    second->LocalPortSet(bound);
    second->RemotePortSet(far.port());
    second->RemoteAddressSet("127.0.0.1");
    try {
        second->Start();
        ADD_FAILURE() << "bind conflict";
    } catch (const API::ConfigError& error) {
        // Only the start of the text is fixed; the rest of the system error is not.
        EXPECT_EQ(std::string(error.what()).rfind("System error: bind: ", 0), 0u) << error.what();
    }
    EXPECT_NE(second->DescriptionGet().find("  Status: Stopped\n"), std::string::npos);
    tunnel->Stop();
    // Once stopped, the description shows the configured 0 again, not the port that was bound.
    EXPECT_NE(tunnel->DescriptionGet().find("  LocalPort: 0\n"), std::string::npos);
    second->Start();
    EXPECT_EQ(BoundPort(*second), bound);
}

TEST_F(TCPTunnelTest, RelaysExactBytesBothWaysOverSeveralConnectionsWhileTheScriptUsesTheConnection) {
    FarPeer far(FarPeer::Manner::Echo);
    TCPTunnel* tunnel = Started(far.port());
    const std::uint16_t bound = BoundPort(*tunnel);
    constexpr int kConnections = 3;
    // 5 MiB per connection, 15 MiB over the three.
    constexpr std::size_t kBytes = 5 << 20;
    std::vector<std::string> echoed(kConnections);
    std::vector<std::thread> clients;
    for (int c = 0; c < kConnections; ++c) {
        clients.emplace_back([&, c] {
            LocalClient client(bound);
            // A distinct seed per connection, so no connection can pass by receiving another's
            // bytes.
            const std::string bytes = RandomBytes(kBytes, static_cast<unsigned>(c + 1));
            // Writing runs on its own thread while this one reads; the echo peer sends back as it
            // receives, and writing all 5 MiB before reading could fill the buffers on both sides
            // and stall.
            std::thread writer([&] {
                client.write(bytes);
                client.shutdownWrite();
            });
            auto [back, ended] = client.readToEnd();
            writer.join();
            // A mismatch records the length that came back, so the final comparison shows which
            // connection differed; ended must be 0, a clean end.
            echoed[c] = back == bytes && ended == 0 ? "same" : "differs: " + std::to_string(back.size());
        });
    }
    // The script's own requests go on meanwhile on the same connection.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(fPort->InterfaceNameGet(), "trunk-1-1");
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(echoed, std::vector<std::string>(kConnections, "same"));

    // Each connection: its set-up, sends before its shutdown, and its destroy.
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", kConnections, 10s));
    const std::vector<std::string> names = Commands(Sim());
    for (const char* name : {"TCP.Socket.Create", "TCP.Socket.SetRemotePort", "TCP.Socket.SetRemoteAddress",
                             "TCP.Socket.Open", "TCP.Socket.Shutdown", "TCP.Socket.Destroy"}) {
        // Each of the six set-up and tear-down commands appears exactly once per connection.
        EXPECT_EQ(Count(names, name), static_cast<std::size_t>(kConnections)) << name;
    }
    for (const SimServer::Request& r : Sim().requests("TCP.Socket.SetRemotePort")) {
        EXPECT_NE(r.args.toString().find("INT32[" + std::to_string(far.port()) + "]"), std::string::npos);
    }
    for (const SimServer::Request& r : Sim().requests("TCP.Socket.SetRemoteAddress")) {
        EXPECT_NE(r.args.toString().find("STRING[\"127.0.0.1\"]"), std::string::npos);
    }
    // The sim counted exactly 15 MiB sent, so no byte was sent twice or lost.
    EXPECT_EQ(SimAreas().tcpSockets.bytesSent(), static_cast<std::int64_t>(kBytes) * kConnections);
    // No socket is left open at the sim.
    EXPECT_TRUE(SimAreas().tcpSockets.sockets().empty());
}

TEST_F(TCPTunnelTest, StopWithAReceiveOutstandingEndsAtOnceAndItsLateReplyIsDropped) {
    // The far peer says nothing: each connection's "Receive" waits at the sim until the Destroy answers it.
    FarPeer silent(FarPeer::Manner::NeverRead);
    LogCapture log;
    TCPTunnel* tunnel = Started(silent.port());
    std::vector<std::unique_ptr<LocalClient>> clients;
    // Three connections, each of which leaves a Receive waiting at the sim.
    for (int i = 0; i < 3; ++i) clients.push_back(std::make_unique<LocalClient>(BoundPort(*tunnel)));
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Receive", 3, 10s));
    const auto before = std::chrono::steady_clock::now();
    tunnel->Stop();
    // Stop does not wait for the outstanding receives to be answered.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 3, 5s));
    // No connection issued a second Receive after the stop.
    EXPECT_EQ(Count(Commands(Sim()), "TCP.Socket.Receive"), 3u);
    // Each local peer gets no bytes and a clean end (0).
    for (auto& client : clients) EXPECT_EQ(client->readToEnd(), std::make_pair(std::string(), 0));

    // The replies came to a relay that is gone; the connection and a new start work as before.
    EXPECT_EQ(fPort->InterfaceNameGet(), "trunk-1-1");
    // The late replies produced no warnings.
    EXPECT_TRUE(TunnelWarnings(log).empty());
    Sim().clearJournal();
    FarPeer far(FarPeer::Manner::Echo);
    // Once stopped, the setters are accepted again.
    tunnel->RemotePortSet(far.port());
    tunnel->Start();
    LocalClient again(BoundPort(*tunnel));
    ASSERT_TRUE(again.write("again"));
    EXPECT_EQ(again.read(5), "again");
}

TEST_F(TCPTunnelTest, HalfClosesTravelInBothOrders) {
    // The local peer ends first: the far peer sees the end, ends its own, and the local peer reads that end.
    {
        FarPeer far(FarPeer::Manner::Echo);
        TCPTunnel* tunnel = Started(far.port());
        LocalClient client(BoundPort(*tunnel));
        ASSERT_TRUE(client.write("ping"));
        client.shutdownWrite();
        EXPECT_EQ(client.readToEnd(), std::make_pair(std::string("ping"), 0));
        ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 1, 5s));
        const std::vector<std::string> names = Commands(Sim());
        // The bytes written before the local end were sent before the Shutdown; a missing command
        // would make find return end().
        EXPECT_LT(std::find(names.begin(), names.end(), "TCP.Socket.Send"),
                  std::find(names.begin(), names.end(), "TCP.Socket.Shutdown"));
        EXPECT_EQ(far.ended(), 1);
        fPort->TunnelTcpRemove(*tunnel);
        // A clean journal, so the second block counts only its own commands.
        Sim().clearJournal();
    }
    // The far peer ends first: the local peer reads the end and can still send.
    {
        FarPeer far(FarPeer::Manner::Greet);
        TCPTunnel* tunnel = Started(far.port());
        LocalClient client(BoundPort(*tunnel));
        // The greeting arrives, followed by a clean end, even though the local side has not ended
        // yet.
        EXPECT_EQ(client.readToEnd(), std::make_pair(std::string("hello"), 0));
        ASSERT_TRUE(client.write("after the end"));
        client.shutdownWrite();
        ASSERT_TRUE(WaitUntil([&] { return far.ended() == 1; }));
        EXPECT_EQ(far.kept(), "after the end");
        ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 1, 5s));
        // A single Shutdown, for the local peer's end after its late write.
        EXPECT_EQ(Count(Commands(Sim()), "TCP.Socket.Shutdown"), 1u);
    }
}

TEST_F(TCPTunnelTest, ARefusedOpenIsLoggedDestroyedAndTheNextConnectionIsTriedAnew) {
    LogCapture log;
    TCPTunnel* tunnel = Started(4242, "192.0.2.1");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        LocalClient client(BoundPort(*tunnel));
        EXPECT_EQ(client.readToEnd().first, "");
        // Each attempt waits for its own Destroy, so the second starts only after the first has
        // been torn down.
        ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", static_cast<std::size_t>(attempt), 5s));
    }
    const std::vector<std::string> one{"TCP.Socket.Create", "TCP.Socket.SetRemotePort", "TCP.Socket.SetRemoteAddress",
                                       "TCP.Socket.Open", "TCP.Socket.Destroy"};
    std::vector<std::string> two = one;
    two.insert(two.end(), one.begin(), one.end());
    // The two attempts are identical and stop at Open then Destroy: a refused open never sends,
    // receives or shuts down.
    EXPECT_EQ(Commands(Sim()), two);
    const std::vector<std::string> warnings = TunnelWarnings(log);
    // One warning per refused attempt; the first one's text is checked.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].rfind("WARNING TCP Tunnel: failed to create a connection to 192.0.2.1:4242. Reason: ", 0), 0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find("TCP connection refused"), std::string::npos) << warnings[0];
}

TEST_F(TCPTunnelTest, ARefusedSendEndsOnlyItsConnectionVisibly) {
    FarPeer far(FarPeer::Manner::Echo);
    LogCapture log;
    TCPTunnel* tunnel = Started(far.port());
    LocalClient healthy(BoundPort(*tunnel));
    ASSERT_TRUE(healthy.write("one"));
    EXPECT_EQ(healthy.read(3), "one");

    // Only the next Send fails, with a reset-by-peer error whose text is "gone".
    Sim().inject("TCP.Socket.Send", Fault::error({"DomainError", "TCPConnectionResetByPeer"}, "gone"), 1);
    LocalClient refused(BoundPort(*tunnel));
    ASSERT_TRUE(refused.write("secret payload"));
    const auto [bytes, ended] = refused.readToEnd();
    EXPECT_EQ(bytes, "");
    // The local peer sees a reset rather than a clean end, so the failure is visible to it.
    EXPECT_EQ(ended, ECONNRESET);
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 1, 5s));

    const std::vector<std::string> warnings = TunnelWarnings(log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("WARNING TCP Tunnel: sending to 127.0.0.1:" + std::to_string(far.port()) +
                                    " failed; connection closed. Reason: ",
                                0),
              0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find("gone"), std::string::npos);
    // The warning carries the server's reason but none of the payload.
    EXPECT_EQ(warnings[0].find("secret"), std::string::npos);

    // The other connection goes on.
    ASSERT_TRUE(healthy.write("two"));
    EXPECT_EQ(healthy.read(3), "two");
}

TEST_F(TCPTunnelTest, APeerThatTakesNoBytesIsDroppedAfterTheBound) {
    // A 300 ms bound; TearDown puts it back to zero.
    API::Detail::SetTunnelStalledPeerTimeoutForTesting(std::chrono::milliseconds(300));
    FarPeer far(FarPeer::Manner::Flood);
    LogCapture log;
    TCPTunnel* tunnel = Started(far.port());
    // This local peer never reads, so the flood from the far peer has nowhere to go.
    LocalClient idle(BoundPort(*tunnel));
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 1, 10s));
    const std::vector<std::string> warnings = TunnelWarnings(log);
    ASSERT_EQ(warnings.size(), 1u);
    // The exact text, including the 300 ms bound.
    EXPECT_EQ(warnings[0], "WARNING TCP Tunnel: the local peer of the connection to 127.0.0.1:" +
                               std::to_string(far.port()) + " took no bytes for 300 ms; connection closed.");
    // The stalled connection ends by Destroy alone, without a Shutdown.
    EXPECT_EQ(Count(Commands(Sim()), "TCP.Socket.Shutdown"), 0u);
}

TEST_F(TCPTunnelTest, StopEndsAStalledWaitAtOnceWithADestroyPerConnectionAndNoShutdown) {
    FarPeer flood(FarPeer::Manner::Flood);
    TCPTunnel* tunnel = Started(flood.port());
    LocalClient first(BoundPort(*tunnel));
    LocalClient second(BoundPort(*tunnel));
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Receive", 4, 10s));  // both connections relay, and stall
    // Gives both relays time to settle into their stalled wait before Stop is timed.
    std::this_thread::sleep_for(200ms);

    const auto before = std::chrono::steady_clock::now();
    tunnel->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 2, 5s));
    const std::vector<std::string> names = Commands(Sim());
    EXPECT_EQ(Count(names, "TCP.Socket.Destroy"), 2u);
    EXPECT_EQ(Count(names, "TCP.Socket.Shutdown"), 0u);
    // Each Destroy names one of the two sockets.
    std::vector<std::string> created, destroyed;
    // The request arguments identify the socket; comparing the sorted Open and Destroy lists shows
    // each opened socket was destroyed once.
    for (const auto& r : Sim().requests("TCP.Socket.Open")) created.push_back(r.args.toString());
    for (const auto& r : Sim().requests("TCP.Socket.Destroy")) destroyed.push_back(r.args.toString());
    std::sort(created.begin(), created.end());
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(created, destroyed);
    EXPECT_NE(tunnel->DescriptionGet().find("  Status: Stopped\n"), std::string::npos);
}

TEST_F(TCPTunnelTest, StopReturnsAtOnceWhileASetUpCommandAwaitsItsReply) {
    FarPeer far(FarPeer::Manner::Echo);
    for (const char* withheld :
         {"TCP.Socket.Create", "TCP.Socket.SetRemotePort", "TCP.Socket.SetRemoteAddress", "TCP.Socket.Open"}) {
        SCOPED_TRACE(withheld);
        Sim().clearJournal();
        // Only the first request of this command gets no reply until it is released.
        Sim().inject(withheld, Fault::withhold(), 1);
        TCPTunnel* tunnel = Started(far.port());
        LocalClient client(BoundPort(*tunnel));
        ASSERT_TRUE(Sim().waitFor(withheld, 1, 5s));

        // Stop runs on its own thread, so a hang fails the wait_for check instead of blocking the
        // test.
        auto stopped = std::async(std::launch::async, [tunnel] { tunnel->Stop(); });
        EXPECT_EQ(stopped.wait_for(2s), std::future_status::ready);
        // The late reply (which also frees a relay thread stuck waiting for it).
        EXPECT_EQ(Sim().release(withheld), 1u);
        stopped.get();
        // The local peer gets no bytes.
        EXPECT_EQ(client.readToEnd().first, "");
        // The server-side socket goes, whether "Create" answered before the stop or after it.
        ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 1, 5s));
        EXPECT_TRUE(WaitUntil([&] { return SimAreas().tcpSockets.sockets().empty(); }));
        const std::vector<std::string> names = Commands(Sim());
        EXPECT_EQ(Count(names, "TCP.Socket.Destroy"), 1u);
        // The withheld command is followed by exactly one request, the Destroy: for [..., Open,
        // Destroy], end minus the position of Open is 2.
        EXPECT_EQ(names.end() - std::find(names.begin(), names.end(), withheld), 2) << "sent after it";
        // The tunnel is removed so the next withheld command starts with a fresh tunnel.
        fPort->TunnelTcpRemove(*tunnel);
    }
}

TEST_F(TCPTunnelTest, ASetUpWithoutAReplyIsGivenUpAfterTheBoundAndTheNextConnectionIsServed) {
    // Set-ups give up after 300 ms; TearDown puts this back to zero.
    API::Detail::SetTunnelSetupTimeoutForTesting(std::chrono::milliseconds(300));
    FarPeer far(FarPeer::Manner::Echo);
    LogCapture log;
    TCPTunnel* tunnel = Started(far.port());
    // Injected after Start, because Start itself sends nothing.
    Sim().inject("TCP.Socket.Open", Fault::withhold(), 1);
    LocalClient stuck(BoundPort(*tunnel));
    EXPECT_EQ(stuck.readToEnd().first, "");
    // The Destroy is sent once the bound runs out, while the Open reply is still held back.
    ASSERT_TRUE(Sim().waitFor("TCP.Socket.Destroy", 1, 5s));
    const std::vector<std::string> warnings = TunnelWarnings(log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "WARNING TCP Tunnel: failed to create a connection to 127.0.0.1:" +
                               std::to_string(far.port()) + ". Reason: no reply within 300 ms");

    // The next connection is set up and relayed while the first reply is still held back.
    LocalClient next(BoundPort(*tunnel));
    ASSERT_TRUE(next.write("next"));
    EXPECT_EQ(next.read(4), "next");
    EXPECT_EQ(Sim().release("TCP.Socket.Open"), 1u);  // comes late and is dropped
    ASSERT_TRUE(next.write("still"));
    EXPECT_EQ(next.read(5), "still");
    // The late Open reply caused no second Destroy and no warning.
    EXPECT_EQ(Count(Commands(Sim()), "TCP.Socket.Destroy"), 1u);
    EXPECT_EQ(TunnelWarnings(log).size(), 1u);
}

TEST_F(TCPTunnelTest, ReadingALocalPeerPausesWhileItsBytesWaitForTheServer) {
    FarPeer sink(FarPeer::Manner::NeverRead);
    TCPTunnel* tunnel = Started(sink.port());
    LocalClient client(BoundPort(*tunnel));
    // Nothing takes the bytes at the far end: the local writer soon blocks.
    timeval shortDeadline{1, 0};
    // A one-second send timeout makes a blocked write fail instead of hanging the test.
    setsockopt(client.fd(), SOL_SOCKET, SO_SNDTIMEO, &shortDeadline, sizeof shortDeadline);
    const std::string chunk(1 << 20, 'x');
    std::size_t written = 0;
    // Up to 128 MiB in 1 MiB chunks, stopping at the first write that fails.
    for (int i = 0; i < 128 && client.write(chunk); ++i) written += chunk.size();
    EXPECT_LT(written, std::size_t(128) << 20);
    // What the server was handed stays within the kernel's buffers and the bound.
    std::this_thread::sleep_for(300ms);
    // The bound is kTunnelMaxUnconfirmedBytes plus 24 MiB of slack.
    EXPECT_LE(SimAreas().tcpSockets.bytesSent(),
              static_cast<std::int64_t>(API::kTunnelMaxUnconfirmedBytes) + (24 << 20));
    tunnel->Stop();
}

// The simulated server may go before the tunnel's sockets were destroyed (the
// connection ends with their Destroy unsent or unread): they close with it,
// their waiting receives answered, while its loop still exists.
TEST(TCPSocketSimTest, GoesCleanlyWithSocketsStillOpenAndTheirReceivesWaiting) {
    namespace Socket = Morvanta::Communication::TCP::Socket;
    FarPeer silent(FarPeer::Manner::NeverRead);
    // Held in a unique_ptr so the server can be destroyed before the port.
    auto server = std::make_unique<servertest::SimTestServer>();
    API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
    API::LoadspringPort* port = root->ServerAdd("127.0.0.1", server->sim.port(), 5 * servertest::kSecond)
                                    ->InterfaceGetByName("trunk-1-1")
                                    ->PortCreate();
    const Morvanta::RPC::Client& client = port->getClient();
    for (int i = 0; i < 3; ++i) {
        // Create returns the id that the next four commands address.
        const Morvanta::RPC::RemoteId id = client.send<Socket::Create>(port->getRemoteId());
        client.send<Socket::SetRemotePort>(id, silent.port());
        client.send<Socket::SetRemoteAddress>(id, std::string("127.0.0.1"));
        client.send<Socket::Open>(id);
        // No reply is awaited, so each Receive stays waiting at the sim.
        client.send_no_return<Socket::Receive>(id);
    }
    ASSERT_TRUE(server->sim.waitFor("TCP.Socket.Receive", 3, 5s));
    EXPECT_EQ(server->areas.tcpSockets.sockets().size(), 3u);
    server.reset();  // before the port and its sockets
    // The far peer saw all three connections within 5 s.
    EXPECT_EQ(silent.accepted(3, 5s), 3);
}

}  // namespace
