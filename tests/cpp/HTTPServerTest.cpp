// HTTP servers of ports, end to end against the sim: their life on the port,
// their settings by rule, run control, status, the clients they list and
// their descriptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HTTPServerTestSupport.h"
#include "SettingTableSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/http/HTTPClient.h"
#include "rpc/Pack.h"
#include "types/HTTPServerCommands.h"

namespace {

using namespace httptest;
using Fault = SimServer::Fault;
using API::HTTPServer;

// Plain alias of the fixture, so that the tests share one name.
class HTTPServerTest : public HTTPServerFixture {};

// Packed text of a value, as the journal shows an argument that follows the remote id.
template <class T>
std::string Wire(const T& value) {
    return Morvanta::RPC::Pack(value).toString();
}

TEST_F(HTTPServerTest, AddSendsOneCreateAndRemoveSendsTheDestroyUnawaited) {
    API::LoadspringPort* port = NewPort();
    HTTPServer* first = port->ProtocolHttpServerAdd();
    HTTPServer* second = port->ProtocolHttpServerAdd();
    // Each add sends its own create, carrying the port's id.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, Request("HTTP.Server.Create", {IdText(*port)})));
    // The port's list and the sim's server list both keep the order in which the servers were
    // added.
    EXPECT_EQ(port->ProtocolHttpServerGet(), (std::vector<HTTPServer*>{first, second}));
    EXPECT_EQ(Servers().servers(), (std::vector<Morvanta::RPC::RemoteId>{first->getRemoteId(), second->getRemoteId()}));
    EXPECT_EQ(first->ParentGet(), port);
    EXPECT_EQ(first->LoadspringPortGet(), port);
    EXPECT_EQ(first->LoadspringServerGet(), Server());

    // A server of another port is ignored; the destroy is not awaited.
    HTTPServer* elsewhere = NewServer(NewPort("trunk-1-2"));
    // Removing a server that belongs to another port sends no request and changes nothing on this
    // port.
    port->ProtocolHttpServerRemove(*elsewhere);
    EXPECT_TRUE(Calls(Sim()).empty());
    // The sim withholds the destroy reply, yet the remove returns and the server leaves the port's
    // list, showing the remove does not wait for the answer; releaseAll at the end lets the held
    // reply go.
    Sim().inject("HTTP.Server.Destroy", Fault::withhold());
    const std::string destroy = ServerCall("Destroy", *first);
    port->ProtocolHttpServerRemove(*first);
    ASSERT_TRUE(Sim().waitFor("HTTP.Server.Destroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{destroy});
    EXPECT_EQ(port->ProtocolHttpServerGet(), std::vector<HTTPServer*>{second});
    Sim().releaseAll();
}

TEST_F(HTTPServerTest, ARefusedCreateAddsNothingAndDestroysNothing) {
    API::LoadspringPort* port = NewPort();
    // One refused create (the injected count is 1) maps to ConfigError; nothing is added locally,
    // nothing is left in the sim and no destroy follows.
    Sim().inject("HTTP.Server.Create", Fault::error({"DomainError", "ConfigError"}, "no more servers"), 1);
    EXPECT_THROW(port->ProtocolHttpServerAdd(), API::ConfigError);
    EXPECT_TRUE(port->ProtocolHttpServerGet().empty());
    EXPECT_TRUE(Servers().servers().empty());
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("HTTP.Server.Create", {IdText(*port)})});
}

TEST_F(HTTPServerTest, ThePortReleasesItsClientsBeforeItsServers) {
    API::LoadspringPort* port = NewPort();
    HTTPServer* server = port->ProtocolHttpServerAdd();
    API::HTTPClient* client = port->ProtocolHttpClientAdd();
    const std::string serverDestroy = ServerCall("Destroy", *server);
    const std::string clientDestroy = ClientCall("Destroy", *client);
    const std::string portDestroy = Request("Port.Destroy", {IdText(*port)});
    Sim().clearJournal();
    Server()->PortDestroy(*port);
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    // Port destroy order: the client's destroy, then the server's, then the port's own.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{clientDestroy, serverDestroy, portDestroy}));
    EXPECT_TRUE(Servers().servers().empty());
}

// One setting of the server: its getter and setter as the script calls them,
// with the values as text, and how the getter reads it.
struct SettingCase {
    const char* name;
    const char* getCommand;  // nullptr: kept only
    const char* setCommand;
    // Returns the getter's answer as text (through Text), so it can be compared with before and
    // after.
    std::function<std::string(HTTPServer&)> get;
    std::function<void(HTTPServer&)> set;
    std::string setWire;  // the value after the remote id in the set command
    std::string before;   // the getter's answer before any set (the sim's default)
    std::string after;    // ... after the set
    // Counts in use: 1 marks a value read once and kept, 2 one read on every call, 0 a value never
    // asked; an asksAfterSet of 0 means the set value is kept and later gets send nothing.
    int asksBeforeSet;    // requests of two getter calls before the set
    int asksAfterSet;     // requests of one getter call after it
};

// boolalpha writes bools as "true" and "false", matching the rows; enums go through their own
// stream operator, so the algorithm shows as "newreno".
template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << std::boolalpha << value;
    return out.str();
}

