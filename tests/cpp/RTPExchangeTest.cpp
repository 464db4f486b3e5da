// Two ports exchanging RTP packets and RTCP reports through the sim: what
// each side's results say agrees with the sim's clock, the loss fraction,
// the secrets and the inbound half.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RtpTestSupport.h"
#include "api/rtp/RTCPInboundReceiverDetails.h"
#include "api/rtp/RTCPInboundResult.h"
#include "api/rtp/RTCPOutboundResult.h"
#include "api/rtp/RTCPSessionInfo.h"
#include "api/rtp/RTPInboundResult.h"
#include "api/rtp/RTPOutboundResult.h"
#include "api/rtp/RTPSessionInfo.h"

namespace {

using namespace rtptest;

// Clock ticks in one millisecond: the sim clock is advanced in these units, so 20 * kMs is the 20
// ms packet gap.
constexpr std::int64_t kMs = 1000000;

class RTPExchangeTest : public RtpFixture {
protected:
    // Runs once through gtest before each test and again by hand at the start of every table case;
    // the fields start null so the first call destroys nothing, and each later call replaces both
    // ports so one case's counters cannot carry into the next.
    void SetUp() override {
        // A case of a table starts over: the previous ports (and their endpoints) go.
        if (fA != nullptr) Server()->PortDestroy(*fA);
        if (fB != nullptr) Server()->PortDestroy(*fB);
        fA = AddressedPort("trunk-1-1", "10.0.0.1");
        fB = AddressedPort("trunk-1-2", "10.0.0.2");
        // The sender, SSRC 0x1234, sends one packet per 20 ms gap carrying the single 100-byte
        // block, so a 1000 ms run yields 50 packets of 112 octets with the 12-byte header.
        fSender = fA->ProtocolRtpAdd();
        fSender->LocalSSRCSet(0x1234);
        fSender->LocalPortSet(5004);
        fSender->OutboundInterPacketGapSet(20 * kMs);
        API::RTPPayloadBlock block;
        block.bytes.assign(100, 0x5a);
        fSender->OutboundPayloadBlockSet({block});
        // The receiver's inbound half runs only after SessionCreate, which the "inbound stopped"
        // case undoes with SessionDestroy.
        fReceiver = fB->ProtocolRtpAdd();
        fReceiver->LocalSSRCSet(0x5678);
        fReceiver->LocalPortSet(5004);
        fReceiver->SessionCreate();
    }
    // The sender's packets for `ms` milliseconds from now on.
    void Send(std::int64_t ms) {
        // Adding the destination starts the flow; advancing by `ms` then makes one packet per
        // elapsed gap, the first a full gap after now.
        fSender->SessionAddDestination("10.0.0.2", 5004);
        Sim().clock().advance(ms * kMs);
    }

