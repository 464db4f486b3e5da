// The RTP endpoint of a port, end to end against the sim: its settings and
// their wire forms, the setters the server refuses, the inbound half's flag,
// the destination sequence, the received packets as the server reports them,
// its release, and that its secrets and pads show nowhere but on the wire.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "RtpTestSupport.h"
#include "SettingTableSupport.h"
#include "api/core/Exception.h"
#include "api/core/PrivateExceptions.h"
#include "api/rtp/RTCPInboundResult.h"
#include "api/rtp/RTCPOutboundResult.h"
#include "api/rtp/RTCPSessionInfo.h"
#include "api/rtp/RTPInboundResult.h"
#include "api/rtp/RTPOutboundResult.h"
#include "api/rtp/RTPSessionInfo.h"
#include "sim/core/ControlText.h"

namespace {

using namespace rtptest;
namespace Command = Morvanta::Communication::RTP;
using API::RTPProtocol;

using RTPTest = RtpFixture;

// Every plain setting of an RTP endpoint is held: sent, kept, never asked,
// and 0 (or empty) on a new endpoint.
TEST_F(RTPTest, EverySettingSendsItsWireFormAndIsHeldWithoutAsking) {
    RTPProtocol* rtp = NewRtp();
    using settingtest::Reads;
    // Each row gives the setting's name, its wire command, how its getter reads (Held: from the
    // value kept on the endpoint), the wire type, and the starting value as it prints on the wire,
    // which is why the empty string appears quoted.
    settingtest::Walk walk(
        Sim(),
        {
            {"LocalPort", nullptr, "RTP.SetLocalPort", Reads::Held, "INT32", "0"},
            {"RemoteAddress", nullptr, "RTP.SetRemoteAddress", Reads::Held, "STRING", "\"\""},
            {"RemotePort", nullptr, "RTP.SetRemotePort", Reads::Held, "INT32", "0"},
            {"OutboundInterPacketGap", nullptr, "RTP.SetOutboundInterPacketGap", Reads::Held, "INT64", "0"},
            {"OutboundMinimumPacketSize", nullptr, "RTP.SetOutboundMinimumPacketSize", Reads::Held, "INT32", "0"},
            {"OutboundEncryptionProtocol", nullptr, "RTP.SetOutboundEncryptionProtocol", Reads::Held, "INT32", "0"},
            {"OutboundAuthenticationProtocol", nullptr, "RTP.SetOutboundAuthenticationProtocol", Reads::Held, "INT32",
             "0"},
            {"OutboundLossFraction", nullptr, "RTP.SetOutboundLossFraction", Reads::Held, "DOUBLE", "0"},
            {"OutboundForceWrongMac", nullptr, "RTP.SetOutboundForceWrongMac", Reads::Held, "INT32", "0"},
            {"InboundTimeStampUnits", nullptr, "RTP.SetInboundTimeStampUnits", Reads::Held, "DOUBLE", "0"},
            {"InboundEncryptionProtocol", nullptr, "RTP.SetInboundEncryptionProtocol", Reads::Held, "INT32", "0"},
            {"InboundAuthenticationProtocol", nullptr, "RTP.SetInboundAuthenticationProtocol", Reads::Held, "INT32",
             "0"},
        });
    // Expands LS_TEST_SETTING_ROW once for each entry of the LS_RTP_SETTINGS list, with the
    // command namespace, the walk and the endpoint as arguments, so the checks follow that list
    // rather than a hand-written copy of it.
    LS_RTP_SETTINGS(LS_TEST_SETTING_ROW, (Command, walk, *rtp))
}

TEST_F(RTPTest, ANewEndpointAnswersItsInitialValuesWithoutAsking) {
    RTPProtocol* rtp = NewRtp();
    // A signed 32-bit reading; the next line reads the timestamp as unsigned, hence 0u.
    EXPECT_EQ(rtp->LocalSSRCGet(), 0);
    EXPECT_EQ(rtp->OutboundInitialTimeStampGet(), 0u);
    EXPECT_TRUE(rtp->OutboundContribSourceGet().empty());
    EXPECT_EQ(rtp->PortGet(), Port());
    // The session information handle points back at this same endpoint.
    EXPECT_EQ(&rtp->SessionInfo()->GetRTPProtocol(), rtp);
    // The empty journal proves that every getter above, SessionInfo included, answered from held
    // state without a request.
    EXPECT_TRUE(Calls(Sim()).empty());
}

// The setters send the full 64-bit value, while the getters and the description keep only its low
// 32 bits.
TEST_F(RTPTest, WideValuesTravelWholeAndReadBackAsTheirLow32Bits) {
    RTPProtocol* rtp = NewRtp();
    rtp->LocalSSRCSet(4294967295u);
    rtp->OutboundInitialTimeStampSet(4294967301LL);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{Call("RTP.SetLocalSSRC", *rtp, {"INT64[4294967295]"}),
                                        Call("RTP.SetOutboundInitialTimeStamp", *rtp, {"INT64[4294967301]"})}));
    // 4294967295 is 2^32 - 1, all 32 low bits set, which read back as a signed 32-bit value give
    // -1.
    EXPECT_EQ(rtp->LocalSSRCGet(), -1);
    // 4294967301 is 2^32 + 5, so its low 32 bits, read unsigned, give 5.
    EXPECT_EQ(rtp->OutboundInitialTimeStampGet(), 5u);
    EXPECT_NE(rtp->DescriptionGet().find("LocalSSRC: -1"), std::string::npos);
    // The server's record keeps the untruncated value that travelled on the wire.
    EXPECT_EQ(Endpoints().rtp(rtp->getRemoteId()).ssrc, 4294967295LL);
}