std::vector<SettingCase> SettingCases() {
    using Algorithm = API::TCPCongestionAvoidanceAlgorithm;
    // Defaults such as 1460, 65535 and 7 are the sim's. Window scaling is sent as an int (false as
    // 0) while Prague travels as a bool; the algorithm travels as its text. Prague has counts 2
    // and 0: read on every call until a set, then kept. Session storage has no getter, so its
    // value is held locally with a default of true.
    return {
        {"MaximumSegmentSize", "GetMaximumSegmentSize", "SetMaximumSegmentSize",
         [](HTTPServer& s) { return Text(s.MaximumSegmentSizeGet()); },
         [](HTTPServer& s) { s.MaximumSegmentSizeSet(1400); }, Wire(1400), "1460", "1400", 1, 0},
        {"ReceiveWindowInitialSize", "GetInitialWindowSize", "SetInitialWindowSize",
         [](HTTPServer& s) { return Text(s.ReceiveWindowInitialSizeGet()); },
         [](HTTPServer& s) { s.ReceiveWindowInitialSizeSet(32768); }, Wire(32768), "65535", "32768", 2, 1},
        {"ReceiveWindowScaling", "GetWindowScaling", "EnableWindowScaling",
         [](HTTPServer& s) { return Text(s.ReceiveWindowScalingIsEnabled()); },
         [](HTTPServer& s) { s.ReceiveWindowScalingEnable(false); }, Wire(0), "true", "false", 2, 1},
        {"ReceiveWindowScalingValue", "GetReceiveWindowScale", "SetReceiveWindowScale",
         [](HTTPServer& s) { return Text(s.ReceiveWindowScalingValueGet()); },
         [](HTTPServer& s) { s.ReceiveWindowScalingValueSet(3); }, Wire(3), "7", "3", 2, 1},
        {"SlowStartThreshold", "GetSlowStartThreshold", "SetSlowStartThreshold",
         [](HTTPServer& s) { return Text(s.SlowStartThresholdGet()); },
         [](HTTPServer& s) { s.SlowStartThresholdSet(9000); }, Wire(9000), "65535", "9000", 2, 1},
        {"TcpCongestionAvoidanceAlgorithm", "GetCongestionAvoidanceAlgorithm", "SetCongestionAvoidanceAlgorithm",
         [](HTTPServer& s) { return Text(s.TcpCongestionAvoidanceAlgorithmGet()); },
         [](HTTPServer& s) { s.TcpCongestionAvoidanceAlgorithmSet(Algorithm::SackWithCubic); },
         Wire(std::string("sack-with-cubic")), "newreno", "sack-with-cubic", 2, 1},
        {"TcpPrague", "IsPragueEnabled", "SetPragueEnabled", [](HTTPServer& s) { return Text(s.TcpPragueIsEnabled()); },
         [](HTTPServer& s) { s.TcpPragueEnable(true); }, Wire(true), "false", "true", 2, 0},
        {"SessionStorage", nullptr, "StoreSessions", [](HTTPServer& s) { return Text(s.SessionStorageIsEnabled()); },
         [](HTTPServer& s) { s.SessionStorageEnable(false); }, Wire(false), "true", "false", 0, 0},
        {"HistorySamplingIntervalDuration", "GetHistoryIntervalDuration", "SetHistoryIntervalDuration",
         [](HTTPServer& s) { return Text(s.HistorySamplingIntervalDurationGet()); },
         [](HTTPServer& s) { s.HistorySamplingIntervalDurationSet(250000000LL); }, Wire(250000000LL), "1000000000",
         "250000000", 1, 0},
        {"HistorySamplingBufferLength", "GetHistoryBufferLength", "SetHistoryIntervalBufferLength",
         [](HTTPServer& s) { return Text(s.HistorySamplingBufferLengthGet()); },
         [](HTTPServer& s) { s.HistorySamplingBufferLengthSet(60LL); }, Wire(60LL), "10", "60", 1, 0},
        {"TcpHistorySamplingIntervalDuration", "GetTcpHistoryIntervalDuration", "SetTcpHistoryIntervalDuration",
         [](HTTPServer& s) { return Text(s.TcpHistorySamplingIntervalDurationGet()); },
         [](HTTPServer& s) { s.TcpHistorySamplingIntervalDurationSet(500000000LL); }, Wire(500000000LL), "1000000000",
         "500000000", 1, 0},
        {"TcpHistorySamplingBufferLength", "GetTcpHistoryBufferLength", "SetTcpHistoryIntervalBufferLength",
         [](HTTPServer& s) { return Text(s.TcpHistorySamplingBufferLengthGet()); },
         [](HTTPServer& s) { s.TcpHistorySamplingBufferLengthSet(30LL); }, Wire(30LL), "10", "30", 1, 0},
    };
}

