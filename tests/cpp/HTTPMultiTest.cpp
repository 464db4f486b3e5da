// HTTP multi-session clients and servers of ports, end to end against the
// sim: their settings by rule, refused values, status codes, the server's
// port check and local status, descriptions and their release by the port.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EnumOutcome.h"
#include "HTTPMultiTestSupport.h"
#include "SettingTableSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/http/HTTPClient.h"
#include "api/http/HTTPServer.h"
#include "types/HTTPMultiClientCommands.h"
#include "types/HTTPMultiServerCommands.h"

namespace {

using namespace multitest;
// One millisecond in the time unit that durations and Advance use, so 50 * kMillisecond is
// 50000000 units and the flows below are timed in these steps.
constexpr std::int64_t kMillisecond = 1000000;
using Fault = SimServer::Fault;
using API::HTTPMultiClient;
using API::HTTPMultiClientStatus;
using API::HTTPMultiServer;
using API::HTTPMultiServerStatus;

// Adds nothing to HTTPMultiFixture; NewClient, NewServer, Sim, Port, AddressedPort, Advance and
// fTestPort all come from the fixture.
class HTTPMultiTest : public HTTPMultiFixture {};

using settingtest::Reads;

// A multi-session client's settings: local copies with their starting
// values, values asked once (the maximum segment size while it is 0), TCP
// Prague until a set, and the rest asked on every call.
const std::vector<settingtest::Expected>& ClientSettingsExpected() {
    // Built once on first call and kept for the program's life. Rows read as Held carry no getter
    // but a starting value, and every local copy is checked against that text. Rows that are asked
    // carry a getter and no starting value, because the answer comes from the sim.
    static const std::vector<settingtest::Expected> expected = {
        {"RemoteAddress", nullptr, "HTTP.MultiClient.SetRemoteAddress", Reads::Held, "STRING", "\"\""},
        {"RemotePort", nullptr, "HTTP.MultiClient.SetRemotePort", Reads::Held, "INT32", "0"},
        {"Duration", nullptr, "HTTP.MultiClient.SetTotalDuration", Reads::Held, "INT64", "0"},
        {"Size", nullptr, "HTTP.MultiClient.SetTotalSize", Reads::Held, "INT64", "0"},
        {"SessionDuration", nullptr, "HTTP.MultiClient.SetSessionDuration", Reads::Held, "INT64", "0"},
        {"SessionSize", nullptr, "HTTP.MultiClient.SetSessionSize", Reads::Held, "INT64", "0"},
        {"SessionRateLimit", nullptr, "HTTP.MultiClient.SetSessionRateLimit", Reads::Held, "INT64", "0"},
        {"MaximumConcurrentRequests", nullptr, "HTTP.MultiClient.SetMaximumConcurrentRequests", Reads::Held, "INT32",
         "1"},
        {"CumulativeConnectionLimit", nullptr, "HTTP.MultiClient.SetCumulativeConnectionLimit", Reads::Held, "INT32",
         "0"},
        {"TypeOfService", nullptr, "HTTP.MultiClient.SetTypeOfService", Reads::Held, "INT32", "0"},
        {"FlowLabel", nullptr, "HTTP.MultiClient.SetFlowLabel", Reads::Held, "INT32", "0"},
        {"InitialTimeToWait", nullptr, "HTTP.MultiClient.SetInitialTimeToWait", Reads::Held, "INT64", "0"},
        {"MaximumConcurrentConnectionAttempts", "HTTP.MultiClient.GetMaximumConcurrentConnectionAttempts",
         "HTTP.MultiClient.SetMaximumConcurrentConnectionAttempts", Reads::Once, "INT32", nullptr},
        {"ReceiveWindowScalingValue", "HTTP.MultiClient.GetReceiveWindowScale",
         "HTTP.MultiClient.SetReceiveWindowScale", Reads::Once, "INT32", nullptr},
        {"MaximumSegmentSize", "HTTP.MultiClient.GetMaximumSegmentSize", "HTTP.MultiClient.SetMaximumSegmentSize",
         Reads::WhileZero, "INT32", nullptr},
        {"SamplingIntervalDuration", "HTTP.MultiClient.GetSnapshotInterval", "HTTP.MultiClient.SetSnapshotInterval",
         Reads::Once, "INT64", nullptr},
        {"SamplingBufferLength", "HTTP.MultiClient.GetSnapshotBufferLength", "HTTP.MultiClient.SetSnapshotBufferLength",
         Reads::Once, "INT64", nullptr},
        {"HttpMethod", "HTTP.MultiClient.GetHTTPMethod", "HTTP.MultiClient.SetHTTPMethod", Reads::Once, "STRING",
         nullptr},
        {"TcpPrague", "HTTP.MultiClient.IsPragueEnabled", "HTTP.MultiClient.SetPragueEnabled", Reads::UntilSet, "INT32",
         nullptr},
        {"ReceiveWindowInitialSize", "HTTP.MultiClient.GetInitialWindowSize", "HTTP.MultiClient.SetInitialWindowSize",
         Reads::Always, "INT32", nullptr},
        {"ReceiveWindowScaling", "HTTP.MultiClient.IsWindowScaleEnabled", "HTTP.MultiClient.SetWindowScaleEnabled",
         Reads::Always, "INT32", nullptr},
        {"SlowStartThreshold", "HTTP.MultiClient.GetSlowStartThreshold", "HTTP.MultiClient.SetSlowStartThreshold",
         Reads::Always, "INT32", nullptr},
        {"TcpCongestionAvoidanceAlgorithm", "HTTP.MultiClient.GetCongestionAvoidanceAlgorithm",
         "HTTP.MultiClient.SetCongestionAvoidanceAlgorithm", Reads::Always, "STRING", nullptr},
    };
    // Callers get a reference to the static table, so the walk never copies it and the reference
    // stays valid after return.
    return expected;
}

// A multi-session server keeps no value of its own: each setting is asked
// once and then kept, TCP Prague until a set.
const std::vector<settingtest::Expected>& ServerSettingsExpected() {
    // Unlike the client table, no row here is Held and none has a starting value, so every first
    // read must reach the sim.
    static const std::vector<settingtest::Expected> expected = {
        {"MaximumSegmentSize", "HTTP.MultiServer.GetMaximumSegmentSize", "HTTP.MultiServer.SetMaximumSegmentSize",
         Reads::Once, "INT32", nullptr},
        {"ReceiveWindowInitialSize", "HTTP.MultiServer.GetInitialWindowSize", "HTTP.MultiServer.SetInitialWindowSize",
         Reads::Once, "INT32", nullptr},
        {"ReceiveWindowScaling", "HTTP.MultiServer.IsWindowScaleEnabled", "HTTP.MultiServer.SetWindowScaleEnabled",
         Reads::Once, "INT32", nullptr},
        {"ReceiveWindowScalingValue", "HTTP.MultiServer.GetWindowScaleFactor", "HTTP.MultiServer.SetWindowScaleFactor",
         Reads::Once, "INT32", nullptr},
        {"SlowStartThreshold", "HTTP.MultiServer.GetSlowStartThreshold", "HTTP.MultiServer.SetSlowStartThreshold",
         Reads::Once, "INT32", nullptr},
        {"TcpCongestionAvoidanceAlgorithm", "HTTP.MultiServer.GetCongestionAvoidanceAlgorithm",
         "HTTP.MultiServer.SetCongestionAvoidanceAlgorithm", Reads::Once, "STRING", nullptr},
        {"TcpPrague", "HTTP.MultiServer.IsPragueEnabled", "HTTP.MultiServer.SetPragueEnabled", Reads::UntilSet, "INT32",
         nullptr},
        {"SamplingIntervalDuration", "HTTP.MultiServer.GetSnapshotInterval", "HTTP.MultiServer.SetSnapshotInterval",
         Reads::Once, "INT64", nullptr},
        {"SamplingBufferLength", "HTTP.MultiServer.GetSnapshotBufferLength", "HTTP.MultiServer.SetSnapshotBufferLength",
         Reads::Once, "INT64", nullptr},
    };
    return expected;
}

// The settings macro hands each client setting to LS_TEST_SETTING_ROW, together with the command
// namespace, the walk and the client. The walk can then check each one's set request and read rule
// against ClientSettingsExpected.
TEST_F(HTTPMultiTest, EachClientSettingTravelsAndIsReadByItsRule) {
    HTTPMultiClient* client = NewClient();
    settingtest::Walk walk(Sim(), ClientSettingsExpected());
    LS_HTTP_MULTI_CLIENT_SETTINGS(LS_TEST_SETTING_ROW, (Morvanta::Communication::HTTP::MultiClient, walk, *client))
}

// Same walk as the client test, over the server's settings list and ServerSettingsExpected.
TEST_F(HTTPMultiTest, EachServerSettingTravelsAndIsReadByItsRule) {
    HTTPMultiServer* server = NewServer();
    settingtest::Walk walk(Sim(), ServerSettingsExpected());
    LS_HTTP_MULTI_SERVER_SETTINGS(LS_TEST_SETTING_ROW, (Morvanta::Communication::HTTP::MultiServer, walk, *server))
}

TEST_F(HTTPMultiTest, ANewClientAnswersItsLocalValuesWithoutARequest) {
    HTTPMultiClient* client = NewClient();
    // These six values are all Held rows, so each is answered from the client's copy with the
    // table's starting value, for example 1 for MaximumConcurrentRequests.
    EXPECT_EQ(client->MaximumConcurrentRequestsGet(), 1);
    EXPECT_EQ(client->RemoteAddressGet(), "");
    EXPECT_EQ(client->RemotePortGet(), 0);
    EXPECT_EQ(client->DurationGet(), 0);
    EXPECT_EQ(client->SizeGet(), 0);
    EXPECT_EQ(client->CumulativeConnectionLimitGet(), 0);
    const std::string description = client->DescriptionGet();
    EXPECT_NE(description.find("NumberOfConnections: 1"), std::string::npos) << description;
    // Neither the gets nor the description sent anything to the sim.
    EXPECT_TRUE(Calls(Sim()).empty());

    // The Duration setting goes out as SetTotalDuration, following the table, with 15 * 60 seconds
    // as a 64-bit value.
    client->DurationSet(15 * 60 * kSecond);
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>{ClientCall("SetTotalDuration", *client, Wire(15LL * 60 * kSecond))});
    EXPECT_EQ(client->DurationGet(), 15 * 60 * kSecond);
    // The read after the set is answered from the copy the set updated, so the sim still holds
    // only that one request.
    EXPECT_EQ(Calls(Sim()).size(), 1u);
}

