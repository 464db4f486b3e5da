// The IGMP protocol of a port's IPv4 configuration end to end against the
// simulated server: the protocol object and its member sessions, their
// joins, leaves and listens, schedules, release order and the router's view.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MulticastTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/multicast/IGMPIPMulticastListen.h"
#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPProtocol.h"
#include "api/multicast/IGMPProtocolInfo.h"
#include "api/server/ScheduleGroup.h"
#include "types/IPv4Address.h"

namespace {

using namespace multicasttest;

class IGMPTest : public MulticastFixture {
protected:
    void SetUp() override {
        MakePorts(false);
        fIgmp = IPv4().ProtocolIgmpGet();
        Sim().clearJournal();
    }
    std::string CreateSession(int version, const std::string& group) const {
        return Request("IGMP.CreateSession", {Id(*fIgmp), Int(version), Text(group)});
    }

    API::IGMPProtocol* fIgmp = nullptr;
};

TEST_F(IGMPTest, ProtocolIsMadeOnceAndRetriedAfterAFailure) {
    API::IPv4Configuration& other = IPv4(fPortB);
    Sim().inject("IGMP.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
    EXPECT_THROW(other.ProtocolIgmpGet(), API::PrivateExceptions::InvalidConfig);
    API::IGMPProtocol* made = other.ProtocolIgmpGet();
    EXPECT_EQ(other.ProtocolIgmpGet(), made);
    const std::string create = Request("IGMP.Create", {Id(other)});
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{create, create}));
    EXPECT_EQ(IPv4().ProtocolIgmpGet(), fIgmp);
}

TEST_F(IGMPTest, SessionsCarryTheirVersionAndTheNormalisedGroup) {
    API::IGMPv1MemberSession* v1 = fIgmp->SessionV1Add("224.1.2.3");
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("239.000.0.7");
    API::IGMPv2MemberSession* v2 = fIgmp->SessionV2Add("235.0.0.1");
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{CreateSession(1, "224.1.2.3"), CreateSession(3, "239.0.0.7"),
                                                      CreateSession(2, "235.0.0.1")}));
    EXPECT_EQ(fIgmp->SessionGet(), (std::vector<API::IGMPMemberSession*>{v1, v3, v2}));
    EXPECT_EQ(v1->VersionGet(), API::IGMPVersion::IGMPv1);
    EXPECT_EQ(v2->VersionGet(), API::IGMPVersion::IGMPv2);
    EXPECT_EQ(v3->VersionGet(), API::IGMPVersion::IGMPv3);
    EXPECT_EQ(v3->MulticastAddressGet(), "239.0.0.7");
    EXPECT_EQ(v3->GetIGMPProtocol(), fIgmp);
    const std::string description = v3->DescriptionGet();
    EXPECT_NE(description.find("IGMPMemberSession"), std::string::npos) << description;
    EXPECT_NE(description.find("MulticastAddress: 239.0.0.7"), std::string::npos) << description;
    EXPECT_NE(description.find("Version: 3"), std::string::npos) << description;
    EXPECT_NE(description.find("SourceFilterMode: include"), std::string::npos) << description;
}

}  // namespace