TEST_F(HTTPServerTest, EachSettingSendsItsCommandsAndReadsByItsRule) {
    for (const SettingCase& row : SettingCases()) {
        SCOPED_TRACE(row.name);
        // A fresh port and server per row, so no value kept by an earlier row can hide a request.
        HTTPServer* server = NewServer(NewPort());
        std::vector<std::string> expected;
        // Appends the expected getter request the given number of times.
        const auto asked = [&](int times) {
            for (int i = 0; i < times; ++i) expected.push_back(ServerCall(row.getCommand, *server));
        };
        EXPECT_EQ(row.get(*server), row.before);
        EXPECT_EQ(row.get(*server), row.before);
        asked(row.asksBeforeSet);
        row.set(*server);
        // The set request carries the row's packed value after the server id.
        expected.push_back(ServerCall(row.setCommand, *server, row.setWire));
        EXPECT_EQ(row.get(*server), row.after);
        asked(row.asksAfterSet);
        EXPECT_EQ(Calls(Sim()), expected);
    }
}

// The settings' rows against the server's table: read once, read always,
// TCP Prague until a set, session storage kept only (on at first); every
// other value is the test server's.
TEST_F(HTTPServerTest, EachRowReadsAndTravelsAsTheServersTableSays) {
    // Each row names a setting, its get and set commands, how it is read (once, always, until a
    // set or held locally), its wire type and a held default ("1" for session storage, on).
    HTTPServer* server = NewServer();
    using settingtest::Reads;
    settingtest::Walk walk(
        Sim(), {
                   {"MaximumSegmentSize", "HTTP.Server.GetMaximumSegmentSize", "HTTP.Server.SetMaximumSegmentSize",
                    Reads::Once, "INT32", nullptr},
                   {"ReceiveWindowInitialSize", "HTTP.Server.GetInitialWindowSize", "HTTP.Server.SetInitialWindowSize",
                    Reads::Always, "INT32", nullptr},
                   {"ReceiveWindowScaling", "HTTP.Server.GetWindowScaling", "HTTP.Server.EnableWindowScaling",
                    Reads::Always, "INT32", nullptr},
                   {"ReceiveWindowScalingValue", "HTTP.Server.GetReceiveWindowScale",
                    "HTTP.Server.SetReceiveWindowScale", Reads::Always, "INT32", nullptr},
                   {"SlowStartThreshold", "HTTP.Server.GetSlowStartThreshold", "HTTP.Server.SetSlowStartThreshold",
                    Reads::Always, "INT32", nullptr},
                   {"TcpCongestionAvoidanceAlgorithm", "HTTP.Server.GetCongestionAvoidanceAlgorithm",
                    "HTTP.Server.SetCongestionAvoidanceAlgorithm", Reads::Always, "STRING", nullptr},
                   {"TcpPrague", "HTTP.Server.IsPragueEnabled", "HTTP.Server.SetPragueEnabled", Reads::UntilSet,
                    "INT32", nullptr},
                   {"SessionStorage", nullptr, "HTTP.Server.StoreSessions", Reads::Held, "INT32", "1"},
                   {"HistorySamplingIntervalDuration", "HTTP.Server.GetHistoryIntervalDuration",
                    "HTTP.Server.SetHistoryIntervalDuration", Reads::Once, "INT64", nullptr},
                   {"HistorySamplingBufferLength", "HTTP.Server.GetHistoryBufferLength",
                    "HTTP.Server.SetHistoryIntervalBufferLength", Reads::Once, "INT64", nullptr},
                   {"TcpHistorySamplingIntervalDuration", "HTTP.Server.GetTcpHistoryIntervalDuration",
                    "HTTP.Server.SetTcpHistoryIntervalDuration", Reads::Once, "INT64", nullptr},
                   {"TcpHistorySamplingBufferLength", "HTTP.Server.GetTcpHistoryBufferLength",
                    "HTTP.Server.SetTcpHistoryIntervalBufferLength", Reads::Once, "INT64", nullptr},
               });
    // LS_HTTP_SERVER_SETTINGS applies LS_TEST_SETTING_ROW to each setting it lists, passing the
    // server type, the walk and the server, so every listed setting is checked against the rows
    // above.
    LS_HTTP_SERVER_SETTINGS(LS_TEST_SETTING_ROW, (Morvanta::Communication::HTTP::Server, walk, *server))
}

