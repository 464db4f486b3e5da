// The session information of HTTP clients and its TCP view, end to end
// against the sim: what is read once and what is asked on every call, the
// description, the release order, failed creation leaving nothing behind,
// and the waits that make the session information of a failed request.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "AreaFaultTable.h"
#include "HTTPClientTestSupport.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"
#include "api/http/HTTPServer.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "api/tcp/TCPSessionInfo.h"
#include "rpc/Pack.h"
#include "sim/http/HTTPSessionInfoArea.h"
#include "sim/tcp/TCPSessionInfoArea.h"
#include "types/HTTPRequest.h"
#include "types/HTTPSessionInfoCommands.h"

namespace {

using namespace httptest;
using API::HTTPRequestStatus;
using API::HTTPSessionInfo;
using API::TCPSessionInfo;
using Fault = SimServer::Fault;
using loadspring::sim::TCPSessionInfoArea;

// Formats any value with its operator<<. Enum texts, sizes and durations are compared as these
// strings.
template <class T>
std::string Text(const T& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// True when part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of `calls` that start with `command` and a blank.
std::vector<std::string> CallsOf(const std::vector<std::string>& calls, const std::string& command) {
    // rfind at 0 tests for a prefix only. The added blank keeps a command from matching a longer
    // command that begins with its name.
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.rfind(command + " ", 0) == 0) found.push_back(call);
    }
    return found;
}

class HTTPSessionInfoTest : public HTTPClientFixture {
protected:
    // Builds the journal line of a session info command whose only argument is the object's id.
    static std::string InfoCall(const std::string& command, const Morvanta::RPC::AbstractClientObject& info) {
        return Request("HTTP.SessionInfo." + command, {IdText(info)});
    }
    static std::string TcpCall(const std::string& command, const TCPSessionInfo& info) {
        return Request("TCP.SessionInfo." + command, {IdText(info)});
    }
    TCPSessionInfoArea& TcpArea() { return SimAreas().tcpSessionInfos; }
    // A client set to a size request of 1 MiB with PUT, and its session information.
    HTTPSessionInfo* NewSession(API::HTTPClient*& client) {
        // NewSession gives PUT and a 1 MiB size. The info is made before the journal is cleared,
        // so callers see only their own calls.
        client = NewClient();
        client->RequestSizeSet(1048576);
        client->HttpMethodSet(API::HTTPRequestMethod::Put);
        HTTPSessionInfo* info = client->HttpSessionInfoGet();
        Sim().clearJournal();
        return info;
    }
};

// ---- creation and the request read once ----------------------------------------------------------

TEST_F(HTTPSessionInfoTest, AClientsSessionInformationIsMadeOnceWithItsReadsAndTheSnapshotsFill) {
    // The method is given in lower case, and RequestMethodGet below still reads it as Put.
    API::HTTPClient* client = NewClient();
    client->RequestSizeSet(1048576);
    client->HttpMethodSet("put");
    Sim().clearJournal();
    HTTPSessionInfo* info = client->HttpSessionInfoGet();
    // Exactly five calls, in this order: the create, the three reads (type, value, method), then
    // the snapshot fill.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Request("HTTP.SessionInfo.CreateClientInfo", {IdText(*client)}),
                                        InfoCall("GetRequestType", *info), InfoCall("GetRequestValue", *info),
                                        InfoCall("GetMethod", *info), InfoCall("GetCumulativeSnapshot", *info)}));
    EXPECT_EQ(info->ParentGet(), client);
    Sim().clearJournal();
    // A second get returns the kept object and sends no create.
    EXPECT_EQ(client->HttpSessionInfoGet(), info);
    // The snapshot was made with the session information: asking for it sends nothing.
    API::HTTPResultSnapshot* snapshot = info->ResultGet();
    EXPECT_EQ(info->ResultGet(), snapshot);
    EXPECT_EQ(snapshot->ParentGet(), info);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(info->RoleGet(), HTTPSessionInfo::Client);
    // An info in the client role has no server-side client id, so the getter returns the empty
    // string.
    EXPECT_EQ(info->ServerClientIdGet(), "");
    EXPECT_EQ(info->RequestMethodGet(), API::HTTPRequestMethod::Put);
    // The request stays as it was read, whatever the client is set to later.
    client->RequestDurationSet(3000000000LL);
    Sim().clearJournal();
    EXPECT_EQ(info->RequestTypeGet(), API::HTTPRequestType::Size);
    EXPECT_EQ(info->RequestValueGet(), 1048576);
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(HTTPSessionInfoTest, SizeAndDurationRequestsAnswerAndDescribeTheirOwnSlot) {
    // size and durationValue are what the two slot getters return. The slot a request does not use
    // reads 0.
    struct Case {
        bool duration;
        long long value;
        API::HTTPRequestType type;
        long long size, durationValue;
        std::string shown, absent;
    };
    const std::vector<Case> cases = {
        {false, 1048576, API::HTTPRequestType::Size, 1048576, 0, "Request.Size: " + Text(API::DataSize(1048576)),
         "Request.Duration"},
        {true, 3000000000LL, API::HTTPRequestType::Duration, 0, 3000000000LL,
         "Request.Duration: " + Text(API::Duration(3000000000LL)), "Request.Size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        API::HTTPClient* client = NewClient();
        if (c.duration)
            client->RequestDurationSet(c.value);
        else
            client->RequestSizeSet(c.value);
        HTTPSessionInfo* info = client->HttpSessionInfoGet();
        EXPECT_EQ(info->RequestTypeGet(), c.type);
        EXPECT_EQ(info->RequestValueGet(), c.value);
        EXPECT_EQ(info->RequestSizeGet(), c.size);
        EXPECT_EQ(info->RequestDurationGet(), c.durationValue);
        Sim().clearJournal();
        const std::string description = info->DescriptionGet();
        // The client's method was never set, so the description shows GET.
        for (const std::string& line : {std::string("Role: Client"), std::string("Request.Status: Configuration"),
                                        std::string("Request.Method: GET"), c.shown}) {
            EXPECT_TRUE(Contains(description, line)) << line << "\n" << description;
        }
        EXPECT_FALSE(Contains(description, c.absent)) << description;
        // The snapshot refreshes; the status attribute asks the client, once per description.
        EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{InfoCall("GetCumulativeSnapshot", *info),
                                                          ClientCall("GetRequestStatus", *client)}));
    }
}