    API::LoadspringPort* fA = nullptr;
    API::LoadspringPort* fB = nullptr;
    API::RTPProtocol* fSender = nullptr;
    API::RTPProtocol* fReceiver = nullptr;
};

// Loss is applied at the sender, which counts lost packets that never reach the receiver; sequence
// numbers start at 0, so 50 packets carry 0 to 49.
TEST_F(RTPExchangeTest, PacketsFollowTheGapOnTheSimClockAndLessTheLossFraction) {
    struct Case {
        double loss;
        long long sent, lost;
        int maxSequence;  // of the last packet not lost
    };
    // With loss 0.1, 5 of the 50 are lost, the last among them, so the highest sequence seen is
    // 48; with loss 1.0 nothing arrives.
    for (const Case& c : {Case{0.0, 50, 0, 49}, Case{0.1, 45, 5, 48}, Case{1.0, 0, 50, 0}}) {
        SCOPED_TRACE(c.loss);
        // TEST_F runs SetUp only once, so each case calls it again to start from fresh ports.
        SetUp();
        fSender->OutboundLossFractionSet(c.loss);
        Send(1000);  // packets at 20, 40, ..., 1000 ms
        API::RTPOutboundResult* outbound = fSender->SessionInfo()->OutboundResultGet();
        EXPECT_EQ(outbound->NumberOfPacketsSentGet(), c.sent);
        EXPECT_EQ(outbound->NumberOfPacketsLostGet(), c.lost);
        EXPECT_EQ(outbound->NumberOfOctetsSentGet(), c.sent * 112);  // 12 header bytes and the block
        const std::vector<API::RTPInboundResult*> inbound = fReceiver->SessionInfo()->InboundResultGet();
        // A receiver that has seen no packet has no inbound result for the source, not one holding
        // zero counts.
        if (c.sent == 0) {
            EXPECT_TRUE(inbound.empty());
            continue;
        }
        ASSERT_EQ(inbound.size(), 1u);
        EXPECT_EQ(inbound[0]->SSRCGet(), 0x1234);
        EXPECT_EQ(inbound[0]->PacketsReceivedGet(), c.sent);
        EXPECT_EQ(inbound[0]->PayloadBytesReceivedGet(), c.sent * 100);
        EXPECT_EQ(inbound[0]->BadPacketsReceivedGet(), 0);
        EXPECT_EQ(inbound[0]->MaxSequenceNumberGet(), c.maxSequence);
        // Half a gap more sends nothing; the rest of it sends one more.
        Sim().clock().advance(10 * kMs);
        // The result keeps the counters of its last fetch, so Refresh is needed to see the clock
        // move; sent plus lost counts every packet the gap schedules whatever the loss, going from
        // 50 at 1010 ms to 51 at 1020 ms.
        outbound->Refresh();
        EXPECT_EQ(outbound->NumberOfPacketsSentGet() + outbound->NumberOfPacketsLostGet(), 50);
        Sim().clock().advance(10 * kMs);
        outbound->Refresh();
        EXPECT_EQ(outbound->NumberOfPacketsSentGet() + outbound->NumberOfPacketsLostGet(), 51);
    }
}

// A received count of -1 means no inbound result is expected at all; 0 received with 25 bad means
// all 25 packets of the 500 ms arrive but are rejected.
TEST_F(RTPExchangeTest, OnlyARunningInboundHalfAtTheAddressAndPortReceives) {
    struct Case {
        const char* what;
        std::function<void()> change;
        long long received, bad;
    };
    const std::vector<Case> cases = {
        {"matching", [] {}, 25, 0},
        {"inbound stopped", [&] { fReceiver->SessionDestroy(); }, -1, 0},
        {"another local port", [&] { fReceiver->LocalPortSet(6000); }, -1, 0},
        {"other secrets", [&] { fSender->OutboundSecretSet({'x'}); }, 0, 25},
        {"other pads", [&] { fReceiver->InboundPadSet({'p'}); }, 0, 25},
        {"other protocols",
         [&] { fSender->OutboundAuthenticationProtocolSet(static_cast<API::RTPProtocol::AuthenticationProtocol>(1)); },
         0, 25},
        {"a wrong MAC", [&] { fSender->OutboundForceWrongMacSet(true); }, 0, 25},
        {"same secrets and pads",
         [&] {
             fSender->OutboundSecretSet({'k'});
             fSender->OutboundPadSet({'p'});
             fReceiver->InboundSecretSet({'k'});
             fReceiver->InboundPadSet({'p'});
         },
         25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.change();
        Send(500);
        const std::vector<API::RTPInboundResult*> inbound = fReceiver->SessionInfo()->InboundResultGet();
        if (c.received < 0) {
            EXPECT_TRUE(inbound.empty());
            continue;
        }
        ASSERT_EQ(inbound.size(), 1u);
        EXPECT_EQ(inbound[0]->PacketsReceivedGet(), c.received);
        EXPECT_EQ(inbound[0]->BadPacketsReceivedGet(), c.bad);
    }
}

TEST_F(RTPExchangeTest, TheLastPacketsCarryThePayloadAndTheTimeStamps) {
    // 4294967295 is the largest 32-bit time stamp, so with the stamp rising by one per packet,
    // packet 7 carries 4294967295 + 7 - 2^32 = 6.
    fSender->OutboundInitialTimeStampSet(4294967295LL);
    // A buffer of 3 keeps only the last three packets, so asking for 5 gives sequences 7, 8 and 9
    // of the ten sent, oldest first.
    fReceiver->InboundPayloadBufferSizeSet(3);
    Send(200);  // ten packets
    const std::vector<API::RTPProtocol::PacketInfo> packets = fReceiver->InboundGetLastPackets(5);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].sequenceNumber, 7);
    EXPECT_EQ(packets[2].sequenceNumber, 9);
    EXPECT_EQ(packets[2].ssrc, 0x1234);
    EXPECT_EQ(packets[0].timestamp, 6);  // wrapped
    EXPECT_EQ(packets[2].receivedAt - packets[1].receivedAt, 20 * kMs);
    EXPECT_EQ(packets[2].payload, Bytes(100, 0x5a));
}

