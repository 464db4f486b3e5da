// The counters of simulated HTTP sessions: the session informations of a
// client and of the server that serves it, their TCP views and the HTTP and
// TCP results the sim computes from the exchange for the clock's now, read
// on the wire as the library reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "HTTPServerTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/http/HTTPClient.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/server/ScheduleGroup.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "types/HTTPResultCommands.h"
#include "types/HTTPSessionInfoCommands.h"
#include "types/TCPResultCommands.h"
#include "types/TCPSessionInfoCommands.h"

namespace {

using namespace httptest;
using Morvanta::RPC::RemoteId;
namespace HWire = Morvanta::Communication::HTTP::SessionInfo;
namespace TWire = Morvanta::Communication::TCP::SessionInfo;
using HId = HWire::CounterId;
using TId = TWire::CounterId;
using RS = API::HTTPRequestStatus;

// Times are in nanoseconds, as the sim clock's now and Advance use them. So kMs is one millisecond
// and kSecond is one second.
constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kSecond = 1000 * kMs;
// Of returns this for a counter the map lacks. A test can then expect a counter to be absent, as
// AverageLatency is when latency is off.
constexpr long long kAbsent = -1;

// The connection states by the numbers that GetConnectionState and the ConnectionState counter
// carry on the wire. Only the states these tests expect are named.
enum TcpState {
    kClosed = 1,
    kListen = 2,
    kSynReceived = 3,
    kSynSent = 4,
    kEstablished = 5,
    kFinWait1 = 6,
    kLastAck = 10,
    kTimeWait = 11
};

// The bytes of the sim's HTTP headers: "GET / HTTP/1.1\r\nHost: sim-server\r\n\r\n",
// "HTTP/1.1 200 OK\r\nContent-Length: 500000\r\n\r\n" and the PUT forms.
constexpr long long kGetRequestHeader = 36;
// 43 is 17 for "HTTP/1.1 200 OK" with its CRLF, plus 24 for "Content-Length: 500000" with its
// CRLF, plus 2 for the closing blank line. The request's 36 is 16 + 18 + 2, counted the same way.
constexpr long long kGetResponseHeader = 43;

// An HTTP counter map's find gives a pointer, which is null when the id is missing.
long long Of(const HWire::CounterMap& counters, HId id) {
    const long long* value = counters.find(id);
    return value ? *value : kAbsent;
}
// A TCP counter map is searched like a standard map, with end() meaning the id is missing.
long long Of(const TWire::CounterMap& counters, TId id) {
    const auto found = counters.find(id);
    return found == counters.end() ? kAbsent : found->second;
}

// A server on one port (10.0.0.1) listening on 8080, clients on another port
// (10.0.0.2); payloads move at 1 MB/s over a 1 ms round trip, MSS 1000 bytes.
class HTTPSessionCountersTest : public HTTPServerFixture {
protected:
    // Both ports get their MAC and IPv4 before the server is added, and the server listens before
    // any test starts a client. A link rate of 1000000 is the 1 MB/s of the class comment, which
    // is 1000 bytes per millisecond. Clearing the journal keeps setup traffic out of what the
    // tests check.
    void SetUp() override {
        HTTPServerFixture::SetUp();
        fServerPort = NewPort("trunk-1-1");
        fServerPort->Layer2EthIISet()->MacSet("00:00:00:00:00:01");
        fServerPort->Layer3IPv4Set()->IpSet("10.0.0.1");
        fClientPort = NewPort("trunk-1-2");
        fClientPort->Layer2EthIISet()->MacSet("00:00:00:00:00:02");
        fClientPort->Layer3IPv4Set()->IpSet("10.0.0.2");
        fServer = NewServer(fServerPort);
        fServer->PortSet(8080);
        fServer->MaximumSegmentSizeSet(1000);
        fServer->Start();
        Clients().setLinkRate(1000000);
        Sim().clearJournal();
    }

    API::HTTPClient* Requesting(long long size, const char* method = "GET") {
        API::HTTPClient* client = NewClient(fClientPort);
        client->RemoteAddressSet("10.0.0.1");
        client->RemotePortSet(8080);
        client->RequestSizeSet(size);
        if (std::string(method) == "PUT") client->HttpMethodSet(API::HTTPRequestMethod::Put);
        return client;
    }
    // Every command in these tests, HTTP and TCP alike, goes through the server's RPC client.
    const Morvanta::RPC::Client& Rpc() { return fServer->getClient(); }
    std::int64_t Now() { return Sim().clock().now(); }
    void Advance(std::int64_t ns) { Sim().clock().advance(ns); }

