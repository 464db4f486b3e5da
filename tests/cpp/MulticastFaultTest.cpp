// The fault table (AreaFaultTable.h) of the IGMP and MLD areas, and what the
// table does not cover: bad result codes and text ids.

#include <memory>

#include "AreaFaultTable.h"
#include "MulticastTestSupport.h"
#include "api/multicast/IGMPIPMulticastListen.h"
#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "api/multicast/IGMPv3MemberSession.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/MLDMulticastListenerSession.h"
#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "api/multicast/MLDv2MulticastListenerSession.h"
#include "api/multicast/MLDProtocol.h"
#include "api/multicast/MLDv1StartListening.h"
#include "api/multicast/MLDv2IPMulticastListen.h"
#include "rpc/Client.h"

namespace areatest {
namespace {

using Port = API::LoadspringPort;

// Dereferences whatever ProtocolIgmpGet returns on the port's IPv4 layer. In the IGMPCreate suite,
// calling this helper alone is the whole action of the row that expects IGMP.Create, so the getter
// is expected to make the protocol on its first call.
API::IGMPProtocol& Igmp(Port& p) { return *p.Layer3IPv4Get()->ProtocolIgmpGet(); }
// Sessions are taken by position: index 0 holds the v2 session and index 1 the v3 session only
// because the IGMP setup adds them in that order. static_cast checks nothing, so reordering the
// setup would silently cast to the wrong session type.
API::IGMPv2MemberSession& V2(Port& p) { return *static_cast<API::IGMPv2MemberSession*>(Igmp(p).SessionGet().at(0)); }
API::IGMPv3MemberSession& V3(Port& p) { return *static_cast<API::IGMPv3MemberSession*>(Igmp(p).SessionGet().at(1)); }
API::MLDProtocol& Mld(Port& p) { return *p.Layer3IPv6Get()->ProtocolMldGet(); }
// Same positional rule for MLD: index 0 is the v1 listener added first in the MLD setup.
API::MLDv1MulticastListenerSession& L1(Port& p) {
    return *static_cast<API::MLDv1MulticastListenerSession*>(Mld(p).SessionGet().at(0));
}
// Index 1 is the v2 listener, added second in the MLD setup.
API::MLDv2MulticastListenerSession& L2(Port& p) {
    return *static_cast<API::MLDv2MulticastListenerSession*>(Mld(p).SessionGet().at(1));
}

// Each row gives a case name, a command name and a call, run on a port built by the setup lambda
// with one IGMPv2 and one IGMPv3 session. ProtocolInfoGet appears twice because making the info
// sends both the Create and its first GetCumulativeSnapshot. Likewise SessionInfoGet covers
// CreateMemberInfo and the first session snapshot. The schedule rows only construct IGMPJoin or
// IGMPIPMulticastListen and drop them, since construction alone must send the schedule command.
INSTANTIATE_TEST_SUITE_P(
    IGMP, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) {
            // The Ethernet layer is set before any layer 3 setting, the same order every setup
            // here uses.
            p.Layer2EthIISet();
            // The v2 session is added first so that V2 finds it at index 0.
            p.Layer3IPv4Set()->ProtocolIgmpGet()->SessionV2Add("235.0.0.1");
            // Added second, so V3 finds it at index 1.
            Igmp(p).SessionV3Add("232.0.0.1");
        },
        {
            {"Join", "IGMP.Join", [](Port& p) { V2(p).Join(); }},
            {"Leave", "IGMP.Leave", [](Port& p) { V2(p).Leave(); }},
            {"MulticastListen", "IGMP.IPMulticastListen",
             [](Port& p) { V3(p).MulticastListen(API::MulticastSourceFilter::Include, {"10.0.0.1"}); }},
            {"ProtocolInfoGet", "IGMP.ProtocolInfo.Create", [](Port& p) { Igmp(p).ProtocolInfoGet(); }},
            {"FirstProtocolSnapshot", "IGMP.ProtocolInfo.GetCumulativeSnapshot",
             [](Port& p) { Igmp(p).ProtocolInfoGet(); }},
            {"SessionInfoGet", "IGMP.SessionInfo.CreateMemberInfo", [](Port& p) { V2(p).SessionInfoGet(); }},
            {"FirstSessionSnapshot", "IGMP.SessionInfo.GetCumulativeSnapshot", [](Port& p) { V2(p).SessionInfoGet(); }},
            {"JoinSchedule", "IGMP.CreateJoinSchedule", [](Port& p) { API::IGMPJoin join(V2(p)); }},
            {"ListenSchedule", "IGMP.Schedule.SetFilterMode",
             [](Port& p) { API::IGMPIPMulticastListen listen(V3(p)); }},
        })),
    AreaFaultName);

// The setup stops at IPv4 so the rows themselves make the protocol and the session. The IGMP suite
// above cannot test those commands because its setup already made both.
INSTANTIATE_TEST_SUITE_P(IGMPCreate, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) {
                                 p.Layer2EthIISet();
                                 p.Layer3IPv4Set();
                             },
                             {
                                 {"ProtocolIgmpGet", "IGMP.Create", [](Port& p) { Igmp(p); }},
                                 {"SessionV1Add", "IGMP.CreateSession",
                                  [](Port& p) { Igmp(p).SessionV1Add("224.0.0.9"); }},
                             })),
                         AreaFaultName);

