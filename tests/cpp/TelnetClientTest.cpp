// Telnet clients of ports, end to end against the sim: their life on the
// port, the address family check, the cached getters, the commands that
// never raise, the byte counters, and real bytes through a loopback peer.

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <stdexcept>
#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "TunnelPeers.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/session/TelnetClient.h"
#include "rpc/Pack.h"

namespace {

using namespace porttest;
using API::TelnetClient;
using Fault = SimServer::Fault;
using tunneltest::FarPeer;

class TelnetClientTest : public PortFixture {
protected:
    // A port with Ethernet and the given layer 3, and a telnet client on it; the journal is empty.
    TelnetClient* NewClient(bool ipv4 = true) {
        fPort = NewPort();
        fPort->Layer2EthIISet();
        if (ipv4) {
            fPort->Layer3IPv4Set();
        } else {
            fPort->Layer3IPv6Set();
        }
        TelnetClient* client = fPort->ProtocolTelnetClientAdd();
        // Clearing the journal here leaves each test with only its own commands.
        Sim().clearJournal();
        return client;
    }
    // The client's remote id, packed as the journal prints it.
    static std::string Id(const TelnetClient& client) { return Morvanta::RPC::Pack(client.getRemoteId()).toString(); }
    // The expected journal line for a Telnet.Client command, whose first argument is always this
    // client's id.
    std::string Call(const std::string& name, const TelnetClient& client, const std::vector<std::string>& rest = {}) {
        std::vector<std::string> args{Id(client)};
        args.insert(args.end(), rest.begin(), rest.end());
        return Request("Telnet.Client." + name, args);
    }

    API::LoadspringPort* fPort = nullptr;
};

TEST_F(TelnetClientTest, APortWithoutLayer3DestroysTheNewClientUnawaitedAndRaises) {
    API::LoadspringPort* port = NewPort();
    // Every Destroy reply is held back, so the raise is shown not to wait for it.
    Sim().inject("Telnet.Client.Destroy", Fault::withhold());
    EXPECT_THROW(port->ProtocolTelnetClientAdd(), API::PrivateExceptions::Layer3NotSet);
    ASSERT_TRUE(Sim().waitFor("Telnet.Client.Destroy", 1, 5s));
    const std::vector<SimServer::Request> journal = Sim().journal();
    // Only Create and then Destroy reach the sim.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].command + " " + journal[0].args.toString(), Request("Telnet.Client.Create", {IdText(*port)}));
    EXPECT_EQ(journal[1].command, "Telnet.Client.Destroy");
    EXPECT_TRUE(port->ProtocolTelnetClientGet().empty());
    // Releases the held replies so none outlives the test.
    Sim().releaseAll();
}

TEST_F(TelnetClientTest, TheAddressMustBeOfThePortsFamilyAndIsKeptAsGiven) {
    struct Case {
        bool ipv4;
        std::string bad;
        std::string message;
        std::string good;
    };
    const std::vector<Case> cases{
        {true, "2001:db8::1", "Bad IPv4 address: 2001:db8::1", "127.0.0.1"},
        {false, "192.0.2.1", "Bad IPv6 address: 192.0.2.1", "2001:DB8::0:1"},
    };
    for (const Case& c : cases) {
        TelnetClient* client = NewClient(c.ipv4);
        try {
            client->RemoteAddressSet(c.bad);
            ADD_FAILURE() << c.bad;
        } catch (const API::ConfigError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // The wrong-family address is refused before anything is sent.
        EXPECT_TRUE(Sim().journal().empty());
        client->RemoteAddressSet(c.good);
        // The address comes back as given, not normalised, for example "2001:DB8::0:1".
        EXPECT_EQ(client->RemoteAddressGet(), c.good);
        EXPECT_EQ(Calls(Sim()),
                  std::vector<std::string>{Call("SetRemoteAddress", *client, {"STRING[\"" + c.good + "\"]"})});
    }
}

TEST_F(TelnetClientTest, PortsBelowOneAreRefusedLocallyAndGettersAskOnceUntilKnown) {
    TelnetClient* client = NewClient();
    // Ports below one are refused locally, and nothing reaches the sim.
    EXPECT_THROW(client->RemotePortSet(0), API::PrivateExceptions::InvalidConfig);
    EXPECT_THROW(client->LocalPortSet(-1), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(Sim().journal().empty());

    // Asked once each, then answered locally; the address is asked while it is empty.
    EXPECT_EQ(client->RemotePortGet(), 23);
    EXPECT_EQ(client->RemotePortGet(), 23);
    EXPECT_EQ(client->LocalPortGet(), 0);
    EXPECT_EQ(client->LocalPortGet(), 0);
    EXPECT_EQ(client->RemoteAddressGet(), "");
    EXPECT_EQ(client->RemoteAddressGet(), "");
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Call("GetRemotePort", *client), Call("GetLocalPort", *client),
                                        Call("GetRemoteAddress", *client), Call("GetRemoteAddress", *client)}));
    Sim().clearJournal();

    // A port above 65535 goes to the server unchanged; its refusal keeps the known port.
    EXPECT_THROW(client->RemotePortSet(70000), API::ConfigError);
    client->LocalPortSet(4000);
    // The refused 70000 leaves the known 23 in place, while the accepted 4000 replaces the 0.
    EXPECT_EQ(client->RemotePortGet(), 23);
    EXPECT_EQ(client->LocalPortGet(), 4000);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Call("SetRemotePort", *client, {"INT32[70000]"}),
                                                      Call("SetLocalPort", *client, {"INT32[4000]"})}));
}