    // The session informations of both ends of a started client's request, with their TCP views.
    struct Ends {
        RemoteId client, server, clientTcp, serverTcp;
    };
    // Makes four sim objects: the client's info from the client's remote id, and the server's info
    // found by the id the server keeps for this client. It then makes a TCP view of each. Call it
    // after RequestStart, as the struct comment requires.
    Ends InfosOf(const API::HTTPClient& client) {
        Ends ends;
        ends.client = Rpc().send<HWire::CreateClientInfo>(client.getRemoteId());
        ends.server = Rpc().send<HWire::CreateServerInfoForClient>(fServer->getRemoteId(), client.ServerClientIdGet());
        ends.clientTcp = Rpc().send<TWire::Create>(ends.client);
        ends.serverTcp = Rpc().send<TWire::Create>(ends.server);
        return ends;
    }
    // Both readers return the cumulative snapshot's counters, computed for the clock's now.
    HWire::CounterMap Http(const RemoteId& info) { return Rpc().send<HWire::GetCumulativeSnapshot>(info).counters; }
    TWire::CounterMap Tcp(const RemoteId& info) { return Rpc().send<TWire::GetCumulativeSnapshot>(info).counters; }

    // What one end sent the other received, at a time no SYN or FIN is in flight.
    void ExpectAgreement(const Ends& ends) {
        // Each HTTP byte counter one end sent must equal the matching counter the other end
        // received.
        const HWire::CounterMap client = Http(ends.client), server = Http(ends.server);
        EXPECT_EQ(Of(client, HId::TxHeaderBytes), Of(server, HId::RxHeaderBytes));
        EXPECT_EQ(Of(client, HId::RxHeaderBytes), Of(server, HId::TxHeaderBytes));
        EXPECT_EQ(Of(client, HId::TxPayloadBytes), Of(server, HId::RxPayloadBytes));
        EXPECT_EQ(Of(client, HId::RxPayloadBytes), Of(server, HId::TxPayloadBytes));
        const TWire::CounterMap clientTcp = Tcp(ends.clientTcp), serverTcp = Tcp(ends.serverTcp);
        // Each pair is (sent by one end, received by the other) and is checked in both directions.
        // The SYN and FIN pairs are why the caller must wait until none is in flight.
        for (const auto& [sent, received] :
             {std::pair{TId::TxSegments, TId::RxSegments}, std::pair{TId::TxPayloadBytes, TId::RxPayloadBytes},
              std::pair{TId::TxHeaderBytes, TId::RxHeaderBytes}, std::pair{TId::NumSynSent, TId::NumSynReceived},
              std::pair{TId::NumFinSent, TId::NumFinReceived}}) {
            // The counter id's number in the trace tells which pair failed.
            SCOPED_TRACE(static_cast<int>(sent));
            EXPECT_EQ(Of(clientTcp, sent), Of(serverTcp, received));
            EXPECT_EQ(Of(serverTcp, sent), Of(clientTcp, received));
        }
        // TCP carries the HTTP headers and payload.
        EXPECT_EQ(Of(clientTcp, TId::RxPayloadBytes), Of(client, HId::RxHeaderBytes) + Of(client, HId::RxPayloadBytes));
        // For example, in the GET test the client's TCP RxPayloadBytes is 43 + 500000 = 500043.
        EXPECT_EQ(Of(clientTcp, TId::TxPayloadBytes), Of(client, HId::TxHeaderBytes) + Of(client, HId::TxPayloadBytes));
    }