TEST_F(HTTPMultiTest, MethodTextsAndLocalPortRange) {
    HTTPMultiClient* client = NewClient();
    client->HttpMethodSet("put");
    EXPECT_EQ(client->HttpMethodGet(), API::HTTPRequestMethod::Put);
    // Text that names no method throws while parsing, before any request, and the earlier Put
    // stays.
    EXPECT_THROW(client->HttpMethodSet("fetch"), API::PrivateExceptions::ParseEnumException);
    EXPECT_EQ(client->HttpMethodGet(), API::HTTPRequestMethod::Put);
    client->TcpCongestionAvoidanceAlgorithmSet(API::TCPCongestionAvoidanceAlgorithm::SackWithCubic);

    // A new client asks for the range once; a set range is answered locally.
    EXPECT_EQ(client->LocalPortRangeGet(), (std::vector<int>{1024, 65535}));
    // The first read asks the sim and keeps the answer, so this second read sends nothing; only
    // one GetLocalPortRange appears below.
    EXPECT_EQ(client->LocalPortRangeGet(), (std::vector<int>{1024, 65535}));
    // Sent as one SetLocalPortRange carrying both ends. The later read returns the new range
    // without asking.
    client->LocalPortRangeSet(20000, 30000);
    EXPECT_EQ(client->LocalPortRangeGet(), (std::vector<int>{20000, 30000}));
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{
                  ClientCall("SetHTTPMethod", *client, Wire(std::string("PUT"))),
                  ClientCall("SetCongestionAvoidanceAlgorithm", *client, Wire(std::string("sack-with-cubic"))),
                  ClientCall("GetLocalPortRange", *client),
                  Request("HTTP.MultiClient.SetLocalPortRange", {IdText(*client), Wire(20000), Wire(30000)}),
              }));

    // An empty answer is not kept.
    HTTPMultiClient* other = NewClient();
    // Answers the next GetLocalPortRange once with status code 100 and an empty list, instead of
    // the sim's normal range.
    Sim().inject("HTTP.MultiClient.GetLocalPortRange",
                 Fault::resultCode(100, Morvanta::RPC::Pack(std::vector<std::int32_t>())), 1);
    // The empty range is returned but not kept, so the next read asks again and gets the sim's
    // default.
    EXPECT_TRUE(other->LocalPortRangeGet().empty());
    EXPECT_EQ(other->LocalPortRangeGet(), (std::vector<int>{1024, 65535}));
    // Both reads of the second client reached the sim, which shows the empty answer was not held.
    EXPECT_EQ(Calls(Sim()).size(), 2u);
}