// Each add sends the whole list, not just the new source, and a source of -1 clears the list
// rather than being added.
TEST_F(RTPTest, ContributingSourcesAreSentWholeAndMinusOneEmptiesThem) {
    RTPProtocol* rtp = NewRtp();
    struct Step {
        long long source;
        std::vector<long long> list;
        std::string wire;
    };
    // Each step gives the source to add, the list held afterwards, and the wire form of the whole
    // list sent for it.
    const std::vector<Step> steps = {
        {-1, {}, "INT64[]"},  // already empty: sent all the same
        {7, {7}, "INT64[7]"},
        {7, {7, 7}, "INT64[7, 7]"},  // no duplicate check
        {4294967296LL, {7, 7, 4294967296LL}, "INT64[7, 7, 4294967296]"},
        {-1, {}, "INT64[]"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.wire);
        // Cleared before each step, so exactly one request is expected per add.
        Sim().clearJournal();
        rtp->OutboundContribSourceAdd(step.source);
        EXPECT_EQ(Calls(Sim()),
                  std::vector<std::string>{Call("RTP.SetOutboundContributingSources", *rtp, {step.wire})});
        EXPECT_EQ(rtp->OutboundContribSourceGet(), step.list);
    }
    std::vector<long long> twenty;
    // The list emptied by the last step now gets 1 through 20; the server holding all twenty in
    // order shows no cap at that count.
    for (long long source = 1; source <= 20; ++source) rtp->OutboundContribSourceAdd(source), twenty.push_back(source);
    EXPECT_EQ(Endpoints().rtp(rtp->getRemoteId()).contributingSources, twenty);
}

TEST_F(RTPTest, PayloadBlocksTravelAsSixElementLists) {
    RTPProtocol* rtp = NewRtp();
    API::RTPPayloadBlock first;
    // The NUL in the middle checks that bytes travel with their length and are not cut at the zero
    // byte.
    first.bytes = {'a', 0, 'b'};
    first.first = 1, first.second = 2, first.third = 3, first.fourth = 4, first.fifth = -5;
    // Left default-constructed, it must travel as five zeros and an empty byte string.
    API::RTPPayloadBlock second;
    rtp->OutboundPayloadBlockSet({first, second});
    rtp->OutboundPayloadBlockSet({});
    // The first of the two SetOutboundPayloadBlock requests, the one with two blocks, compared as
    // a tree rather than as text.
    const Tree sent = Sim().requests("RTP.SetOutboundPayloadBlock").at(0).args;
    // The endpoint id, then one six-element list per block: first through fifth in that order,
    // then the bytes, here length 3 with the NUL kept.
    const Tree expected(std::vector<Tree>{
        Morvanta::RPC::Pack(rtp->getRemoteId()),
        Tree(std::vector<Tree>{
            Tree(std::vector<Tree>{Morvanta::RPC::Pack(1), Morvanta::RPC::Pack(2), Morvanta::RPC::Pack(3),
                                   Morvanta::RPC::Pack(4), Morvanta::RPC::Pack(-5),
                                   Morvanta::RPC::Pack(std::string("a\0b", 3))}),
            Tree(std::vector<Tree>{Morvanta::RPC::Pack(0), Morvanta::RPC::Pack(0), Morvanta::RPC::Pack(0),
                                   Morvanta::RPC::Pack(0), Morvanta::RPC::Pack(0),
                                   Morvanta::RPC::Pack(std::string())})})});
    EXPECT_EQ(sent, expected);
    // The second set, with no blocks, sends an empty list.
    EXPECT_EQ(Calls(Sim()).back(), Call("RTP.SetOutboundPayloadBlock", *rtp, {"[]"}));
    // That empty list empties the server's blocks as well.
    EXPECT_TRUE(Endpoints().rtp(rtp->getRemoteId()).payloadBlocks.empty());
}

