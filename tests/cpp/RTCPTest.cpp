// The RTCP endpoint of a port, end to end against the sim: its thirty
// settings, the flag no command carries, the description, the captures it
// makes on its port and holds weakly, the watch and destination commands,
// its release, and that its secrets and pads show nowhere but on the wire.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "RtpTestSupport.h"
#include "SettingTableSupport.h"
#include "api/capture/CaptureRawPacket.h"
#include "api/core/Exception.h"
#include "api/core/Exceptions.h"

namespace {

using namespace rtptest;
namespace Command = Morvanta::Communication::RTCP;
using API::CaptureRawPacket;
using API::RTCPProtocol;

using RTCPTest = RtpFixture;

// Every setting of an RTCP endpoint with a local copy is held: sent, kept,
// never asked, and 0, false or empty on a new endpoint.
TEST_F(RTCPTest, EverySettingSendsItsWireFormAndIsHeldWithoutAsking) {
    // The fixture supplies the endpoint; every row below is checked against this one object, so
    // the defaults it expects are those of a freshly made endpoint.
    RTCPProtocol* rtcp = NewRtcp();
    using settingtest::Reads;
    // Each row gives the setting's name, the command its setter must send, Reads::Held for a
    // getter that answers from the local copy without a request, the argument's wire type, and its
    // text on a new endpoint.
    settingtest::Walk walk(
        Sim(),
        {
            {"LocalPort", nullptr, "RTCP.SetLocalPort", Reads::Held, "INT32", "0"},
            {"RemotePort", nullptr, "RTCP.SetRemotePort", Reads::Held, "INT32", "0"},
            {"RemoteAddress", nullptr, "RTCP.SetRemoteIP", Reads::Held, "STRING", "\"\""},
            {"LocalSSRC", nullptr, "RTCP.SetLocalSSRC", Reads::Held, "INT64", "0"},
            {"PacketizationPeriod", nullptr, "RTCP.SetPacketizationPeriod", Reads::Held, "INT32", "0"},
            {"SessionBandwidth", nullptr, "RTCP.SetSessionBandwidth", Reads::Held, "INT32", "0"},
            {"TimestampUnit", nullptr, "RTCP.SetTimestampUnit", Reads::Held, "INT32", "0"},
            {"ControlTrafficFrag", nullptr, "RTCP.SetControlTrafficFrag", Reads::Held, "DOUBLE", "0"},
            {"SDESCName", nullptr, "RTCP.SetSDESCName", Reads::Held, "STRING", "\"\""},
            {"SDESName", nullptr, "RTCP.SetSDESName", Reads::Held, "STRING", "\"\""},
            {"SDESEmail", nullptr, "RTCP.SetSDESEmail", Reads::Held, "STRING", "\"\""},
            {"SDESPhone", nullptr, "RTCP.SetSDESPhone", Reads::Held, "STRING", "\"\""},
            {"SDESLoc", nullptr, "RTCP.SetSDESLoc", Reads::Held, "STRING", "\"\""},
            {"SDESTool", nullptr, "RTCP.SetSDESTool", Reads::Held, "STRING", "\"\""},
            {"SDESNote", nullptr, "RTCP.SetSDESNote", Reads::Held, "STRING", "\"\""},
            {"SDESSendCName", nullptr, "RTCP.SetSDESSendCName", Reads::Held, "INT32", "0"},
            {"SDESSendName", nullptr, "RTCP.SetSDESSendName", Reads::Held, "INT32", "0"},
            {"SDESSendEmail", nullptr, "RTCP.SetSDESSendEmail", Reads::Held, "INT32", "0"},
            {"SDESSendPhone", nullptr, "RTCP.SetSDESSendPhone", Reads::Held, "INT32", "0"},
            {"SDESSendLoc", nullptr, "RTCP.SetSDESSendLoc", Reads::Held, "INT32", "0"},
            {"SDESSendNote", nullptr, "RTCP.SetSDESSendNote", Reads::Held, "INT32", "0"},
            {"SDESSendTool", nullptr, "RTCP.SetSDESSendTool", Reads::Held, "INT32", "0"},
            {"InboundEncryptionProtocol", nullptr, "RTCP.SetInboundEncryptionProtocol", Reads::Held, "INT32", "0"},
            {"InboundAuthenticationProtocol", nullptr, "RTCP.SetInboundAuthenticationProtocol", Reads::Held, "INT32",
             "0"},
            {"OutboundEncryptionProtocol", nullptr, "RTCP.SetOutboundEncryptionProtocol", Reads::Held, "INT32", "0"},
            {"OutboundAuthenticationProtocol", nullptr, "RTCP.SetOutboundAuthenticationProtocol", Reads::Held, "INT32",
             "0"},
            {"MinRtcpPacketSize", nullptr, "RTCP.SetMinRtcpPacketSize", Reads::Held, "INT32", "0"},
            {"DisableRtcpReports", nullptr, "RTCP.SetDisableRtcpReports", Reads::Held, "INT32", "0"},
            {"DisableRtcpBye", nullptr, "RTCP.SetDisableRtcpBye", Reads::Held, "INT32", "0"},
            {"EnableRtcpXr", nullptr, "RTCP.SetEnableRtcpXr", Reads::Held, "INT32", "0"},
            {"OutboundCaptureId", nullptr, "RTCP.SetOutboundCaptureId", Reads::Held, "INT64", "0"},
        });
    // The settings macro applies LS_TEST_SETTING_ROW once per setting, passing the command
    // namespace, the walk and the endpoint as shared arguments; each expansion is checked against
    // the matching row above.
    LS_RTCP_SETTINGS(LS_TEST_SETTING_ROW, (Command, walk, *rtcp))
}

TEST_F(RTCPTest, BooleansTravelAsOneOrZeroAndTextsUnchanged) {
    RTCPProtocol* rtcp = NewRtcp();
    // true goes on the wire as INT32[1] and false as INT32[0]; each call sends its own request,
    // even though the second undoes the first.
    rtcp->SDESSendCNameSet(true);
    rtcp->SDESSendCNameSet(false);
    rtcp->RemoteAddressSet("10.0.0.9");
    // A three-byte text with an embedded NUL: the journal shows it escaped as \x00, and the held
    // copy keeps all three bytes, so neither side may measure it as a C string.
    rtcp->SDESToolSet(std::string("a\0b", 3));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Call("RTCP.SetSDESSendCName", *rtcp, {"INT32[1]"}),
                                                      Call("RTCP.SetSDESSendCName", *rtcp, {"INT32[0]"}),
                                                      Call("RTCP.SetRemoteIP", *rtcp, {"STRING[\"10.0.0.9\"]"}),
                                                      Call("RTCP.SetSDESTool", *rtcp, {"STRING[\"a\\x00b\"]"})}));
    EXPECT_EQ(rtcp->SDESToolGet(), std::string("a\0b", 3));
}