// A set the script makes that fails: what it raises, and whether it reached the server.
struct RefusedSet {
    // Shown through SCOPED_TRACE so a failing row can be told apart.
    const char* name;
    // Takes both objects so one table can cover refusals on clients and on servers; each lambda
    // uses only the one it needs.
    std::function<void(HTTPMultiClient&, HTTPMultiServer&)> set;
    std::string outcome;  // "<error name>: <detail>"
    // True when exactly one request reaches the sim before the refusal, false when the value is
    // rejected locally and nothing is sent.
    bool sent;
};

TEST_F(HTTPMultiTest, RefusedSetsRaiseAndKeepThePreviousValue) {
    using Method = API::HTTPRequestMethod;
    using Algorithm = API::TCPCongestionAvoidanceAlgorithm;
    // Out-of-range enum casts and server ports 0 and -1 are refused before sending. Every other
    // row is sent, and the refusal comes back as the named error.
    const std::vector<RefusedSet> cases = {
        {"negative duration", [](HTTPMultiClient& c, HTTPMultiServer&) { c.DurationSet(-1); },
         "InvalidConfig: Negative value: -1", true},
        {"negative limit", [](HTTPMultiClient& c, HTTPMultiServer&) { c.CumulativeConnectionLimitSet(-5); },
         "InvalidConfig: Negative value: -5", true},
        {"remote port 70000", [](HTTPMultiClient& c, HTTPMultiServer&) { c.RemotePortSet(70000); },
         "InvalidPortNumber: 70000", true},
        {"type of service 256", [](HTTPMultiClient& c, HTTPMultiServer&) { c.TypeOfServiceSet(256); },
         "InvalidConfig: Value out of range: 256", true},
        {"window scale 15", [](HTTPMultiClient& c, HTTPMultiServer&) { c.ReceiveWindowScalingValueSet(15); },
         "InvalidWindowScaleFactor: 15", true},
        {"method UNDEFINED", [](HTTPMultiClient& c, HTTPMultiServer&) { c.HttpMethodSet(Method::Undefined); },
         "InvalidConfig: Unknown HTTP method: UNDEFINED", true},
        {"method 8", [](HTTPMultiClient& c, HTTPMultiServer&) { c.HttpMethodSet(static_cast<Method>(8)); },
         "InvalidEnumException: API::HTTPRequestMethod: 8", false},
        {"algorithm 5",
         [](HTTPMultiClient& c, HTTPMultiServer&) { c.TcpCongestionAvoidanceAlgorithmSet(static_cast<Algorithm>(5)); },
         "InvalidEnumException: API::TCPCongestionAvoidanceAlgorithm: 5", false},
        {"local port range upside down", [](HTTPMultiClient& c, HTTPMultiServer&) { c.LocalPortRangeSet(3000, 2000); },
         "InvalidConfig: Port range 3000 to 2000", true},
        {"server port 0", [](HTTPMultiClient&, HTTPMultiServer& s) { s.PortSet(0); }, "InvalidConfig: 0", false},
        {"server port -1", [](HTTPMultiClient&, HTTPMultiServer& s) { s.PortSet(-1); }, "InvalidConfig: -1", false},
        {"server port 70000", [](HTTPMultiClient&, HTTPMultiServer& s) { s.PortSet(70000); },
         "InvalidPortNumber: 70000", true},
        {"server window scale 15", [](HTTPMultiClient&, HTTPMultiServer& s) { s.ReceiveWindowScalingValueSet(15); },
         "InvalidWindowScaleFactor: 15", true},
        {"server negative segment size", [](HTTPMultiClient&, HTTPMultiServer& s) { s.MaximumSegmentSizeSet(-1); },
         "InvalidConfig: Value out of range: -1", true},
    };
    // Each case gets a fresh client and server, so one row's requests and values cannot change the
    // next row's count or outcome.
    for (const RefusedSet& c : cases) {
        SCOPED_TRACE(c.name);
        HTTPMultiClient* client = NewClient();
        HTTPMultiServer* server = NewServer();
        // Outcome turns a thrown error into "<error name>: <detail>". A set that throws nothing
        // yields "no error", which fails the comparison.
        EXPECT_EQ(enumtest::Outcome([&] {
                      c.set(*client, *server);
                      return std::string("no error");
                  }),
                  c.outcome);
        EXPECT_EQ(Calls(Sim()).size(), c.sent ? 1u : 0u);
    }

    // The local copies stay as they were: no request, the previous values.
    HTTPMultiClient* client = NewClient();
    // Duration is a Held setting, so 5 is kept locally once the sim accepts it.
    client->DurationSet(5);
    // The -1 is sent and refused, and the refusal leaves the held copy at 5.
    EXPECT_THROW(client->DurationSet(-1), API::ConfigError);
    EXPECT_EQ(client->DurationGet(), 5);
    HTTPMultiServer* server = NewServer();
    // Port 0 is refused locally. The port was never kept, so the next read still asks the sim and
    // gets its 80.
    EXPECT_THROW(server->PortSet(0), API::ConfigError);
    EXPECT_EQ(server->PortGet(), 80);  // still asked of the server
    EXPECT_EQ(Calls(Sim()).back(), ServerCall("GetPort", *server));
}

