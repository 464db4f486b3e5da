// The HTTP client's TCP, capture, latency and history sampling settings, end
// to end against the sim: each row by its getter rule, the commands spelled
// as they travel, the sim's defaults and refusals, the captured data the
// client keeps, and the attributes of its description.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "SettingTableSupport.h"
#include "api/capture/CapturedHTTPData.h"
#include "api/server/Schedule.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "types/HTTPClientCommands.h"

namespace {

using namespace httptest;
using API::TCPCongestionAvoidanceAlgorithm;
using Fault = SimServer::Fault;

// Fixture for the TCP, capture, latency and history sampling settings; every test starts from a
// client made by NewClient and reads the sim's journal through Calls(Sim()).
class HTTPClientTcpSettingsTest : public HTTPClientFixture {
protected:
    template <class T>
    static std::string SetCall(const std::string& command, const API::HTTPClient& client, const T& value) {
        return Request("HTTP.Client." + command, {IdText(client), Morvanta::RPC::Pack(value).toString()});
    }
};

// The TCP, capture, latency and sampling settings of a client: its commands,
// how each getter reads, and what a new client answers ("the server's" where
// the client asks).
const std::vector<settingtest::Expected>& TcpSettingsExpected() {
    using settingtest::Reads;
    // Each row gives the setting's name, the command its getter sends (null where the getter never
    // asks), the command its setter sends, the read rule, the wire type and, for held rows, the
    // text of the starting value. As the later tests show, Once asks at the first read and then
    // keeps the answer, Always asks at every read, UntilSet asks until a set and then keeps the
    // set value, and Held never asks and starts from the given text ("0" here).
    static const std::vector<settingtest::Expected> expected = {
        {"MaximumSegmentSize", "HTTP.Client.GetMaximumSegmentSize", "HTTP.Client.SetMaximumSegmentSize", Reads::Once,
         "INT32", nullptr},
        {"ReceiveWindowInitialSize", "HTTP.Client.GetInitialWindowSize", "HTTP.Client.SetInitialWindowSize",
         Reads::Always, "INT32", nullptr},
        {"ReceiveWindowScaling", "HTTP.Client.IsWindowScaleEnabled", "HTTP.Client.SetWindowScaleEnabled", Reads::Always,
         "INT32", nullptr},
        {"ReceiveWindowScalingValue", "HTTP.Client.GetReceiveWindowScale", "HTTP.Client.SetReceiveWindowScale",
         Reads::Once, "INT32", nullptr},
        {"SlowStartThreshold", "HTTP.Client.GetSlowStartThreshold", "HTTP.Client.SetSlowStartThreshold", Reads::Always,
         "INT32", nullptr},
        {"TcpCongestionAvoidanceAlgorithm", "HTTP.Client.GetCongestionAvoidanceAlgorithm",
         "HTTP.Client.SetCongestionAvoidanceAlgorithm", Reads::Always, "STRING", nullptr},
        {"TcpPrague", "HTTP.Client.IsPragueEnabled", "HTTP.Client.SetPragueEnabled", Reads::UntilSet, "INT32", nullptr},
        {"Capture", nullptr, "HTTP.Client.SetCaptureEnabled", Reads::Held, "INT32", "0"},
        {"Latency", nullptr, "HTTP.Client.SetLatencyEnabled", Reads::Held, "INT32", "0"},
        {"HistorySamplingIntervalDuration", "HTTP.Client.GetHistoryIntervalDuration",
         "HTTP.Client.SetHistoryIntervalDuration", Reads::Once, "INT64", nullptr},
        {"HistorySamplingBufferLength", "HTTP.Client.GetHistoryBufferLength",
         "HTTP.Client.SetHistoryIntervalBufferLength", Reads::Once, "INT64", nullptr},
        {"TcpHistorySamplingIntervalDuration", "HTTP.Client.GetTcpHistoryIntervalDuration",
         "HTTP.Client.SetTcpHistoryIntervalDuration", Reads::Once, "INT64", nullptr},
        {"TcpHistorySamplingBufferLength", "HTTP.Client.GetTcpHistoryBufferLength",
         "HTTP.Client.SetTcpHistoryIntervalBufferLength", Reads::Once, "INT64", nullptr},
    };
    // The table is a function-local static, so it is built on the first call and every walk shares
    // that one vector.
    return expected;
}

TEST_F(HTTPClientTcpSettingsTest, EachRowAsksByItsRuleAndSendsItsValueAsItTravels) {
    API::HTTPClient* client = NewClient();
    // The walk checks each setting it is handed against the row of the same setting in
    // TcpSettingsExpected, using the sim's journal to see what was sent.
    settingtest::Walk walk(Sim(), TcpSettingsExpected());
    // Applies LS_TEST_SETTING_ROW to each entry of the client's TCP settings list, passing the
    // command namespace, the walk and the client.
    LS_HTTP_CLIENT_TCP_SETTINGS(LS_TEST_SETTING_ROW, (Morvanta::Communication::HTTP::Client, walk, *client))
}

// The wire names are not derived from the methods' names: each is spelled here.
TEST_F(HTTPClientTcpSettingsTest, TheCommandsAreNamedAsTheServerKnowsThem) {
    // One setting per case: a trace label, a setter and its expected journal line, and a getter
    // with the command it should send.
    struct Case {
        const char* what;
        std::function<void(API::HTTPClient&)> set;
        std::string setCall;  // with "%" for the client id
        std::function<void(API::HTTPClient&)> get;
        const char* getCommand;  // null: the getter never asks
    };
    // Builds the journal line of a set with "%" for the client id, e.g.
    // set("SetReceiveWindowScale", 7) gives "HTTP.Client.SetReceiveWindowScale [%, " followed by
    // the packed 7 and "]". The value's C++ type picks its packing, so the history lengths pass
    // 20LL and 30LL to match the INT64 wire type.
    const auto set = [](const char* command, auto value) {
        return std::string("HTTP.Client.") + command + " [%, " + Morvanta::RPC::Pack(value).toString() + "]";
    };
    const std::vector<Case> cases = {
        {"mss", [](API::HTTPClient& c) { c.MaximumSegmentSizeSet(1400); }, set("SetMaximumSegmentSize", 1400),
         [](API::HTTPClient& c) { c.MaximumSegmentSizeGet(); }, "GetMaximumSegmentSize"},
        {"window", [](API::HTTPClient& c) { c.ReceiveWindowInitialSizeSet(8192); }, set("SetInitialWindowSize", 8192),
         [](API::HTTPClient& c) { c.ReceiveWindowInitialSizeGet(); }, "GetInitialWindowSize"},
        {"scaling", [](API::HTTPClient& c) { c.ReceiveWindowScalingEnable(false); }, set("SetWindowScaleEnabled", 0),
         [](API::HTTPClient& c) { c.ReceiveWindowScalingIsEnabled(); }, "IsWindowScaleEnabled"},
        {"scale", [](API::HTTPClient& c) { c.ReceiveWindowScalingValueSet(7); }, set("SetReceiveWindowScale", 7),
         [](API::HTTPClient& c) { c.ReceiveWindowScalingValueGet(); }, "GetReceiveWindowScale"},
        {"ssthresh", [](API::HTTPClient& c) { c.SlowStartThresholdSet(4000); }, set("SetSlowStartThreshold", 4000),
         [](API::HTTPClient& c) { c.SlowStartThresholdGet(); }, "GetSlowStartThreshold"},
        {"algorithm",
         [](API::HTTPClient& c) {
             // The enum value must travel as the lower-case text "newreno-with-cubic" given in
             // this case's setCall.
             c.TcpCongestionAvoidanceAlgorithmSet(TCPCongestionAvoidanceAlgorithm::NewRenoWithCubic);
         },
         set("SetCongestionAvoidanceAlgorithm", std::string("newreno-with-cubic")),
         [](API::HTTPClient& c) { c.TcpCongestionAvoidanceAlgorithmGet(); }, "GetCongestionAvoidanceAlgorithm"},
        {"prague", [](API::HTTPClient& c) { c.TcpPragueEnable(true); }, set("SetPragueEnabled", 1),
         [](API::HTTPClient& c) { c.TcpPragueIsEnabled(); }, "IsPragueEnabled"},
        {"capture", [](API::HTTPClient& c) { c.CaptureEnable(); }, set("SetCaptureEnabled", 1),
         [](API::HTTPClient& c) { c.IsCaptureEnabled(); }, nullptr},
        {"latency", [](API::HTTPClient& c) { c.LatencyEnable(); }, set("SetLatencyEnabled", 1),
         [](API::HTTPClient& c) { c.IsLatencyEnabled(); }, nullptr},
        {"http interval", [](API::HTTPClient& c) { c.HistorySamplingIntervalDurationSet(2000000000LL); },
         set("SetHistoryIntervalDuration", 2000000000LL),
         [](API::HTTPClient& c) { c.HistorySamplingIntervalDurationGet(); }, "GetHistoryIntervalDuration"},
        {"http length", [](API::HTTPClient& c) { c.HistorySamplingBufferLengthSet(20); },
         set("SetHistoryIntervalBufferLength", 20LL), [](API::HTTPClient& c) { c.HistorySamplingBufferLengthGet(); },
         "GetHistoryBufferLength"},
        {"tcp interval", [](API::HTTPClient& c) { c.TcpHistorySamplingIntervalDurationSet(3000000000LL); },
         set("SetTcpHistoryIntervalDuration", 3000000000LL),
         [](API::HTTPClient& c) { c.TcpHistorySamplingIntervalDurationGet(); }, "GetTcpHistoryIntervalDuration"},
        {"tcp length", [](API::HTTPClient& c) { c.TcpHistorySamplingBufferLengthSet(30); },
         set("SetTcpHistoryIntervalBufferLength", 30LL),
         [](API::HTTPClient& c) { c.TcpHistorySamplingBufferLengthGet(); }, "GetTcpHistoryBufferLength"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new client each time: its first get asks, whatever the rule.
        API::HTTPClient* client = NewClient();
        // The get runs before the set so that the getter still asks on a fresh client; the journal
        // then holds the get followed by the set.
        c.get(*client);
        c.set(*client);
        std::vector<std::string> expected;
        // Capture and latency getters never ask, so their expected journal is the set alone.
        if (c.getCommand != nullptr) expected.push_back(ClientCall(c.getCommand, *client));
        std::string setCall = c.setCall;
        // Every setCall comes from the set lambda and so holds exactly one "%", which becomes this
        // client's id text.
        setCall.replace(setCall.find('%'), 1, IdText(*client));
        expected.push_back(setCall);
        // The journal must hold these lines and nothing more, in this order.
        EXPECT_EQ(Calls(Sim()), expected);
    }
}

TEST_F(HTTPClientTcpSettingsTest, TheAlgorithmTravelsAsLowerCaseTextAndAnUnknownOneIsNeitherSentNorRead) {
    API::HTTPClient* client = NewClient();
    // The setter rejects this cast value with InvalidEnumException before anything reaches the
    // wire, as the empty journal at the next line shows.
    EXPECT_THROW(client->TcpCongestionAvoidanceAlgorithmSet(static_cast<TCPCongestionAvoidanceAlgorithm>(5)),
                 API::InvalidEnumException<TCPCongestionAvoidanceAlgorithm>);
    EXPECT_TRUE(Calls(Sim()).empty());

    // Replies are read in any letter case; one naming no algorithm raises.
    const auto reply = [this](const std::string& text) {
        // Makes the sim answer the next GetCongestionAvoidanceAlgorithm (count 1) with a raw
        // reply: a list of the packed 100 and the given text.
        Sim().inject("HTTP.Client.GetCongestionAvoidanceAlgorithm",
                     Fault::rawReply(SimServer::Tree(
                         std::vector<SimServer::Tree>{Morvanta::RPC::Pack(100), Morvanta::RPC::Pack(text)})),
                     1);
    };
    reply("NEWRENO");
    // "NEWRENO" in upper case still reads as NewReno.
    EXPECT_EQ(client->TcpCongestionAvoidanceAlgorithmGet(), TCPCongestionAvoidanceAlgorithm::NewReno);
    reply("cubic");
    try {
        // "cubic" names no algorithm the client knows, so the getter raises
        // InvalidCongestionAvoider with the text in its message.
        client->TcpCongestionAvoidanceAlgorithmGet();
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::InvalidCongestionAvoider& e) {
        EXPECT_EQ(e.getMessage(), "Invalid TCP congestion avoidance algorithm: cubic");
    }
    // The sim refuses a text it does not know, as a script-facing client never sends one.
    try {
        // Send bypasses the enum-typed setter and puts the raw text on the wire; the sim's refusal
        // reaches the caller as the same exception and message as a bad reply.
        client->Send<Morvanta::Communication::HTTP::Client::SetCongestionAvoidanceAlgorithm>(std::string("cubic"));
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::InvalidCongestionAvoider& e) {
        EXPECT_EQ(e.getMessage(), "Invalid TCP congestion avoidance algorithm: cubic");
    }
    // Nothing was set, so the getter asks the sim again and reads None, the same default the
    // description shows as "none".
    EXPECT_EQ(client->TcpCongestionAvoidanceAlgorithmGet(), TCPCongestionAvoidanceAlgorithm::None);
}

TEST_F(HTTPClientTcpSettingsTest, ARefusedSetKeepsWhatTheClientHeld) {
    API::HTTPClient* client = NewClient();
    // The sim's scale range: 0 to 8.
    client->ReceiveWindowScalingValueSet(8);
    for (int scale : {9, -1}) {
        SCOPED_TRACE(scale);
        try {
            client->ReceiveWindowScalingValueSet(scale);
            ADD_FAILURE() << "no error";
        } catch (const API::PrivateExceptions::InvalidWindowScaleFactor& e) {
            // The refusal message ends with the refused value, e.g. "...scale factor: -1".
            EXPECT_EQ(e.getMessage(), "Invalid TCP receive window scale factor: " + std::to_string(scale));
        }
    }
    // Neither refused value replaced the accepted 8.
    EXPECT_EQ(client->ReceiveWindowScalingValueGet(), 8);

    // An absent value stays absent (the getter asks), a held one stays held.
    Sim().inject("HTTP.Client.SetHistoryIntervalDuration", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    // The interval was never read or set, so after the refusal the client still holds no value for
    // it.
    EXPECT_THROW(client->HistorySamplingIntervalDurationSet(5), API::ConfigError);
    // Prague's rule is UntilSet, so after this set the client holds true and stops asking.
    client->TcpPragueEnable(true);
    Sim().inject("HTTP.Client.SetPragueEnabled", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(client->TcpPragueEnable(false), API::ConfigError);
    Sim().inject("HTTP.Client.SetCaptureEnabled", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    // Capture is held from the start at 0; the refused enable must leave it at false.
    EXPECT_THROW(client->CaptureEnable(), API::ConfigError);
    // Clears the journal so the final check sees only the reads below.
    Sim().clearJournal();
    // With no value held, the getter asks and gets the sim's default 1000000000, the same value
    // the description shows.
    EXPECT_EQ(client->HistorySamplingIntervalDurationGet(), 1000000000);
    EXPECT_TRUE(client->TcpPragueIsEnabled());
    EXPECT_FALSE(client->IsCaptureEnabled());
    // The Prague and capture reads answer from what the client holds, so the interval's get is the
    // only call.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ClientCall("GetHistoryIntervalDuration", *client)});
}

TEST_F(HTTPClientTcpSettingsTest, SettingsWhileTheRequestRunsAreRefused) {
    API::HTTPClient* client = NewClient();
    // With nobody listening, the started request runs until the sim clock moves on.
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    // Set before the start, so the value 1400 must survive the refused set of 1000 during the run.
    client->MaximumSegmentSizeSet(1400);
    client->RequestStart();
    // One setter from each group, request settings included: each must be refused while the
    // request runs.
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"MaximumSegmentSizeSet", [&] { client->MaximumSegmentSizeSet(1000); }},
        {"TcpCongestionAvoidanceAlgorithmSet",
         [&] { client->TcpCongestionAvoidanceAlgorithmSet(TCPCongestionAvoidanceAlgorithm::Sack); }},
        {"LatencyEnable", [&] { client->LatencyEnable(); }},
        {"TcpHistorySamplingBufferLengthSet", [&] { client->TcpHistorySamplingBufferLengthSet(3); }},
        {"RequestPageSet", [&] { client->RequestPageSet("/p"); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // Each setter raises ConfigAttemptedDuringRun and leaves its value as it was, as the three
        // reads after the loop check.
        EXPECT_THROW(set(), API::PrivateExceptions::ConfigAttemptedDuringRun);
    }
    EXPECT_EQ(client->MaximumSegmentSizeGet(), 1400);
    EXPECT_FALSE(client->IsLatencyEnabled());
    EXPECT_EQ(client->RequestPageGet(), "");
    // One millisecond of sim time is enough for the request to end.
    Sim().clock().advance(kMillisecond);  // refused: the request has ended
    // With the request over, a setter is accepted again.
    EXPECT_NO_THROW(client->LatencyEnable(false));
}

TEST_F(HTTPClientTcpSettingsTest, EachCaptureGetAsksAgainAndReleasesTheOneBefore) {
    API::HTTPClient* client = NewClient();
    // With no capture held, the clear has nothing to release and sends nothing.
    client->CaptureClear();  // nothing held: nothing happens
    EXPECT_TRUE(Calls(Sim()).empty());

    // Sets the bytes the sim returns for this client's next GetCapture.
    Clients().setCapture(client->getRemoteId(), "first");
    API::CapturedHTTPData* first = client->CaptureGet();
    // The proxy handle turns false once the object it points to is released.
    proxy::Proxy<API::CapturedHTTPData> firstHandle(first);
    EXPECT_EQ(first->HttpBytesGet(), "first");
    Clients().setCapture(client->getRemoteId(), "second");
    // The second fetch replaces the first child and releases it.
    API::CapturedHTTPData* second = client->CaptureGet();
    EXPECT_FALSE(firstHandle) << "the first is released during the second call";
    EXPECT_EQ(second->HttpBytesGet(), "second");
    // Only the newest capture remains among the client's children.
    EXPECT_EQ(client->GetChildrenByType<API::CapturedHTTPData>(), std::vector<API::CapturedHTTPData*>{second});
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, ClientCall("GetCapture", *client)));
    // The description prints the held capture as a child block; its size is the length of
    // "second", 6 bytes.
    EXPECT_NE(client->DescriptionGet().find("CapturedHTTPData: {\n    Size: 6 B"), std::string::npos)
        << client->DescriptionGet();

    // A failed fetch keeps the one held; a clear releases it and sends nothing.
    Sim().inject("HTTP.Client.GetCapture", Fault::error({"TechnicalError"}, "gone"), 1);
    // The fetch raises TechnicalError and the capture held before it stays alive and readable.
    EXPECT_THROW(client->CaptureGet(), API::TechnicalError);
    proxy::Proxy<API::CapturedHTTPData> secondHandle(second);
    EXPECT_EQ(second->HttpBytesGet(), "second");
    Sim().clearJournal();
    // Clearing releases the held capture locally, with no command sent.
    client->CaptureClear();
    EXPECT_FALSE(secondHandle);
    EXPECT_TRUE(client->GetChildrenByType<API::CapturedHTTPData>().empty());
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(HTTPClientTcpSettingsTest, TheSimCapturesOnlyWhenEnabled) {
    API::HTTPClient* client = NewClient();
    // Capture is off by default, yet the get still returns an object, with no bytes.
    EXPECT_EQ(client->CaptureGet()->HttpSizeGet(), 0u);
    client->CaptureEnable();
    // Enabled, but no traffic has been received, so the size is still 0.
    EXPECT_EQ(client->CaptureGet()->HttpSizeGet(), 0u) << "nothing received yet";
}

TEST_F(HTTPClientTcpSettingsTest, RemovingAClientReleasesItsCaptureFirstAndSendsNothingForIt) {
    API::LoadspringPort* port = NewPort();
    API::HTTPClient* client = NewClient(port);
    // The handle tells whether the capture was released when the client was removed.
    proxy::Proxy<API::CapturedHTTPData> captured(client->CaptureGet());
    // A scheduled start type gives the client a schedule, whose remote id goes into the expected
    // Schedule.Destroy.
    client->RequestStartTypeSet(API::HTTPClient::RequestStartType::Scheduled);
    const std::string schedule = Morvanta::RPC::Pack(client->ScheduleGet().front()->getRemoteId()).toString();
    // Built before the removal, since the client is gone afterwards.
    const std::string destroy = ClientCall("Destroy", *client);
    Sim().clearJournal();
    port->ProtocolHttpClientRemove(*client);
    // The removal does not wait for the destroy, so the test waits until the sim has received it.
    ASSERT_TRUE(Sim().waitFor("HTTP.Client.Destroy", 1, 5s));
    EXPECT_FALSE(captured);
    // The schedule is destroyed first, then the client; the capture is released without any
    // command.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Schedule.Destroy", {schedule}), destroy}));
}

// The names of the attributes of the client's own level, in the order printed.
std::vector<std::string> OwnAttributes(const std::string& description) {
    // Collects the names of the lines at the client's own level of a description, in printed
    // order.
    std::vector<std::string> names;
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        // Only lines indented by exactly two spaces belong to the client's own level; deeper lines
        // and unindented ones are skipped.
        if (line.rfind("  ", 0) != 0 || line.rfind("   ", 0) == 0) continue;  // only the first level
        const std::string entry = line.substr(2);
        // The first entry that opens a block is a child, and the attributes end there.
        if (entry.find(": {") != std::string::npos) break;  // the children follow the attributes
        // The name is the text before the first ':', e.g. "  Remote.Port: 80" gives "Remote.Port".
        names.push_back(entry.substr(0, entry.find(':')));
    }
    return names;
}

TEST_F(HTTPClientTcpSettingsTest, TheDescriptionHasItsAttributesInNameOrderAndAsksForTheUnheldOnes) {
    API::HTTPClient* client = NewClient();
    const std::string description = client->DescriptionGet();
    // The attributes are printed in name order, sorted as plain text.
    EXPECT_EQ(OwnAttributes(description), (std::vector<std::string>{"Capture.Enabled",
                                                                    "ClientId",
                                                                    "FlowLabel",
                                                                    "HasSession",
                                                                    "History.Sampling.BufferLength",
                                                                    "History.Sampling.IntervalDuration",
                                                                    "Local.Port",
                                                                    "Remote.Address",
                                                                    "Remote.Port",
                                                                    "Request.Duration",
                                                                    "Request.Method",
                                                                    "Request.Size",
                                                                    "Request.StartType",
                                                                    "Request.Status",
                                                                    "Request.URI",
                                                                    "ServerClientId",
                                                                    "ServerId",
                                                                    "TCP.CongestionAvoidanceAlgorithm",
                                                                    "TCP.EnablePrague",
                                                                    "TCP.History.Sampling.BufferLength",
                                                                    "TCP.History.Sampling.IntervalDuration",
                                                                    "TCP.MaximumSegmentSize",
                                                                    "TCP.ReceiveWindow.InitialSize",
                                                                    "TCP.ReceiveWindow.ScalingEnabled",
                                                                    "TCP.ReceiveWindow.ScalingValue",
                                                                    "TypeOfService"}))
        << description;
    // Defaults of a new client as the description prints them; flags appear as digits.
    for (const char* line :
         {"Capture.Enabled: 0", "Request.StartType: direct", "TCP.CongestionAvoidanceAlgorithm: none",
          "TCP.EnablePrague: 0", "TCP.ReceiveWindow.ScalingEnabled: 1", "TCP.ReceiveWindow.ScalingValue: 3",
          "TCP.MaximumSegmentSize: 65535", "History.Sampling.IntervalDuration: 1000000000",
          "TCP.History.Sampling.BufferLength: 10"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line;
    }

    // Sent at the first description: every getter that asks; at the next one
    // only those that ask every time (the remote address is empty: asked again).
    const auto sorted = [this] {
        std::vector<std::string> calls = Calls(Sim());
        std::sort(calls.begin(), calls.end());
        Sim().clearJournal();
        return calls;
    };
    // Turns command names into this client's sorted journal lines for comparison with sorted().
    const auto calls = [client](std::vector<std::string> commands) {
        std::vector<std::string> expected;
        for (const std::string& command : commands) expected.push_back(ClientCall(command, *client));
        std::sort(expected.begin(), expected.end());
        return expected;
    };
    // Always-rule getters, plus those asked at every description, such as the remote address while
    // it is empty.
    const std::vector<std::string> everyTime = {
        "HasSession",      "GetLocalPort",         "GetRemoteAddress",    "GetRequestStatus",
        "GetRequestURI",   "GetClientId",          "GetServerId",         "GetCongestionAvoidanceAlgorithm",
        "IsPragueEnabled", "GetInitialWindowSize", "IsWindowScaleEnabled"};
    // The first description also sends every Once-rule getter and the getters that ask until they
    // hold a value.
    std::vector<std::string> first = everyTime;
    for (const char* once : {"GetRemotePort", "GetServerClientId", "GetHistoryIntervalDuration",
                             "GetHistoryBufferLength", "GetMaximumSegmentSize", "GetReceiveWindowScale",
                             "GetTcpHistoryIntervalDuration", "GetTcpHistoryBufferLength"}) {
        first.push_back(once);
    }
    // This journal covers the DescriptionGet made just after NewClient.
    EXPECT_EQ(sorted(), calls(first));
    client->DescriptionGet();
    // A second description sends only the getters that ask every time.
    EXPECT_EQ(sorted(), calls(everyTime));
    // Prague once set is held.
    client->TcpPragueEnable(true);
    Sim().clearJournal();
    EXPECT_NE(client->DescriptionGet().find("TCP.EnablePrague: 1"), std::string::npos);
    const std::vector<std::string> afterSet = Calls(Sim());
    // With Prague set, the description prints the held 1 and sends no IsPragueEnabled.
    EXPECT_EQ(std::count(afterSet.begin(), afterSet.end(), ClientCall("IsPragueEnabled", *client)), 0);
}

}  // namespace