TEST_F(RTCPTest, ARefusedSetterKeepsThePreviousValue) {
    RTCPProtocol* rtcp = NewRtcp();
    // Known values first, so that each refused set below has a previous value to keep.
    rtcp->LocalSSRCSet(12);
    rtcp->SDESNameSet("first");
    rtcp->EnableRtcpXrSet(true);
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"RTCP.SetLocalSSRC", [&] { rtcp->LocalSSRCSet(13); }},
        {"RTCP.SetSDESName", [&] { rtcp->SDESNameSet("second"); }},
        {"RTCP.SetEnableRtcpXr", [&] { rtcp->EnableRtcpXrSet(false); }},
    };
    // After Refuse on its command, each setter must throw an API::Exception; SCOPED_TRACE names
    // the command in any failure message.
    for (const auto& [command, set] : refused) {
        SCOPED_TRACE(command);
        Refuse(command);
        EXPECT_THROW(set(), API::Exception);
    }
    // The held copies still show the values from before, so a setter updates its copy only once
    // the command has succeeded.
    EXPECT_EQ(rtcp->LocalSSRCGet(), 12);
    EXPECT_EQ(rtcp->SDESNameGet(), "first");
    EXPECT_TRUE(rtcp->EnableRtcpXrGet());
}

TEST_F(RTCPTest, TheWrongMacBytesFlagHasNoCommandSoTrueIsRefused) {
    RTCPProtocol* rtcp = NewRtcp();
    try {
        // No command carries this flag, so true cannot be sent; the error's info names the
        // setting.
        rtcp->WrongRtcpMacBytesSet(true);
        ADD_FAILURE() << "no error";
    } catch (const API::UnsupportedFeature& e) {
        EXPECT_EQ(e.getInfo(), "WrongRtcpMacBytes");
    }
    // The refused true left the flag false, and setting false again is accepted; the empty journal
    // shows that neither call sent anything.
    EXPECT_FALSE(rtcp->WrongRtcpMacBytesGet());
    rtcp->WrongRtcpMacBytesSet(false);
    EXPECT_FALSE(rtcp->WrongRtcpMacBytesGet());
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(RTCPTest, TheDescriptionShowsTheCNameTwiceAndAsksForTheInboundCaptureId) {
    RTCPProtocol* rtcp = NewRtcp();
    rtcp->SDESCNameSet("me@host");
    rtcp->DisableRtcpByeSet(true);
    rtcp->ControlTrafficFragSet(0.05);
    // Cleared so that the journal holds only the reads made below.
    Sim().clearJournal();
    const long long captureId = rtcp->InboundCaptureIdGet();
    // Each call asks the sim (two GetInboundCaptureId requests appear below), and both answers are
    // the same id.
    EXPECT_EQ(rtcp->InboundCaptureIdGet(), captureId);  // fixed per endpoint
    // The outbound id is held: this read sends nothing and does not appear in the journal.
    EXPECT_EQ(rtcp->OutboundCaptureIdGet(), 0);
    // Both an SDESCCName line and an SDESCName line carry the CName, and the flag with no command
    // is listed as 0.
    const std::string description = rtcp->DescriptionGet();
    for (const std::string& line :
         {std::string("SDESCCName: me@host"), std::string("SDESCName: me@host"), std::string("DisableRtcpBye: 1"),
          std::string("WrongRtcpMacBytes: 0"), std::string("ControlTrafficFrag: 0.05"),
          "InboundCaptureId: " + std::to_string(captureId)}) {
        // A substring check per line, so the order of lines in the description does not matter.
        EXPECT_NE(description.find(line), std::string::npos) << line;
    }
    // Two reads, then one for the description and one for its session
    // information (the refresh makes one).
    std::vector<std::string> sent;
    // The expected order is two id reads, one results pair for the description, one pair for the
    // session information it refreshes, then one last capture id read.
    for (const SimServer::Request& request : Sim().journal()) sent.push_back(request.command);
    EXPECT_EQ(sent,
              (std::vector<std::string>{"RTCP.GetInboundCaptureId", "RTCP.GetInboundCaptureId",
                                        "RTCP.GetInboundResults", "RTCP.GetOutboundResult", "RTCP.GetInboundResults",
                                        "RTCP.GetOutboundResult", "RTCP.GetInboundCaptureId"}));
    // Another endpoint has another id.
    EXPECT_NE(NewRtcp()->InboundCaptureIdGet(), captureId);
}

TEST_F(RTCPTest, CapturesAreMadeOnThePortOnceAndNeverHandedOutAfterTheyWent) {
    RTCPProtocol* rtcp = NewRtcp();
    CaptureRawPacket* inbound = rtcp->InboundCaptureGet();
    // A second get returns the same pointer; only two Capture.Add requests are made for the two
    // captures.
    EXPECT_EQ(rtcp->InboundCaptureGet(), inbound);
    CaptureRawPacket* outbound = rtcp->OutboundCaptureGet();
    EXPECT_NE(outbound, inbound);
    // Both captures are on the port's basic receive list, in the order they were made.
    EXPECT_EQ(Port()->RxCaptureBasicGet(), (std::vector<CaptureRawPacket*>{inbound, outbound}));
    EXPECT_EQ(Sim().requests("Capture.Add").size(), 2u);

    // Through the endpoint: the port loses it, the next call makes another.
    rtcp->CaptureRemove(*inbound);
    // Removing through the endpoint takes the capture off the port as well.
    EXPECT_EQ(Port()->RxCaptureBasicGet(), std::vector<CaptureRawPacket*>{outbound});
    // The endpoint has forgotten its inbound capture, so this get makes a new one, appended after
    // the outbound.
    CaptureRawPacket* again = rtcp->InboundCaptureGet();
    EXPECT_EQ(Port()->RxCaptureBasicGet(), (std::vector<CaptureRawPacket*>{outbound, again}));
    EXPECT_EQ(rtcp->OutboundCaptureGet(), outbound);

    // Through the port directly: never handed out again.
    Port()->RxCaptureBasicRemove(*outbound);
    // Cleared so that the count below covers only the next get.
    Sim().clearJournal();
    // The outbound capture left the port without passing through the endpoint, and the endpoint
    // notices: exactly one Capture.Add makes a replacement.
    CaptureRawPacket* fresh = rtcp->OutboundCaptureGet();
    EXPECT_EQ(Sim().requests("Capture.Add").size(), 1u);
    EXPECT_EQ(Port()->RxCaptureBasicGet(), (std::vector<CaptureRawPacket*>{again, fresh}));

    // A capture the endpoint did not make goes from the port; its own stay.
    CaptureRawPacket* foreign = Port()->RxCaptureBasicAdd();
    // A capture the endpoint did not make is still removed from the port, while the endpoint keeps
    // both of its own.
    rtcp->CaptureRemove(*foreign);
    EXPECT_EQ(Port()->RxCaptureBasicGet(), (std::vector<CaptureRawPacket*>{again, fresh}));
    EXPECT_EQ(rtcp->InboundCaptureGet(), again);
    EXPECT_EQ(rtcp->OutboundCaptureGet(), fresh);

    // A failing make keeps nothing; the next call tries again.
    Refuse("Capture.Add");
    // This forgets the inbound capture, so the next get must make one while Capture.Add is
    // refused.
    rtcp->CaptureRemove(*again);
    EXPECT_THROW(rtcp->InboundCaptureGet(), API::Exception);
    // The failed make left nothing held, so this call tries again and returns a capture.
    EXPECT_NE(rtcp->InboundCaptureGet(), nullptr);
}

TEST_F(RTCPTest, SessionCommandsSendWhatTheySay) {
    RTCPProtocol* rtcp = NewRtcp();
    API::RTPProtocol* rtp = NewRtp();
    API::RTPProtocol* other = NewRtp();
    // Creating and destroying the session send nothing: the expected journal starts with the first
    // watch.
    rtcp->SessionCreate();
    rtcp->SessionDestroy();
    rtcp->SessionWatchRtpSession(*rtp);
    // Each watch sends the RTP endpoint's id; per the sim, the later watch is the one that counts.
    rtcp->SessionWatchRtpSession(*other);
    // The numbers go out as given, negatives included, in one INT32 array.
    rtcp->RtcpSequenceNumbersSet({1, -2, 3});
    // This sends the address, then the port, then StartOutbound, and updates both held values.
    rtcp->SessionAddDestination("10.0.0.2", 5005);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Call("RTCP.WatchRTPSession", *rtcp, {IdText(*rtp)}),
                                Call("RTCP.WatchRTPSession", *rtcp, {IdText(*other)}),
                                Call("RTCP.SetSequenceNumbers", *rtcp, {"INT32[1, -2, 3]"}),
                                Call("RTCP.SetRemoteIP", *rtcp, {"STRING[\"10.0.0.2\"]"}),
                                Call("RTCP.SetRemotePort", *rtcp, {"INT32[5005]"}),
                                Call("RTCP.StartOutbound", *rtcp),
                            }));
    EXPECT_EQ(rtcp->RemoteAddressGet(), "10.0.0.2");
    EXPECT_EQ(rtcp->RemotePortGet(), 5005);
    EXPECT_EQ(Endpoints().rtcp(rtcp->getRemoteId()).watched, other->getRemoteId());

    // The port is refused: the address stays, nothing is started.
    Sim().clearJournal();
    Refuse("RTCP.SetRemotePort");
    EXPECT_THROW(rtcp->SessionAddDestination("10.0.0.3", 6000), API::Exception);
    // The address was accepted before the port was refused, so the new address stays while the
    // port keeps 5005.
    EXPECT_EQ(rtcp->RemoteAddressGet(), "10.0.0.3");
    EXPECT_EQ(rtcp->RemotePortGet(), 5005);
    // Because the port failed, the sequence stops before StartOutbound.
    EXPECT_TRUE(Sim().requests("RTCP.StartOutbound").empty());
}

