// The results of RTP and RTCP endpoints, end to end against the sim: built
// anew or kept as each kind says, the requests each refresh sends, counters
// the server leaves out, counter maps whose lists do not pair up, and
// records that are short, empty or mistyped.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "RtpTestSupport.h"
#include "api/core/PrivateExceptions.h"
#include "api/rtp/RTCPInboundReceiverDetails.h"
#include "api/rtp/RTCPInboundResult.h"
#include "api/rtp/RTCPOutboundResult.h"
#include "api/rtp/RTCPSessionInfo.h"
#include "api/rtp/RTPInboundResult.h"
#include "api/rtp/RTPOutboundResult.h"
#include "api/rtp/RTPSessionInfo.h"

namespace {

using namespace rtptest;
namespace Rtp = Morvanta::Communication::RTP;
namespace Rtcp = Morvanta::Communication::RTCP;
using Morvanta::RPC::Pack;
using InId = Rtp::InboundResultId;
using OutId = Rtp::OutboundResultId;

// Sent counts the journal's requests of a command since the sim last cleared it, so a test can
// check how many requests a call made.
class RTPResultsTest : public RtpFixture {
protected:
    // How many requests of the command the journal holds.
    std::size_t Sent(const std::string& command) { return Sim().requests(command).size(); }
};

// A full inbound map: counter i holds 100 + i.
Rtp::InboundResultMap FullInbound(long long ssrc) {
    // Counter ids 0 to 15 hold 100 + id, then the SSRC overwrites its own id's value; so
    // MaxSequenceNumber, id 1, reads 101 and transit, id 13, reads 113 in the tests below.
    Rtp::InboundResultMap map;
    for (int id = 0; id < 16; ++id) map[static_cast<InId>(id)] = 100 + id;
    map[InId::ssrc] = ssrc;
    return map;
}

// Each InboundResultGet drops the result objects of the previous fetch and builds new ones, one
// per map in the reply, without merging maps that share an SSRC.
TEST_F(RTPResultsTest, InboundResultsAreBuiltAnewOnEveryFetch) {
    API::RTPProtocol* rtp = NewRtp();
    API::RTPSessionInfo* info = rtp->SessionInfo();
    Endpoints().pinInboundResults(rtp->getRemoteId(), {FullInbound(1), FullInbound(1)});
    const std::vector<API::RTPInboundResult*> first = info->InboundResultGet();
    ASSERT_EQ(first.size(), 2u);  // the same source twice: two results
    const std::uint32_t firstId = first[0]->ObjectIdGet();
    EXPECT_EQ(first[0]->SSRCGet(), 1);
    EXPECT_EQ(first[1]->MaxSequenceNumberGet(), 101);

    // A second fetch gives new objects with new ids, and only these remain children of the session
    // info.
    const std::vector<API::RTPInboundResult*> second = info->InboundResultGet();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(second[0]->ObjectIdGet(), firstId);
    EXPECT_EQ(info->GetChildrenByType<API::RTPInboundResult>(), second);

    // The previous results go before the request: a failing fetch leaves none.
    Refuse("RTP.GetInboundResults");
    EXPECT_THROW(info->InboundResultGet(), API::Exception);
    EXPECT_TRUE(info->GetChildrenByType<API::RTPInboundResult>().empty());

    // An empty reply gives an empty vector, and no inbound fetch in this test asks for the
    // outbound result.
    Endpoints().pinInboundResults(rtp->getRemoteId(), {});
    EXPECT_TRUE(info->InboundResultGet().empty());
    EXPECT_EQ(Sent("RTP.GetOutboundResult"), 0u);
}

// Counters are found by id, not by position, so the odd order does not matter and id 99 is
// ignored; a counter absent from the map throws CounterUnavailable naming it, while the
// description shows it as unavailable instead of failing.
TEST_F(RTPResultsTest, CountersAreReadByIdAndAMissingOneIsUnavailable) {
    API::RTPProtocol* rtp = NewRtp();
    // Odd order, an id outside the table, no "transit", a wide payload count.
    Rtp::InboundResultMap odd;
    // 2^32 here and 2^40 below check that values wider than 32 bits survive unchanged.
    odd[InId::timestamp_prior] = 4294967296LL;
    odd[static_cast<InId>(99)] = -1;
    // The jitter is stored as an integer and read as a double divided by 10^9: 1500000 reads back
    // as 0.0015.
    odd[InId::inter_arrival_jitter] = 1500000;
    odd[InId::payload_bytes_received] = 1LL << 40;
    odd[InId::ssrc] = 4294967295LL;
    Endpoints().pinInboundResults(rtp->getRemoteId(), {FullInbound(3), odd});
    const std::vector<API::RTPInboundResult*> results = rtp->SessionInfo()->InboundResultGet();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->TransitGet(), 113);
    const API::RTPInboundResult& second = *results[1];
    EXPECT_EQ(second.SSRCGet(), 4294967295LL);
    EXPECT_EQ(second.TimestampPriorGet(), 4294967296LL);
    EXPECT_EQ(second.PayloadBytesReceivedGet(), 1LL << 40);
    EXPECT_DOUBLE_EQ(second.InterArrivalJitterGet(), 0.0015);
    try {
        second.TransitGet();
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::CounterUnavailable& e) {
        EXPECT_EQ(e.getInfo(), "transit");
    }
    const std::string description = results[1]->DescriptionGet();
    EXPECT_NE(description.find("Transit: (unavailable)"), std::string::npos) << description;
    EXPECT_NE(description.find("InterArrivalJitter: 0.0015"), std::string::npos) << description;
    EXPECT_NE(description.find("SSRC: 4294967295"), std::string::npos) << description;
}