    API::LoadspringPort* fServerPort = nullptr;
    API::LoadspringPort* fClientPort = nullptr;
    API::HTTPServer* fServer = nullptr;
};

// Steps the clock through the handshake, 500 ms of payload and both FINs of a 500000-byte GET. At
// each step it checks statuses, states and counters on both ends.
TEST_F(HTTPSessionCountersTest, AGetCountsOnBothEndsAsTheClockAdvances) {
    API::HTTPClient* requester = Requesting(500000);  // half a second at 1 MB/s
    const std::int64_t start = Now();
    requester->RequestStart();
    const Ends ends = InfosOf(*requester);
    // up is one round trip after start (SYN out, SYN-ACK back). last is 500 ms later, when 500000
    // bytes at 1000 bytes/ms have arrived. done is one more round trip, for the FINs and the final
    // ACK.
    const std::int64_t up = start + kMs, last = up + 500 * kMs, done = last + kMs;
    struct Case {
        const char* when;
        std::int64_t at;
        int status;
        int clientState, serverState;
        long long received, segmentsToClient;
        bool settled;  // no SYN or FIN in flight
    };
    // Segments to the client: 2 once established (the SYN-ACK and the response header). 252 after
    // 250 ms, which is 2 + 250000 / 1000 MSS. 502 when the last payload segment lands, 503 with
    // the server's FIN and 504 with the last ACK. The hour-later row shows nothing moves after the
    // close.
    const std::vector<Case> cases = {
        {"SYN sent", start, 120, kSynSent, kListen, 0, 0, false},
        {"SYN arrived", start + kMs / 2, 120, kSynSent, kSynReceived, 0, 0, false},
        {"established", up, 130, kEstablished, kEstablished, 0, 2, true},
        {"half the payload", up + 250 * kMs, 130, kEstablished, kEstablished, 250000, 252, true},
        {"the server's FIN", last, 130, kEstablished, kFinWait1, 500000, 502, false},
        {"the client's FIN", last + kMs / 2, 130, kLastAck, kFinWait1, 500000, 503, false},
        {"finished", done, 140, kClosed, kTimeWait, 500000, 504, true},
        {"an hour later", done + 3600 * kSecond, 140, kClosed, kTimeWait, 500000, 504, true},
    };
    // The cases are in time order, so each advance is zero or more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Advance(c.at - Now());
        EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(ends.client), c.status);
        EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(ends.server), c.status);
        EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(ends.clientTcp), c.clientState);
        EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(ends.serverTcp), c.serverState);
        const HWire::CounterMap http = Http(ends.client);
        EXPECT_EQ(Of(http, HId::RxPayloadBytes), c.received);
        // Each snapshot is computed for the clock's now, so its creation time is the case's time.
        // The first snapshot's time stays at start.
        EXPECT_EQ(Of(http, HId::TimeSnapshotCreated), c.at);
        EXPECT_EQ(Of(http, HId::TimeFirstSnapshotCreated), start);
        const TWire::CounterMap tcp = Tcp(ends.clientTcp);
        EXPECT_EQ(Of(tcp, TId::RxSegments), c.segmentsToClient);
        EXPECT_EQ(Of(tcp, TId::ConnectionState), c.clientState);
        EXPECT_EQ(Of(tcp, TId::TimeSnapshotCreated), c.at);
        // Agreement is checked only when settled: a SYN or FIN in flight is counted as sent but
        // not yet received.
        if (c.settled) ExpectAgreement(ends);
    }

    // The finished session in detail, from both ends.
    const HWire::CounterMap client = Http(ends.client), server = Http(ends.server);
    EXPECT_EQ(Of(client, HId::TxHeaderBytes), kGetRequestHeader);
    EXPECT_EQ(Of(client, HId::RxHeaderBytes), kGetResponseHeader);
    EXPECT_EQ(Of(client, HId::TxPayloadBytes), 0);
    // The request header goes out only once the connection is up, one round trip after start.
    EXPECT_EQ(Of(client, HId::TimeFirstSent), up);
    EXPECT_EQ(Of(client, HId::TimeFirstReceived), up);
    EXPECT_EQ(Of(client, HId::TimeLastReceived), last);
    EXPECT_EQ(Of(server, HId::TimeLastSent), last);
    EXPECT_EQ(Of(client, HId::AverageLatency), kAbsent);  // latency is off
    const TWire::CounterMap clientTcp = Tcp(ends.clientTcp), serverTcp = Tcp(ends.serverTcp);
    EXPECT_EQ(Of(clientTcp, TId::TimeSynSent), start);
    EXPECT_EQ(Of(serverTcp, TId::TimeSynReceived), start + kMs / 2);
    EXPECT_EQ(Of(clientTcp, TId::TimeEstablished), up);
    EXPECT_EQ(Of(serverTcp, TId::TimeFinSent), last);
    EXPECT_EQ(Of(clientTcp, TId::TimeFinReceived), last + kMs / 2);
    EXPECT_EQ(Of(clientTcp, TId::TimeFinSent), last + kMs / 2);
    EXPECT_EQ(Of(serverTcp, TId::TimeFinReceived), done);
    // 20 TCP header bytes for each of the 504 segments received.
    EXPECT_EQ(Of(clientTcp, TId::RxHeaderBytes), 504 * 20);
    EXPECT_EQ(Of(clientTcp, TId::CurrentRoundTripTime), kMs);
    EXPECT_EQ(Of(clientTcp, TId::CurrentReceiverWindow), 65535);  // the server's initial window
    EXPECT_EQ(Of(serverTcp, TId::MaximumFlightSize), 1000);       // whole segments of the MSS
    EXPECT_EQ(Of(clientTcp, TId::RxtExpired), 0);
}