// Unlike the request read once, the status and error message are asked of the client on every
// call.
TEST_F(HTTPSessionInfoTest, AClientSessionsStatusAndErrorAreTheClientsAskedEveryTime) {
    API::HTTPClient* client = nullptr;
    HTTPSessionInfo* info = NewSession(client);
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    client->RequestStart();
    // The refusal lands within these 10 ms.
    Sim().clock().advance(10 * kMillisecond);  // nobody listens: refused after one round trip
    Sim().clearJournal();
    EXPECT_EQ(info->RequestStatusGet(), HTTPRequestStatus::Error);
    EXPECT_EQ(info->RequestStatusGet(), HTTPRequestStatus::Error);
    EXPECT_EQ(info->ErrorMessageGet(), client->ErrorMessageGet());
    // Two GetRequestStatus lines for the two status reads. Each error-message read, on the info
    // and on the client, sends one RethrowException.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                ClientCall("GetRequestStatus", *client), ClientCall("GetRequestStatus", *client),
                                ClientCall("RethrowException", *client), ClientCall("RethrowException", *client)}));
}

// ---- failed creation leaves nothing behind ----------------------------------------------------------

TEST_F(HTTPSessionInfoTest, AFailedReadDestroysTheNewServerObjectAndTheNextCallStartsAgain) {
    // Each case fails one read during creation and checks the exception it raises.
    struct Case {
        std::string command;
        Fault fault;
        std::function<void(API::HTTPClient&)> raises;
    };
    using Method = Morvanta::Communication::HTTP::RequestType;
    // "BREW" is no method the API parses. The error fault gives a ConfigError, and type 3 fails
    // the enum conversion.
    const std::vector<Case> cases = {
        {"GetMethod", Fault::resultCode(100, Morvanta::RPC::Pack(std::string("BREW"))),
         [](API::HTTPClient& c) { EXPECT_THROW(c.HttpSessionInfoGet(), API::PrivateExceptions::ParseEnumException); }},
        {"GetRequestValue", Fault::error({"DomainError", "ConfigError"}, "no value"),
         [](API::HTTPClient& c) { EXPECT_THROW(c.HttpSessionInfoGet(), API::ConfigError); }},
        // A type outside 1 and 2 fails the description in Initialize: the
        // owner releases the object through its handle.
        {"GetRequestType", Fault::resultCode(100, Morvanta::RPC::Pack(std::int32_t(3))),
         [](API::HTTPClient& c) {
             try {
                 c.HttpSessionInfoGet();
                 ADD_FAILURE() << "no error";
             } catch (const API::InvalidEnumException<Method>& e) {
                 EXPECT_EQ(e.GetAdditionalInfo(), "Morvanta::Communication::HTTP::RequestType: 3");
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        API::HTTPClient* client = NewClient();
        // The sim's count of infos before, to show the failed creation leaves none extra.
        const std::size_t live = SimAreas().httpSessionInfos.infos().size();
        // A count of 1 fails only the next such call, so the retry below succeeds.
        Sim().inject("HTTP.SessionInfo." + c.command, c.fault, 1);
        c.raises(*client);
        // The Destroy is sent without waiting for its reply, so the test waits for it to reach the
        // sim.
        ASSERT_TRUE(Sim().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
        const std::vector<std::string> calls = Calls(Sim());
        const std::vector<std::string> reads = CallsOf(calls, "HTTP.SessionInfo.GetRequestType");
        ASSERT_EQ(reads.size(), 1u);
        // Type is read first in every case and is journaled even when it is the failing read.
        // Cutting at the first blank keeps the blank and the id, so "HTTP.SessionInfo.Destroy" +
        // id rebuilds the destroy line for the same object.
        const std::string id = reads[0].substr(reads[0].find(' '));
        EXPECT_EQ(CallsOf(calls, "HTTP.SessionInfo.Destroy"),
                  std::vector<std::string>{"HTTP.SessionInfo.Destroy" + id});
        // The destroy is the last call: nothing is sent after the release.
        EXPECT_EQ(calls.back(), "HTTP.SessionInfo.Destroy" + id);
        EXPECT_EQ(SimAreas().httpSessionInfos.infos().size(), live);
        EXPECT_TRUE(client->GetChildrenByType<HTTPSessionInfo>().empty());
        // Nothing was kept: the next call makes a new one.
        Sim().clearJournal();
        // The retry sends a fresh CreateClientInfo, and the object it makes is then kept.
        HTTPSessionInfo* info = client->HttpSessionInfoGet();
        EXPECT_EQ(CallsOf(Calls(Sim()), "HTTP.SessionInfo.CreateClientInfo").size(), 1u);
        EXPECT_EQ(client->HttpSessionInfoGet(), info);
    }
}

TEST_F(HTTPSessionInfoTest, ARefusedCreateSendsNothingElseAndKeepsNothing) {
    API::HTTPClient* client = NewClient();
    Sim().inject("HTTP.SessionInfo.CreateClientInfo", Fault::error({"DomainError", "ConfigError"}, "no session"), 1);
    EXPECT_THROW(client->HttpSessionInfoGet(), API::ConfigError);
    // Only the create is sent. No object exists, so no reads and no destroy follow.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("HTTP.SessionInfo.CreateClientInfo", {IdText(*client)})});
    EXPECT_TRUE(client->GetChildrenByType<HTTPSessionInfo>().empty());
    // The fault covered one call, so the next get makes an info.
    EXPECT_NE(client->HttpSessionInfoGet(), nullptr);
}

// ---- release -------------------------------------------------------------------------------------

TEST_F(HTTPSessionInfoTest, ReleaseSendsTheDestroyUnawaitedThenReleasesTheTcpViewAndTheResults) {
    API::HTTPClient* client = nullptr;
    HTTPSessionInfo* info = NewSession(client);
    // Making both histories gives the release more children to finalize, and their order is then
    // checked.
    info->TcpSessionInfoGet()->ResultHistoryGet();
    info->ResultHistoryGet();
    const std::string destroy = InfoCall("Destroy", *info);
    Sim().clearJournal();
    // With no count, every Destroy reply is held until the faults are cleared.
    Sim().inject("HTTP.SessionInfo.Destroy", Fault::withhold());
    {
        // TRACE level is needed for the "Finalizing" lines of each released child.
        LogCapture log(Morvanta::Logging::TRACE);
        client->HttpSessionInfoDestroy();  // returns although the reply is withheld
        std::vector<std::string> finalizing;
        for (const std::string& line : log.lines()) {
            // The histories' entries go with their history.
            if (Contains(line, "Finalizing ") && !Contains(line, "ResultData"))
                finalizing.push_back(line.substr(line.find("Finalizing ")));
        }
        // The TCP view (its history, then its snapshot), then the session's history and snapshot.
        EXPECT_EQ(finalizing, (std::vector<std::string>{"Finalizing API::ChildObject<API::HTTPSessionInfo>*",
                                                        "Finalizing API::ChildObject<API::TCPSessionInfo>*",
                                                        "Finalizing API::ChildObject<API::TCPResultHistory>*",
                                                        "Finalizing API::ChildObject<API::TCPResultSnapshot>*",
                                                        "Finalizing API::ChildObject<API::HTTPResultHistory>*",
                                                        "Finalizing API::ChildObject<API::HTTPResultSnapshot>*"}));
    }
    // The destroy was not awaited, so wait for it to reach the sim.
    ASSERT_TRUE(Sim().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{destroy});  // the TCP view sends nothing
    // The held reply is let through first, then the withhold fault is removed.
    Sim().releaseAll();
    Sim().clearFaults();
    EXPECT_TRUE(client->GetChildrenByType<HTTPSessionInfo>().empty());
    // The sim's TCP view went with the HTTP destroy, though no TCP command was sent.
    EXPECT_TRUE(TcpArea().infos().empty());
    // Without one, nothing happens; the next get makes a new one.
    Sim().clearJournal();
    // Destroying with no info held sends nothing and raises nothing.
    client->HttpSessionInfoDestroy();
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_NE(client->HttpSessionInfoGet(), nullptr);
    EXPECT_EQ(CallsOf(Calls(Sim()), "HTTP.SessionInfo.CreateClientInfo").size(), 1u);
}

TEST_F(HTTPSessionInfoTest, TheClientReleasesItsSessionInformationBeforeItsOwnDestroy) {
    API::HTTPClient* client = nullptr;
    HTTPSessionInfo* info = NewSession(client);
    const std::vector<std::string> expected = {InfoCall("Destroy", *info), ClientCall("Destroy", *client)};
    // Removing the client from its port releases its info before the client's own Destroy.
    fPort->ProtocolHttpClientRemove(*client);
    ASSERT_TRUE(Sim().waitFor("HTTP.Client.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), expected);
}

TEST_F(HTTPSessionInfoTest, DestroyAsksTheOwnerAndAGoneServerCausesNoError) {
    API::HTTPClient* client = nullptr;
    HTTPSessionInfo* info = NewSession(client);
    const std::string destroy = InfoCall("Destroy", *info);
    // Destroy on the info itself goes through its owner. It sends one Destroy, and the client's
    // child list empties.
    info->Destroy();
    ASSERT_TRUE(Sim().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{destroy});
    EXPECT_TRUE(client->GetChildrenByType<HTTPSessionInfo>().empty());

    client->HttpSessionInfoGet();
    // The error reply and, below, a closed connection on Destroy are both swallowed by
    // HttpSessionInfoDestroy.
    Sim().inject("HTTP.SessionInfo.Destroy", Fault::error({"DomainError", "ConfigError"}, "gone"));
    EXPECT_NO_THROW(client->HttpSessionInfoDestroy());
    client->HttpSessionInfoGet();
    Sim().inject("HTTP.SessionInfo.Destroy", Fault::closeConnection());
    EXPECT_NO_THROW(client->HttpSessionInfoDestroy());
}

// ---- the waits' error branches ---------------------------------------------------------------------

TEST_F(HTTPSessionInfoTest, AWaitThatFindsAnErrorMakesTheSessionInformationFirst) {
    struct Case {
        std::string wait;
        std::function<void(API::HTTPClient&)> raises;
        // after lists the client commands expected after the info's snapshot fill.
        std::vector<std::string> after;  // the client's commands after the session information's
    };
    // The connected wait raises a TechnicalError with no client command after the fill. The
    // finished wait asks RethrowException and raises the refused connection.
    const std::vector<Case> cases = {
        {"connected",
         [](API::HTTPClient& c) {
             try {
                 c.WaitUntilConnected(kSecond);
                 ADD_FAILURE() << "no error";
             } catch (const API::TechnicalError& e) {
                 EXPECT_EQ(e.getMessage(), "Technical error: Error");
             }
         },
         {}},
        {"finished",
         [](API::HTTPClient& c) { EXPECT_THROW(c.WaitUntilFinished(kSecond), API::TCPConnectionRefused); },
         {"RethrowException"}},
    };
    // Records sleeps, so the test can show the waits never slept once the error was already there.
    SleepRecorder sleeps;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        API::HTTPClient* client = NewClient();
        client->RemoteAddressSet("10.0.0.99");  // nobody listens there
        client->RequestStart();
        // By now the request was refused, so each wait finds the error on its first status read.
        Sim().clock().advance(10 * kMillisecond);
        Sim().clearJournal();
        c.raises(*client);
        std::vector<std::string> calls = Calls(Sim());
        // At least the status, the create and the three reads.
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ(calls[0], ClientCall("GetRequestStatus", *client));
        EXPECT_EQ(calls[1], Request("HTTP.SessionInfo.CreateClientInfo", {IdText(*client)}));
        // calls[2] to calls[4] are the three reads (type, value, method), as in the first test.
        // From index 5 come the snapshot fill and the client's commands.
        std::vector<std::string> after(calls.begin() + 5, calls.end());
        // The session information's snapshot fill, then the client's commands.
        std::vector<std::string> expected{InfoCall("GetCumulativeSnapshot", *client->HttpSessionInfoGet())};
        for (const std::string& command : c.after) expected.push_back(ClientCall(command, *client));
        EXPECT_EQ(after, expected);
        // A second wait finds the session information there.
        Sim().clearJournal();
        // The second wait reuses the kept info and sends no create.
        c.raises(*client);
        EXPECT_TRUE(CallsOf(Calls(Sim()), "HTTP.SessionInfo.CreateClientInfo").empty());
        EXPECT_EQ(client->GetChildrenByType<HTTPSessionInfo>().size(), 1u);
    }
    EXPECT_TRUE(SleepRecorder::Sleeps().empty());
}

TEST_F(HTTPSessionInfoTest, AWaitRaisesTheSessionInformationsOwnErrorInstead) {
    SleepRecorder sleeps;
    API::HTTPClient* client = NewClient();
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    client->RequestStart();
    Sim().clock().advance(10 * kMillisecond);
    Sim().inject("HTTP.SessionInfo.CreateClientInfo", Fault::error({"DomainError", "ConfigError"}, "no session"), 1);
    Sim().clearJournal();
    // The creation fault is raised instead of the refused connection, and the client's exception
    // is never asked for.
    EXPECT_THROW(client->WaitUntilFinished(kSecond), API::ConfigError);
    EXPECT_TRUE(CallsOf(Calls(Sim()), "HTTP.Client.RethrowException").empty());
}

// ---- byte rate and role text ---------------------------------------------------------------------

TEST_F(HTTPSessionInfoTest, BytesPerSecondRoundHalfUpSaturateAndAreZeroForNoTime) {
    API::HTTPClient* client = nullptr;
    const HTTPSessionInfo* info = NewSession(client);
    // Limits for the saturation cases below.
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    struct Case {
        long long bytes, nanoseconds, expected;
    };
    // Traces: 1000 bytes in 3 s is 333.3, giving 333. 1 byte in 2 s is 0.5, rounding up to 1. 1
    // byte in 3 s is 0.33, giving 0. Zero nanoseconds gives 0 whatever the bytes. 3 bytes in 2 ns
    // is 1.5e9. 9223372036 bytes in 1 ns is 9223372036e9, just inside the range. 9223372037e9
    // overflows to kMax. kMax bytes in kMax ns is 1 byte per ns, which is 1e9.
    const std::vector<Case> cases = {
        {1000, 3000000000LL, 333},
        {1, 2000000000LL, 1},
        {1, 3000000000LL, 0},
        {1500, 1000000000LL, 1500},
        {-1000, 3000000000LL, -332},
        {123456789, 0, 0},
        {-5, 0, 0},
        {3, 2, 1500000000LL},
        // Rates beyond the 64-bit range saturate at the limit of their sign.
        {9223372036LL, 1, 9223372036000000000LL},
        {9223372037LL, 1, kMax},
        {kMax, 1, kMax},
        {kMin, -1, kMax},
        {-9223372037LL, 1, kMin},
        {kMin, 1, kMin},
        {kMax, -1, kMin},
        {kMax, kMax, 1000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info->calculateBytesPerSecond(c.bytes, c.nanoseconds), c.expected)
            << c.bytes << " bytes in " << c.nanoseconds << " ns";
    }
}

TEST(HTTPSessionInfoRole, TextsAndTheErrorForAnotherValue) {
    EXPECT_EQ(HTTPSessionInfo::ConvertRoleToString(HTTPSessionInfo::Client), "Client");
    EXPECT_EQ(HTTPSessionInfo::ConvertRoleToString(HTTPSessionInfo::Server), "Server");
    try {
        // 2 is neither Client nor Server. The exception carries the enum's name and the value.
        HTTPSessionInfo::ConvertRoleToString(static_cast<HTTPSessionInfo::Role>(2));
        ADD_FAILURE() << "no error";
    } catch (const API::InvalidEnumException<HTTPSessionInfo::Role>& e) {
        EXPECT_EQ(e.GetCode(), "InvalidEnumException");
        EXPECT_EQ(e.GetAdditionalInfo(), "API::HTTPSessionInfo::Role: 2");
    }
}

// ---- the results read the session's side ----------------------------------------------------------

TEST_F(HTTPSessionInfoTest, TheAverageSpeedIsTheRateOfTheDirectionThePayloadTook) {
    using HId = Morvanta::Communication::HTTP::SessionInfo::CounterId;
    // 1,000 bytes received and 4,000 sent, each over one second.
    const Morvanta::Communication::HTTP::SessionInfo::CounterMap counters = {
        {HId::RxHeaderBytes, 0},          {HId::RxPayloadBytes, 1000}, {HId::TimeFirstReceived, 0},
        {HId::TimeLastReceived, kSecond}, {HId::TxHeaderBytes, 0},     {HId::TxPayloadBytes, 4000},
        {HId::TimeFirstSent, 0},          {HId::TimeLastSent, kSecond}};
    struct Case {
        bool server;
        std::string method;
        double bytesPerSecond;
    };
    // A client's GET reads the received rate and its PUT the sent rate. A server reads the
    // opposite. 1000 bytes from time 0 to one second is 1000 B/s; 4000 sent is 4000 B/s.
    const std::vector<Case> cases = {
        {false, "GET", 1000}, {false, "PUT", 4000}, {true, "GET", 4000}, {true, "PUT", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.server ? "server " : "client ") + c.method);
        HTTPSessionInfo* info = nullptr;
        if (c.server) {
            API::HTTPServer* server = NewPort()->ProtocolHttpServerAdd();
            loadspring::sim::HTTPSessionInfoArea::Session session;
            session.type = 1;
            session.value = 5000;
            session.method = c.method;
            session.status = 140;
            // Registers session "c1" under this server's id in the sim, so
            // HttpSessionInfoGet("c1") finds it.
            SimAreas().httpSessionInfos.serveSession(server->getRemoteId(), "c1", session);
            info = server->HttpSessionInfoGet("c1");
        } else {
            API::HTTPClient* client = NewClient();
            client->HttpMethodSet(c.method);
            info = client->HttpSessionInfoGet();
        }
        // The sim answers this info's next snapshot with the counters above, and Refresh fetches
        // them.
        SimAreas().httpResults.set(info->getRemoteId(), counters);
        API::HTTPResultSnapshot* snapshot = info->ResultGet();
        snapshot->Refresh();
        EXPECT_DOUBLE_EQ(snapshot->AverageDataSpeedGet().ByteRateGet(), c.bytesPerSecond);
    }
}

// ---- the TCP view ----------------------------------------------------------------------------------

TEST_F(HTTPSessionInfoTest, TheTcpViewIsMadeOnceUnderTheSessionInformation) {
    API::HTTPClient* client = nullptr;
    HTTPSessionInfo* info = NewSession(client);
    TCPSessionInfo* tcp = info->TcpSessionInfoGet();
    // Making the TCP view sends its create and its snapshot fill, and nothing else.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("TCP.SessionInfo.Create", {IdText(*info)}),
                                                      TcpCall("GetCumulativeSnapshot", *tcp)}));
    EXPECT_EQ(tcp->ParentGet(), info);
    // The view uses the same RPC client as its HTTP info.
    EXPECT_EQ(&tcp->getClient(), &info->getClient());
    Sim().clearJournal();
    EXPECT_EQ(info->TcpSessionInfoGet(), tcp);
    API::TCPResultSnapshot* snapshot = tcp->ResultGet();
    EXPECT_EQ(tcp->ResultGet(), snapshot);
    EXPECT_EQ(snapshot->ParentGet(), tcp);
    EXPECT_TRUE(Calls(Sim()).empty());
    // A refresh asks for the snapshot alone.
    tcp->Refresh();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{TcpCall("GetCumulativeSnapshot", *tcp)});
}

