// The simulated HTTP exchange: the closed-form model of one request
// (sim/http/HTTPExchange.h), and requests of port HTTP clients served by port
// HTTP servers on the sim's manual clock, end to end.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "HTTPServerTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/http/HTTPClient.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "sim/http/HTTPExchange.h"

namespace {

using namespace httptest;
using loadspring::sim::HTTPExchange;
using Status = HTTPExchange::Status;
using Side = HTTPExchange::Side;

// The model and the sim's clock both count in nanoseconds, so these two constants are added
// straight onto absolute clock readings in every test below.
constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kSecond = 1000 * kMs;

// ---- the model ------------------------------------------------------------------------------------

// 1000 bytes per second over a 10 ms round trip, in 100-byte segments: a
// segment every 100 ms.
HTTPExchange::Plan SlowPlan(HTTPExchange::RequestType type, long long value, const char* method = "GET") {
    // The plan starts at 5 s with a 10 ms round trip. At 1000 bytes per second a 100-byte segment
    // takes 100 ms, which is why every expected byte count steps in hundreds.
    HTTPExchange::Plan plan;
    plan.startedAt = 5 * kSecond;
    plan.roundTrip = 10 * kMs;
    plan.type = type;
    plan.value = value;
    plan.method = method;
    plan.bytesPerSecond = 1000;
    plan.maximumSegmentSize = 100;
    return plan;
}

// The exchange is established one round trip after the start, at +10 ms. Its 250 bytes then take
// 250 ms, and the FINs take one more round trip, so it finishes at +270 ms from the start.
TEST(HTTPExchangeModelTest, ASizeRequestMovesWholeSegmentsAndFinishesOneRoundTripAfterItsLastByte) {
    // 250 bytes: segments at +100 ms and +200 ms, the short last one at +250 ms.
    const HTTPExchange exchange(SlowPlan(HTTPExchange::RequestType::Size, 250));
    const std::int64_t start = 5 * kSecond;
    const std::int64_t up = start + 10 * kMs;
    EXPECT_EQ(exchange.establishedAt(), up);
    EXPECT_EQ(exchange.payloadEndsAt(), up + 250 * kMs);
    EXPECT_EQ(exchange.finishedAt(), up + 260 * kMs);
    // Each row is a clock time and what both sides report then. Bytes count only whole segments,
    // so nothing has moved just before +100 ms after establishment, and two segments (200 bytes)
    // have moved at +249 ms. The short 50-byte last segment lands at +250 ms, and an hour after
    // the finish nothing has changed.
    const struct {
        std::int64_t at;
        Status status;
        std::int64_t bytes;
        std::int64_t segments;
    } cases[] = {
        {start, Status::Connecting, 0, 0},
        {up - 1, Status::Connecting, 0, 0},
        {up, Status::Running, 0, 0},
        {up + 100 * kMs - 1, Status::Running, 0, 0},
        {up + 100 * kMs, Status::Running, 100, 1},
        {up + 249 * kMs, Status::Running, 200, 2},
        {up + 250 * kMs, Status::Running, 250, 3},
        {up + 260 * kMs - 1, Status::Running, 250, 3},
        {up + 260 * kMs, Status::Finished, 250, 3},
        {up + 3600 * kSecond, Status::Finished, 250, 3},
    };
    for (const auto& c : cases) {
        // The trace prints the row's offset from the start in nanoseconds, so a failing row can be
        // told apart.
        SCOPED_TRACE(c.at - start);
        // Client and server read one shared timeline, so both sides must report the same status at
        // every instant.
        EXPECT_EQ(exchange.status(Side::Client, c.at), c.status);
        EXPECT_EQ(exchange.status(Side::Server, c.at), c.status);
        EXPECT_EQ(exchange.payloadBytes(c.at), c.bytes);
        EXPECT_EQ(exchange.payloadSegments(c.at), c.segments);
    }
}

// For GET the server sends and the client receives, and for PUT the reverse, but the times are the
// same. The server sees the SYN half a round trip (5 ms) after it is sent, and the first 100-byte
// segment lands at +110 ms. The third and last of the 300 bytes lands at +310 ms, and the FIN
// comes one round trip later at +320 ms.
TEST(HTTPExchangeModelTest, GetSendsFromTheServerAndPutFromTheClient) {
    const std::int64_t done = 10 * kSecond;
    for (const char* method : {"GET", "PUT"}) {
        SCOPED_TRACE(method);
        const HTTPExchange exchange(SlowPlan(HTTPExchange::RequestType::Size, 300, method));
        const HTTPExchange::View client = exchange.view(Side::Client, done);
        const HTTPExchange::View server = exchange.view(Side::Server, done);
        const bool get = std::string(method) == "GET";
        EXPECT_EQ(client.bytesReceived, get ? 300 : 0);
        EXPECT_EQ(client.bytesSent, get ? 0 : 300);
        EXPECT_EQ(server.bytesSent, get ? 300 : 0);
        // The server counts the three 100-byte segments of a PUT; a GET gives it nothing to
        // receive.
        EXPECT_EQ(server.segmentsReceived, get ? 0 : 3);
        EXPECT_EQ(client.synAt, 5 * kSecond);
        EXPECT_EQ(server.synAt, 5 * kSecond + 5 * kMs);
        EXPECT_EQ(client.establishedAt, 5 * kSecond + 10 * kMs);
        EXPECT_EQ(client.firstByteAt, 5 * kSecond + 110 * kMs);
        EXPECT_EQ(client.lastByteAt, 5 * kSecond + 310 * kMs);
        EXPECT_EQ(server.finAt, 5 * kSecond + 320 * kMs);
    }
}

// A duration request has no size: its total is rate times time, so 1000 B/s for 2 s gives 2000
// bytes. At +1.05 s only ten whole segments (1000 bytes) have moved. The finish comes one round
// trip (10 ms) after the payload ends, and any later count stays at 20 segments.
TEST(HTTPExchangeModelTest, ADurationRequestMovesWhatTheRateCarriesInItsTime) {
    const HTTPExchange exchange(SlowPlan(HTTPExchange::RequestType::Duration, 2 * kSecond));
    const std::int64_t up = 5 * kSecond + 10 * kMs;
    EXPECT_EQ(exchange.payloadTotal(), 2000);
    EXPECT_EQ(exchange.payloadEndsAt(), up + 2 * kSecond);
    EXPECT_EQ(exchange.payloadBytes(up + kSecond + 50 * kMs), 1000);
    EXPECT_EQ(exchange.status(Side::Client, up + 2 * kSecond + 9 * kMs), Status::Running);
    EXPECT_EQ(exchange.status(Side::Client, up + 2 * kSecond + 10 * kMs), Status::Finished);
    EXPECT_EQ(exchange.payloadSegments(up + 5 * kSecond), 20);
}

// With refused set, the client hears back one round trip later, exactly when it would otherwise be
// established, and gets Error with Failure::Refused. One nanosecond before that it is still
// Connecting with no failure.
TEST(HTTPExchangeModelTest, NothingListeningIsRefusedAfterOneRoundTrip) {
    HTTPExchange::Plan plan = SlowPlan(HTTPExchange::RequestType::Size, 250);
    plan.refused = true;
    HTTPExchange exchange(plan);
    const std::int64_t up = exchange.establishedAt();
    EXPECT_EQ(exchange.status(Side::Client, up - 1), Status::Connecting);
    EXPECT_EQ(exchange.failure(up - 1), HTTPExchange::Failure::None);
    EXPECT_EQ(exchange.status(Side::Client, up), Status::Error);
    EXPECT_EQ(exchange.failure(up), HTTPExchange::Failure::Refused);
    exchange.reset(up - 1);  // no connection to reset
    // The refusal survives the earlier reset. The refused exchange never moves payload, and its
    // view's optional establishedAt stays empty, so it tests false.
    EXPECT_EQ(exchange.failure(up), HTTPExchange::Failure::Refused);
    EXPECT_EQ(exchange.payloadBytes(up + kSecond), 0);
    EXPECT_FALSE(exchange.view(Side::Client, up + kSecond).establishedAt);
}

// What cuts an exchange of 250 bytes (established at +10 ms, finished at
// +270 ms) short: the first cut counts, none after the end.
TEST(HTTPExchangeModelTest, TheFirstStopOrResetBeforeTheEndCounts) {
    // The earliest cut in time wins, not the first call: in "reset to come, stop first" the reset
    // at +250 ms is applied first, yet the stop at +120 ms decides. Bytes count whole segments
    // moved before the cut. A stop at +150 ms is 140 ms after establishment, so one segment of 100
    // bytes has moved. A reset at +215 ms is 205 ms in, so two segments (200 bytes) have moved.
    // The finish is at +270 ms, so a stop at exactly that instant already finds the exchange
    // Finished.
    const std::int64_t start = 5 * kSecond;
    const struct {
        const char* name;
        std::vector<std::pair<char, std::int64_t>> cuts;  // 's' stop, 'r' reset; offsets from the start
        Status at300;                                     // the status at +300 ms
        HTTPExchange::Failure failure;
        std::int64_t bytes;  // the payload moved in the end
    } cases[] = {
        {"none", {}, Status::Finished, HTTPExchange::Failure::None, 250},
        {"stop while running", {{'s', 150 * kMs}}, Status::Stopped, HTTPExchange::Failure::None, 100},
        {"reset while running", {{'r', 215 * kMs}}, Status::Error, HTTPExchange::Failure::Reset, 200},
        {"reset while connecting", {{'r', 5 * kMs}}, Status::Error, HTTPExchange::Failure::Reset, 0},
        {"reset to come, stop first",
         {{'r', 250 * kMs}, {'s', 120 * kMs}},
         Status::Stopped,
         HTTPExchange::Failure::None,
         100},
        {"stop, then a later reset",
         {{'s', 120 * kMs}, {'r', 200 * kMs}},
         Status::Stopped,
         HTTPExchange::Failure::None,
         100},
        {"reset after the FINs", {{'r', 280 * kMs}}, Status::Finished, HTTPExchange::Failure::None, 250},
        {"stop after the FINs", {{'s', 270 * kMs}}, Status::Finished, HTTPExchange::Failure::None, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HTTPExchange exchange(SlowPlan(HTTPExchange::RequestType::Size, 250));
        // Cuts are applied in the listed order, not sorted by time, which is what makes the two
        // mixed cases meaningful.
        for (const auto& [kind, at] : c.cuts) {
            if (kind == 's')
                exchange.stop(start + at);
            else
                exchange.reset(start + at);
        }
        EXPECT_EQ(exchange.status(Side::Client, start + 300 * kMs), c.at300);
        EXPECT_EQ(exchange.status(Side::Server, start + 300 * kMs), c.at300);
        EXPECT_EQ(exchange.failure(start + 300 * kMs), c.failure);
        // The byte count is read a second after the start, long after every cut and the finish, so
        // it is the final count.
        EXPECT_EQ(exchange.payloadBytes(start + kSecond), c.bytes);
        // Whether finished, stopped or failed, every case has ended by +300 ms.
        EXPECT_TRUE(exchange.ended(start + 300 * kMs));
    }
}

// A rate of 1.25e9 B/s for 86400 s gives 1.08e14 bytes. That rate times the duration in
// nanoseconds would be about 1.08e23, far beyond std::int64_t, so these exact results fail if such
// a product overflows. Segments round up, since the short last segment counts; hence 1459 is added
// before dividing by 1460.
TEST(HTTPExchangeModelTest, LargeRatesAndDurationsDoNotOverflow) {
    HTTPExchange::Plan plan = SlowPlan(HTTPExchange::RequestType::Duration, 3600LL * 24 * kSecond);
    plan.bytesPerSecond = 1250000000;  // 10 Gbit/s for a day
    plan.maximumSegmentSize = 1460;
    const HTTPExchange exchange(plan);
    EXPECT_EQ(exchange.payloadTotal(), 1250000000LL * 3600 * 24);
    EXPECT_EQ(exchange.payloadBytes(exchange.payloadEndsAt()), exchange.payloadTotal());
    EXPECT_EQ(exchange.payloadSegments(exchange.finishedAt()), (exchange.payloadTotal() + 1459) / 1460);
}

// ---- requests on the sim ---------------------------------------------------------------------------------

// A server on one port (10.0.0.1, 3000::1) listening on 8080, and clients on
// another port (10.0.0.2) that ask it; payloads move at 1 MB/s over a 1 ms
// round trip, MSS 1000 bytes.
class HTTPExchangeTest : public HTTPServerFixture {
protected:
    // The server listens on 8080 with a 1000-byte MSS, and the link moves 1,000,000 bytes per
    // second, so one segment moves per millisecond. The server and client ports get different MACs
    // and IPv4 addresses. The journal is cleared last, so each test sees only its own requests.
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

    // Each call makes a fresh client on the client port aimed at the given address and TCP port;
    // the defaults point at the server started in SetUp.
    API::HTTPClient* Requesting(const std::string& address = "10.0.0.1", int port = 8080) {
        API::HTTPClient* client = NewClient(fClientPort);
        client->RemoteAddressSet(address);
        client->RemotePortSet(port);
        return client;
    }
    std::int64_t Now() { return Sim().clock().now(); }
    void Advance(std::int64_t ns) { Sim().clock().advance(ns); }
    // The sim's exchange for this client is found by the client's remote id; tests read byte
    // counts and views through it.
    std::shared_ptr<const HTTPExchange> ExchangeOf(const API::HTTPClient& client) {
        return Clients().exchangeOf(client.getRemoteId());
    }

    API::LoadspringPort* fServerPort = nullptr;
    API::LoadspringPort* fClientPort = nullptr;
    API::HTTPServer* fServer = nullptr;
};

using RS = API::HTTPRequestStatus;

// 500,000 bytes at 1,000,000 B/s take 500 ms, in 500 segments of the server's 1000-byte MSS. The
// connection comes up after 1 ms, and until then the server lists no client. At 1 + 250 ms half
// the payload has arrived. At 501 ms the last byte lands, and the FINs need one more millisecond,
// so Finished shows at 502 ms.
TEST_F(HTTPExchangeTest, AGetRunsThroughItsStatusesAsTheClockAdvances) {
    API::HTTPClient* client = Requesting();
    client->RequestSizeSet(500000);  // half a second at 1 MB/s
    client->RequestStart();
    // This is the id the server will file this client's session under; it is taken before
    // connecting and compared with the server's list below.
    const std::string id = client->ServerClientIdGet();
    EXPECT_EQ(client->RequestStatusGet(), RS::Connecting);
    EXPECT_TRUE(fServer->ClientIdentifiersGet().empty());  // not connected yet
    Advance(kMs);
    EXPECT_EQ(client->RequestStatusGet(), RS::Running);
    EXPECT_EQ(fServer->ClientIdentifiersGet(), std::vector<std::string>{id});
    EXPECT_TRUE(fServer->HasSession(id));
    Advance(250 * kMs);
    EXPECT_EQ(ExchangeOf(*client)->view(Side::Client, Now()).bytesReceived, 250000);
    EXPECT_FALSE(client->FinishedGet());
    Advance(250 * kMs);  // the last byte; the FINs take a round trip more
    EXPECT_EQ(client->RequestStatusGet(), RS::Running);
    Advance(kMs);
    EXPECT_EQ(client->RequestStatusGet(), RS::Finished);
    EXPECT_TRUE(client->FinishedGet());
    EXPECT_EQ(client->ErrorMessageGet(), "");
    // The server keeps its own handle on the exchange, found by the server's remote id and this
    // client's id.
    const std::shared_ptr<const HTTPExchange> served = Servers().session(fServer->getRemoteId(), id);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->view(Side::Server, Now()).bytesSent, 500000);
    EXPECT_EQ(served->view(Side::Server, Now()).segmentsSent, 500);
    EXPECT_EQ(served->status(Side::Server, Now()), Status::Finished);
}

// The client writes the IPv6 address in a longer form than the server's and still reaches it. The
// 100,000 B/s limit governs: after 250 ms of payload 25,000 bytes would fit, but only whole
// segments of the server's MSS count, 17 of them. 50,000 bytes take 500 ms, ending at 501 ms and
// finishing at 502 ms, in ceil(50000 / 1460) = 35 segments.
TEST_F(HTTPExchangeTest, APutMovesThePayloadToTheServerOverIPv6AtTheRateLimit) {
    API::LoadspringPort* v6 = NewPort("trunk-1-3");
    v6->Layer2EthIISet()->MacSet("00:00:00:00:00:03");
    v6->Layer3IPv6Set()->IpManualAdd("3000::1");
    API::HTTPServer* server = NewServer(v6);
    server->Start();  // port 80
    API::HTTPClient* client = Requesting("3000:0:0::1", 80);
    client->HttpMethodSet(API::HTTPRequestMethod::Put);
    client->RequestRateLimitSet(100000);  // below the link's 1 MB/s
    client->RequestSizeSet(50000);
    client->RequestStart();
    Advance(kMs + 250 * kMs);
    EXPECT_EQ(client->RequestStatusGet(), RS::Running);
    const HTTPExchange::View sent = ExchangeOf(*client)->view(Side::Client, Now());
    EXPECT_EQ(sent.bytesSent, 17 * 1460);  // whole segments of the server's MSS (1460 by default)
    EXPECT_EQ(sent.bytesReceived, 0);
    Advance(250 * kMs + kMs);
    EXPECT_EQ(client->RequestStatusGet(), RS::Finished);
    const std::shared_ptr<const HTTPExchange> served =
        Servers().session(server->getRemoteId(), client->ServerClientIdGet());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->view(Side::Server, Now()).bytesReceived, 50000);
    EXPECT_EQ(served->method(), "PUT");
    EXPECT_EQ(served->view(Side::Server, Now()).segmentsReceived, (50000 + 1459) / 1460);
}