TEST_F(RTCPTest, RemovingTheEndpointSendsNothingAndLeavesItsCapturesOnThePort) {
    RTCPProtocol* rtcp = NewRtcp();
    CaptureRawPacket* inbound = rtcp->InboundCaptureGet();
    // Session information is read before the journal is cleared, so its requests are not counted
    // as part of removal.
    rtcp->SessionInfo();
    Sim().clearJournal();
    Port()->ProtocolRtcpRemove(*rtcp);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_TRUE(Port()->ProtocolRtcpGet().empty());
    // The endpoint's inbound capture survives its removal and stays on the port.
    EXPECT_EQ(Port()->RxCaptureBasicGet(), std::vector<CaptureRawPacket*>{inbound});
}

TEST_F(RTCPTest, APortReleasesItsCapturesBeforeItsEndpoints) {
    API::LoadspringPort* port = NewPort();
    RTCPProtocol* rtcp = port->ProtocolRtcpAdd();
    // Makes a capture so that there is one for the port to release.
    rtcp->InboundCaptureGet();
    // An RTP endpoint as well; the expected journal has no request for it or for the RTCP
    // endpoint.
    port->ProtocolRtpAdd();
    Sim().clearJournal();
    Server()->PortDestroy(*port);
    // The destroy is sent without waiting, so the test waits for it to reach the sim before
    // reading the journal.
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, std::chrono::seconds(5)));
    std::vector<std::string> sent;
    for (const SimServer::Request& request : Sim().journal()) sent.push_back(request.command);
    EXPECT_EQ(sent, (std::vector<std::string>{"Capture.Destroy", "Port.Destroy"}));
}