// A counter map arrives as two lists, ids and values; ids {0, 1} with the single value 5 do not
// pair up, so both the inbound fetch and the outbound refresh throw std::runtime_error.
TEST_F(RTPResultsTest, CounterMapsWhoseListsDoNotPairUpAreRefused) {
    API::RTPProtocol* rtp = NewRtp();
    const Tree unpaired(std::vector<Tree>{Tree(std::vector<int>{0, 1}), Tree(std::vector<long long>{5})});
    // The inbound reply is a list of such maps, the outbound reply a single map.
    Answer("RTP.GetInboundResults", Tree(std::vector<Tree>{unpaired}));
    EXPECT_THROW(rtp->SessionInfo()->InboundResultGet(), std::runtime_error);
    EXPECT_TRUE(rtp->SessionInfo()->GetChildrenByType<API::RTPInboundResult>().empty());

    API::RTPOutboundResult* outbound = rtp->SessionInfo()->OutboundResultGet();
    Answer("RTP.GetOutboundResult", unpaired);
    EXPECT_THROW(outbound->Refresh(), std::runtime_error);
    // The outbound result still holds the counters read when it was made, 0 packets sent.
    EXPECT_EQ(outbound->NumberOfPacketsSentGet(), 0);  // the previous map stays
}

// The outbound result is created by the first successful fetch and cached; later calls return the
// same object, and Refresh replaces its whole counter map or, on failure, keeps the old one.
TEST_F(RTPResultsTest, TheOutboundResultIsMadeOnceAndRefreshedInPlace) {
    API::RTPProtocol* rtp = NewRtp();
    API::RTPSessionInfo* info = rtp->SessionInfo();
    Refuse("RTP.GetOutboundResult");
    // A refused request leaves no outbound result behind, so the next call asks again.
    EXPECT_THROW(info->OutboundResultGet(), API::Exception);  // keeps nothing

    Endpoints().pinOutboundResult(rtp->getRemoteId(),
                                  {{OutId::NumberOfPacketsSent, 7}, {OutId::NumberOfPacketsLost, 1}});
    API::RTPOutboundResult* outbound = info->OutboundResultGet();
    EXPECT_EQ(info->OutboundResultGet(), outbound);
    EXPECT_EQ(Sent("RTP.GetOutboundResult"), 2u);  // the refused one and one more
    EXPECT_EQ(outbound->NumberOfPacketsSentGet(), 7);
    EXPECT_THROW(outbound->NumberOfOctetsSentGet(), API::PrivateExceptions::CounterUnavailable);

    Endpoints().pinOutboundResult(rtp->getRemoteId(), {{OutId::NumberOfPacketsSent, 9}});
    Refuse("RTP.GetOutboundResult");
    EXPECT_THROW(outbound->Refresh(), API::Exception);
    EXPECT_EQ(outbound->NumberOfPacketsLostGet(), 1);  // the previous map stays
    outbound->Refresh();
    EXPECT_EQ(outbound->NumberOfPacketsSentGet(), 9);
    // The successful refresh replaces the map rather than merging it, so the lost counter, absent
    // from the new map, is now unavailable.
    EXPECT_THROW(outbound->NumberOfPacketsLostGet(), API::PrivateExceptions::CounterUnavailable);
    const std::string description = outbound->DescriptionGet();
    EXPECT_NE(description.find("PacketsLost: (unavailable)"), std::string::npos) << description;
}

