// What the sim refuses as a server does, end to end: each value that an
// object's settings say is out of range or malformed, the error the caller
// gets (its class and text), and a later read that still shows the sim's
// default, so that a script meets against the sim what a test server would
// tell it. Also the sim's error texts that name what the caller gave.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EndpointTestSupport.h"
#include "HTTPClientTestSupport.h"
#include "HTTPMultiTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/StreamMobile.h"
#include "api/http/HTTPMultiClient.h"

namespace {

// "<error class>: <message>" of what the call raised; "no error" when it returned.
std::string Refusal(const std::function<void()>& call) {
    // Only API::Exception is caught, so any other exception propagates and fails the test.
    try {
        call();
        return "no error";
    } catch (const API::Exception& e) {
        // Yields, for example, "BadIPAddress: Bad IP address: not an ip".
        return e.GetCode() + ": " + e.getMessage();
    }
}

// One refused value: the call, its error, and a read afterwards with what it still shows.
template <class Object>
struct RefusedCase {
    std::string name;
    // Expected to throw; its error text goes into `error`.
    std::function<void(Object&)> set;
    std::string error;
    // Reads a setting after the refusal as text, to compare with `unchanged`.
    std::function<std::string(Object&)> read;
    // The default the sim still shows after the refusal, e.g. "80" for the remote port.
    std::string unchanged;
};

template <class Object>
void ExpectRefused(const std::vector<RefusedCase<Object>>& cases, const std::function<Object&()>& fresh) {
    // fresh() is called once per case, so each case's refusal and read-back apply to whatever
    // object it returns.
    for (const RefusedCase<Object>& c : cases) {
        SCOPED_TRACE(c.name);
        Object& object = fresh();
        // Compared as "<class>: <message>", so both the error class and its text are pinned.
        EXPECT_EQ(Refusal([&] { c.set(object); }), c.error);
        EXPECT_EQ(c.read(object), c.unchanged);
    }
}

using Str = std::string;
template <class T>
Str Text(T value) {
    // Numbers compare as decimal text, the same form the case tables use.
    return std::to_string(value);
}

// ---- a port's HTTP client ------------------------------------------------------------------------

class SimRefusalsHTTPClientTest : public httptest::HTTPClientFixture {};

TEST_F(SimRefusalsHTTPClientTest, EveryValueOutOfRangeIsRefusedAndTheSimKeepsItsDefault) {
    using Client = API::HTTPClient;
    // The read-backs show the sim's defaults: no remote address, remote port 80, local port 0,
    // segment size and windows 65535, history interval 1000000000 ns and buffer length 10.
    const std::vector<RefusedCase<Client>> cases = {
        {"remote address that is no IP address", [](Client& c) { c.RemoteAddressSet("not an ip"); },
         "BadIPAddress: Bad IP address: not an ip", [](Client& c) { return c.RemoteAddressGet(); }, ""},
        {"remote address with an octet above 255", [](Client& c) { c.RemoteAddressSet("10.0.0.300"); },
         "BadIPAddress: Bad IP address: 10.0.0.300", [](Client& c) { return c.RemoteAddressGet(); }, ""},
        {"URI naming a host (no name is resolved)", [](Client& c) { c.RequestUriSet("http://example.test/"); },
         "InvalidRequestURI: Invalid request URI: http://example.test/", [](Client& c) { return c.RemoteAddressGet(); },
         ""},
        {"remote port above the TCP range", [](Client& c) { c.RemotePortSet(99999); },
         "InvalidPortNumber: Invalid port number 99999", [](Client& c) { return Text(c.RemotePortGet()); }, "80"},
        {"local port above the TCP range", [](Client& c) { c.LocalPortSet(70000); },
         "InvalidPortNumber: Invalid port number 70000", [](Client& c) { return Text(c.LocalPortGet()); }, "0"},
        {"type of service above a byte", [](Client& c) { c.TypeOfServiceSet(300); },
         "InvalidConfig: Invalid config: Value out of range: 300", [](Client& c) { return Text(c.TypeOfServiceGet()); },
         "0"},
        {"negative type of service", [](Client& c) { c.TypeOfServiceSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1", [](Client& c) { return Text(c.TypeOfServiceGet()); },
         "0"},
        {"flow label above 20 bits", [](Client& c) { c.FlowLabelSet(1 << 20); },
         "InvalidConfig: Invalid config: Value out of range: 1048576", [](Client& c) { return Text(c.FlowLabelGet()); },
         "0"},
        {"negative rate limit", [](Client& c) { c.RequestRateLimitSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1",
         [](Client& c) { return Text(c.RequestRateLimitGet()); }, "0"},
        {"negative request duration", [](Client& c) { c.RequestDurationSet(-5); },
         "InvalidConfig: Invalid config: Value out of range: -5",
         [](Client& c) { return Text(c.RequestDurationGet()); }, "0"},
        {"request duration of 0", [](Client& c) { c.RequestDurationSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0", [](Client& c) { return Text(c.RequestSizeGet()); },
         "0"},
        {"maximum segment size 0", [](Client& c) { c.MaximumSegmentSizeSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Client& c) { return Text(c.MaximumSegmentSizeGet()); }, "65535"},
        {"maximum segment size above 65535", [](Client& c) { c.MaximumSegmentSizeSet(65536); },
         "InvalidConfig: Invalid config: Value out of range: 65536",
         [](Client& c) { return Text(c.MaximumSegmentSizeGet()); }, "65535"},
        {"negative initial receive window", [](Client& c) { c.ReceiveWindowInitialSizeSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1",
         [](Client& c) { return Text(c.ReceiveWindowInitialSizeGet()); }, "65535"},
        {"negative slow start threshold", [](Client& c) { c.SlowStartThresholdSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1",
         [](Client& c) { return Text(c.SlowStartThresholdGet()); }, "65535"},
        {"HTTP history interval 0", [](Client& c) { c.HistorySamplingIntervalDurationSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Client& c) { return Text(c.HistorySamplingIntervalDurationGet()); }, "1000000000"},
        {"HTTP history of no samples", [](Client& c) { c.HistorySamplingBufferLengthSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Client& c) { return Text(c.HistorySamplingBufferLengthGet()); }, "10"},
        {"negative TCP history interval", [](Client& c) { c.TcpHistorySamplingIntervalDurationSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1",
         [](Client& c) { return Text(c.TcpHistorySamplingIntervalDurationGet()); }, "1000000000"},
        {"TCP history of no samples", [](Client& c) { c.TcpHistorySamplingBufferLengthSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Client& c) { return Text(c.TcpHistorySamplingBufferLengthGet()); }, "10"},
        {"request started with no address", [](Client& c) { c.RequestStart(); },
         "IncompleteConfig: Incomplete config: No remote address",
         [](Client& c) { return Text(static_cast<int>(c.RequestStatusGet())); },
         Text(static_cast<int>(API::HTTPRequestStatus::Configuration))},
    };
    // A new client per case keeps one refusal from affecting the next read-back.
    ExpectRefused<Client>(cases, [this]() -> Client& { return *NewClient(); });
}

TEST_F(SimRefusalsHTTPClientTest, ARefusedRequestValueLeavesTheSimsRequestAsItWas) {
    API::HTTPClient* client = NewClient();
    // Sets a request of size 5000 before the refused duration.
    client->RequestSizeSet(5000);
    EXPECT_THROW(client->RequestDurationSet(-1), API::PrivateExceptions::InvalidConfig);
    // The sim's stored request, looked up by the client's remote id at the current clock time,
    // still holds the size request.
    const httptest::HTTPClientArea::Request request = Clients().request(client->getRemoteId(), Sim().clock().now());
    EXPECT_EQ(request.type, 1);  // Size
    EXPECT_EQ(request.value, 5000);
    // What the sim takes still works: an IPv6 address and a URI of one.
    client->RemoteAddressSet("2001:db8::2");
    client->RequestUriSet("http://[2001:db8::2]:8080/index.html");
    EXPECT_EQ(client->RemoteAddressGet(), "2001:db8::2");
}

TEST_F(SimRefusalsHTTPClientTest, AFailedRequestNamesTheServerItWentTo) {
    API::HTTPClient* client = NewClient();
    // No host name is involved; the request goes straight to this address and port.
    client->RemoteAddressSet("10.9.9.9");
    client->RemotePortSet(8080);
    client->RequestStart();
    // Ten milliseconds of sim time let the connection attempt fail.
    Sim().clock().advance(10 * httptest::kMillisecond);
    // The message appends "address:port" after "Info: ".
    EXPECT_EQ(client->ErrorMessageGet(), "TCP connection refused. Info: 10.9.9.9:8080");
}

// ---- a port's HTTP multi-session client ---------------------------------------------------------

class SimRefusalsHTTPMultiTest : public multitest::HTTPMultiFixture {};

TEST_F(SimRefusalsHTTPMultiTest, EveryValueOutOfRangeIsRefusedAndTheSimKeepsItsDefault) {
    using Client = API::HTTPMultiClient;
    // The multi-session client's defaults differ: remote port and segment size read 0 here.
    const std::vector<RefusedCase<Client>> cases = {
        {"remote address that is no IP address", [](Client& c) { c.RemoteAddressSet("10.0.0.300"); },
         "BadIPAddress: Bad IP address: 10.0.0.300", [](Client& c) { return c.RemoteAddressGet(); }, ""},
        {"remote port above the TCP range", [](Client& c) { c.RemotePortSet(99999); },
         "InvalidPortNumber: Invalid port number 99999", [](Client& c) { return Text(c.RemotePortGet()); }, "0"},
        {"type of service above a byte", [](Client& c) { c.TypeOfServiceSet(300); },
         "InvalidConfig: Invalid config: Value out of range: 300", [](Client& c) { return Text(c.TypeOfServiceGet()); },
         "0"},
        {"flow label above 20 bits", [](Client& c) { c.FlowLabelSet(1 << 20); },
         "InvalidConfig: Invalid config: Value out of range: 1048576", [](Client& c) { return Text(c.FlowLabelGet()); },
         "0"},
        {"maximum segment size above 65535", [](Client& c) { c.MaximumSegmentSizeSet(70000); },
         "InvalidConfig: Invalid config: Value out of range: 70000",
         [](Client& c) { return Text(c.MaximumSegmentSizeGet()); }, "0"},
        {"history interval 0", [](Client& c) { c.SamplingIntervalDurationSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Client& c) { return Text(c.SamplingIntervalDurationGet()); }, "1000000000"},
        {"history of no samples", [](Client& c) { c.SamplingBufferLengthSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Client& c) { return Text(c.SamplingBufferLengthGet()); }, "10"},
    };
    // Each case gets its own new multi-session client.
    ExpectRefused<Client>(cases, [this]() -> Client& { return *NewClient(); });
}

// ---- endpoint devices ------------------------------------------------------------------------------

class SimRefusalsEndpointTest : public endpointtest::EndpointFixture {};

TEST_F(SimRefusalsEndpointTest, EveryValueOutOfRangeIsRefusedAndTheSimKeepsItsDefault) {
    using Roamlet = API::Roamlet;
    // The device defaults are a 1000000000 ns heartbeat interval, a 10000000000 ns scenario
    // duration and a fail count of 3.
    const std::vector<RefusedCase<Roamlet>> cases = {
        {"heartbeat interval 0", [](Roamlet& d) { d.HeartbeatIntervalSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Roamlet& d) { return Text(d.HeartbeatIntervalGet()); }, "1000000000"},
        {"negative heartbeat interval", [](Roamlet& d) { d.HeartbeatIntervalSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1",
         [](Roamlet& d) { return Text(d.HeartbeatIntervalGet()); }, "1000000000"},
        {"scenario heartbeat interval 0", [](Roamlet& d) { d.ScenarioHeartbeatIntervalSet(0); },
         "InvalidConfig: Invalid config: Value out of range: 0",
         [](Roamlet& d) { return Text(d.ScenarioHeartbeatIntervalGet()); }, "1000000000"},
        {"negative scenario duration", [](Roamlet& d) { d.ScenarioDurationSet(-1); },
         "InvalidConfig: Invalid config: Value out of range: -1",
         [](Roamlet& d) { return Text(d.ScenarioDurationGet()); }, "10000000000"},
        {"negative heartbeat fail count", [](Roamlet& d) { d.HeartbeatMaxFailcountSet(-3); },
         "InvalidConfig: Invalid config: Value out of range: -3",
         [](Roamlet& d) { return Text(d.HeartbeatMaxFailcountGet()); }, "3"},
    };
    // Device() is the object source here, so each case reads back from whatever it returns.
    ExpectRefused<Roamlet>(cases, [this]() -> Roamlet& { return *Device(); });
    // The heartbeats go on at the default interval.
    Sim().clock().advance(2 * servertest::kSecond);
    // Three heartbeats after two seconds show that the refused values left the one-second default
    // in force.
    EXPECT_EQ(Device()->HeartbeatCountGet(), 3);
}

TEST_F(SimRefusalsEndpointTest, ADevicesStreamSendsNoNegativeNumberOfFrames) {
    API::StreamMobile* stream = Device()->TxStreamAdd();
    for (long long count : {-1LL, -2LL}) {
        SCOPED_TRACE(count);
        // The message here is only the value, without the "Value out of range" wording.
        EXPECT_EQ(Refusal([&] { stream->NumberOfFramesSet(count); }),
                  "InvalidConfig: Invalid config: " + std::to_string(count));
        EXPECT_EQ(stream->NumberOfFramesGet(), 100);
    }
    // The sim's own stream area also kept 100, so the refusal never reached the stored stream.
    const std::vector<loadspring::sim::StreamArea::Stream> kept = fServer.areas.streams.streams();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].numberOfFrames, 100);
    // Zero is accepted; only negative counts are refused.
    stream->NumberOfFramesSet(0);
    EXPECT_EQ(stream->NumberOfFramesGet(), 0);
}

TEST_F(SimRefusalsEndpointTest, ErrorsNameTheDeviceOrTheHolderAsTheCallerKnowsThem) {
    // The error repeats the identifier exactly as the caller gave it.
    EXPECT_EQ(Refusal([&] { Meeting()->DeviceGet("nope"); }),
              "UnknownMobileDevice: No mobile device known by the identifier nope");
    API::Roamlet* mine = LockedDevice();
    // A second connection's handle on device 0, which LockedDevice holds through the first.
    API::Roamlet* theirs = Connect()->DeviceGet(endpointtest::DeviceId(0));
    const std::string holder = mine->LockOwnerGet();
    ASSERT_FALSE(holder.empty());
    // The refusal names the holder as LockOwnerGet reports it to the lock's owner.
    EXPECT_EQ(Refusal([&] { theirs->Lock(true); }), "DeviceAlreadyLocked: Mobile device already locked by " + holder);
    mine->Lock(false);
    // Unlocking an unlocked device names the device id after "Info: ".
    EXPECT_EQ(Refusal([&] { mine->Lock(false); }),
              "DeviceNotLocked: Mobile device not locked. Info: " + endpointtest::DeviceId(0));
}

}  // namespace