// Mirrors the IGMP suite: the v1 listener serves start and stop, while listen and the v2 session
// snapshot use the v2 listener. MulticastListen is called with Exclude and an empty source list.
INSTANTIATE_TEST_SUITE_P(
    MLD, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](Port& p) {
            p.Layer2EthIISet();
            // The v1 session goes first so that L1 finds it at index 0.
            p.Layer3IPv6Set()->ProtocolMldGet()->SessionV1Add("ff15::1");
            // Added second, so L2 finds it at index 1.
            Mld(p).SessionV2Add("ff15::2");
        },
        {
            {"ListeningStart", "MLD.StartListening", [](Port& p) { L1(p).ListeningStart(); }},
            {"ListeningStop", "MLD.StopListening", [](Port& p) { L1(p).ListeningStop(); }},
            {"MulticastListen", "MLD.IPv6MulticastListen",
             [](Port& p) { L2(p).MulticastListen(API::MulticastSourceFilter::Exclude, {}); }},
            {"ProtocolInfoGet", "MLD.ProtocolInfo.Create", [](Port& p) { Mld(p).ProtocolInfoGet(); }},
            {"SessionInfoGet", "MLD.SessionInfo.CreateSessionInfo", [](Port& p) { L1(p).SessionInfoGet(); }},
            {"FirstSessionSnapshot", "MLD.SessionInfo.GetCumulativeSnapshot", [](Port& p) { L2(p).SessionInfoGet(); }},
            {"StartSchedule", "MLD.CreateStartSchedule", [](Port& p) { API::MLDv1StartListening start(L1(p)); }},
            {"ListenSchedule", "MLD.CreateIPMulticastListenSchedule",
             [](Port& p) { API::MLDv2IPMulticastListen listen(L2(p)); }},
        })),
    AreaFaultName);

// The IPv6 layer is set without MLD, so the rows are the first to reach MLD.Create and
// MLD.CreateSession.
INSTANTIATE_TEST_SUITE_P(MLDCreate, AreaFaultTest,
                         ::testing::ValuesIn(AreaFaultCases(
                             [](Port& p) {
                                 p.Layer2EthIISet();
                                 p.Layer3IPv6Set();
                             },
                             {
                                 {"ProtocolMldGet", "MLD.Create", [](Port& p) { Mld(p); }},
                                 {"SessionV2Add", "MLD.CreateSession", [](Port& p) { Mld(p).SessionV2Add("ff15::3"); }},
                             })),
                         AreaFaultName);

}  // namespace
}  // namespace areatest

namespace {

using namespace multicasttest;
using Strings = std::vector<std::string>;

// An empty subclass, so these TEST_F cases run on MulticastFixture under their own suite name.
class MulticastWireTest : public MulticastFixture {};

TEST_F(MulticastWireTest, ABadResultCodeIsReportedAndStoresNothing) {
    // Gives both ports IPv4, which the IGMP session needs, and empties the journal.
    MakePorts(false);
    API::IGMPv3MemberSession* v3 = IPv4().ProtocolIgmpGet()->SessionV3Add("232.0.0.1");
    // Only the first IGMP.IPMulticastListen gets result code 102 instead of the 100 the successful
    // answers in these tests carry.
    Sim().inject("IGMP.IPMulticastListen", Fault::resultCode(102), 1);
    EXPECT_THROW(v3->MulticastListen(API::MulticastSourceFilter::Exclude, {"10.0.0.1"}),
                 Morvanta::RPC::Client::BadResultCode);
    // The session still reports Include, so the refused Exclude request left the stored filter
    // mode unchanged.
    EXPECT_EQ(v3->SourceFilterModeGet(), API::MulticastSourceFilter::Include);
}

TEST_F(MulticastWireTest, TextIdsTravelAsTheServerGaveThem) {
    // Set before MakePorts so that every object made on this connection gets a text id from the
    // sim.
    Sim().setTextIds(true);
    MakePorts(true);
    API::MLDv2MulticastListenerSession* v2 = IPv6().ProtocolMldGet()->SessionV2Add("ff15::1");
    API::MLDv2IPMulticastListen listen(*v2);
    v2->SessionInfoGet();
    Root().ResultsRefresh({v2->SessionInfoGet()});
    // No journal argument may contain INT64, so no text id was turned into a number on its way
    // back to the server.
    for (const SimServer::Request& r : Sim().journal()) {
        EXPECT_EQ(r.args.toString().find("INT64"), std::string::npos) << r.command << " " << r.args.toString();
    }
    // The batch form of the snapshot carries the session's id exactly as Id() renders it, inside
    // one list.
    EXPECT_EQ(Sim().requests("MLD.SessionInfo.GetCumulativeSnapshot/Batch").at(0).args.toString(),
              "[" + Id(*v2->SessionInfoGet()) + "]");
    // Checks that the id itself is a STRING, as in the second form shown by Id().
    EXPECT_EQ(Id(*v2->SessionInfoGet()).compare(0, 8, "STRING[\""), 0);
}

}  // namespace