TEST_F(HTTPSessionInfoTest, AFailedTcpCreateKeepsNothingAndTheNextCallAsksAgain) {
    API::HTTPClient* client = nullptr;
    HTTPSessionInfo* info = NewSession(client);
    Sim().inject("TCP.SessionInfo.Create", Fault::error({"DomainError", "ConfigError"}, "no view"), 1);
    EXPECT_THROW(info->TcpSessionInfoGet(), API::ConfigError);
    EXPECT_TRUE(info->GetChildrenByType<TCPSessionInfo>().empty());
    TCPSessionInfo* tcp = info->TcpSessionInfoGet();
    // Two creates: the failed one and the retry that made the kept view.
    EXPECT_EQ(CallsOf(Calls(Sim()), "TCP.SessionInfo.Create").size(), 2u);
    EXPECT_EQ(info->GetChildrenByType<TCPSessionInfo>(), std::vector<TCPSessionInfo*>{tcp});
}

TEST_F(HTTPSessionInfoTest, TheTcpViewAsksThreeValuesOnceAndTheStateEveryTime) {
    API::HTTPClient* client = nullptr;
    TCPSessionInfo* tcp = NewSession(client)->TcpSessionInfoGet();
    TCPSessionInfoArea::Connection connection;
    connection.algorithm = "NewReno";  // any letter case
    connection.maximumSegmentSize = 1400;
    connection.prague = true;
    TcpArea().setConnection(tcp->getRemoteId(), connection);
    struct Case {
        std::string command;
        std::function<std::string()> get;
        std::string value;
        int requests;
    };
    // requests is 1 for the three values kept after their first read, and 2 for the state, which
    // is asked on every call.
    const std::vector<Case> cases = {
        {"GetCongestionAvoidanceAlgorithm", [tcp] { return Text(tcp->CongestionAvoidanceAlgorithmGet()); }, "newreno",
         1},
        {"GetMaximumSegmentSize", [tcp] { return std::to_string(tcp->MaximumSegmentSizeGet()); }, "1400", 1},
        {"IsPragueEnabled", [tcp] { return std::to_string(tcp->PragueIsEnabled()); }, "1", 1},
        {"GetConnectionState", [tcp] { return Text(tcp->ConnectionStateGet()); }, "CLOSED", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Sim().clearJournal();
        EXPECT_EQ(c.get(), c.value);
        EXPECT_EQ(c.get(), c.value);
        // The two gets above must have sent exactly requests commands.
        EXPECT_EQ(Calls(Sim()), std::vector<std::string>(c.requests, TcpCall(c.command, *tcp)));
    }
    // With the three kept, a description refreshes the snapshot and asks the state alone.
    Sim().clearJournal();
    // With the three values already kept, the description sends only the snapshot and the state.
    const std::string description = tcp->DescriptionGet();
    for (const char* line : {"ConnectionState: CLOSED", "CongestionAvoidanceAlgorithm: newreno",
                             "MaximumSegmentSize: 1400", "PragueEnabled: 1"}) {
        EXPECT_TRUE(Contains(description, line)) << line << "\n" << description;
    }
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{TcpCall("GetCumulativeSnapshot", *tcp), TcpCall("GetConnectionState", *tcp)}));
}

