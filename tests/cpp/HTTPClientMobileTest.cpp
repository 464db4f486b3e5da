// The HTTP client of an endpoint device, end to end: the requests the meeting
// server receives and what the script gets back; its request against a port's
// HTTP server of the test server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "EndpointTestSupport.h"
#include "HTTPServerTestSupport.h"
#include "SettingTableSupport.h"
#include "api/core/PrivateExceptions.h"
#include "api/endpoint/HTTPClientMobile.h"
#include "api/http/HTTPResultSnapshot.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/port/EthernetConfiguration.h"
#include "api/port/IPv4Configuration.h"
#include "api/tcp/TCPSessionInfo.h"
#include "sim/MeetingAreas.h"
#include "types/HTTPClientCommands.h"
#include "types/HTTPClientEndpointCommands.h"

namespace {

using namespace httptest;
using API::HTTPRequestMethod;
using API::HTTPRequestStatus;
using loadspring::sim::MeetingAreas;
using Fault = SimServer::Fault;

// A test server with a port's HTTP server (10.0.0.1:8080) and a meeting server
// wired to it; the root goes before both servers.
class HTTPClientMobileTest : public HTTPServerFixture {
protected:
    // Runs before the fixture's members are destroyed, so fMeeting is still started while the root
    // is released.
    void TearDown() override { fRoot.Reset(); }

    SimServer& Meeting() { return fMeeting; }
    // A default device of the meeting server; the requests so far are forgotten.
    API::Roamlet* Device() {
        // The device is looked up only once per test; later calls return the same pointer.
        if (fDevice == nullptr) {
            // Connects the root to the meeting server on the loopback address and the port that
            // fMeeting listens on.
            API::Gatherwell* gatherwell = fRoot->GatherwellAdd("127.0.0.1", fMeeting.port(), 5 * kSecond);
            fDevice = gatherwell->DeviceGet(endpointtest::DeviceId(0));
        }
        // The journal is cleared on every call, including the first. The requests made while
        // adding the gatherwell and fetching the device never reach MeetingCalls, and a mid-test
        // call to Device() also drops whatever was journaled before it.
        Meeting().clearJournal();
        return fDevice;
    }
    API::HTTPClientMobile* NewMobile() {
        // Device() has already cleared the journal, so the only request left is the client's own
        // HTTP.Client.Create. The clear below drops it too, and a test's MeetingCalls starts
        // empty.
        API::HTTPClientMobile* client = Device()->ProtocolHttpClientAdd();
        Meeting().clearJournal();
        return client;
    }
    // "HTTP.Client.<command> [client id]" and "... [client id, value]".
    static std::string Call(const std::string& command, const Morvanta::RPC::AbstractClientObject& object) {
        // Builds the journal text the meeting server records for a command whose only argument is
        // the object's id, for comparison with MeetingCalls.
        return Request(command, {IdText(object)});
    }
    template <class T>
    static std::string Call(const std::string& command, const Morvanta::RPC::AbstractClientObject& object,
                            const T& value) {
        // The value goes through Morvanta::RPC::Pack, so its C++ type decides the text. The tests
        // pass 10000000LL rather than 10000000 where the client sends a 64-bit value.
        return Request(command, {IdText(object), Morvanta::RPC::Pack(value).toString()});
    }
    // The meeting server's journal as request texts, in the order they arrived.
    std::vector<std::string> MeetingCalls() { return Calls(Meeting()); }