// The outbound request goes out on a refresh only once an outbound result exists, while refreshes
// of the protocol or its port always ask for the inbound results.
TEST_F(RTPResultsTest, ARefreshAsksForTheInboundResultsAndAnExistingOutboundResult) {
    API::RTPProtocol* rtp = NewRtp();
    Endpoints().pinInboundResults(rtp->getRemoteId(), {FullInbound(1)});
    struct Step {
        const char* what;
        std::function<void()> refresh;
        std::size_t inbound, outbound;
    };
    // In the inbound-result step the one inbound request is InboundResultGet's fetch, so the
    // result's own Refresh sends none; in the outbound-result step OutboundResultGet returns the
    // cached result and the one request is its Refresh.
    const std::vector<Step> steps = {
        {"protocol, no outbound result yet", [&] { rtp->Refresh(); }, 1, 0},
        {"make the outbound result", [&] { rtp->SessionInfo()->OutboundResultGet(); }, 0, 1},
        {"protocol", [&] { rtp->Refresh(); }, 1, 1},
        {"port", [&] { Port()->Refresh(); }, 1, 1},
        {"an inbound result", [&] { rtp->SessionInfo()->InboundResultGet().at(0)->Refresh(); }, 1, 0},
        {"the outbound result", [&] { rtp->SessionInfo()->OutboundResultGet()->Refresh(); }, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Sim().clearJournal();
        step.refresh();
        EXPECT_EQ(Sent("RTP.GetInboundResults"), step.inbound);
        EXPECT_EQ(Sent("RTP.GetOutboundResult"), step.outbound);
    }
    EXPECT_EQ(rtp->SessionInfo()->GetChildrenByType<API::RTPInboundResult>().size(), 1u);
}

// ---- RTCP ---------------------------------------------------------------------------------------

// A LIST of the given elements.
Tree List(std::vector<Tree> elements) { return Tree(std::move(elements)); }

// An InboundResult record of `positions` positions (at most 18), each holding a value of its kind.
Tree InboundRecord(std::size_t positions, std::vector<Tree> blocks = {}) {
    // Positions 0 to 6 hold the INT64s 11 to 17, position 7 holds 99, position 8 the double 2.5,
    // positions 9 to 16 the eight strings and position 17 the block list, 18 in all.
    std::vector<Tree> all = {Pack(11LL), Pack(12LL), Pack(13LL), Pack(14LL), Pack(15LL),
                             Pack(16LL), Pack(17LL), Pack(99LL), Pack(2.5)};
    for (const char* text : {"cname", "name", "email", "phone", "loc", "tool", "note", "priv"})
        all.push_back(Pack(std::string(text)));
    all.push_back(List(std::move(blocks)));
    // Resizing cuts off trailing positions: 17 drops the block list, 9 keeps only the numbers and
    // 0 gives an empty record.
    all.resize(positions);
    return List(std::move(all));
}

Tree Block(long long ssrc, Tree fraction = Pack(0.25)) {
    // A receiver block of eight positions: the SSRC first, the fraction at position 3 and the
    // average transmission delay 8.5 last.
    return List({Pack(ssrc), Pack(2LL), Pack(3LL), std::move(fraction), Pack(5LL), Pack(6LL), Pack(7LL), Pack(8.5)});
}

using RTCPResultsTest = RTPResultsTest;

// A short record leaves its missing trailing fields empty or zero instead of failing, and position
// 7 is skipped and never shown.
TEST_F(RTCPResultsTest, RecordsAreReadPositionByPosition) {
    API::RTCPProtocol* rtcp = NewRtcp();
    // Block 22 gets an empty double array where the loss fraction goes, which reads as 0.0.
    Answer("RTCP.GetInboundResults", List({InboundRecord(18, {Block(21), Block(22, Tree(std::vector<double>{}))}),
                                           InboundRecord(17), InboundRecord(9), InboundRecord(0)}));
    Answer("RTCP.GetOutboundResult", List({}));
    API::RTCPSessionInfo* info = rtcp->SessionInfo();
    const std::vector<API::RTCPInboundResult*> results = info->InboundResultsGet();
    ASSERT_EQ(results.size(), 4u);
    const API::RTCPInboundResult& full = *results[0];
    EXPECT_EQ(full.SSRCGet(), 11);
    EXPECT_EQ(full.LastSenderReportTimevalUsecGet(), 17);
    EXPECT_DOUBLE_EQ(full.RemoteRtpTimeStampIncrementGet(), 2.5);  // position 7 skipped
    EXPECT_EQ(full.RemoteLocationGet(), "loc");
    EXPECT_EQ(full.RemotePrivGet(), "priv");
    const std::vector<API::RTCPInboundReceiverDetails*> blocks = full.ReceiverDetailsGet();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->SSRCGet(), 21);
    EXPECT_DOUBLE_EQ(blocks[0]->RemoteFractionLossGet(), 0.25);
    EXPECT_DOUBLE_EQ(blocks[1]->RemoteFractionLossGet(), 0.0);  // an empty array
    EXPECT_DOUBLE_EQ(blocks[1]->RemoteAverageTransmissionDelayGet(), 8.5);
    EXPECT_TRUE(results[1]->ReceiverDetailsGet().empty());
    EXPECT_EQ(results[1]->RemotePrivGet(), "priv");
    EXPECT_EQ(results[2]->RemoteCNameGet(), "");
    EXPECT_DOUBLE_EQ(results[2]->RemoteRtpTimeStampIncrementGet(), 2.5);
    EXPECT_EQ(results[3]->SSRCGet(), 0);
    EXPECT_EQ(info->OutboundResultsGet()->NumberOfPacketsSentGet(), 0);  // an empty record
    const std::string description = results[2]->DescriptionGet();
    EXPECT_NE(description.find("RemoteCName: (empty)"), std::string::npos) << description;
    EXPECT_EQ(description.find("99"), std::string::npos) << description;  // position 7 shows nowhere
}