// Two seconds at 1,000,000 B/s move 2,000,000 bytes. With 1 ms to connect, the payload ends at
// 2.001 s, still Running, and the FINs' round trip makes it Finished at 2.002 s.
TEST_F(HTTPExchangeTest, ADurationRequestRunsForItsDuration) {
    API::HTTPClient* client = Requesting();
    client->RequestDurationSet(2 * kSecond);
    client->RequestStart();
    Advance(kMs + 2 * kSecond);
    EXPECT_EQ(client->RequestStatusGet(), RS::Running);
    Advance(kMs);
    EXPECT_EQ(client->RequestStatusGet(), RS::Finished);
    const std::shared_ptr<const HTTPExchange> exchange = ExchangeOf(*client);
    EXPECT_EQ(exchange->requestType(), HTTPExchange::RequestType::Duration);
    EXPECT_EQ(exchange->requestValue(), 2 * kSecond);
    EXPECT_EQ(exchange->view(Side::Client, Now()).bytesReceived, 2000000);
}

// Each case is refused one round trip (1 ms) after starting: a TCP port nothing on the server's
// address listens on, a server created but never started, and an address no port owns. Error
// counts as finished, and the wait rethrows the refusal as TCPConnectionRefused. The SleepRecorder
// swaps the wait's sleep for a recorder while it lives, so the wait never sleeps in real time.
TEST_F(HTTPExchangeTest, NobodyListeningIsRefused) {
    API::HTTPServer* stopped = NewServer(fServerPort);
    stopped->PortSet(9090);  // created, never started
    const struct {
        const char* name;
        std::string address;
        int port;
    } cases[] = {{"another TCP port", "10.0.0.1", 8081},
                 {"a stopped server", "10.0.0.1", 9090},
                 {"an address no port holds", "10.0.0.9", 8080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        API::HTTPClient* client = Requesting(c.address, c.port);
        client->RequestSizeSet(1000);
        client->RequestStart();
        EXPECT_EQ(client->RequestStatusGet(), RS::Connecting);
        Advance(kMs);
        EXPECT_EQ(client->RequestStatusGet(), RS::Error);
        EXPECT_TRUE(client->FinishedGet());
        SleepRecorder sleeps;
        EXPECT_THROW(client->WaitUntilFinished(kSecond), API::TCPConnectionRefused);
    }
    // Refused connections leave no session on either server.
    EXPECT_TRUE(fServer->ClientIdentifiersGet().empty());
    EXPECT_TRUE(stopped->ClientIdentifiersGet().empty());
}

// failServer puts the running server in Error, and a request started after that ends in Error,
// while the one started just before keeps running. Starting the server again lets the same
// client's next request through.
TEST_F(HTTPExchangeTest, AFailedServerReportsStatus900AndRefusesNewRequests) {
    API::HTTPClient* before = Requesting();
    before->RequestSizeSet(1000000);
    before->RequestStart();
    Servers().failServer(fServer->getRemoteId());
    EXPECT_EQ(fServer->StatusGet(), API::HTTPServerStatus::Error);
    API::HTTPClient* after = Requesting();
    after->RequestSizeSet(1000);
    after->RequestStart();
    Advance(2 * kMs);
    EXPECT_EQ(after->RequestStatusGet(), RS::Error);
    EXPECT_EQ(before->RequestStatusGet(), RS::Running);  // served before the failure
    fServer->Start();
    EXPECT_EQ(fServer->StatusGet(), API::HTTPServerStatus::Running);
    after->RequestStart();
    Advance(kMs);
    EXPECT_EQ(after->RequestStatusGet(), RS::Running);
}

// The reset is planned at now + 101 ms: 1 ms to connect plus 100 ms of payload, which is 100,000
// bytes. One nanosecond before, the client still runs. At the instant it is in Error with the
// server's address and port in the message, and the wait rethrows TCPConnectionResetByPeer. The
// server side fails too and moves nothing more, yet still lists the session.
TEST_F(HTTPExchangeTest, AResetFailsBothSides) {
    API::HTTPClient* client = Requesting();
    client->RequestSizeSet(1000000);
    client->RequestStart();
    const std::string id = client->ServerClientIdGet();
    Clients().resetConnection(client->getRemoteId(), Now() + 101 * kMs);
    Advance(101 * kMs - 1);
    EXPECT_EQ(client->RequestStatusGet(), RS::Running);
    Advance(1);
    EXPECT_EQ(client->RequestStatusGet(), RS::Error);
    EXPECT_TRUE(client->HasError());
    EXPECT_EQ(client->ErrorMessageGet(), "TCP connection was reset by peer. Info: 10.0.0.1:8080");
    SleepRecorder sleeps;
    EXPECT_THROW(client->WaitUntilFinished(kSecond), API::TCPConnectionResetByPeer);
    const std::shared_ptr<const HTTPExchange> served = Servers().session(fServer->getRemoteId(), id);
    ASSERT_TRUE(served);
    // The server side's status is compared as its raw number.
    EXPECT_EQ(static_cast<int>(served->status(Side::Server, Now())), 160);
    EXPECT_EQ(served->view(Side::Server, Now() + kSecond).bytesSent, 100000);  // nothing moves after the reset
    EXPECT_EQ(fServer->ClientIdentifiersGet(), std::vector<std::string>{id});
}

// Stopping at 51 ms leaves 50 ms of payload, 50 segments of 1000 bytes. A reset planned after the
// stop is ignored, so a second later the status is still Stopped with no error message.
TEST_F(HTTPExchangeTest, AStoppedRequestStopsMovingAndCannotBeResetAfterwards) {
    API::HTTPClient* client = Requesting();
    client->RequestSizeSet(1000000);
    client->RequestStart();
    Advance(51 * kMs);
    client->RequestStop();
    EXPECT_EQ(client->RequestStatusGet(), RS::Stopped);
    Clients().resetConnection(client->getRemoteId(), Now());
    Advance(kSecond);
    EXPECT_EQ(client->RequestStatusGet(), RS::Stopped);
    EXPECT_EQ(client->ErrorMessageGet(), "");
    EXPECT_EQ(ExchangeOf(*client)->payloadBytes(Now()), 50000);
}

// pinStatus forces the client's status number. With an empty error message the wait has no
// specific exception to rethrow and throws the generic TechnicalError.
TEST_F(HTTPExchangeTest, AnErrorWithoutAnythingToRethrowIsATechnicalError) {
    API::HTTPClient* client = Requesting();
    client->RequestSizeSet(1000);
    client->RequestStart();
    Clients().pinStatus(client->getRemoteId(), 160);
    EXPECT_EQ(client->ErrorMessageGet(), "");
    SleepRecorder sleeps;
    EXPECT_THROW(client->WaitUntilFinished(kSecond), API::TechnicalError);
}

// second and first both start before their connections come up. After 1 ms second starts again,
// which replaces its session rather than adding one, so exactly two ids are listed. With storage
// off, the third request still runs to Finished but leaves no session, and the two earlier ones
// stay.
TEST_F(HTTPExchangeTest, SessionsAreKeptByServerClientIdWhileStorageIsOn) {
    API::HTTPClient* first = Requesting();
    API::HTTPClient* second = Requesting();
    API::HTTPClient* third = Requesting();
    for (API::HTTPClient* client : {second, first}) {
        client->RequestSizeSet(1000);
        client->RequestStart();
    }
    Advance(kMs);
    second->RequestStart();  // a new request of the same client replaces its session
    Advance(kMs);
    EXPECT_EQ(fServer->ClientIdentifiersGet(),
              (std::vector<std::string>{first->ServerClientIdGet(), second->ServerClientIdGet()}));
    fServer->SessionStorageEnable(false);
    third->RequestSizeSet(1000);
    third->RequestStart();
    Advance(kSecond);
    EXPECT_EQ(third->RequestStatusGet(), RS::Finished);  // served, not kept
    EXPECT_FALSE(fServer->HasSession(third->ServerClientIdGet()));
    EXPECT_EQ(fServer->ClientIdentifiersGet().size(), 2u);
}

// PortSet refuses a TCP port already held by another server on the same test port, and the failed
// call leaves the old value, the default 80. Two servers that both keep 80 can be created, but
// only the first to Start runs.
TEST_F(HTTPExchangeTest, APortTakenOnTheSameTestPortIsRefused) {
    API::HTTPServer* other = NewServer(fServerPort);
    EXPECT_THROW(other->PortSet(8080), API::PortNumberAlreadyUsed);
    EXPECT_EQ(other->PortGet(), 80);
    other->PortSet(8081);
    // A server of another port may listen on the same TCP port.
    API::HTTPServer* elsewhere = NewServer(fClientPort);
    elsewhere->PortSet(8080);
    elsewhere->Start();
    // Two servers left on one TCP port (80 at first) cannot both run.
    API::HTTPServer* a = NewServer(NewPort("trunk-1-4"));
    API::HTTPServer* b = NewServer(a->LoadspringPortGet());
    a->Start();
    EXPECT_THROW(b->Start(), API::PortNumberAlreadyUsed);
    EXPECT_EQ(b->StatusGet(), API::HTTPServerStatus::Stopped);
}

// The window scale accepts 8 and refuses -1 and 9. A negative MSS is refused, and the 1000 set in
// SetUp stays.
TEST_F(HTTPExchangeTest, SettingsAreCheckedByTheServer) {
    EXPECT_THROW(fServer->ReceiveWindowScalingValueSet(9), API::PrivateExceptions::InvalidWindowScaleFactor);
    EXPECT_THROW(fServer->ReceiveWindowScalingValueSet(-1), API::PrivateExceptions::InvalidWindowScaleFactor);
    fServer->ReceiveWindowScalingValueSet(8);
    EXPECT_EQ(fServer->ReceiveWindowScalingValueGet(), 8);
    EXPECT_THROW(fServer->MaximumSegmentSizeSet(-5), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(fServer->MaximumSegmentSizeGet(), 1000);
}

// ---- the server area's faults -------------------------------------------------------------------------

using areatest::AreaFaultCases;
using areatest::AreaFaultName;
using areatest::AreaFaultTest;
using Port = API::LoadspringPort;

// The setup lambda adds one HTTP server per port, so index 0 is that server; at() throws if the
// list is empty.
API::HTTPServer& HttpServer(Port& p) { return *p.ProtocolHttpServerGet().at(0); }

// Each row names an API call, the sim command it must send, and a lambda that makes the call on a
// port where the setup lambda has added a server. AreaFaultCases turns the table into
// parameterized cases for AreaFaultTest. HasSession is listed under GetClientIdentifiers, so it
// reaches the sim through that command.
INSTANTIATE_TEST_SUITE_P(
    HTTPServer, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) { p.ProtocolHttpServerAdd(); },
        {
            {"Start", "HTTP.Server.Start", [](Port& p) { HttpServer(p).Start(); }},
            {"Stop", "HTTP.Server.Stop", [](Port& p) { HttpServer(p).Stop(); }},
            {"StatusGet", "HTTP.Server.GetStatus", [](Port& p) { HttpServer(p).StatusGet(); }},
            {"PortSet", "HTTP.Server.SetPort", [](Port& p) { HttpServer(p).PortSet(8080); }},
            {"PortGet", "HTTP.Server.GetPort", [](Port& p) { HttpServer(p).PortGet(); }},
            {"ClientIdentifiersGet", "HTTP.Server.GetClientIdentifiers",
             [](Port& p) { HttpServer(p).ClientIdentifiersGet(); }},
            {"HasSession", "HTTP.Server.GetClientIdentifiers", [](Port& p) { HttpServer(p).HasSession("x"); }},
            {"MaximumSegmentSizeGet", "HTTP.Server.GetMaximumSegmentSize",
             [](Port& p) { HttpServer(p).MaximumSegmentSizeGet(); }},
            {"ReceiveWindowScalingEnable", "HTTP.Server.EnableWindowScaling",
             [](Port& p) { HttpServer(p).ReceiveWindowScalingEnable(true); }},
            {"ReceiveWindowScalingIsEnabled", "HTTP.Server.GetWindowScaling",
             [](Port& p) { HttpServer(p).ReceiveWindowScalingIsEnabled(); }},
            {"TcpCongestionAvoidanceAlgorithmSet", "HTTP.Server.SetCongestionAvoidanceAlgorithm",
             [](Port& p) {
                 HttpServer(p).TcpCongestionAvoidanceAlgorithmSet(API::TCPCongestionAvoidanceAlgorithm::Sack);
             }},
            {"TcpPragueIsEnabled", "HTTP.Server.IsPragueEnabled", [](Port& p) { HttpServer(p).TcpPragueIsEnabled(); }},
            {"SessionStorageEnable", "HTTP.Server.StoreSessions",
             [](Port& p) { HttpServer(p).SessionStorageEnable(false); }},
            {"HistorySamplingBufferLengthSet", "HTTP.Server.SetHistoryIntervalBufferLength",
             [](Port& p) { HttpServer(p).HistorySamplingBufferLengthSet(5); }},
            {"TcpHistorySamplingIntervalDurationGet", "HTTP.Server.GetTcpHistoryIntervalDuration",
             [](Port& p) { HttpServer(p).TcpHistorySamplingIntervalDurationGet(); }},
        })),
    AreaFaultName);

}  // namespace