TEST_F(HTTPMultiTest, StatusCodesMapToTheFiveStatuses) {
    HTTPMultiClient* client = NewClient();
    // Codes 100 to 140 in steps of 10 are the five valid statuses. Any other code, such as 150 or
    // 0, raises with the command's Status enum name.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {100, "Configuration"},
        {110, "Scheduled"},
        {120, "Running"},
        {130, "Finished"},
        {140, "Stopped"},
        {150, "InvalidEnumException: Morvanta::Communication::HTTP::MultiClient::Status: 150"},
        {0, "InvalidEnumException: Morvanta::Communication::HTTP::MultiClient::Status: 0"},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        // Each injected answer covers only the next GetStatus call, so every row sees its own
        // code.
        Sim().inject("HTTP.MultiClient.GetStatus", Fault::resultCode(100, Morvanta::RPC::Pack(code)), 1);
        EXPECT_EQ(enumtest::Outcome([&] { return API::ConvertHTTPMultiClientStatusToString(client->StatusGet()); }),
                  expected);
    }
    EXPECT_EQ(
        enumtest::Outcome([] { return API::ConvertHTTPMultiClientStatusToString(HTTPMultiClientStatus::Stopped); }),
        "Stopped");
    // Converting a cast value past the five statuses raises with the API enum name rather than the
    // command's.
    EXPECT_EQ(enumtest::Outcome(
                  [] { return API::ConvertHTTPMultiClientStatusToString(static_cast<HTTPMultiClientStatus>(5)); }),
              "InvalidEnumException: API::HTTPMultiClientStatus: 5");
    std::ostringstream os;
    // Streaming does not raise on an unknown value: it prints "(Invalid: 7)" next to the valid
    // "Started".
    os << HTTPMultiServerStatus::Started << " " << static_cast<HTTPMultiServerStatus>(7);
    EXPECT_EQ(os.str(), "Started (Invalid: 7)");
}