TEST_F(RTPTest, ARefusedSetterKeepsThePreviousValue) {
    struct Case {
        const char* command;
        std::function<void(RTPProtocol&)> set;
        std::function<bool(const RTPProtocol&)> unchanged;
    };
    // Each case names the command to refuse, the setter that sends it, and a check that the getter
    // still shows the starting value.
    const std::vector<Case> cases = {
        {"RTP.SetLocalPort", [](RTPProtocol& r) { r.LocalPortSet(5004); },
         [](const RTPProtocol& r) { return r.LocalPortGet() == 0; }},
        {"RTP.SetRemoteAddress", [](RTPProtocol& r) { r.RemoteAddressSet("10.0.0.2"); },
         [](const RTPProtocol& r) { return r.RemoteAddressGet().empty(); }},
        {"RTP.SetLocalSSRC", [](RTPProtocol& r) { r.LocalSSRCSet(9); },
         [](const RTPProtocol& r) { return r.LocalSSRCGet() == 0; }},
        {"RTP.SetOutboundInitialTimeStamp", [](RTPProtocol& r) { r.OutboundInitialTimeStampSet(9); },
         [](const RTPProtocol& r) { return r.OutboundInitialTimeStampGet() == 0; }},
        {"RTP.SetOutboundLossFraction", [](RTPProtocol& r) { r.OutboundLossFractionSet(0.5); },
         [](const RTPProtocol& r) { return r.OutboundLossFractionGet() == 0.0; }},
        {"RTP.SetOutboundForceWrongMac", [](RTPProtocol& r) { r.OutboundForceWrongMacSet(true); },
         [](const RTPProtocol& r) { return !r.OutboundForceWrongMacGet(); }},
        {"RTP.SetInboundEncryptionProtocol",
         [](RTPProtocol& r) { r.InboundEncryptionProtocolSet(static_cast<RTPProtocol::EncryptionProtocol>(2)); },
         [](const RTPProtocol& r) {
             return r.InboundEncryptionProtocolGet() == RTPProtocol::EncryptionProtocol::None;
         }},
        {"RTP.SetOutboundContributingSources", [](RTPProtocol& r) { r.OutboundContribSourceAdd(3); },
         [](const RTPProtocol& r) { return r.OutboundContribSourceGet().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new endpoint per case, so every check compares against starting values.
        RTPProtocol* rtp = NewRtp();
        Refuse(c.command);
        EXPECT_THROW(c.set(*rtp), API::Exception);
        // The held value changes only once the server accepts, so a refused setter leaves it as it
        // was.
        EXPECT_TRUE(c.unchanged(*rtp));
    }
}

// The journal below holds exactly two starts and two stops, the refused ones among them. So a call
// sends a request only when the inbound half is not already in the wanted state, and a refused
// request leaves that state unchanged.
TEST_F(RTPTest, TheInboundHalfIsStartedAndStoppedOnlyWhenItMustBe) {
    RTPProtocol* rtp = NewRtp();
    rtp->SessionDestroy();  // not started: nothing
    Refuse("RTP.StartInbound");
    EXPECT_THROW(rtp->SessionCreate(), API::Exception);
    rtp->SessionCreate();  // the failed start did not count
    // Already started: no second request.
    rtp->SessionCreate();
    Refuse("RTP.StopInbound");
    // The refused stop leaves the half running, so the next destroy sends StopInbound again.
    EXPECT_THROW(rtp->SessionDestroy(), API::Exception);
    rtp->SessionDestroy();
    // Already stopped: nothing sent.
    rtp->SessionDestroy();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Call("RTP.StartInbound", *rtp), Call("RTP.StartInbound", *rtp),
                                                      Call("RTP.StopInbound", *rtp), Call("RTP.StopInbound", *rtp)}));
    // The server's record ends with the inbound half stopped.
    EXPECT_FALSE(Endpoints().rtp(rtp->getRemoteId()).inboundRunning);
}