// The byte counters' reply, written out as the protocol gives it: a list of
// two one-element INT64 arrays, received bytes first; elements after the
// second are ignored, a shorter list and a single array are refused.
TEST_F(TelnetClientTest, CountersComeWithARefreshAndAShortReplyChangesNothing) {
    using Tree = SimServer::Tree;
    const auto reply = [](std::vector<Tree> counters) {
        // The reply is a list: a leading {100} array, then the counters list built by the caller.
        return Fault::rawReply(Tree(std::vector<Tree>{Tree(std::vector<int>{100}), Tree(std::move(counters))}));
    };
    const auto int64 = [](long long value) { return Tree(std::vector<long long>{value}); };
    TelnetClient* client = NewClient();
    EXPECT_EQ(client->RxBytesGet(), 0);
    EXPECT_EQ(client->TxBytesGet(), 0);
    Sim().inject("Telnet.Client.GetByteCounters", reply({int64(1200), int64(345)}), 1);
    client->Refresh();
    EXPECT_EQ(client->RxBytesGet(), 1200);
    EXPECT_EQ(client->TxBytesGet(), 345);
    // The third element is ignored; 9000000000 needs more than 32 bits and is kept, and -1 passes
    // unchanged.
    Sim().inject("Telnet.Client.GetByteCounters", reply({int64(9000000000LL), int64(-1), int64(77)}), 1);
    client->Refresh();
    EXPECT_EQ(client->RxBytesGet(), 9000000000LL);
    EXPECT_EQ(client->TxBytesGet(), -1);

    // With only one counter, the refresh throws out_of_range.
    Sim().inject("Telnet.Client.GetByteCounters", reply({int64(7)}), 1);
    EXPECT_THROW(client->Refresh(), std::out_of_range);
    // A single array in place of the list throws bad_cast.
    Sim().inject("Telnet.Client.GetByteCounters", Fault::resultCode(100, Tree(std::vector<long long>{1, 2})), 1);
    EXPECT_THROW(client->Refresh(), std::bad_cast);
    // Neither failed refresh changed the stored counters.
    EXPECT_EQ(client->RxBytesGet(), 9000000000LL);
    EXPECT_EQ(client->TxBytesGet(), -1);

    // The state passes any number.
    Sim().inject("Telnet.Client.GetConnectionState", Fault::resultCode(100, Morvanta::RPC::Pack(42)), 1);
    EXPECT_EQ(static_cast<int>(client->ConnectionStateGet()), 42);
    // The fault applied only once, so this second call gets the sim's own answer; the state is
    // asked on every call.
    EXPECT_EQ(client->ConnectionStateGet(), API::TCPConnectionState::CLOSED);

    // A description refreshes the counters, then reads the getters: only what is not known yet is asked.
    client->RemotePortSet(2323);
    Sim().clearJournal();
    // RemotePort is already known from its setter, so only the byte counters, the local port and
    // the address are asked.
    EXPECT_EQ(client->DescriptionGet(),
              "TelnetClient: {\n  LocalPort: 0\n  RemoteAddress: (empty)\n  RemotePort: "
              "2323\n  RxBytes: 0\n  TxBytes: 0\n}\n");
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Call("GetByteCounters", *client), Call("GetLocalPort", *client),
                                                      Call("GetRemoteAddress", *client)}));
}

TEST_F(TelnetClientTest, CloseNeverRaises) {
    TelnetClient* client = NewClient();
    Sim().inject("Telnet.Client.Close", Fault::error({"DomainError", "ConfigError"}, "no session"), 1);
    // The error reply is not raised.
    client->Close();
    ASSERT_TRUE(Sim().waitFor("Telnet.Client.Close", 1, 5s));
    Sim().hideCommand("Telnet.Client.Close");
    // A second Close, after hideCommand, also returns without raising.
    client->Close();
    SUCCEED();
}

TEST_F(TelnetClientTest, MovesRealBytesThroughALoopbackPeer) {
    FarPeer echo(FarPeer::Manner::Echo);
    TelnetClient* client = NewClient();
    client->RemoteAddressSet("192.0.2.1");
    // The documentation address is refused, and this surfaces as TCPConnectionRefused.
    EXPECT_THROW(client->Open(), API::TCPConnectionRefused);

    client->RemoteAddressSet("127.0.0.1");
    client->RemotePortSet(echo.port());
    client->Open();
    EXPECT_EQ(client->ConnectionStateGet(), API::TCPConnectionState::ESTABLISHED);
    std::string all;
    // Every byte value from 0 to 255, including zero bytes.
    for (int value = 0; value < 256; ++value) all.push_back(static_cast<char>(value));
    client->Send(all);
    std::string back;
    ASSERT_TRUE(WaitUntil([&] {
        // Receive returns what has arrived so far, so the pieces are gathered until all 256 bytes
        // are in.
        back += client->Receive();
        return back.size() >= all.size();
    }));
    EXPECT_EQ(back, all);
    // Nothing beyond the echoed bytes is left.
    EXPECT_EQ(client->Receive(), "");
    client->Refresh();
    // Both counters count the 256 bytes once each way.
    EXPECT_EQ(client->RxBytesGet(), 256);
    EXPECT_EQ(client->TxBytesGet(), 256);
    client->Close();
    EXPECT_EQ(client->ConnectionStateGet(), API::TCPConnectionState::CLOSED);
}

}  // namespace