TEST_F(RTCPTest, SecretsAndPadsAreMaskedInTheJournalAndShowNowhereElse) {
    // Captures log lines down to TRACE, so that any trace of the secret in the logs would be
    // caught.
    LogCapture log(Morvanta::Logging::TRACE);
    RTCPProtocol* rtcp = NewRtcp();
    const Bytes secret = {'k', '3', 'y', 'k', '3', 'y'};
    rtcp->InboundSecretSet(secret);
    rtcp->InboundPadSet(secret);
    rtcp->OutboundSecretSet(secret);
    rtcp->OutboundPadSet(secret);
    // The journal masks every secret and pad as "***".
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Call("RTCP.SetInboundSecret", *rtcp, {"STRING[\"***\"]"}),
                                Call("RTCP.SetInboundPad", *rtcp, {"STRING[\"***\"]"}),
                                Call("RTCP.SetOutboundSecret", *rtcp, {"STRING[\"***\"]"}),
                                Call("RTCP.SetOutboundPad", *rtcp, {"STRING[\"***\"]"}),
                            }));
    // The sim still received the real bytes.
    EXPECT_EQ(Endpoints().rtcp(rtcp->getRemoteId()).outboundPad, secret);
    // The secret does not appear in the port's description.
    EXPECT_EQ(Port()->DescriptionGet().find("k3yk3y"), std::string::npos);
    Port()->ProtocolRtcpRemove(*rtcp);
    // No captured log line contains the secret, including those written while the endpoint was
    // being removed.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("k3yk3y"), std::string::npos) << line;
}

}  // namespace