// SessionAddDestination sends address, port, then StartOutbound, stops at the first refusal, and
// keeps the values of the steps the server accepted.
TEST_F(RTPTest, AddingADestinationStopsAtTheFirstRefusedStep) {
    struct Case {
        const char* refused;  // none: all three pass
        std::string address;  // held afterwards
        int port;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"", "10.0.0.2", 5004, {"RTP.SetRemoteAddress", "RTP.SetRemotePort", "RTP.StartOutbound"}},
        {"RTP.SetRemoteAddress", "", 0, {"RTP.SetRemoteAddress"}},
        {"RTP.SetRemotePort", "10.0.0.2", 0, {"RTP.SetRemoteAddress", "RTP.SetRemotePort"}},
        {"RTP.StartOutbound", "10.0.0.2", 5004, {"RTP.SetRemoteAddress", "RTP.SetRemotePort", "RTP.StartOutbound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        RTPProtocol* rtp = NewRtp();
        // The empty string marks the case with no refusal.
        if (*c.refused != '\0') {
            Refuse(c.refused);
            EXPECT_THROW(rtp->SessionAddDestination("10.0.0.2", 5004), API::Exception);
        } else {
            rtp->SessionAddDestination("10.0.0.2", 5004);
        }
        std::vector<std::string> sent;
        for (const SimServer::Request& request : Sim().journal()) sent.push_back(request.command);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(rtp->RemoteAddressGet(), c.address);
        EXPECT_EQ(rtp->RemotePortGet(), c.port);
    }
    // A fresh endpoint for the full wire forms: the address as a string, the port as a 32-bit
    // number, and StartOutbound with the id alone.
    RTPProtocol* rtp = NewRtp();
    rtp->SessionAddDestination("10.0.0.2", 5004);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Call("RTP.SetRemoteAddress", *rtp, {"STRING[\"10.0.0.2\"]"}),
                                                      Call("RTP.SetRemotePort", *rtp, {"INT32[5004]"}),
                                                      Call("RTP.StartOutbound", *rtp)}));
}

// A packet record with the given elements.
Tree Packet(std::vector<Tree> elements) { return Tree(std::move(elements)); }

// Each packet record is read by position: eight 32-bit elements, then four 64-bit ones, then an
// optional payload at position 12.
TEST_F(RTPTest, LastPacketsAreReadPositionByPosition) {
    RTPProtocol* rtp = NewRtp();
    using Morvanta::RPC::Pack;
    std::vector<Tree> full;
    // Positions 0 to 7 hold 10 to 17, so version (position 0) reads 10 and headerSize (position 7)
    // reads 17.
    for (int i = 0; i < 8; ++i) full.push_back(Pack(10 + i));
    // Positions 8 to 11 hold 2^32 to 2^32 + 3, so timestamp (position 8) is 4294967296 and size
    // (position 11) is 4294967299.
    for (long long i = 0; i < 4; ++i) full.push_back(Pack(4294967296LL + i));
    // Copied before the payload is added, so this record has twelve elements.
    std::vector<Tree> twelve = full;
    full.push_back(Pack(std::string("xy")));

    Answer("RTP.GetLastPackets", Tree(std::vector<Tree>{Packet(full), Packet(twelve), Packet({})}));
    // The count travels as a 32-bit number; the result follows the records in the answer.
    const std::vector<RTPProtocol::PacketInfo> packets = rtp->InboundGetLastPackets(3);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Call("RTP.GetLastPackets", *rtp, {"INT32[3]"})});
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].version, 10);
    EXPECT_EQ(packets[0].headerSize, 17);
    EXPECT_EQ(packets[0].timestamp, 4294967296LL);
    EXPECT_EQ(packets[0].size, 4294967299LL);
    EXPECT_EQ(packets[0].payload, (Bytes{'x', 'y'}));
    EXPECT_TRUE(packets[1].payload.empty());  // twelve elements: no payload
    // A record with no elements leaves every member at its starting value: version 2, the others
    // 0.
    EXPECT_EQ(packets[2].version, 2);         // an empty record: the starting values
    EXPECT_EQ(packets[2].sequenceNumber, 0);
    EXPECT_EQ(packets[2].ssrc, 0);

    // An empty array keeps the member's starting value; the payloads alone keep the order.
    std::vector<Tree> emptyVersion = full;
    // An empty 32-bit array at position 0, where the version is read.
    emptyVersion[0] = Tree(std::vector<int>{});
    Answer("RTP.GetLastPackets", Tree(std::vector<Tree>{Packet(emptyVersion), Packet(twelve)}));
    EXPECT_EQ(rtp->InboundGetLastPackets(2).at(0).version, 2);
    Answer("RTP.GetLastPackets", Tree(std::vector<Tree>{Packet(full), Packet(twelve), Packet(full)}));
    // Nine are asked for but three come back, one payload each in record order; the twelve-element
    // record gives empty bytes.
    EXPECT_EQ(rtp->InboundGetLastPayload(9), (std::vector<Bytes>{{'x', 'y'}, {}, {'x', 'y'}}));

    // Mistyped: a 32-bit array for a 64-bit member, or a record that is no list.
    std::vector<Tree> narrow = full;
    // Position 8, read as a 64-bit timestamp, now holds a 32-bit value.
    narrow[8] = Pack(1);
    Answer("RTP.GetLastPackets", Tree(std::vector<Tree>{Packet(narrow)}));
    EXPECT_THROW(rtp->InboundGetLastPackets(1), std::bad_cast);
    // The one record here is a plain number, not a list.
    Answer("RTP.GetLastPackets", Tree(std::vector<Tree>{Pack(1)}));
    EXPECT_THROW(rtp->InboundGetLastPackets(1), std::bad_cast);
}