TEST_F(HTTPMultiTest, TheServerKeepsItsStatusAndAsksForItsPortOnce) {
    HTTPMultiServer* server = NewServer();
    // Status is kept by the server object itself; a new server reads Stopped without asking.
    EXPECT_EQ(server->StatusGet(), HTTPMultiServerStatus::Stopped);
    // The description needs the port, so it asks for it once. The second description below reuses
    // the kept 80.
    EXPECT_NE(server->DescriptionGet().find("Port: 80"), std::string::npos);
    server->DescriptionGet();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ServerCall("GetPort", *server)});

    // The next Start fails with error names ending in ConfigError, which surfaces as
    // API::ConfigError.
    Sim().inject("HTTP.MultiServer.Start", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(server->Start(), API::ConfigError);
    // A failed Start leaves the kept status at Stopped; only a successful one switches it to
    // Started.
    EXPECT_EQ(server->StatusGet(), HTTPMultiServerStatus::Stopped);
    server->Start();
    EXPECT_EQ(server->StatusGet(), HTTPMultiServerStatus::Started);
    server->Start();  // sent again: no local check
    server->Stop();
    EXPECT_EQ(server->StatusGet(), HTTPMultiServerStatus::Stopped);
    // Three Start requests reached the sim: the refused one, the first success and the repeat.
    EXPECT_EQ(Sim().requests("HTTP.MultiServer.Start").size(), 3u);
}

