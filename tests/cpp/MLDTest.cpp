// The MLD protocol of a port's IPv6 configuration end to end against the
// simulated server: what differs from IGMP (full-form addresses, the awaited
// "MLD.Destroy" first, dones only while listening) and the listener sessions'
// own operations and schedules.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MulticastTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/access/DHCPv6Protocol.h"
#include "api/multicast/MLDMulticastListenerSession.h"
#include "api/multicast/MLDv1MulticastListenerSession.h"
#include "api/multicast/MLDv2MulticastListenerSession.h"
#include "api/multicast/MLDProtocol.h"
#include "api/multicast/MLDv1StartListening.h"
#include "api/multicast/MLDv1StopListening.h"
#include "api/multicast/MLDv2IPMulticastListen.h"
#include "types/IPv6Address.h"

namespace {

using namespace multicasttest;
using Strings = std::vector<std::string>;

// ff02::1 written out in all eight groups, the form sent to the server and returned by
// MulticastAddressGet.
const char* const kAllNodes = "ff02:0000:0000:0000:0000:0000:0000:0001";

class MLDTest : public MulticastFixture {
protected:
    void SetUp() override {
        MakePorts(true);
        fMld = IPv6().ProtocolMldGet();
        // The journal is cleared after the protocol is made, so each test sees only its own
        // requests.
        Sim().clearJournal();
    }
    API::MLDProtocol* fMld = nullptr;
};

// One injected refusal makes the first ProtocolMldGet throw; the next call sends MLD.Create again
// and keeps the result, and the third returns it without a request, so exactly two creates are
// journaled.
TEST_F(MLDTest, ProtocolIsMadeOnceAndRetriedAfterAFailure) {
    API::IPv6Configuration& other = IPv6(fPortB);
    Sim().inject("MLD.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
    EXPECT_THROW(other.ProtocolMldGet(), API::PrivateExceptions::InvalidConfig);
    API::MLDProtocol* made = other.ProtocolMldGet();
    EXPECT_EQ(other.ProtocolMldGet(), made);
    const std::string create = Request("MLD.Create", {Id(other)});
    EXPECT_EQ(Calls(Sim()), (Strings{create, create}));
}

// Addresses go to the server in full lowercase form with the version as 2 or 1. An IPv4 text fails
// parsing before any request, while 2001:db8::1 is sent and refused by the server; SessionGet
// lists only the two accepted sessions, in creation order.
TEST_F(MLDTest, SessionsSendTheFullFormAndReportIt) {
    API::MLDv2MulticastListenerSession* v2 = fMld->SessionV2Add("ff02::1");
    API::MLDv1MulticastListenerSession* v1 = fMld->SessionV1Add("FF15::1");
    EXPECT_THROW(fMld->SessionV1Add("235.0.0.1"), Morvanta::IPv6Address::ParseError);
    EXPECT_THROW(fMld->SessionV1Add("2001:db8::1"), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(
        Calls(Sim()),
        (Strings{Request("MLD.CreateSession", {Id(*fMld), Int(2), Text(kAllNodes)}),
                 Request("MLD.CreateSession", {Id(*fMld), Int(1), Text("ff15:0000:0000:0000:0000:0000:0000:0001")}),
                 Request("MLD.CreateSession", {Id(*fMld), Int(1), Text("2001:0db8:0000:0000:0000:0000:0000:0001")})}));
    EXPECT_EQ(fMld->SessionGet(), (std::vector<API::MLDMulticastListenerSession*>{v2, v1}));
    EXPECT_EQ(v2->MulticastAddressGet(), kAllNodes);
    EXPECT_EQ(v1->VersionGet(), API::MLDVersion::MLDv1);
    EXPECT_EQ(v2->VersionGet(), API::MLDVersion::MLDv2);
    EXPECT_EQ(v2->GetMLDProtocol(), fMld);
    const std::string description = v2->DescriptionGet();
    EXPECT_NE(description.find("MLDMulticastListenerSession"), std::string::npos) << description;
    EXPECT_NE(description.find("Version: 2"), std::string::npos) << description;
    EXPECT_NE(description.find("SourceFilterMode: include"), std::string::npos) << description;
}

// Each ListeningStart sends a request even when repeated. MulticastListen sends the filter as 1
// for Include and the sources in full form, yet SourceListGet returns the caller's texts
// unchanged, mixed case included.
TEST_F(MLDTest, ListeningSendsEveryTimeAndListensKeepTheCallersTexts) {
    API::MLDv1MulticastListenerSession* v1 = fMld->SessionV1Add("ff15::1");
    API::MLDv2MulticastListenerSession* v2 = fMld->SessionV2Add("ff15::2");
    Sim().clearJournal();
    v1->ListeningStart();
    v1->ListeningStart();
    v1->ListeningStop();
    v2->MulticastListen(API::MulticastSourceFilter::Include, {"2001:db8::1", "2001:DB8::2"});
    EXPECT_EQ(
        Calls(Sim()),
        (Strings{Request("MLD.StartListening", {Id(*v1)}), Request("MLD.StartListening", {Id(*v1)}),
                 Request("MLD.StopListening", {Id(*v1)}),
                 Request("MLD.IPv6MulticastListen", {Id(*v2), Int(1),
                                                     "[" + Text("2001:0db8:0000:0000:0000:0000:0000:0001") + ", " +
                                                         Text("2001:0db8:0000:0000:0000:0000:0000:0002") + "]"})}));
    EXPECT_EQ(v2->SourceListGet(), (Strings{"2001:db8::1", "2001:DB8::2"}));
    EXPECT_NE(v2->DescriptionGet().find("SourceList: 2001:db8::1, 2001:DB8::2"), std::string::npos);
    Sim().clearJournal();
    // A bad filter value or an IPv4 source fails locally; a server refusal throws InvalidConfig
    // and leaves the stored mode and source list as they were.
    EXPECT_THROW(v2->MulticastListen(static_cast<API::MulticastSourceFilter>(5), {}),
                 API::PrivateExceptions::ParseEnumException);
    EXPECT_THROW(v2->MulticastListen(API::MulticastSourceFilter::Exclude, {"2001:db8::3", "10.0.0.1"}),
                 Morvanta::IPv6Address::ParseError);
    Sim().inject("MLD.IPv6MulticastListen", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(v2->MulticastListen(API::MulticastSourceFilter::Exclude, {}), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Commands(Sim()), Strings{"MLD.IPv6MulticastListen"});
    EXPECT_EQ(v2->SourceFilterModeGet(), API::MulticastSourceFilter::Include);
    EXPECT_EQ(v2->SourceListGet(), (Strings{"2001:db8::1", "2001:DB8::2"}));
}

// createSchedule with a schedule type of the other MLD version throws TechnicalError naming the
// session class and the requested type.
TEST_F(MLDTest, SchedulesOfEachKind) {
    API::MLDv1MulticastListenerSession* v1 = fMld->SessionV1Add("ff15::1");
    API::MLDv2MulticastListenerSession* v2 = fMld->SessionV2Add("ff15::2");
    Sim().clearJournal();
    try {
        v1->createSchedule(typeid(API::MLDv2IPMulticastListen));
        ADD_FAILURE() << "no error";
    } catch (const API::TechnicalError& e) {
        EXPECT_EQ(e.getInfo(),
                  "MLDv1MulticastListenerSession::createSchedule did not implement: API::MLDv2IPMulticastListen");
    }
    EXPECT_THROW(v2->createSchedule(typeid(API::MLDv1StartListening)), API::TechnicalError);
    // The caller owns what createSchedule returns. Building a schedule directly on a session also
    // sends its create request, and MulticastSourcesSet sends filter mode 0 before the source
    // list.
    std::unique_ptr<API::Schedule> stop(v1->createSchedule(typeid(API::MLDv1StopListening)));
    API::MLDv1StartListening start(*v1);
    API::MLDv2IPMulticastListen listen(*v2);
    listen.MulticastSourcesSet({"2001:db8::1"});
    // ScheduleGet stays empty here, while the description below still names both schedules.
    EXPECT_TRUE(v1->ScheduleGet().empty());
    EXPECT_EQ(Calls(Sim()),
              (Strings{Request("MLD.CreateStopSchedule", {Id(*v1)}), Request("MLD.CreateStartSchedule", {Id(*v1)}),
                       Request("MLD.CreateIPMulticastListenSchedule", {Id(*v2)}),
                       Request("MLD.Schedule.SetFilterMode", {Id(listen), Int(0)}),
                       Request("MLD.Schedule.SetSourceList",
                               {Id(listen), "[" + Text("2001:0db8:0000:0000:0000:0000:0000:0001") + "]"})}));
    EXPECT_EQ(listen.MulticastSourcesGet(), Strings{"2001:db8::1"});
    const std::string description = v1->DescriptionGet();
    EXPECT_NE(description.find("MLDv1StopListening"), std::string::npos) << description;
    EXPECT_NE(description.find("MLDv1StartListening"), std::string::npos) << description;

    // A start schedule without wait acts at its start; a stop sends one done while listening.
    start.Start();
    // The stop waits 3 * kSecond; Advance(3) lets that wait elapse, and each later read follows
    // Refresh so it sees the server's current counters.
    stop->InitialTimeToWaitSet(3 * kSecond);
    stop->Start();
    auto* info = v1->SessionInfoGet();
    EXPECT_EQ(info->TxVersion1ListenerReportsGet(), 1);
    EXPECT_EQ(info->TxVersion1ListenerDonesGet(), 0);
    Advance(3);
    info->Refresh();
    EXPECT_EQ(info->TxVersion1ListenerDonesGet(), 1);
    v1->ListeningStop();  // not listening: no done
    info->Refresh();
    EXPECT_EQ(info->TxVersion1ListenerDonesGet(), 1);
}

TEST_F(MLDTest, ReleaseSendsMLDDestroyFirstAndARefusalStillReleasesTheChildren) {
    API::MLDv1MulticastListenerSession* first = fMld->SessionV1Add("ff15::1");
    fMld->SessionV2Add("ff15::2");
    // Session info and protocol info are fetched first so they exist and appear among the released
    // objects.
    first->SessionInfoGet();
    fMld->ProtocolInfoGet();
    Sim().clearJournal();
    // With MLD.Destroy refused once, the children are still destroyed after it, then the port, and
    // the refusal turns into a single WARNING line.
    Sim().inject("MLD.Destroy", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    LogCapture log;
    fConnection->PortDestroy(*fPortA);
    // Polls until Port.Destroy is journaled, so the command list is read only after the whole
    // release has run.
    ASSERT_TRUE(WaitUntil([&] { return !Sim().requests("Port.Destroy").empty(); }));
    EXPECT_EQ(Commands(Sim()), (Strings{"MLD.Destroy", "MLD.SessionInfo.Destroy", "MLD.DestroySession",
                                        "MLD.DestroySession", "MLD.ProtocolInfo.Destroy", "Port.Destroy"}));
    const std::vector<std::string> warnings = log.lines("WARNING");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("API::ChildObject<API::MLDProtocol>*: Caught"), std::string::npos) << warnings[0];
}

// a sits on port A, b and c on port B, all for ff15::1. b's MLDv1 report reaches a, while c's
// MLDv2 report is not counted there. After the router's query, both info objects are refreshed in
// one call before their counters are read.
TEST_F(MLDTest, ReportsOfOldListenersCrossTheSegmentAndQueriesComeFromAnMLDv2Querier) {
    API::MLDv1MulticastListenerSession* a = fMld->SessionV1Add("ff15::1");
    API::MLDv1MulticastListenerSession* b = IPv6(fPortB).ProtocolMldGet()->SessionV1Add("ff15::1");
    API::MLDv2MulticastListenerSession* c = IPv6(fPortB).ProtocolMldGet()->SessionV2Add("ff15::1");
    a->ListeningStart();
    c->MulticastListen(API::MulticastSourceFilter::Exclude, {});
    b->ListeningStart();  // reaches a; c's MLDv2 report reached nobody
    auto* info = a->SessionInfoGet();
    auto* protocol = fMld->ProtocolInfoGet();
    EXPECT_EQ(info->RxVersion1ListenerReportsGet(), 1);
    EXPECT_EQ(protocol->RxListenerReportsGet(), 1);
    Router().queryNow(MulticastArea::Family::MLD);
    Root().ResultsRefresh({info, protocol});
    EXPECT_EQ(protocol->RxVersion2ListenerQueriesGet(), 1);
    EXPECT_EQ(info->RxListenerQueriesGet(), 1);
    EXPECT_EQ(info->RxVersion1ListenerReportsGet(), 2);
    EXPECT_EQ(protocol->TxGet(), 2);
    EXPECT_EQ(Router().membership(MulticastArea::Family::MLD).size(), 2u);
}

// The configuration releases its protocols in the order MLD, then DHCP.
TEST_F(MLDTest, TheConfigurationReleasesMLDBeforeDHCP) {
    // Making the DHCP protocol gives the port two protocols to release; the capture at TRACE
    // records the Finalizing lines, of which only those naming either protocol are kept.
    IPv6().ProtocolDhcpGet();
    LogCapture log(Morvanta::Logging::TRACE);
    fConnection->PortDestroy(*fPortA);
    ASSERT_TRUE(WaitUntil([&] { return !Sim().requests("Port.Destroy").empty(); }));
    std::vector<std::string> released;
    for (const std::string& line : log.lines("TRACE")) {
        if (line.find("MLDProtocol>") != std::string::npos || line.find("DHCPv6Protocol>") != std::string::npos)
            released.push_back(line);
    }
    const std::string handle = "TRACE Finalizing API::ChildObject<API::";
    EXPECT_EQ(released, (std::vector<std::string>{handle + "MLDProtocol>*", handle + "DHCPv6Protocol>*"}));
}

}  // namespace