TEST_F(HTTPServerTest, ARefusedSetKeepsWhatTheGetterKnewBefore) {
    for (const SettingCase& row : SettingCases()) {
        SCOPED_TRACE(row.name);
        HTTPServer* server = NewServer(NewPort());
        // Refuses only the next set of this row's command (count 1).
        Sim().inject(std::string("HTTP.Server.") + row.setCommand,
                     Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
        EXPECT_THROW(row.set(*server), API::ConfigError);
        // After a refused set the getter still answers the sim default.
        EXPECT_EQ(row.get(*server), row.before);
        // Nothing was kept: a getter that reads once or until a set asks now.
        const std::vector<std::string> calls = Calls(Sim());
        // Worked example: for MaximumSegmentSize the journal holds the refused set plus one
        // GetMaximumSegmentSize, because nothing was kept and even a read-once getter must ask;
        // session storage has no getter, so only its set appears.
        EXPECT_EQ(calls.size(), row.getCommand ? 2u : 1u) << ::testing::PrintToString(calls);
    }
}

// Values kept by successful sets (1400, Prague on, storage off) survive refused later sets: each
// refused set throws, and the getters then answer from what they kept, with no request at all.
TEST_F(HTTPServerTest, AKeptValueIsNotReplacedByARefusedSet) {
    HTTPServer* server = NewServer();
    server->MaximumSegmentSizeSet(1400);
    server->TcpPragueEnable(true);
    server->SessionStorageEnable(false);
    for (const char* command : {"SetMaximumSegmentSize", "SetPragueEnabled", "StoreSessions"}) {
        Sim().inject(std::string("HTTP.Server.") + command, Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    }
    EXPECT_THROW(server->MaximumSegmentSizeSet(900), API::ConfigError);
    EXPECT_THROW(server->TcpPragueEnable(false), API::ConfigError);
    EXPECT_THROW(server->SessionStorageEnable(true), API::ConfigError);
    Sim().clearJournal();
    EXPECT_EQ(server->MaximumSegmentSizeGet(), 1400);
    EXPECT_TRUE(server->TcpPragueIsEnabled());
    EXPECT_FALSE(server->SessionStorageIsEnabled());
    EXPECT_TRUE(Calls(Sim()).empty());
}

// Ports below 1 are refused before any request is sent; 70000 is sent and the server's refusal
// comes back as InvalidPortNumber. The port is never kept: each PortGet sends its own GetPort.
TEST_F(HTTPServerTest, PortBelowOneIsRefusedLocallyAndTheUpperBoundIsTheServers) {
    HTTPServer* server = NewServer();
    for (int port : {0, -1}) {
        SCOPED_TRACE(port);
        EXPECT_THROW(server->PortSet(port), API::PrivateExceptions::InvalidConfig);
    }
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_THROW(server->PortSet(70000), API::PrivateExceptions::InvalidPortNumber);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ServerCall("SetPort", *server, Wire(70000))});
    Sim().clearJournal();
    server->PortSet(8080);
    EXPECT_EQ(server->PortGet(), 8080);
    EXPECT_EQ(server->PortGet(), 8080);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{ServerCall("SetPort", *server, Wire(8080)),
                                                      ServerCall("GetPort", *server), ServerCall("GetPort", *server)}));
}