// A reply of the wrong shape or type makes SessionInfo throw std::bad_cast, and a refused outbound
// request throws API::Exception; in both, the protocol keeps the previous session info as its only
// child.
TEST_F(RTCPResultsTest, AMistypedRecordFailsTheSessionInformationAndKeepsThePreviousOne) {
    API::RTCPProtocol* rtcp = NewRtcp();
    API::RTCPSessionInfo* previous = rtcp->SessionInfo();
    // Pack(1) is an INT32 where an INT64 is expected, first as a record's first position and then
    // as a block's; the middle case gives a record that is a scalar, not a list.
    const std::vector<std::pair<const char*, Tree>> cases = {
        {"INT32 for INT64", List({List({Pack(1)})})},
        {"record not a list", List({Pack(1LL)})},
        {"block INT32 for INT64", List({InboundRecord(18, {List({Pack(1)})})})},
    };
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        Answer("RTCP.GetInboundResults", reply);
        EXPECT_THROW(rtcp->SessionInfo(), std::bad_cast);
        EXPECT_EQ(rtcp->GetChildrenByType<API::RTCPSessionInfo>(), std::vector<API::RTCPSessionInfo*>{previous});
    }
    Refuse("RTCP.GetOutboundResult");
    EXPECT_THROW(rtcp->SessionInfo(), API::Exception);
    EXPECT_EQ(rtcp->GetChildrenByType<API::RTCPSessionInfo>(), std::vector<API::RTCPSessionInfo*>{previous});
}