TEST_F(HTTPMultiTest, ThePortAddsListsAndReleasesThemInRowOrder) {
    API::LoadspringPort* port = Port();
    API::HTTPServer* httpServer = port->ProtocolHttpServerAdd();
    API::HTTPClient* httpClient = port->ProtocolHttpClientAdd();
    HTTPMultiServer* server = port->ProtocolHttpMultiServerAdd();
    HTTPMultiClient* first = port->ProtocolHttpMultiClientAdd();
    HTTPMultiClient* second = port->ProtocolHttpMultiClientAdd();
    // The list keeps the order the clients were added in.
    EXPECT_EQ(port->ProtocolHttpMultiClientGet(), (std::vector<HTTPMultiClient*>{first, second}));
    EXPECT_EQ(port->ProtocolHttpMultiServerGet(), std::vector<HTTPMultiServer*>{server});
    EXPECT_EQ(server->LoadspringPortGet(), port);

    // Remove: one destroy, not awaited.
    Sim().clearJournal();
    // Replies to Destroy are held back, so Remove returning at all shows it does not wait for the
    // destroy.
    Sim().inject("HTTP.MultiClient.Destroy", Fault::withhold());
    port->ProtocolHttpMultiClientRemove(*first);
    // Waits up to 5 s for the single destroy request to reach the sim.
    ASSERT_TRUE(Sim().waitFor("HTTP.MultiClient.Destroy", 1, 5s));
    EXPECT_EQ(port->ProtocolHttpMultiClientGet(), std::vector<HTTPMultiClient*>{second});
    // The held reply is let go and the faults are dropped, so later requests are answered
    // normally.
    Sim().releaseAll();
    Sim().clearFaults();

    // A refused create adds nothing.
    Sim().inject("HTTP.MultiServer.Create", Fault::error({"DomainError", "ConfigError"}, "full"), 1);
    EXPECT_THROW(port->ProtocolHttpMultiServerAdd(), API::ConfigError);
    EXPECT_EQ(port->ProtocolHttpMultiServerGet().size(), 1u);

    // Destroying the port releases everything it still owns in this order: the multi server, the
    // remaining multi client, then the HTTP client and server, and the port last.
    const std::vector<std::string> expected = {
        ServerCall("Destroy", *server),
        ClientCall("Destroy", *second),
        Request("HTTP.Client.Destroy", {IdText(*httpClient)}),
        Request("HTTP.Server.Destroy", {IdText(*httpServer)}),
        Request("Port.Destroy", {IdText(*port)}),
    };
    Sim().clearJournal();
    Server()->PortDestroy(*port);
    // The fixture's port pointer is cleared because this port is now destroyed.
    fTestPort = nullptr;
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), expected);
}

// The counters the sim reports now for a client or a server, by name.
template <class Command, class Object>
std::map<std::string, long long> CountersOf(const Object& object) {
    // Keys and values come back as parallel lists. Each key is streamed to text; a repeated key
    // keeps the value of its last position.
    std::map<std::string, long long> named;
    // Send is called on the client or server with the given snapshot command; its reply is taken
    // as a client CounterMap.
    const Morvanta::Communication::HTTP::MultiClient::CounterMap counters = object.template Send<Command>();
    for (std::size_t i = 0; i < counters.size(); ++i) {
        std::ostringstream name;
        name << counters.keys()[i];
        named[name.str()] = counters.values()[i];
    }
    return named;
}