TEST_F(RTPTest, RemovingTheEndpointSendsNothingAndReleasesItsSessionInformation) {
    RTPProtocol* rtp = NewRtp();
    RTPProtocol* other = NewRtp();
    API::RTPSessionInfo* info = rtp->SessionInfo();
    // The session information is a meta data child of the endpoint.
    EXPECT_TRUE(rtp->HasMetaDataChild(info));
    // Taken before the removal; the pointer is not used after it.
    const Morvanta::RPC::RemoteId id = rtp->getRemoteId();
    Port()->ProtocolRtpRemove(*rtp);
    // Removing the endpoint from the port sends no request.
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(Port()->ProtocolRtpGet(), std::vector<RTPProtocol*>{other});
    EXPECT_NO_THROW(Endpoints().rtp(id));  // still on the server
    // Gone from the port's description; the other one stays.
    EXPECT_EQ(Port()->GetChildrenByType<RTPProtocol>(), std::vector<RTPProtocol*>{other});
}

TEST_F(RTPTest, TheSessionInformationHandleIsEmptyOnceFinalized) {
    // Built directly on the port without initializing, so the session information handle is still
    // empty.
    API::RTPProtocol protocol(*Port());
    try {
        protocol.SessionInfo();
        // Reached only when SessionInfo did not throw.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "API::ChildObject<API::RTPSessionInfo>*: value not set.");
    }
    // Initialize fills the handle and Finalize empties it again.
    protocol.Initialize();
    EXPECT_NE(protocol.SessionInfo(), nullptr);
    protocol.Finalize();
    EXPECT_THROW(protocol.SessionInfo(), std::runtime_error);
}

TEST_F(RTPTest, SecretsAndPadsAreMaskedInTheJournalAndShowNowhereElse) {
    // Captures every log line from TRACE up, so nothing logged can slip past the checks below.
    LogCapture log(Morvanta::Logging::TRACE);
    RTPProtocol* rtp = NewRtp();
    const Bytes secret = {'s', '3', 'c', 'r', '3', 't'};
    rtp->OutboundSecretSet(secret);
    rtp->OutboundPadSet(secret);
    rtp->InboundSecretSet(secret);
    rtp->InboundPadSet(secret);
    // The empty secret is masked as well, so the journal does not tell an empty value from a set
    // one.
    rtp->InboundSecretSet({});
    const std::vector<std::string> calls = Calls(Sim());
    // Every secret and pad value travels masked in the journal text.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         Call("RTP.SetOutboundSecret", *rtp, {"STRING[\"***\"]"}),
                         Call("RTP.SetOutboundPad", *rtp, {"STRING[\"***\"]"}),
                         Call("RTP.SetInboundSecret", *rtp, {"STRING[\"***\"]"}),
                         Call("RTP.SetInboundPad", *rtp, {"STRING[\"***\"]"}),
                         Call("RTP.SetInboundSecret", *rtp, {"STRING[\"***\"]"}),
                     }));
    // The server got them (an empty one empties).
    const RtpArea::Rtp stored = Endpoints().rtp(rtp->getRemoteId());
    // The server stored the real bytes, not the mask.
    EXPECT_EQ(stored.outboundSecret, secret);
    EXPECT_EQ(stored.inboundPad, secret);
    EXPECT_TRUE(stored.inboundSecret.empty());
    const std::string description = Port()->DescriptionGet();
    // The port's description holds the endpoint but none of its secret bytes.
    EXPECT_EQ(description.find("s3cr3t"), std::string::npos);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    // Removal may log as well, so the log is searched again afterwards.
    Port()->ProtocolRtpRemove(*rtp);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

}  // namespace