// Each SessionInfo call builds a new session info that replaces the old one as the protocol's
// child, reading both the inbound and the outbound results.
TEST_F(RTCPResultsTest, EverySessionInformationAndRefreshReadsTheResultsAnew) {
    API::RTCPProtocol* rtcp = NewRtcp();
    Rtcp::InboundResult a;
    a.ssrc = 5;
    a.receivers.resize(1);
    // Two reports from SSRC 5 give two inbound results, each with the one receiver block from
    // resize(1), which becomes its one child.
    Endpoints().pinReports(rtcp->getRemoteId(), {a, a});  // the same source twice
    Endpoints().pinReportsSent(rtcp->getRemoteId(), Rtcp::OutboundResult{3});
    API::RTCPSessionInfo* first = rtcp->SessionInfo();
    const std::uint32_t firstId = first->ObjectIdGet();
    API::RTCPSessionInfo* second = rtcp->SessionInfo();
    EXPECT_NE(second->ObjectIdGet(), firstId);
    EXPECT_EQ(rtcp->GetChildrenByType<API::RTCPSessionInfo>(), std::vector<API::RTCPSessionInfo*>{second});
    EXPECT_EQ(second->InboundResultsGet().size(), 2u);
    EXPECT_EQ(&second->GetRTCPProtocol(), rtcp);

    // The protocol's refresh makes a new one (two requests) and refreshes it (two more).
    Sim().clearJournal();
    Endpoints().pinReportsSent(rtcp->getRemoteId(), Rtcp::OutboundResult{4});
    rtcp->Refresh();
    EXPECT_EQ(Sent("RTCP.GetInboundResults"), 2u);
    EXPECT_EQ(Sent("RTCP.GetOutboundResult"), 2u);
    API::RTCPSessionInfo* info = rtcp->GetChildrenByType<API::RTCPSessionInfo>().at(0);
    EXPECT_EQ(info->OutboundResultsGet()->NumberOfPacketsSentGet(), 4);
    // Its children: the inbound results in reply order, then one "Outbound".
    std::vector<std::string> names;
    for (const API::MetaData* child : info->GetMetaDataChildren()) names.push_back(child->GetMetaDataName());
    EXPECT_EQ(names, (std::vector<std::string>{"InboundResult", "InboundResult", "Outbound"}));
    EXPECT_EQ(info->InboundResultsGet().at(0)->GetMetaDataChildren().size(), 1u);

    // A failing outbound request keeps the inbound results built and the previous outbound result.
    API::RTCPOutboundResult* outbound = info->OutboundResultsGet();
    // With one report pinned, the refresh rebuilds the inbound results before the outbound request
    // fails, so the inbound count drops from 2 to 1 while the outbound object stays.
    Endpoints().pinReports(rtcp->getRemoteId(), {a});
    Refuse("RTCP.GetOutboundResult");
    EXPECT_THROW(info->Refresh(), API::Exception);
    EXPECT_EQ(info->InboundResultsGet().size(), 1u);
    EXPECT_EQ(info->OutboundResultsGet(), outbound);
}

}  // namespace
