// HTTP clients of ports, end to end against the sim: their life on the port,
// in schedule groups and in descriptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "SettingTableSupport.h"
#include "api/capture/CaptureRawPacket.h"
#include "api/core/Exceptions.h"
#include "api/server/Loadspring.h"
#include "api/server/ScheduleGroup.h"
#include "api/stream/Stream.h"
#include "types/HTTPClientCommands.h"

namespace {

using namespace httptest;

// Adds nothing to HTTPClientFixture; the tests use its port, client and sim helpers.
class HTTPClientTest : public HTTPClientFixture {};

TEST_F(HTTPClientTest, AddSendsOneCreateAndRemoveSendsTheDestroyUnawaited) {
    API::LoadspringPort* port = NewPort();
    API::HTTPClient* first = port->ProtocolHttpClientAdd();
    API::HTTPClient* second = port->ProtocolHttpClientAdd();
    // Each add sends one Create carrying the port's id.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, Request("HTTP.Client.Create", {IdText(*port)})));
    EXPECT_EQ(port->ProtocolHttpClientGet(), (std::vector<API::HTTPClient*>{first, second}));
    // The sim's client list matches the port's clients, in the order they were added.
    EXPECT_EQ(Clients().clients(), (std::vector<Morvanta::RPC::RemoteId>{first->getRemoteId(), second->getRemoteId()}));
    EXPECT_EQ(first->ParentGet(), port);

    // A client of another port is ignored; the destroy is not awaited.
    API::HTTPClient* elsewhere = NewClient(NewPort("trunk-1-2"));
    // A client of another port is not removed and sends nothing.
    port->ProtocolHttpClientRemove(*elsewhere);
    EXPECT_TRUE(Calls(Sim()).empty());
    // Holds back the sim's reply to Destroy, to show that the removal does not wait for it.
    Sim().inject("HTTP.Client.Destroy", SimServer::Fault::withhold());
    const std::string destroy = ClientCall("Destroy", *first);
    port->ProtocolHttpClientRemove(*first);
    // The removal has already returned; this waits only for the command to reach the sim.
    ASSERT_TRUE(Sim().waitFor("HTTP.Client.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{destroy});
    EXPECT_EQ(port->ProtocolHttpClientGet(), std::vector<API::HTTPClient*>{second});
    // Lets the withheld reply go so the sim is not left with it pending.
    Sim().releaseAll();
}

TEST_F(HTTPClientTest, ARefusedCreateAddsNothingAndDestroysNothing) {
    API::LoadspringPort* port = NewPort();
    // Refuses the next Create, which the port raises as ConfigError.
    Sim().inject("HTTP.Client.Create", SimServer::Fault::error({"DomainError", "ConfigError"}, "no more clients"), 1);
    EXPECT_THROW(port->ProtocolHttpClientAdd(), API::ConfigError);
    EXPECT_TRUE(port->ProtocolHttpClientGet().empty());
    EXPECT_TRUE(port->GetChildrenByType<API::HTTPClient>().empty());
    // The refused Create is the only call sent, with no Destroy after it.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("HTTP.Client.Create", {IdText(*port)})});
}

TEST_F(HTTPClientTest, ThePortReleasesItsClientsAfterItsStreamsAndCaptures) {
    API::LoadspringPort* port = NewPort();
    API::HTTPClient* client = port->ProtocolHttpClientAdd();
    API::Stream* stream = port->TxStreamAdd();
    port->RxCaptureBasicAdd();
    const std::string clientDestroy = ClientCall("Destroy", *client);
    const std::string streamDestroy = Request("Stream.Destroy", {IdText(*stream)});
    // Built before the destroy, because the port is gone afterwards.
    const std::string portDestroy = Request("Port.Destroy", {IdText(*port)});  // the port is gone after
    Sim().clearJournal();
    Server()->PortDestroy(*port);
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    const std::vector<std::string> calls = Calls(Sim());
    // Index of a line in the journal, or the journal's size if the line is missing.
    const auto at = [&calls](const std::string& line) {
        return std::find(calls.begin(), calls.end(), line) - calls.begin();
    };
    // Index of the first command whose name starts with "Capture.", i.e. the capture's release.
    const auto captureAt =
        std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Capture.", 0) == 0; }) -
        calls.begin();
    // Releasing goes capture, then stream, then client, then the port itself.
    EXPECT_LT(captureAt, at(streamDestroy));
    EXPECT_LT(at(streamDestroy), at(clientDestroy));
    EXPECT_LT(at(clientDestroy), at(portDestroy)) << ::testing::PrintToString(calls);
    EXPECT_TRUE(Clients().clients().empty());
}

TEST_F(HTTPClientTest, RemovingAClientWhileTheServerIsGoneStillReleasesIt) {
    API::LoadspringPort* port = NewPort();
    API::HTTPClient* client = NewClient(port);
    // With the sim stopped, the Destroy cannot be sent, yet the removal must not throw and the
    // port must drop the client.
    Sim().stop();
    EXPECT_NO_THROW(port->ProtocolHttpClientRemove(*client));
    EXPECT_TRUE(port->ProtocolHttpClientGet().empty());
}

TEST_F(HTTPClientTest, GroupsRunClientsOnTheirServerAndForgetARemovedOne) {
    API::LoadspringPort* port = NewPort();
    API::HTTPClient* client = NewClient(port);
    API::ScheduleGroup* group = Root().ScheduleGroupCreate();
    group->MembersAdd(*client);
    EXPECT_EQ(group->MembersGet(), std::vector<API::AbstractObject*>{client});
    group->Prepare();
    group->Start();
    const std::string ids = IdText(*client);
    // Prepare and Start each send the group's member ids, here only this client's.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("ScheduleGroup.Prepare", {ids}),
                                                      Request("ScheduleGroup.Start", {ids})}));
    EXPECT_EQ(client->RequestStatusGet(), API::HTTPRequestStatus::Connecting);  // the group started it