TEST_F(HTTPMultiTest, AFlowReachesTheServerOfAnotherPortAndBothSidesAgree) {
    namespace Client = Morvanta::Communication::HTTP::MultiClient;
    namespace Server = Morvanta::Communication::HTTP::MultiServer;
    API::LoadspringPort* serverPort = AddressedPort("trunk-1-2", "10.0.0.1");
    API::LoadspringPort* clientPort = AddressedPort("trunk-1-1", "10.0.0.2");
    HTTPMultiServer* server = serverPort->ProtocolHttpMultiServerAdd();
    server->PortSet(8080);
    server->Start();
    HTTPMultiClient* client = clientPort->ProtocolHttpMultiClientAdd();

    // Without remote address or port the flow does not start.
    EXPECT_THROW(client->Start(), API::ConfigError);
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Configuration);

    client->RemoteAddressSet("10.0.0.1");
    client->RemotePortSet(8080);
    client->MaximumConcurrentRequestsSet(2);
    client->SessionSizeSet(1000000);          // 0.1 s each at 10 MB/s
    client->CumulativeConnectionLimitSet(6);  // three rounds of two
    client->InitialTimeToWaitSet(50 * kMillisecond);
    // With a 50 ms initial wait the flow is Scheduled first. The three rounds then run from 50 to
    // 150, 150 to 250 and 250 to 350 ms, matching the 100 and 250 ms advances.
    client->Start();
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Scheduled);
    Advance(100 * kMillisecond);
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Running);
    EXPECT_FALSE(client->FinishedGet());
    Advance(250 * kMillisecond);
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Finished);
    EXPECT_TRUE(client->FinishedGet());

    const auto ours = CountersOf<Client::GetCumulativeSnapshot>(*client);
    const auto theirs = CountersOf<Server::GetCumulativeSnapshot>(*server);
    // Six sessions of 1000000 bytes give 6000000 received bytes.
    EXPECT_EQ(ours.at("RxBytes"), 6000000);  // GET: the server sends
    EXPECT_EQ(ours.at("TxBytes"), 0);
    // Each direction on one side must equal the opposite direction on the other.
    EXPECT_EQ(theirs.at("TxBytes"), ours.at("RxBytes"));
    EXPECT_EQ(theirs.at("RxBytes"), ours.at("TxBytes"));
    EXPECT_EQ(theirs.at("TxSegmentsTCP"), ours.at("RxSegmentsTCP"));
    EXPECT_EQ(ours.at("ConnectionAttemptsSucceeded"), 6);
    EXPECT_EQ(theirs.at("ConnectionAttemptsSucceeded"), 6);
    EXPECT_EQ(ours.at("SessionsFinished"), 6);
    EXPECT_EQ(theirs.at("SessionsFinished"), 6);
    EXPECT_EQ(ours.at("ConnectionAttemptsRefused"), 0);
    EXPECT_EQ(ours.at("Finished"), 1);

    // Each history sample once, closed ones only: 1 s samples from the start.
    Advance(kSecond);
    const Client::History first = client->Send<Client::GetHistory>();
    EXPECT_EQ(first.cumulative.size(), 1u);
    EXPECT_EQ(first.interval.size(), 1u);
    // Samples already returned are not returned again, so an immediate second request is empty.
    EXPECT_TRUE(client->Send<Client::GetHistory>().cumulative.empty());
}

TEST_F(HTTPMultiTest, AFlowWithNobodyThereIsRefusedUntilItsLimit) {
    namespace Client = Morvanta::Communication::HTTP::MultiClient;
    AddressedPort("trunk-1-2", "10.0.0.1");  // no server listens there
    HTTPMultiClient* client = AddressedPort("trunk-1-1", "10.0.0.2")->ProtocolHttpMultiClientAdd();
    client->RemoteAddressSet("10.0.0.1");
    client->RemotePortSet(8080);
    // With no initial wait the flow runs at once. Attempts at 0, 100 and 200 ms reach the limit of
    // 3, so it is Finished after the 200 ms advance.
    client->CumulativeConnectionLimitSet(3);  // one attempt every 100 ms
    client->Start();
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Running);
    Advance(200 * kMillisecond);
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Finished);
    const auto counters = CountersOf<Client::GetCumulativeSnapshot>(*client);
    EXPECT_EQ(counters.at("ConnectionAttemptsStarted"), 3);
    EXPECT_EQ(counters.at("ConnectionAttemptsRefused"), 3);
    EXPECT_EQ(counters.at("ConnectionAttemptsSucceeded"), 0);
    EXPECT_EQ(counters.at("RxBytes"), 0);

    // A stopped flow reads Stopped.
    client->CumulativeConnectionLimitSet(0);
    client->Start();
    Advance(kSecond);
    // Stop ends the restarted flow, and the status reads Stopped rather than Finished.
    client->Stop();
    EXPECT_EQ(client->StatusGet(), HTTPMultiClientStatus::Stopped);
}

}  // namespace