TEST_F(HTTPSessionCountersTest, APutCountsTheOtherWayWithTheTcpSettingsOfEachEnd) {
    // The opposite direction: the client sends 100000 bytes, and its own TCP settings differ from
    // the server's.
    API::HTTPClient* client = Requesting(100000, "PUT");
    client->MaximumSegmentSizeSet(800);  // below the server's 1000: the connection uses 800
    client->TcpCongestionAvoidanceAlgorithmSet(API::TCPCongestionAvoidanceAlgorithm::Sack);
    client->TcpPragueEnable(true);
    client->LatencyEnable();
    const std::int64_t start = Now();
    client->RequestStart();
    const Ends ends = InfosOf(*client);
    // Both ends report 800, the smaller of the client's 800 and the server's 1000.
    EXPECT_EQ(Rpc().send<TWire::GetMaximumSegmentSize>(ends.clientTcp), 800);
    EXPECT_EQ(Rpc().send<TWire::GetMaximumSegmentSize>(ends.serverTcp), 800);
    EXPECT_EQ(Rpc().send<TWire::GetCongestionAvoidanceAlgorithm>(ends.clientTcp), "sack");
    EXPECT_EQ(Rpc().send<TWire::GetCongestionAvoidanceAlgorithm>(ends.serverTcp), "newreno");  // the server's
    // Prague and SACK are set on the client only, so the server's TCP view keeps its own settings.
    EXPECT_TRUE(Rpc().send<TWire::IsPragueEnabled>(ends.clientTcp));
    EXPECT_FALSE(Rpc().send<TWire::IsPragueEnabled>(ends.serverTcp));
    EXPECT_EQ(Rpc().send<HWire::GetMethod>(ends.server), "PUT");
    EXPECT_EQ(Rpc().send<HWire::GetRequestValue>(ends.server), 100000);

    Advance(kMs + 50 * kMs);  // 50000 bytes: 62 segments of 800
    // Handshake 1 ms, then 50 ms at 1000 bytes/ms gives 50000 bytes. 50000 / 800 = 62.5, and only
    // the 62 whole segments count: 49600 bytes.
    EXPECT_EQ(Of(Http(ends.client), HId::TxPayloadBytes), 62 * 800);
    // 60 = 16 for the request line + 18 for the Host line + 24 for "Content-Length: 100000" with
    // CRLF + 2 for the blank line.
    EXPECT_EQ(Of(Http(ends.server), HId::RxHeaderBytes), 60);  // "PUT / ..." with its Content-Length
    EXPECT_EQ(Of(Http(ends.server), HId::TxHeaderBytes), 0);   // the response follows the payload
    ExpectAgreement(ends);
    // 1 ms handshake plus 100 ms for 100000 bytes puts the response at 101 ms (see TimeFirstSent
    // below). One more millisecond completes the close.
    Advance(start + 102 * kMs - Now());  // finished
    EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(ends.server), 140);
    EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(ends.clientTcp), kTimeWait);  // the client closed first
    EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(ends.serverTcp), kClosed);
    ExpectAgreement(ends);
    const HWire::CounterMap server = Http(ends.server);
    EXPECT_EQ(Of(server, HId::RxPayloadBytes), 100000);
    EXPECT_EQ(Of(server, HId::TimeFirstSent), start + 101 * kMs);  // the response after the last byte
    // The latency the client asked for: half the round trip per segment received.
    EXPECT_EQ(Of(server, HId::LatencySamples), 125);
    EXPECT_EQ(Of(server, HId::AverageLatency), kMs / 2);
    EXPECT_EQ(Of(server, HId::Jitter), 0);
    // Only the server receives payload here, so the client has no samples and no average at all.
    EXPECT_EQ(Of(Http(ends.client), HId::LatencySamples), 0);
    EXPECT_EQ(Of(Http(ends.client), HId::AverageLatency), kAbsent);
}