TEST_F(HTTPServerTest, CongestionAlgorithmTravelsAsItsTextBothWays) {
    HTTPServer* server = NewServer();
    // An algorithm value outside its table throws before any request is sent.
    EXPECT_THROW(server->TcpCongestionAvoidanceAlgorithmSet(static_cast<API::TCPCongestionAvoidanceAlgorithm>(5)),
                 API::InvalidEnumException<API::TCPCongestionAvoidanceAlgorithm>);
    EXPECT_TRUE(Calls(Sim()).empty());
    Sim().inject("HTTP.Server.GetCongestionAvoidanceAlgorithm",
                 Fault::resultCode(100, Morvanta::RPC::Pack(std::string("NewReno-With-Cubic"))), 1);
    // Text in mixed case with hyphens, "NewReno-With-Cubic", still reads as NewRenoWithCubic; a
    // name outside the table, "vegas", raises InvalidCongestionAvoider.
    EXPECT_EQ(server->TcpCongestionAvoidanceAlgorithmGet(), API::TCPCongestionAvoidanceAlgorithm::NewRenoWithCubic);
    Sim().inject("HTTP.Server.GetCongestionAvoidanceAlgorithm",
                 Fault::resultCode(100, Morvanta::RPC::Pack(std::string("vegas"))), 1);
    EXPECT_THROW(server->TcpCongestionAvoidanceAlgorithmGet(), API::PrivateExceptions::InvalidCongestionAvoider);
}

TEST_F(HTTPServerTest, WindowScalingReadsAnyNonZeroAsOn) {
    HTTPServer* server = NewServer();
    // The int reply counts as on for any nonzero value, including -1; only 0 reads as off.
    for (int wire : {2, -1, 1}) {
        Sim().inject("HTTP.Server.GetWindowScaling", Fault::resultCode(100, Morvanta::RPC::Pack(wire)), 1);
        EXPECT_TRUE(server->ReceiveWindowScalingIsEnabled()) << wire;
    }
    Sim().inject("HTTP.Server.GetWindowScaling", Fault::resultCode(100, Morvanta::RPC::Pack(0)), 1);
    EXPECT_FALSE(server->ReceiveWindowScalingIsEnabled());
}

TEST_F(HTTPServerTest, StatusMapsTheServersCodesAndNeverRaisesForAnUnknownOne) {
    HTTPServer* server = NewServer();
    const struct {
        std::int32_t wire;
        API::HTTPServerStatus status;
        const char* text;
    } cases[] = {{100, API::HTTPServerStatus::Running, "Running"}, {110, API::HTTPServerStatus::Stopped, "Stopped"},
                 {900, API::HTTPServerStatus::Error, "Error"},     {120, API::HTTPServerStatus::Unknown, "Unknown"},
                 {0, API::HTTPServerStatus::Unknown, "Unknown"},   {2, API::HTTPServerStatus::Unknown, "Unknown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wire);
        Sim().inject("HTTP.Server.GetStatus", Fault::resultCode(100, Morvanta::RPC::Pack(c.wire)), 1);
        EXPECT_EQ(server->StatusGet(), c.status);
        EXPECT_EQ(Text(c.status), c.text);
    }
    // Unlike the request enums, streaming an out-of-range server status prints "(Invalid: 7)"
    // instead of throwing.
    EXPECT_EQ(Text(static_cast<API::HTTPServerStatus>(7)), "(Invalid: 7)");
}

TEST_F(HTTPServerTest, StartAndStopChangeTheServersStatusOnly) {
    HTTPServer* server = NewServer();
    EXPECT_EQ(server->StatusGet(), API::HTTPServerStatus::Stopped);
    server->Start();
    EXPECT_EQ(server->StatusGet(), API::HTTPServerStatus::Running);
    // The sim marks the server failed, so the next status read gives Error; Stop then moves the
    // server from Error to Stopped.
    Servers().failServer(server->getRemoteId());
    EXPECT_EQ(server->StatusGet(), API::HTTPServerStatus::Error);
    server->Stop();
    EXPECT_EQ(server->StatusGet(), API::HTTPServerStatus::Stopped);
    // Each StatusGet sends one GetStatus; Start and Stop send only their own commands.
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{ServerCall("GetStatus", *server), ServerCall("Start", *server),
                                        ServerCall("GetStatus", *server), ServerCall("GetStatus", *server),
                                        ServerCall("Stop", *server), ServerCall("GetStatus", *server)}));
}

