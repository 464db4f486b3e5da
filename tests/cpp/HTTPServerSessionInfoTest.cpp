// The session informations of HTTP servers, one per client id, end to end
// against the sim: made once per id with [server id, client id], role Server,
// status and error asked of the server's session, released before the server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/http/HTTPServer.h"
#include "api/http/HTTPSessionInfo.h"
#include "rpc/Pack.h"
#include "sim/http/HTTPSessionInfoArea.h"

namespace {

using namespace httptest;
using API::HTTPRequestStatus;
using API::HTTPSessionInfo;
using Fault = SimServer::Fault;
using Session = loadspring::sim::HTTPSessionInfoArea::Session;

// Client id under which the fixture serves its session; the refusal test uses
// "sim-server/client-78", which is deliberately not served.
const char* const kClientId = "sim-server/client-77";

class HTTPServerSessionInfoTest : public HTTPClientFixture {
protected:
    // A server on a new port that knows a duration session of 3 s by PUT for kClientId.
    API::HTTPServer* NewServer() {
        // Kept in fServerPort so that a test can later remove the server from the port that owns
        // it.
        fServerPort = NewPort();
        API::HTTPServer* server = fServerPort->ProtocolHttpServerAdd();
        Session session;
        // Wire type 2 decodes to Duration; value is in nanoseconds, 3000000000 ns being 3 s; the
        // lower-case "put" parses to Put, since method parsing ignores case; wire status 130
        // decodes to Running.
        session.type = 2;
        session.value = 3000000000LL;
        session.method = "put";
        session.status = 130;
        SimAreas().httpSessionInfos.serveSession(server->getRemoteId(), kClientId, session);
        // Clears the journal after setup, so each test sees only the requests that its own calls
        // send.
        Sim().clearJournal();
        return server;
    }
    // Builds the journal line expected for a session-info command that takes only the info's id.
    static std::string InfoCall(const std::string& command, const HTTPSessionInfo& info) {
        return Request("HTTP.SessionInfo." + command, {IdText(info)});
    }

    API::LoadspringPort* fServerPort = nullptr;
};

// The first lookup sends one create carrying the server id and the packed client id, then four
// reads whose results the info keeps; a second lookup returns the same pointer and sends nothing.
// Size reads as 0 for a duration session, and the description holds no Request.Status, since
// status is not kept.
TEST_F(HTTPServerSessionInfoTest, OneSessionInformationPerClientIdMadeOnce) {
    API::HTTPServer* server = NewServer();
    HTTPSessionInfo* info = server->HttpSessionInfoGet(kClientId);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("HTTP.SessionInfo.CreateServerInfoForClient",
                                        {IdText(*server), Morvanta::RPC::Pack(std::string(kClientId)).toString()}),
                                InfoCall("GetRequestType", *info), InfoCall("GetRequestValue", *info),
                                InfoCall("GetMethod", *info), InfoCall("GetCumulativeSnapshot", *info)}));
    Sim().clearJournal();
    EXPECT_EQ(server->HttpSessionInfoGet(kClientId), info);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(info->ParentGet(), server);
    EXPECT_EQ(info->RoleGet(), HTTPSessionInfo::Server);
    EXPECT_EQ(info->ServerClientIdGet(), kClientId);
    EXPECT_EQ(info->RequestMethodGet(), API::HTTPRequestMethod::Put);
    EXPECT_EQ(info->RequestDurationGet(), 3000000000LL);
    EXPECT_EQ(info->RequestSizeGet(), 0);
    const std::string description = info->DescriptionGet();
    EXPECT_NE(description.find("Role: Server"), std::string::npos) << description;
    EXPECT_EQ(description.find("Request.Status"), std::string::npos) << description;
}

// Status is not kept: every RequestStatusGet and every ErrorMessageGet sends its own
// GetRequestStatus, so changing the sim's status between cases changes the answers. Wire 160
// decodes to Error and brings its message; for 170, outside the status table, both calls fail with
// the same decode exception.
TEST_F(HTTPServerSessionInfoTest, StatusAndErrorComeFromTheServersSessionEveryCall) {
    API::HTTPServer* server = NewServer();
    HTTPSessionInfo* info = server->HttpSessionInfoGet(kClientId);
    struct Case {
        std::int32_t wire;
        std::string status, error;
    };
    const std::vector<Case> cases = {
        {140, "Finished", ""},
        {160, "Error", "TCP connection was reset by peer"},
        {170, "InvalidEnumException: Morvanta::Communication::HTTP::RequestStatus: 170",
         "InvalidEnumException: Morvanta::Communication::HTTP::RequestStatus: 170"},
    };
    // Turns a RemoteException into "code: info", so a failing call can be compared like a text
    // answer.
    const auto outcome = [](const std::function<std::string()>& call) {
        try {
            return call();
        } catch (const RemoteException& e) {
            return e.GetCode() + ": " + e.GetAdditionalInfo();
        }
    };
    for (const Case& c : cases) {
        SimAreas().httpSessionInfos.setServerSessionStatus(server->getRemoteId(), kClientId, c.wire);
        Sim().clearJournal();
        EXPECT_EQ(outcome([info] { return API::ConvertHTTPRequestStatusToString(info->RequestStatusGet()); }),
                  c.status);
        EXPECT_EQ(outcome([info] { return info->ErrorMessageGet(); }), c.error);
        // Two calls per case and exactly two GetRequestStatus requests: one for the status and one
        // for the error, with nothing served from a cache.
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, InfoCall("GetRequestStatus", *info)));
    }
}

// An unserved client id throws ConfigError after its single create request, and no HTTPSessionInfo
// child is left on the server.
TEST_F(HTTPServerSessionInfoTest, AnUnknownClientIdIsRefusedAndKeepsNothing) {
    API::HTTPServer* server = NewServer();
    EXPECT_THROW(server->HttpSessionInfoGet("sim-server/client-78"), API::ConfigError);
    EXPECT_EQ(Calls(Sim()).size(), 1u);
    EXPECT_TRUE(server->GetChildrenByType<HTTPSessionInfo>().empty());
}

TEST_F(HTTPServerSessionInfoTest, DestroyAndTheServersReleaseSendTheDestroyFirst) {
    API::HTTPServer* server = NewServer();
    HTTPSessionInfo* info = server->HttpSessionInfoGet(kClientId);
    const std::string destroy = InfoCall("Destroy", *info);
    Sim().clearJournal();
    info->Destroy();
    // The destroy may be sent after Destroy returns, so the test waits up to 5 s before reading
    // the journal.
    ASSERT_TRUE(Sim().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{destroy});
    server->HttpSessionInfoDestroy("not served");  // ignored

    // A fresh info for the same id is made after the destroy; removing the server must then send
    // this info's destroy before the server's own.
    info = server->HttpSessionInfoGet(kClientId);
    const std::vector<std::string> expected = {InfoCall("Destroy", *info),
                                               Request("HTTP.Server.Destroy", {IdText(*server)})};
    Sim().clearJournal();
    fServerPort->ProtocolHttpServerRemove(*server);
    ASSERT_TRUE(Sim().waitFor("HTTP.Server.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), expected);
}

}  // namespace