// A duration request ignores its size of 1 and runs for 2 seconds of payload.
TEST_F(HTTPSessionCountersTest, ADurationRequestCountsWhatItsTimeCarries) {
    API::HTTPClient* client = Requesting(1);
    client->RequestDurationSet(2 * kSecond);
    client->RequestStart();
    const Ends ends = InfosOf(*client);
    EXPECT_EQ(Rpc().send<HWire::GetRequestType>(ends.server), 2);
    EXPECT_EQ(Rpc().send<HWire::GetRequestValue>(ends.server), 2 * kSecond);
    Advance(kMs + kSecond);
    // One second of payload at 1000 bytes/ms is 1000000 bytes.
    EXPECT_EQ(Of(Http(ends.client), HId::RxPayloadBytes), 1000000);
    ExpectAgreement(ends);
    Advance(kSecond + kMs);
    EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(ends.client), 140);
    // Two seconds give 2000000 bytes, which is 2000 segments of the 1000-byte MSS.
    EXPECT_EQ(Of(Http(ends.server), HId::TxPayloadBytes), 2000000);
    EXPECT_EQ(Of(Tcp(ends.serverTcp), TId::TxSegments), 2000 + 4);  // SYN ACK, response header, FIN, last ACK
    ExpectAgreement(ends);
}

// The client's HTTP info and the server's TCP view each get their own 100 ms interval. History is
// then read after 301 ms.
TEST_F(HTTPSessionCountersTest, AHistorySamplesTheSessionsIntervals) {
    API::HTTPClient* client = Requesting(500000);
    const std::int64_t start = Now();
    client->RequestStart();
    const Ends ends = InfosOf(*client);
    Rpc().send<HWire::SetIntervalDuration>(ends.client, 100 * kMs);
    Rpc().send<TWire::SetIntervalDuration>(ends.serverTcp, 100 * kMs);
    Advance(301 * kMs);
    const HWire::History http = Rpc().send<HWire::GetCombinedSnapshotHistory>(ends.client);
    // At least three samples are expected after 301 ms at 100 ms intervals.
    ASSERT_GE(http.cumulative.size(), 3u);
    EXPECT_FALSE(http.interval.empty());
    // Each sample counts what had moved when it was taken: the closed ones
    // 100 ms apart, the running one now.
    EXPECT_EQ(Of(http.cumulative.back(), HId::TimeSnapshotRequested), Now());
    // kAbsent marks that no earlier sample has been seen yet.
    long long previous = kAbsent;
    for (const HWire::CounterMap& sample :
         std::vector<HWire::CounterMap>(http.cumulative.begin(), http.cumulative.end() - 1)) {
        const long long taken = Of(sample, HId::TimeSnapshotRequested);
        SCOPED_TRACE(taken - start);
        // Bytes move 1000 per ms after the first ms of handshake, and the integer division drops
        // part milliseconds. For example, a sample at start + 101 ms gives 100 × 1000 = 100000.
        const long long moved = taken <= start + kMs ? 0 : (taken - start - kMs) / kMs * 1000;
        EXPECT_EQ(Of(sample, HId::RxPayloadBytes), moved);
        EXPECT_EQ(Of(sample, HId::IntervalDuration), 100 * kMs);
        if (previous != kAbsent) {
            EXPECT_EQ(taken - previous, 100 * kMs);
        }
        previous = taken;
    }
    const TWire::History tcp = Rpc().send<TWire::GetCombinedSnapshotHistory>(ends.serverTcp);
    ASSERT_FALSE(tcp.cumulative.empty());
    EXPECT_GT(Of(tcp.cumulative.back(), TId::TxPayloadBytes), 0);
}