    port->ProtocolHttpClientRemove(*client);
    // Removing a client from its port also takes it out of the group.
    EXPECT_TRUE(group->MembersGet().empty());
    EXPECT_EQ(group->MembersLengthGet(), 0);
    // The destroy is not awaited: it lands before the journal is cleared.
    ASSERT_TRUE(Sim().waitFor("HTTP.Client.Destroy", 1, 5s));
    Sim().clearJournal();
    group->Stop();
    // The group is empty, so Stop sends nothing.
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(HTTPClientTest, MembersRemoveTakesTheClientOutOfTheGroup) {
    API::HTTPClient* client = NewClient();
    API::ScheduleGroup* group = Root().ScheduleGroupCreate();
    group->MembersAdd(*client);
    // A second add of the same member is ignored.
    group->MembersAdd(*client);  // once only
    EXPECT_EQ(group->MembersLengthGet(), 1);
    group->MembersRemove(*client);
    EXPECT_EQ(group->MembersLengthGet(), 0);
}

TEST_F(HTTPClientTest, DescriptionAsksTheServerAndShowsFlagsAsDigits) {
    API::HTTPClient* client = NewClient();
    const std::string description = client->DescriptionGet();
    for (const char* line : {"HasSession: 0", "Request.Status: Configuration", "ServerId: sim-server", "Local.Port: 0",
                             "Remote.Port: 80", "Request.Method: GET", "Request.Size: 0", "Request.URI: http://:80/"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << "\n" << description;
    }
    const std::vector<std::string> calls = Calls(Sim());
    for (const char* command : {"HasSession", "GetRequestStatus", "GetClientId", "GetServerClientId", "GetServerId",
                                "GetLocalPort", "GetRemoteAddress", "GetRemotePort", "GetRequestURI"}) {
        // The first description asks each of these exactly once.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), ClientCall(command, *client)), 1) << command;
    }
    // The remote port is held from then on; the others are asked again.
    Sim().clearJournal();
    client->DescriptionGet();
    const std::vector<std::string> again = Calls(Sim());
    // The remote port is kept after the first description, while the local port is asked again.
    EXPECT_EQ(std::count(again.begin(), again.end(), ClientCall("GetRemotePort", *client)), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), ClientCall("GetLocalPort", *client)), 1);
}

TEST_F(HTTPClientTest, TheKeptRequestSettingsFollowTheirRows) {
    API::HTTPClient* client = NewClient();
    // The request settings the client holds: sent, kept, never asked.
    using settingtest::Reads;
    // Held rows only: each setting is sent, kept and read back without asking, starting from the
    // given text.
    settingtest::Walk walk(Sim(),
                           {
                               {"RequestRateLimit", nullptr, "HTTP.Client.SetRateLimit", Reads::Held, "INT64", "0"},
                               {"RequestPage", nullptr, "HTTP.Client.SetRequestPage", Reads::Held, "STRING", "\"\""},
                               {"TypeOfService", nullptr, "HTTP.Client.SetTypeOfService", Reads::Held, "INT32", "0"},
                               {"FlowLabel", nullptr, "HTTP.Client.SetFlowLabel", Reads::Held, "INT32", "0"},
                           });
    // Applies LS_TEST_SETTING_ROW to each entry of the client's request settings list, checked
    // against the rows above.
    LS_HTTP_CLIENT_REQUEST_SETTINGS(LS_TEST_SETTING_ROW, (Morvanta::Communication::HTTP::Client, walk, *client))
    // A refused set keeps the value before it.
    Sim().inject("HTTP.Client.SetTypeOfService", SimServer::Fault::error({"DomainError", "ConfigError"}, "256"), 1);
    EXPECT_THROW(client->TypeOfServiceSet(256), API::ConfigError);
    // The refused 256 leaves the 1 the client held before it.
    EXPECT_EQ(client->TypeOfServiceGet(), 1);
    // The description prints the held flow label of 1 without asking.
    EXPECT_NE(client->DescriptionGet().find("FlowLabel: 1"), std::string::npos);
}

TEST_F(HTTPClientTest, ClientsMakeNoScheduleOfAnotherClass) {
    API::HTTPClient* client = NewClient();
    try {
        // Only the client's own schedule type is allowed; asking for a stream schedule throws
        // "Invalid schedule type" and sends nothing.
        client->createSchedule(typeid(API::Stream));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid schedule type");
    }
    EXPECT_TRUE(Calls(Sim()).empty());
}

}  // namespace
