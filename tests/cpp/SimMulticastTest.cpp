// The simulated server's multicast area on its own: what it refuses, as one
// table of raw requests, and its router controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MulticastTestSupport.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "api/multicast/IGMPv3MemberSession.h"
#include "api/multicast/MLDProtocol.h"
#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "rpc/RecursiveAttribute.h"

namespace {

using namespace multicasttest;
using Tree = SimServer::Tree;
using Morvanta::RPC::Pack;

// Wraps trees as one list node for request arguments.
Tree List(std::vector<Tree> nodes) { return Tree(std::move(nodes)); }

class SimMulticastTest : public MulticastFixture {
protected:
    // The reply to a request made in process: "[101, [[type names], text]]" or "[100, result]".
    std::string Reply(const std::string& command, const Tree& args) {
        // dispatchForTest returns the serialized reply of an in-process request; Deserialize turns
        // it back into a tree so the test can match its text.
        return Morvanta::RPC::Deserialize(Sim().dispatchForTest(command, args)).toString();
    }
};

TEST_F(SimMulticastTest, RefusesWhatNoSessionOrScheduleCanDo) {
    // Port A carries IPv4 with IGMP and port B carries IPv6 with MLD, so both families have a
    // protocol and sessions to aim bad requests at.
    fPortA = NewPort("trunk-1-1");
    fPortB = fConnection->PortCreate("trunk-1-2");
    fPortA->Layer2EthIISet();
    fPortB->Layer2EthIISet();
    API::IGMPProtocol* igmp = fPortA->Layer3IPv4Set()->ProtocolIgmpGet();
    API::MLDProtocol* mld = fPortB->Layer3IPv6Set()->ProtocolMldGet();
    API::IGMPv2MemberSession* v2 = igmp->SessionV2Add("235.0.0.1");
    API::IGMPv3MemberSession* v3 = igmp->SessionV3Add("232.0.0.1");
    API::MLDv1MulticastListenerSession* l1 = mld->SessionV1Add("ff15::1");
    const Tree p = Pack(igmp->getRemoteId());
    const Tree m = Pack(mld->getRemoteId());
    const Tree s2 = Pack(v2->getRemoteId());
    const Tree s3 = Pack(v3->getRemoteId());
    // No object was created with this id, so it stands for an unknown target.
    const Tree unknown = Pack(Morvanta::RPC::RemoteId(987654));
    const Tree texts = List({Pack(std::string("10.0.0.1"))});
    struct Case {
        const char* command;
        Tree args;
        const char* error;
    };
    // The table mixes unknown ids, session versions the family does not offer, addresses of the
    // wrong kind, malformed addresses, and objects of the wrong kind for the command; malformed
    // address text yields BadIPAddress or BadIPv6Address, while the other cases yield
    // InvalidConfig.
    const std::vector<Case> cases = {
        {"IGMP.Create", List({unknown}), "InvalidConfig"},
        {"IGMP.CreateSession", List({p, Pack(4), Pack(std::string("235.0.0.1"))}), "InvalidConfig"},
        {"IGMP.CreateSession", List({p, Pack(0), Pack(std::string("235.0.0.1"))}), "InvalidConfig"},
        {"IGMP.CreateSession", List({p, Pack(2), Pack(std::string("240.0.0.1"))}), "InvalidConfig"},
        {"IGMP.CreateSession", List({p, Pack(2), Pack(std::string("235.0.0"))}), "BadIPAddress"},
        {"MLD.CreateSession", List({m, Pack(3), Pack(std::string("ff15::1"))}), "InvalidConfig"},
        {"MLD.CreateSession", List({m, Pack(1), Pack(std::string("fe80::1"))}), "InvalidConfig"},
        {"MLD.CreateSession", List({m, Pack(1), Pack(std::string("ff15::g1"))}), "BadIPv6Address"},
        {"IGMP.Join", List({s3}), "InvalidConfig"},
        {"IGMP.Leave", List({unknown}), "InvalidConfig"},
        {"IGMP.IPMulticastListen", List({s2, Pack(0), List({})}), "InvalidConfig"},
        {"IGMP.IPMulticastListen", List({s3, Pack(2), List({})}), "InvalidConfig"},
        {"IGMP.IPMulticastListen", List({s3, Pack(1), List({Pack(std::string("10.0.0"))})}), "BadIPAddress"},
        {"MLD.IPv6MulticastListen", List({Pack(l1->getRemoteId()), Pack(0), List({})}), "InvalidConfig"},
        {"IGMP.CreateJoinSchedule", List({s3}), "InvalidConfig"},
        {"IGMP.CreateIPMulticastListenSchedule", List({s2}), "InvalidConfig"},
        {"IGMP.Schedule.SetSourceList", List({unknown, texts}), "InvalidConfig"},
        {"IGMP.ProtocolInfo.Create", List({s2}), "InvalidConfig"},
        {"IGMP.SessionInfo.GetCumulativeSnapshot", List({unknown}), "InvalidConfig"},
        {"MLD.Destroy", List({p}), "InvalidConfig"},
    };
    for (const Case& c : cases) {
        const std::string reply = Reply(c.command, c.args);
        // A prefix test: every case must fail with result code 101.
        EXPECT_EQ(reply.rfind("[INT32[101]", 0), 0u) << c.command << " " << c.args.toString() << ": " << reply;
        // The expected error type only has to appear somewhere in the reply.
        EXPECT_NE(reply.find(c.error), std::string::npos) << c.command << " " << c.args.toString() << ": " << reply;
    }
    // A join schedule refuses the listen settings.
    const Tree join = Pack(Morvanta::RPC::RemoteId(
        fConnection->getClient().send<Morvanta::Communication::IGMP::CreateJoinSchedule>(v2->getRemoteId())));
    // The join schedule is made through the typed client from the v2 session, and setting a filter
    // mode on it is refused.
    EXPECT_NE(Reply("IGMP.Schedule.SetFilterMode", List({join, Pack(1)})).find("InvalidConfig"), std::string::npos);
}

TEST_F(SimMulticastTest, QuerierControlsAndADestroyedProtocolLeavesTheTable) {
    MakePorts(false);
    API::IGMPProtocol* igmp = IPv4().ProtocolIgmpGet();
    API::IGMPv2MemberSession* v2 = igmp->SessionV2Add("235.0.0.1");
    v2->Join();
    v2->SessionInfoGet();
    // Turns on an IGMPv2 querier sending every 10 * kSecond.
    Router().setQuerier(MulticastArea::Family::IGMP, 2, 10 * kSecond);
    Advance(30);
    // Three queries arrive during the advance at that interval, while the session's report count
    // is one higher.
    EXPECT_EQ(Router().counters(igmp->getRemoteId()).at(105), 3);  // IGMPv2 queries received
    EXPECT_EQ(Router().counters(v2->getRemoteId()).at(202), 4);    // IGMPv2 reports sent
    EXPECT_EQ(Router().membership(MulticastArea::Family::IGMP).size(), 1u);
    // Sent straight through the client, so the API objects for the protocol and session still
    // exist locally.
    fConnection->getClient().send<Morvanta::Communication::IGMP::Destroy>(igmp->getRemoteId());
    EXPECT_TRUE(Router().membership(MulticastArea::Family::IGMP).empty());
    // The session and statistics destroys that follow the protocol's still succeed.
    LogCapture log;
    igmp->SessionDestroy(*v2);
    EXPECT_TRUE(log.lines().empty());
    // The session destroy still reached the server as its last command.
    EXPECT_EQ(Commands(Sim()).back(), "IGMP.DestroySession");
}

}  // namespace