// Port 8081 has no listener, so the client's SYN is refused.
TEST_F(HTTPSessionCountersTest, ARefusedRequestMovesNoCounters) {
    API::HTTPClient* client = NewClient(fClientPort);
    client->RemoteAddressSet("10.0.0.1");
    client->RemotePortSet(8081);  // nobody listens
    client->RequestSizeSet(1000);
    client->RequestStart();
    const RemoteId info = Rpc().send<HWire::CreateClientInfo>(client->getRemoteId());
    const RemoteId tcp = Rpc().send<TWire::Create>(info);
    // The server keeps no session of the client.
    EXPECT_THROW(Rpc().send<HWire::CreateServerInfoForClient>(fServer->getRemoteId(), client->ServerClientIdGet()),
                 API::ConfigError);
    Advance(kSecond);
    // The same status is expected here as in the reset test.
    EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(info), 160);
    EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(tcp), kClosed);
    const HWire::CounterMap http = Http(info);
    // The byte counters read 0, not absent, while the time counters stay absent.
    for (const HId id : {HId::RxHeaderBytes, HId::RxPayloadBytes, HId::TxHeaderBytes, HId::TxPayloadBytes})
        EXPECT_EQ(Of(http, id), 0) << static_cast<int>(id);
    EXPECT_EQ(Of(http, HId::TimeFirstSent), kAbsent);
    const TWire::CounterMap counters = Tcp(tcp);
    EXPECT_EQ(Of(counters, TId::NumSynSent), 1);  // only the SYN went out
    // The single segment sent is that SYN, and nothing came back.
    EXPECT_EQ(Of(counters, TId::TxSegments), 1);
    EXPECT_EQ(Of(counters, TId::RxSegments), 0);
    EXPECT_EQ(Of(counters, TId::TxPayloadBytes), 0);
    EXPECT_EQ(Of(counters, TId::TimeEstablished), kAbsent);
}

TEST_F(HTTPSessionCountersTest, AResetStopsBothEndsCounters) {
    API::HTTPClient* client = Requesting(1000000);
    client->RequestStart();
    const Ends ends = InfosOf(*client);
    // The reset is scheduled 101 ms ahead: 1 ms of handshake and 100 ms of payload, which is the
    // 100000 bytes checked below.
    Clients().resetConnection(client->getRemoteId(), Now() + 101 * kMs);
    Advance(101 * kMs);
    EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(ends.client), 160);
    EXPECT_EQ(Rpc().send<HWire::GetRequestStatus>(ends.server), 160);
    const HWire::CounterMap atReset = Http(ends.server);
    const TWire::CounterMap tcpAtReset = Tcp(ends.clientTcp);
    EXPECT_EQ(Of(atReset, HId::TxPayloadBytes), 100000);
    // Another second must move nothing: a reset sends no FIN, and the counters stay as they were
    // at the reset.
    Advance(kSecond);
    EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(ends.clientTcp), kClosed);
    EXPECT_EQ(Rpc().send<TWire::GetConnectionState>(ends.serverTcp), kClosed);
    EXPECT_EQ(Of(Http(ends.server), HId::TxPayloadBytes), 100000);
    EXPECT_EQ(Of(Tcp(ends.clientTcp), TId::RxSegments), Of(tcpAtReset, TId::RxSegments));
    EXPECT_EQ(Of(Tcp(ends.clientTcp), TId::NumFinSent), 0);
    ExpectAgreement(ends);
}

// Both sizes finish well inside one second (10 ms and 20 ms of payload), and each session counts
// only its own bytes.
TEST_F(HTTPSessionCountersTest, AGroupRunsTwoClientsWhoseSessionsCountApart) {
    API::HTTPClient* small = Requesting(10000);
    API::HTTPClient* large = Requesting(20000);
    API::ScheduleGroup* group = Root().ScheduleGroupCreate();
    group->MembersAdd(*small);
    group->MembersAdd(*large);
    group->Prepare();
    group->Start();
    const Ends a = InfosOf(*small), b = InfosOf(*large);
    Advance(kSecond);
    EXPECT_EQ(Of(Http(a.server), HId::TxPayloadBytes), 10000);
    EXPECT_EQ(Of(Http(b.server), HId::TxPayloadBytes), 20000);
    ExpectAgreement(a);
    ExpectAgreement(b);
    std::vector<std::string> served = fServer->ClientIdentifiersGet();
    // Both lists are sorted so the order in which the server reports its clients does not matter.
    std::sort(served.begin(), served.end());
    std::vector<std::string> expected = {small->ServerClientIdGet(), large->ServerClientIdGet()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(served, expected);
}

// Destroying the client's HTTP info removes its TCP view in the sim. The server's info and view
// stay.
TEST_F(HTTPSessionCountersTest, TheResultsGoWithTheirSessionInformation) {
    API::HTTPClient* client = Requesting(1000);
    client->RequestStart();
    const Ends ends = InfosOf(*client);
    Rpc().send<HWire::Destroy>(ends.client);
    EXPECT_THROW(Http(ends.client), API::ConfigError);
    EXPECT_THROW(Tcp(ends.clientTcp), API::ConfigError);  // the TCP view went with it
    EXPECT_NO_THROW(Tcp(ends.serverTcp));
}

}  // namespace