TEST_F(HTTPServerTest, IdentifiersKeepTheServersOrderAndDuplicatesAndHasSessionMatchesExactly) {
    HTTPServer* server = NewServer();
    const std::vector<std::string> listed{"sim/b", "sim/a", "sim/b", "Sim/C"};
    // Injected without a count, so every later GetClientIdentifiers gets this list until
    // clearFaults at the end.
    Sim().inject("HTTP.Server.GetClientIdentifiers", Fault::resultCode(100, Morvanta::RPC::Pack(listed)));
    EXPECT_EQ(server->ClientIdentifiersGet(), listed);
    Sim().clearJournal();
    const struct {
        const char* id;
        bool listed;
    } cases[] = {{"sim/a", true}, {"Sim/C", true}, {"sim/c", false}, {"sim/", false}, {"sim/a ", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(server->HasSession(c.id), c.listed) << c.id;
    // One request per question.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(std::size(cases), ServerCall("GetClientIdentifiers", *server)));
    Sim().clearFaults();
}

TEST_F(HTTPServerTest, DescriptionCountsTheClientsAndShowsScalingAsADigit) {
    HTTPServer* server = NewServer();
    server->PortSet(8080);
    Sim().inject("HTTP.Server.GetClientIdentifiers",
                 Fault::resultCode(100, Morvanta::RPC::Pack(std::vector<std::string>{"x", "y"})));
    Sim().clearJournal();
    const std::string description = server->DescriptionGet();
    // NumberOfClients counts the listed ids; scaling prints as the digit 1, not "true"; LocalPort
    // shows the 8080 set above.
    for (const char* line :
         {"NumberOfClients: 2", "Status: Stopped", "LocalPort: 8080", "History.Sampling.IntervalDuration: 1000000000",
          "History.Sampling.BufferLength: 10", "TCP.CongestionAvoidanceAlgorithm: newreno",
          "TCP.MaximumSegmentSize: 1460", "TCP.ReceiveWindow.InitialSize: 65535", "TCP.ReceiveWindow.ScalingEnabled: 1",
          "TCP.ReceiveWindow.ScalingValue: 7", "TCP.History.Sampling.IntervalDuration: 1000000000",
          "TCP.History.Sampling.BufferLength: 10"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << "\n" << description;
    }
    // Slow start, Prague and session storage do not appear in the description at all.
    for (const char* hidden : {"SlowStart", "Prague", "Storage"}) {
        EXPECT_EQ(description.find(hidden), std::string::npos) << hidden;
    }
    // The read-once values are kept: a second description asks only the others.
    Sim().clearJournal();
    server->DescriptionGet();
    std::vector<std::string> again = Calls(Sim());
    // Both lists are sorted, so only which requests are sent is checked, not their order. Missing
    // from them are the read-once values (segment size and the four history values), kept since
    // the first description.
    std::sort(again.begin(), again.end());
    std::vector<std::string> expected;
    for (const char* command : {"GetClientIdentifiers", "GetStatus", "GetPort", "GetCongestionAvoidanceAlgorithm",
                                "GetInitialWindowSize", "GetWindowScaling", "GetReceiveWindowScale"}) {
        expected.push_back(ServerCall(command, *server));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(again, expected);
    Sim().clearFaults();
}

}  // namespace