namespace {

using namespace rtptest;

using RTPControlTest = RtpFixture;

// Runs the sim's control verb on the rest of a control line.
std::string Control(SimServer& sim, const std::string& verb, const std::string& line) {
    // The rest of the line is split into words for the verb; the verb is looked up on the sim and
    // called with them.
    loadspring::sim::control::Words words(line);
    return sim.controlVerb(verb)(words);
}

// Control verbs print an endpoint's settings, without its secrets, and pin the results that the
// session information then reports.
TEST_F(RTPControlTest, ControlsReadTheSettingsAndPinTheResults) {
    API::RTPProtocol* rtp = NewRtp();
    API::RTCPProtocol* rtcp = NewRtcp();
    rtp->LocalPortSet(5004);
    rtp->OutboundLossFractionSet(0.25);
    rtp->OutboundSecretSet({'s'});
    rtcp->SDESCNameSet("me");
    // The id's text is the first word of each control line.
    const std::string id = rtp->getRemoteId().toString();
    const std::string rtpSettings = Control(Sim(), "rtp-settings", id);
    EXPECT_NE(rtpSettings.find("\"LocalPort\": 5004"), std::string::npos) << rtpSettings;
    EXPECT_NE(rtpSettings.find("\"OutboundLossFraction\": 0.25"), std::string::npos) << rtpSettings;
    // No key containing Secret appears at all, set or not.
    EXPECT_EQ(rtpSettings.find("Secret"), std::string::npos) << rtpSettings;
    const std::string rtcpSettings = Control(Sim(), "rtcp-settings", rtcp->getRemoteId().toString());
    EXPECT_NE(rtcpSettings.find("\"SDESCName\": \"me\""), std::string::npos) << rtcpSettings;

    // Ids in any order and missing ones, as the server may send them.
    Control(Sim(), "rtp-inbound", id + " [[INT32[13, 0], INT64[7, 42]]]");
    Control(Sim(), "rtp-outbound", id + " [INT32[140], INT64[3]]");
    const std::vector<API::RTPInboundResult*> inbound = rtp->SessionInfo()->InboundResultGet();
    ASSERT_EQ(inbound.size(), 1u);
    EXPECT_EQ(inbound[0]->SSRCGet(), 42);
    EXPECT_EQ(inbound[0]->TransitGet(), 7);
    // A counter the pinned record leaves out throws CounterUnavailable instead of reading 0.
    EXPECT_THROW(inbound[0]->PacketsReceivedGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(rtp->SessionInfo()->OutboundResultGet()->NumberOfPacketsLostGet(), 3);
    Control(Sim(), "rtcp-inbound", rtcp->getRemoteId().toString() + " [[INT64[9]]]");
    Control(Sim(), "rtcp-outbound", rtcp->getRemoteId().toString() + " [INT64[4]]");
    API::RTCPSessionInfo* info = rtcp->SessionInfo();
    EXPECT_EQ(info->InboundResultsGet().at(0)->SSRCGet(), 9);
    EXPECT_EQ(info->OutboundResultsGet()->NumberOfPacketsSentGet(), 4);

    // Unpinning empties the inbound results again.
    Control(Sim(), "rtp-unpin", id);
    EXPECT_TRUE(rtp->SessionInfo()->InboundResultGet().empty());
    // An id the sim does not know is rejected with invalid_argument.
    EXPECT_THROW(Control(Sim(), "rtp-settings", "999"), std::invalid_argument);
}

}  // namespace