// Report periods are in milliseconds: A reports every 500 ms and B every 400 ms, each report
// carrying the counts of the RTP session it watches.
TEST_F(RTPExchangeTest, ReportsCarryTheWatchedSessionsCountsAndTheSendersItems) {
    API::RTCPProtocol* senderReports = fA->ProtocolRtcpAdd();
    API::RTCPProtocol* receiverReports = fB->ProtocolRtcpAdd();
    senderReports->LocalSSRCSet(0x1234);
    senderReports->LocalPortSet(5005);
    senderReports->PacketizationPeriodSet(500);
    senderReports->SDESCNameSet("a@10.0.0.1");
    // Only the CName is switched on for sending; the name set next is never sent, so B reads it
    // back empty.
    senderReports->SDESSendCNameSet(true);
    senderReports->SDESNameSet("not sent");
    senderReports->SessionWatchRtpSession(*fSender);
    receiverReports->LocalSSRCSet(0x5678);
    receiverReports->LocalPortSet(5005);
    receiverReports->PacketizationPeriodSet(400);
    receiverReports->SessionWatchRtpSession(*fReceiver);

    fSender->SessionAddDestination("10.0.0.2", 5004);
    senderReports->SessionAddDestination("10.0.0.2", 5005);
    receiverReports->SessionAddDestination("10.0.0.1", 5005);
    Sim().clock().advance(1000 * kMs);  // reports at 500 and 1000 ms; at 400 and 800 ms

    API::RTCPSessionInfo* atB = receiverReports->SessionInfo();
    ASSERT_EQ(atB->InboundResultsGet().size(), 1u);
    const API::RTCPInboundResult& fromA = *atB->InboundResultsGet()[0];
    EXPECT_EQ(fromA.SSRCGet(), 0x1234);
    EXPECT_EQ(fromA.PacketsReceivedGet(), 2);
    EXPECT_EQ(fromA.RemotePacketsSentGet(), 50);  // as sent by the last report, at 1000 ms
    EXPECT_EQ(fromA.RemoteOctetsSentGet(), 50 * 112);
    EXPECT_EQ(fromA.RemoteCNameGet(), "a@10.0.0.1");
    EXPECT_EQ(fromA.RemoteNameGet(), "");
    EXPECT_TRUE(fromA.ReceiverDetailsGet().empty());  // the sender's session receives nothing
    EXPECT_EQ(atB->OutboundResultsGet()->NumberOfPacketsSentGet(), 2);

    API::RTCPSessionInfo* atA = senderReports->SessionInfo();
    ASSERT_EQ(atA->InboundResultsGet().size(), 1u);
    const API::RTCPInboundResult& fromB = *atA->InboundResultsGet()[0];
    EXPECT_EQ(fromB.SSRCGet(), 0x5678);
    // B's watched session only receives, so its reports claim no packets sent and carry one block
    // about A's source.
    EXPECT_EQ(fromB.RemotePacketsSentGet(), 0);
    const std::vector<API::RTCPInboundReceiverDetails*> blocks = fromB.ReceiverDetailsGet();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->SSRCGet(), 0x1234);
    EXPECT_EQ(blocks[0]->RemoteExtendedHighestSequenceGet(), 39);  // packet 40 left at 800 ms
    EXPECT_EQ(blocks[0]->RemotePacketLossGet(), 0);
    EXPECT_EQ(atA->OutboundResultsGet()->NumberOfPacketsSentGet(), 2);

    // Reports switched off: none more are sent.
    senderReports->DisableRtcpReportsSet(true);
    // Only A stops: over the next second B goes on reporting at 1200, 1600 and 2000 ms, making 5
    // in all, while A stays at 2.
    Sim().clock().advance(1000 * kMs);
    EXPECT_EQ(senderReports->SessionInfo()->OutboundResultsGet()->NumberOfPacketsSentGet(), 2);
    EXPECT_EQ(receiverReports->SessionInfo()->OutboundResultsGet()->NumberOfPacketsSentGet(), 5);
}

}  // namespace