TEST_F(HTTPSessionInfoTest, AFailedFirstFillOfTheSnapshotFailsTheGetAndKeepsNothing) {
    struct Case {
        std::string command;
        std::function<void(API::HTTPClient&)> get;
        std::function<std::size_t(API::HTTPClient&)> kept;
        std::string destroyed;  // the command that releases the new server object, if any
    };
    // In the HTTP case the failed fill belongs to a new info, which is released with a Destroy. In
    // the TCP case the HTTP info is made first, and the failed TCP view sends no destroy command.
    const std::vector<Case> cases = {
        {"HTTP.SessionInfo.GetCumulativeSnapshot", [](API::HTTPClient& c) { c.HttpSessionInfoGet(); },
         [](API::HTTPClient& c) { return c.GetChildrenByType<HTTPSessionInfo>().size(); }, "HTTP.SessionInfo.Destroy"},
        {"TCP.SessionInfo.GetCumulativeSnapshot",
         [](API::HTTPClient& c) { c.HttpSessionInfoGet()->TcpSessionInfoGet(); },
         [](API::HTTPClient& c) { return c.HttpSessionInfoGet()->GetChildrenByType<TCPSessionInfo>().size(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        API::HTTPClient* client = NewClient();
        // Only the TCP case needs the HTTP info in place before the fault.
        if (c.destroyed.empty()) client->HttpSessionInfoGet();
        Sim().clearJournal();
        Sim().inject(c.command, Fault::error({"DomainError", "ConfigError"}, "no counters"), 1);
        EXPECT_THROW(c.get(*client), API::ConfigError);
        if (!c.destroyed.empty()) {
            ASSERT_TRUE(Sim().waitFor(c.destroyed, 1, 5s));
            // The last journal line must start with the destroy command.
            EXPECT_EQ(Calls(Sim()).back().rfind(c.destroyed + " ", 0), 0u);
            EXPECT_TRUE(client->GetChildrenByType<HTTPSessionInfo>().empty());
        }
        // The failing command was sent once and not retried inside the get.
        EXPECT_EQ(CallsOf(Calls(Sim()), c.command).size(), 1u);
        // The next get makes a new one, with its snapshot.
        Sim().clearJournal();
        c.get(*client);
        EXPECT_EQ(CallsOf(Calls(Sim()), c.command).size(), 1u);
        EXPECT_EQ(c.kept(*client), 1u);
    }
}

// "cubic" is no algorithm the API knows. The value is not kept, so the next call asks the sim
// again and gets the sim's own value.
TEST_F(HTTPSessionInfoTest, AnUnknownAlgorithmKeepsNothingAndIsAskedAgain) {
    API::HTTPClient* client = nullptr;
    TCPSessionInfo* tcp = NewSession(client)->TcpSessionInfoGet();
    Sim().clearJournal();
    Sim().inject("TCP.SessionInfo.GetCongestionAvoidanceAlgorithm",
                 Fault::resultCode(100, Morvanta::RPC::Pack(std::string("cubic"))), 1);
    EXPECT_THROW(tcp->CongestionAvoidanceAlgorithmGet(), API::PrivateExceptions::InvalidCongestionAvoider);
    EXPECT_EQ(tcp->CongestionAvoidanceAlgorithmGet(), API::TCPCongestionAvoidanceAlgorithm::NewReno);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, TcpCall("GetCongestionAvoidanceAlgorithm", *tcp)));
}

TEST_F(HTTPSessionInfoTest, TheConnectionStateIsOneToElevenAndRaisesOtherwise) {
    API::HTTPClient* client = nullptr;
    TCPSessionInfo* tcp = NewSession(client)->TcpSessionInfoGet();
    struct Case {
        std::int32_t wire;
        std::string outcome;
    };
    // 1 to 11 convert to states. 0, 12 and -1 raise InvalidEnumException with the wire number in
    // its additional info.
    const std::vector<Case> cases = {
        {1, "CLOSED"},
        {5, "ESTABLISHED"},
        {11, "TIME_WAIT"},
        {0, "InvalidEnumException: API::TCPConnectionState: 0"},
        {12, "InvalidEnumException: API::TCPConnectionState: 12"},
        {-1, "InvalidEnumException: API::TCPConnectionState: -1"},
    };
    for (const Case& c : cases) {
        // Each fault covers only the next read.
        Sim().inject("TCP.SessionInfo.GetConnectionState", Fault::resultCode(100, Morvanta::RPC::Pack(c.wire)), 1);
        std::string outcome;
        try {
            outcome = Text(tcp->ConnectionStateGet());
        } catch (const API::InvalidEnumException<API::TCPConnectionState>& e) {
            outcome = e.GetCode() + ": " + e.GetAdditionalInfo();
        }
        EXPECT_EQ(outcome, c.outcome) << c.wire;
    }
}

TEST_F(HTTPSessionInfoTest, TheSimsStateFollowsTheRequest) {
    API::HTTPClient* client = nullptr;
    TCPSessionInfo* tcp = NewSession(client)->TcpSessionInfoGet();
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    // A 5 ms link delay gives the refusal 5 ms after the start.
    Clients().setLinkDelay(5 * kMillisecond);
    EXPECT_EQ(tcp->ConnectionStateGet(), API::TCPConnectionState::CLOSED);
    client->RequestStart();
    // Right after the start, the SYN is out and not yet answered.
    EXPECT_EQ(tcp->ConnectionStateGet(), API::TCPConnectionState::SYN_SENT);
    Sim().clock().advance(5 * kMillisecond);  // refused: nobody listens
    EXPECT_EQ(tcp->ConnectionStateGet(), API::TCPConnectionState::CLOSED);
}

// ---- the sim's server sessions (the API's server side is in HTTPServerSessionInfoTest) -------------------

TEST_F(HTTPSessionInfoTest, TheSimAnswersForTheSessionsAServerKnows) {
    namespace Wire = Morvanta::Communication::HTTP::SessionInfo;
    API::HTTPClient* client = NewClient();
    const Morvanta::RPC::Client& rpc = client->getClient();
    const Morvanta::RPC::RemoteId server = fPort->getRemoteId();  // any id stands for a server here
    // The server has no session "c1" yet, so creation fails.
    EXPECT_THROW(rpc.send<Wire::CreateServerInfoForClient>(server, std::string("c1")), API::ConfigError);
    loadspring::sim::HTTPSessionInfoArea::Session session;
    session.type = 2;
    session.value = 5;
    session.method = "PUT";
    session.status = 130;
    SimAreas().httpSessionInfos.serveSession(server, "c1", session);
    const Morvanta::RPC::RemoteId info = rpc.send<Wire::CreateServerInfoForClient>(server, std::string("c1"));
    EXPECT_EQ(rpc.send<Wire::GetRequestType>(info), 2);
    EXPECT_EQ(rpc.send<Wire::GetRequestValue>(info), 5);
    EXPECT_EQ(rpc.send<Wire::GetMethod>(info), "PUT");
    // The status is read from the sim on every call, so a change shows at once.
    SimAreas().httpSessionInfos.setServerSessionStatus(server, "c1", 160);
    EXPECT_EQ(rpc.send<Wire::GetRequestStatus>(info), 160);
    // Another client id of the same server is no session of it.
    EXPECT_THROW(rpc.send<Wire::CreateServerInfoForClient>(server, std::string("c2")), API::ConfigError);
    // After Destroy the id is unknown to the sim, so every command on it fails.
    rpc.send<Wire::Destroy>(info);
    EXPECT_THROW(rpc.send<Wire::GetMethod>(info), API::ConfigError);
}

TEST_F(HTTPSessionInfoTest, TheSimsSessionInformationsGoWithTheirClient) {
    API::HTTPClient* client = nullptr;
    NewSession(client)->TcpSessionInfoGet();
    EXPECT_EQ(SimAreas().httpSessionInfos.infos().size(), 1u);
    EXPECT_EQ(TcpArea().infos().size(), 1u);
    Sim().inject("HTTP.SessionInfo.Destroy", Fault::resultCode(100));  // the sim keeps its object
    client->HttpSessionInfoDestroy();
    ASSERT_TRUE(Sim().waitFor("HTTP.SessionInfo.Destroy", 1, 5s));
    // The fault kept the sim's object, so the count is still 1.
    EXPECT_EQ(SimAreas().httpSessionInfos.infos().size(), 1u);
    fPort->ProtocolHttpClientRemove(*client);
    ASSERT_TRUE(Sim().waitFor("HTTP.Client.Destroy", 1, 5s));
    // Removing the client releases both the remaining HTTP info and its TCP view in the sim.
    EXPECT_TRUE(SimAreas().httpSessionInfos.infos().empty());
    EXPECT_TRUE(TcpArea().infos().empty());
}

// ---- fault table ---------------------------------------------------------------------------------------

using areatest::AreaFaultCases;
using areatest::AreaFaultName;
using areatest::AreaFaultTest;
using Port = API::LoadspringPort;

// The port's first client; each setup below adds exactly one.
API::HTTPClient& ClientOf(Port& port) { return *port.ProtocolHttpClientGet().at(0); }
// Gets, making them if needed, the client's HTTP info and then its TCP view.
TCPSessionInfo& TcpOf(Port& port) { return *ClientOf(port).HttpSessionInfoGet()->TcpSessionInfoGet(); }

// The setup adds only a client. Each case pairs a fault-table name with one command and an action
// that sends it. HttpSessionInfoGet sends all five of these commands in creation order, as the
// first test checks.
INSTANTIATE_TEST_SUITE_P(
    HTTPSessionInfo, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) { p.ProtocolHttpClientAdd(); },
        {
            {"Create", "HTTP.SessionInfo.CreateClientInfo", [](Port& p) { ClientOf(p).HttpSessionInfoGet(); }},
            {"ReadType", "HTTP.SessionInfo.GetRequestType", [](Port& p) { ClientOf(p).HttpSessionInfoGet(); }},
            {"ReadValue", "HTTP.SessionInfo.GetRequestValue", [](Port& p) { ClientOf(p).HttpSessionInfoGet(); }},
            {"ReadMethod", "HTTP.SessionInfo.GetMethod", [](Port& p) { ClientOf(p).HttpSessionInfoGet(); }},
            {"Fill", "HTTP.SessionInfo.GetCumulativeSnapshot", [](Port& p) { ClientOf(p).HttpSessionInfoGet(); }},
        })),
    AreaFaultName);