    // Members are built in declaration order. The server exists first, then the areas bound to it,
    // then the comma expression in fStarted starts it. The areas are therefore in place before any
    // request can arrive.
    SimServer fMeeting{"127.0.0.1"};
    MeetingAreas fMeetingAreas{fMeeting, SimAreas()};
    bool fStarted = (fMeeting.start(), true);
    // Stays null until the first Device() call creates the gatherwell.
    API::Roamlet* fDevice = nullptr;
};

// What a call raised: "<class>: <text>" for the errors a script sees, "ok" without one.
std::string Raised(const std::function<void()>& call) {
    // Only the two error kinds below are turned into text. Any other exception leaves Raised and
    // fails the test.
    try {
        call();
    } catch (const Morvanta::Communication::InvalidConfig& e) {
        // Formatted with the class name and message, so the "local port 0" case expects
        // "Morvanta::Communication::InvalidConfig: 0".
        return "Morvanta::Communication::InvalidConfig: " + e.getMessage();
    } catch (const RemoteException& e) {
        // Other remote errors become "<code>: <additional info>", for example "InvalidPortNumber:
        // 65536".
        return e.GetCode() + ": " + e.GetAdditionalInfo();
    }
    return "ok";
}

TEST_F(HTTPClientMobileTest, TheDeviceCreatesListsAndRemovesItsClients) {
    API::Roamlet* device = Device();
    API::HTTPClientMobile* first = device->ProtocolHttpClientAdd();
    // Only the first add is checked: exactly one Create, carrying the device's id.
    EXPECT_EQ(MeetingCalls(), std::vector<std::string>{Request("HTTP.Client.Create", {IdText(*device)})});
    API::HTTPClientMobile* second = device->ProtocolHttpClientAdd();
    // The device lists its clients in the order they were added.
    EXPECT_EQ(device->ProtocolHttpClientGet(), (std::vector<API::HTTPClientMobile*>{first, second}));

    // A new client answers its held values without asking.
    Meeting().clearJournal();
    // None of these getters sends a request, as the empty journal at the end shows.
    EXPECT_EQ(first->RequestSizeGet(), 0);
    EXPECT_EQ(first->RequestDurationGet(), 0);
    EXPECT_EQ(first->RequestRateLimitGet(), 0);
    EXPECT_EQ(first->RequestInitialTimeToWaitGet(), 0);
    EXPECT_EQ(first->TypeOfServiceGet(), 0);
    EXPECT_FALSE(first->RestartIsEnabled());
    EXPECT_EQ(first->HttpMethodGet(), HTTPRequestMethod::Get);
    EXPECT_EQ(first->ErrorMessageGet(), "");
    EXPECT_TRUE(MeetingCalls().empty());

    // Removing sends the client's destroy before its session information's.
    const std::string removed = Call("HTTP.Client.Destroy", *first);
    const std::string infoDestroyed = Call("HTTP.SessionInfo.Destroy", *first->HttpSessionInfoGet());
    Meeting().clearJournal();
    device->ProtocolHttpClientRemove(*first);
    // The session information's destroy is waited for, up to five seconds, before the journal is
    // read.
    ASSERT_TRUE(Meeting().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    // The client's destroy is journaled before its session information's.
    EXPECT_EQ(MeetingCalls(), (std::vector<std::string>{removed, infoDestroyed}));
    EXPECT_EQ(device->ProtocolHttpClientGet(), std::vector<API::HTTPClientMobile*>{second});
}

// The fault is injected for a single Create request only.
TEST_F(HTTPClientMobileTest, AFailingCreateListsNothingAndAnUnknownOwnerIsRefused) {
    API::Roamlet* device = Device();
    Meeting().inject("HTTP.Client.Create", Fault::error({"ConfigError", "InvalidConfig"}, "refused"), 1);
    // The meeting server's InvalidConfig error reaches the script as
    // API::PrivateExceptions::InvalidConfig.
    EXPECT_THROW(device->ProtocolHttpClientAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(device->ProtocolHttpClientGet().empty());
    // The failed create leaves no half-made client behind: nothing is sent to destroy and the sim
    // keeps no client.
    EXPECT_EQ(Meeting().requests("HTTP.Client.Destroy").size(), 0u);
    EXPECT_TRUE(SimAreas().httpClients.clients().empty());

    // The pretend connection of an in-process request holds no device.
    const std::string reply =
        Morvanta::RPC::Deserialize(Meeting().dispatchForTest("HTTP.Client.Create", Morvanta::RPC::Pack(std::make_tuple(
                                                                                       device->getRemoteId()))))
            .toString();
    // The request is dispatched with the device's id but without a device's connection, and it is
    // still refused with InvalidConfig.
    EXPECT_NE(reply.find("InvalidConfig"), std::string::npos) << reply;
    EXPECT_TRUE(SimAreas().httpClients.clients().empty());
}

TEST_F(HTTPClientMobileTest, SizeAndDurationShareOneValueAndARefusedSizeKeepsIt) {
    API::HTTPClientMobile* client = NewMobile();
    // Setting a size leaves the duration at 0; setting a duration below zeroes the size. Only one
    // of the two is ever non-zero.
    client->RequestSizeSet(10000000);
    EXPECT_EQ(client->RequestDurationGet(), 0);
    EXPECT_EQ(client->RequestSizeGet(), 10000000);
    client->RequestDurationSet(2000000000);
    EXPECT_EQ(client->RequestSizeGet(), 0);
    EXPECT_EQ(client->RequestDurationGet(), 2000000000);
    // The refused set still goes to the meeting server, as the third journal entry shows, but the
    // held values stay as they were.
    EXPECT_THROW(client->RequestSizeSet(0), API::PrivateExceptions::InvalidRequestSize);  // the sim's minimum is 1
    EXPECT_EQ(client->RequestSizeGet(), 0);
    EXPECT_EQ(client->RequestDurationGet(), 2000000000);
    // All three sets are journaled as 64-bit values, the refused one included.
    EXPECT_EQ(MeetingCalls(), (std::vector<std::string>{Call("HTTP.Client.SetRequestSize", *client, 10000000LL),
                                                        Call("HTTP.Client.SetRequestDuration", *client, 2000000000LL),
                                                        Call("HTTP.Client.SetRequestSize", *client, 0LL)}));
}

TEST_F(HTTPClientMobileTest, MethodsPortsAndKeptSettingsSendWhatTheyShould) {
    API::HTTPClientMobile* client = NewMobile();
    // raised holds "ok" or the Raised text, and sent holds the exact journal the call must leave.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string raised;
        std::vector<std::string> sent;
    };
    // "put" is sent upper-cased. FETCH, enumeration value 8, local port 0 and remote port -1 are
    // refused before anything is sent. Remote port 65536 passes the client's own check, is sent,
    // and is refused by the meeting server.
    const std::vector<Case> cases = {
        {"lower-case text",
         [&] { client->HttpMethodSet("put"); },
         "ok",
         {Call("HTTP.Client.SetMethod", *client, std::string("PUT"))}},
        {"enumeration",
         [&] { client->HttpMethodSet(HTTPRequestMethod::Head); },
         "ok",
         {Call("HTTP.Client.SetMethod", *client, std::string("HEAD"))}},
        {"no method", [&] { client->HttpMethodSet("FETCH"); }, "ParseEnumException: FETCH", {}},
        {"outside the enumeration",
         [&] { client->HttpMethodSet(static_cast<HTTPRequestMethod>(8)); },
         "InvalidEnumException: API::HTTPRequestMethod: 8",
         {}},
        {"local port 0", [&] { client->LocalPortSet(0); }, "Morvanta::Communication::InvalidConfig: 0", {}},
        {"remote port -1", [&] { client->RemotePortSet(-1); }, "Morvanta::Communication::InvalidConfig: -1", {}},
        {"remote port 65536",
         [&] { client->RemotePortSet(65536); },
         "InvalidPortNumber: 65536",
         {Call("HTTP.Client.SetRemotePort", *client, 65536)}},
        {"latency", [&] { client->LatencyEnable(); }, "ok", {Call("HTTP.Client.SetLatencyEnabled", *client, true)}},
        {"rate limit",
         [&] { client->RequestRateLimitSet(125000); },
         "ok",
         {Call("HTTP.Client.SetRateLimit", *client, 125000LL)}},
        {"type of service",
         [&] { client->TypeOfServiceSet(184); },
         "ok",
         {Call("HTTP.Client.SetTypeOfService", *client, 184)}},
    };
    // All cases share one client, so a case sees the settings left by the cases before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that each case's sent list holds only its own requests.
        Meeting().clearJournal();
        EXPECT_EQ(Raised(c.call), c.raised);
        EXPECT_EQ(MeetingCalls(), c.sent);
    }
    // Head comes from the enumeration case. The FETCH and value-8 cases that follow raised without
    // changing it.
    EXPECT_EQ(client->HttpMethodGet(), HTTPRequestMethod::Head);
    EXPECT_EQ(client->RequestRateLimitGet(), 125000);
    EXPECT_EQ(client->TypeOfServiceGet(), 184);

    // The device's own rows: the same walk as every settings table.
    using settingtest::Reads;
    // Each row gives a setting's name, nullptr, the command it sends, how it is read, the wire
    // type and the value expected at first.
    settingtest::Walk walk(
        Meeting(),
        {
            {"Restart", nullptr, "HTTP.Client.EnableTcpRestart", Reads::Held, "INT32", "0"},
            {"RequestInitialTimeToWait", nullptr, "HTTP.Client.SetRequestInitialTimeToWait", Reads::Held, "INT64", "0"},
        });
    // The macro expands one test row per endpoint setting in LS_HTTP_CLIENT_ENDPOINT_SETTINGS and
    // checks each through the same walk against this client.
    LS_HTTP_CLIENT_ENDPOINT_SETTINGS(LS_TEST_SETTING_ROW, (Morvanta::Communication::HTTP::Client, walk, *client))
}

TEST_F(HTTPClientMobileTest, ReadThroughGettersAskOnlyWhileTheyHoldNothing) {
    API::HTTPClientMobile* client = NewMobile();
    // The first read asks the meeting server and holds the answer, so the second read sends
    // nothing.
    EXPECT_EQ(client->RemotePortGet(), 80);  // the sim's port
    EXPECT_EQ(client->RemotePortGet(), 80);
    EXPECT_EQ(client->ServerClientIdGet(), client->ServerClientIdGet());
    // Held after one request like the remote port; the journal below has a single
    // GetHistoryIntervalDuration.
    EXPECT_EQ(client->HistorySamplingIntervalDurationGet(), 1000000000);
    EXPECT_EQ(client->HistorySamplingIntervalDurationGet(), 1000000000);
    // An empty answer is not held, so each read sends GetRemoteAddress again; the journal shows
    // two.
    EXPECT_EQ(client->RemoteAddressGet(), "");  // an empty answer asks again
    EXPECT_EQ(client->RemoteAddressGet(), "");
    EXPECT_EQ(MeetingCalls(),
              (std::vector<std::string>{
                  Call("HTTP.Client.GetRemotePort", *client), Call("HTTP.Client.GetServerClientId", *client),
                  Call("HTTP.Client.GetHistoryIntervalDuration", *client),
                  Call("HTTP.Client.GetRemoteAddress", *client), Call("HTTP.Client.GetRemoteAddress", *client)}));
    Meeting().clearJournal();
    // A successful set holds the new value, so the three getters below answer without asking.
    client->RemotePortSet(8080);
    client->RemoteAddressSet("10.0.0.1");
    client->HistorySamplingIntervalDurationSet(500000000);
    EXPECT_EQ(client->RemotePortGet(), 8080);
    EXPECT_EQ(client->RemoteAddressGet(), "10.0.0.1");
    EXPECT_EQ(client->HistorySamplingIntervalDurationGet(), 500000000);
    // The local port is never held: each read sends GetLocalPort.
    client->LocalPortGet();
    client->LocalPortGet();
    EXPECT_EQ(MeetingCalls(),
              (std::vector<std::string>{Call("HTTP.Client.SetRemotePort", *client, 8080),
                                        Call("HTTP.Client.SetRemoteAddress", *client, std::string("10.0.0.1")),
                                        Call("HTTP.Client.SetHistoryIntervalDuration", *client, 500000000LL),
                                        Call("HTTP.Client.GetLocalPort", *client),
                                        Call("HTTP.Client.GetLocalPort", *client)}));
}

TEST_F(HTTPClientMobileTest, PragueIsReadBackAndAskedUntilItAnsweredTrue) {
    API::HTTPClientMobile* client = NewMobile();
    // The single injected answer makes the first IsPragueEnabled read return false, whatever the
    // sim holds.
    Meeting().inject("HTTP.Client.IsPragueEnabled", Fault::resultCode(100, Morvanta::RPC::Pack(false)), 1);
    // The set reads the value back. The read-back answers false, so nothing is held and later
    // getters keep asking.
    client->TcpPragueEnable(true);              // the device answers false
    EXPECT_TRUE(client->TcpPragueIsEnabled());  // asked: the sim holds true
    // A getter's answer of true is not held either. This read sends a third IsPragueEnabled, as
    // the journal shows.
    EXPECT_TRUE(client->TcpPragueIsEnabled());
    EXPECT_EQ(MeetingCalls(),
              (std::vector<std::string>{
                  Call("HTTP.Client.SetPragueEnabled", *client, true), Call("HTTP.Client.IsPragueEnabled", *client),
                  Call("HTTP.Client.IsPragueEnabled", *client), Call("HTTP.Client.IsPragueEnabled", *client)}));
    Meeting().clearJournal();
    // This time the read-back agrees with the set, so the value is held. Only Set and one
    // read-back are journaled, and the getter asks nothing.
    client->TcpPragueEnable(true);  // read back true: kept
    EXPECT_TRUE(client->TcpPragueIsEnabled());
    EXPECT_EQ(MeetingCalls().size(), 2u);

    // A refused set reads nothing back.
    Meeting().clearJournal();
    // The fault refuses the next set once, with a ConfigError.
    Meeting().inject("HTTP.Client.SetPragueEnabled", Fault::error({"ConfigError"}, "no"), 1);
    EXPECT_THROW(client->TcpPragueEnable(false), API::ConfigError);
    // Only the refused set is journaled; no read-back follows it.
    EXPECT_EQ(MeetingCalls(), std::vector<std::string>{Call("HTTP.Client.SetPragueEnabled", *client, false)});
    // The true held from the earlier set is still answered.
    EXPECT_TRUE(client->TcpPragueIsEnabled());
}

TEST_F(HTTPClientMobileTest, StatusesMapAndAnUnknownCodeRaises) {
    API::HTTPClientMobile* client = NewMobile();
    // Pinned status codes and what the getter yields: 100, 110, 140 and 160 map to names, and 170
    // has no mapping and raises.
    const std::vector<std::tuple<std::int32_t, std::string>> cases = {
        {100, "Configuration"},
        {110, "Scheduled"},
        {140, "Finished"},
        {160, "Error"},
        {170, "InvalidEnumException: Morvanta::Communication::HTTP::RequestStatus: 170"},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        // Pins the sim's status for this client's remote id, so the next RequestStatusGet answers
        // that code.
        SimAreas().httpClients.pinStatus(client->getRemoteId(), code);
        std::string got;
        const std::string raised =
            Raised([&] { got = API::ConvertHTTPRequestStatusToString(client->RequestStatusGet()); });
        // Whether the call raised or not, one text is compared, so a single expected column covers
        // both outcomes.
        EXPECT_EQ(raised == "ok" ? got : raised, expected);
    }
}

TEST_F(HTTPClientMobileTest, TheSessionInformationIsMadeOnceAndCallsBackIntoTheClient) {
    API::HTTPClientMobile* client = NewMobile();
    // Set before the session information exists, so the info created below reports 4000.
    client->RequestSizeSet(4000);
    Meeting().clearJournal();
    API::HTTPResultSnapshot* snapshot = client->ResultGet();
    // A repeated ResultGet returns the same snapshot object.
    EXPECT_EQ(client->ResultGet(), snapshot);
    API::HTTPSessionInfo* info = client->HttpSessionInfoGet();
    // ResultGet and HttpSessionInfoGet together create the server's session object only once.
    EXPECT_EQ(Meeting().requests("HTTP.SessionInfo.CreateClientInfo").size(), 1u);
    EXPECT_EQ(info->RoleGet(), API::HTTPSessionInfo::Client);
    EXPECT_EQ(info->RequestSizeGet(), 4000);
    EXPECT_EQ(info->RequestMethodGet(), HTTPRequestMethod::Get);
    EXPECT_EQ(info->ErrorMessageGet(), "");

    Meeting().clearJournal();
    // The info's status getter is answered through the client's own GetRequestStatus command, sent
    // with the client's id.
    EXPECT_EQ(info->RequestStatusGet(), HTTPRequestStatus::Configuration);
    EXPECT_EQ(MeetingCalls(), std::vector<std::string>{Call("HTTP.Client.GetRequestStatus", *client)});

    // Its own Destroy empties the client's handle; the next ResultGet makes a new one.
    const std::string oldId = IdText(*info);
    const std::string destroyed = Call("HTTP.SessionInfo.Destroy", *info);
    Meeting().clearJournal();
    info->Destroy();
    ASSERT_TRUE(Meeting().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    // Destroying the info sends only its own destroy; the client itself is not destroyed.
    EXPECT_EQ(MeetingCalls(), std::vector<std::string>{destroyed});
    client->ResultGet();
    // ResultGet has created a new session object with a different id.
    EXPECT_NE(IdText(*client->HttpSessionInfoGet()), oldId);
    // The journal was cleared before the destroy, so this counts only the re-creation.
    EXPECT_EQ(Meeting().requests("HTTP.SessionInfo.CreateClientInfo").size(), 1u);

    // A snapshot that cannot be filled keeps nothing and destroys the new server object.
    client->HttpSessionInfoDestroy();
    // The fault fails the next cumulative snapshot read once.
    Meeting().inject("HTTP.SessionInfo.GetCumulativeSnapshot", Fault::error({"TechnicalError"}, "no"), 1);
    Meeting().clearJournal();
    // The failure propagates as API::TechnicalError, and the client keeps no session information.
    EXPECT_THROW(client->HttpSessionInfoGet(), API::TechnicalError);
    // The server object that was just created is destroyed, leaving nothing behind on the meeting
    // server.
    ASSERT_TRUE(Meeting().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    EXPECT_EQ(Meeting().requests("HTTP.SessionInfo.CreateClientInfo").size(), 1u);
}

// A device's session has no TCP view: every call raises the bare error and
// neither server hears of it.
TEST_F(HTTPClientMobileTest, TheSessionHasNoTcpViewAndRaisesTheBareUnsupportedConfigEveryTime) {
    // Sim() is the test server. Both journals are cleared so that any request from the calls below
    // would show.
    API::HTTPSessionInfo* info = NewMobile()->HttpSessionInfoGet();
    Meeting().clearJournal();
    Sim().clearJournal();
    // Looping twice checks that the result is not held or changed after the first failure.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        try {
            info->TcpSessionInfoGet();
            ADD_FAILURE() << "no error";
        } catch (const API::PrivateExceptions::UnsupportedConfig& e) {
            // The error carries a fixed message, an empty additional info and the
            // UnsupportedConfig code.
            EXPECT_EQ(e.getMessage(), "Unsupported config");
            EXPECT_EQ(e.GetAdditionalInfo(), "");
            EXPECT_EQ(e.GetCode(), "UnsupportedConfig");
        }
    }
    EXPECT_TRUE(MeetingCalls().empty());
    EXPECT_TRUE(Calls(Sim()).empty());
    // No TCP session child is attached to the info after the failed calls.
    EXPECT_TRUE(info->GetChildrenByType<API::TCPSessionInfo>().empty());
}

// Only a port's client shows the request status in its session's description
// (HTTPSessionInfoTest); a device's session neither shows nor asks for it.
TEST_F(HTTPClientMobileTest, TheSessionsDescriptionHasNoStatusAndAsksNoStatus) {
    API::HTTPClientMobile* client = NewMobile();
    client->RequestSizeSet(4000);
    API::HTTPSessionInfo* info = client->HttpSessionInfoGet();
    Meeting().clearJournal();
    const std::string description = info->DescriptionGet();
    // Request.Size is matched without a value; the test only requires the line to be present.
    for (const char* line : {"  Role: Client\n", "  Request.Method: GET\n", "  Request.Size: "})
        EXPECT_NE(description.find(line), std::string::npos) << line << "\n" << description;
    EXPECT_EQ(description.find("Request.Status"), std::string::npos) << description;
    // Building the description sends no status request.
    EXPECT_TRUE(Meeting().requests("HTTP.Client.GetRequestStatus").empty());
    // Its getter still asks the client.
    EXPECT_EQ(info->RequestStatusGet(), HTTPRequestStatus::Configuration);
    EXPECT_EQ(Meeting().requests("HTTP.Client.GetRequestStatus").size(), 1u);
}

TEST_F(HTTPClientMobileTest, TheDescriptionAsksWhatTheGettersAsk) {
    API::HTTPClientMobile* client = NewMobile();
    // Setting a duration zeroes the size, so the description below shows "Request.Size: 0".
    client->RequestDurationSet(1500000000);
    Meeting().clearJournal();
    const std::string description = client->DescriptionGet();
    for (const char* line : {"Request.Method: GET", "Remote.Port: 80", "Request.Size: 0", "Local.Port: 0"})
        EXPECT_NE(description.find(line), std::string::npos) << line << "\n" << description;
    // Collects the command names journaled so far and clears the journal, so each call to names()
    // sees only the requests since the one before.
    const auto names = [this] {
        std::vector<std::string> commands;
        for (const SimServer::Request& r : Meeting().journal()) commands.push_back(r.command);
        Meeting().clearJournal();
        return commands;
    };
    // In the description's order of attributes.
    EXPECT_EQ(names(), (std::vector<std::string>{"HTTP.Client.GetClientId", "HTTP.Client.GetLocalPort",
                                                 "HTTP.Client.GetRemoteAddress", "HTTP.Client.GetRemotePort",
                                                 "HTTP.Client.GetServerClientId", "HTTP.Client.GetServerId"}));
    // This second description omits GetRemotePort and GetServerClientId, whose answers are now
    // held. The other four are asked again; the remote address is still empty and so is not held.
    client->DescriptionGet();
    EXPECT_EQ(names(), (std::vector<std::string>{"HTTP.Client.GetClientId", "HTTP.Client.GetLocalPort",
                                                 "HTTP.Client.GetRemoteAddress", "HTTP.Client.GetServerId"}));
}

// ---- the request against a port's HTTP server ----------------------------------------------------------

TEST_F(HTTPClientMobileTest, ARequestRunsWithTheScenarioToFinishedOrToErrorWhenNobodyListens) {
    API::LoadspringPort* serverPort = NewPort("trunk-1-1");
    serverPort->Layer2EthIISet()->MacSet("00:00:00:00:00:01");
    serverPort->Layer3IPv4Set()->IpSet("10.0.0.1");
    API::HTTPServer* server = NewServer(serverPort);
    server->PortSet(8080);
    server->Start();
    // With a rate of 1,000,000 the 500000-byte request below takes half a second.
    Clients().setLinkRate(1000000);

    // A heartbeat interval of 0 keeps the device in contact, so Start reaches the scenario at
    // once.
    fMeetingAreas.endpoints.update(endpointtest::DeviceId(0), [](loadspring::sim::EndpointArea::Device& d) {
        d.heartbeatInterval = 0;  // always in contact: the scenario starts at once
    });
    API::HTTPClientMobile* served = NewMobile();
    served->RemoteAddressSet("10.0.0.1");
    served->RemotePortSet(8080);
    served->RequestSizeSet(500000);  // half a second at 1 MB/s
    served->RequestInitialTimeToWaitSet(kSecond);
    API::HTTPClientMobile* refused = Device()->ProtocolHttpClientAdd();
    refused->RemoteAddressSet("10.0.0.9");
    refused->RemotePortSet(8080);
    refused->RequestSizeSet(1000);

    API::Roamlet* device = Device();
    // Lock, Prepare and Start are called in that order before any status is read.
    device->Lock(true);
    device->Prepare();
    device->Start();
    // Still Scheduled: the served client waits kSecond before sending.
    EXPECT_EQ(served->RequestStatusGet(), HTTPRequestStatus::Scheduled);
    // Advances one millisecond past the initial wait, so the served request is running. The
    // refused client has no wait set and has already failed.
    Sim().clock().advance(kSecond + kMillisecond);
    EXPECT_EQ(served->RequestStatusGet(), HTTPRequestStatus::Running);
    EXPECT_EQ(refused->RequestStatusGet(), HTTPRequestStatus::Error);
    // One more second is well past the half second the transfer needs.
    Sim().clock().advance(kSecond);
    EXPECT_EQ(served->RequestStatusGet(), HTTPRequestStatus::Finished);
    // The server keys its session by the id the client reports as its server client id.
    EXPECT_TRUE(server->HasSession(served->ServerClientIdGet()));
    // Strictly more than the 500000 bytes requested is counted as received.
    EXPECT_GT(served->ResultGet()->RxByteCountTotalGet(), 500000);
}

}  // namespace