// The setup already makes the HTTP info, so the cases reach only the TCP view's commands.
INSTANTIATE_TEST_SUITE_P(TCPSessionInfo, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) { p.ProtocolHttpClientAdd()->HttpSessionInfoGet(); },
                             {
                                 {"Create", "TCP.SessionInfo.Create", [](Port& p) { TcpOf(p); }},
                                 {"Fill", "TCP.SessionInfo.GetCumulativeSnapshot", [](Port& p) { TcpOf(p); }},
                                 {"ConnectionStateGet", "TCP.SessionInfo.GetConnectionState",
                                  [](Port& p) { TcpOf(p).ConnectionStateGet(); }},
                                 {"CongestionAvoidanceAlgorithmGet", "TCP.SessionInfo.GetCongestionAvoidanceAlgorithm",
                                  [](Port& p) { TcpOf(p).CongestionAvoidanceAlgorithmGet(); }},
                                 {"MaximumSegmentSizeGet", "TCP.SessionInfo.GetMaximumSegmentSize",
                                  [](Port& p) { TcpOf(p).MaximumSegmentSizeGet(); }},
                                 {"PragueIsEnabled", "TCP.SessionInfo.IsPragueEnabled",
                                  [](Port& p) { TcpOf(p).PragueIsEnabled(); }},
                             })),
                         AreaFaultName);

}  // namespace
