// The IGMP protocol of a port's IPv4 configuration end to end against the
// simulated server: the protocol object and its member sessions, their
// joins, leaves and listens, schedules, release order and the router's view.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MulticastTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/access/DHCPv4Protocol.h"
#include "api/multicast/IGMPIPMulticastListen.h"
#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"
#include "api/multicast/IGMPMemberSession.h"
#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "api/multicast/IGMPv3MemberSession.h"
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
        // Clearing after the protocol is fetched keeps SetUp's IGMP.Create out of the journal, so
        // every test's Calls(Sim()) shows only what the test itself sent.
        Sim().clearJournal();
    }
    // Builds the exact request text the simulator records for a session create: protocol id,
    // version number and the group as sent. Tests therefore compare whole strings, including the
    // normalised address.
    std::string CreateSession(int version, const std::string& group) const {
        return Request("IGMP.CreateSession", {Id(*fIgmp), Int(version), Text(group)});
    }

    // A borrowed pointer that the fixture never deletes; tests compare it by identity with later
    // ProtocolIgmpGet results.
    API::IGMPProtocol* fIgmp = nullptr;
};

TEST_F(IGMPTest, ProtocolIsMadeOnceAndRetriedAfterAFailure) {
    API::IPv4Configuration& other = IPv4(fPortB);
    // The fault applies to one call only. The first get for port B throws and caches nothing, so
    // the next get sends IGMP.Create again and succeeds. The third get reuses that object without
    // a request, which gives exactly two identical create requests.
    Sim().inject("IGMP.Create", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "refused"), 1);
    EXPECT_THROW(other.ProtocolIgmpGet(), API::PrivateExceptions::InvalidConfig);
    API::IGMPProtocol* made = other.ProtocolIgmpGet();
    EXPECT_EQ(other.ProtocolIgmpGet(), made);
    const std::string create = Request("IGMP.Create", {Id(other)});
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{create, create}));
    // Port A's protocol from SetUp is untouched by port B's failure and is still the same pointer.
    EXPECT_EQ(IPv4().ProtocolIgmpGet(), fIgmp);
}

TEST_F(IGMPTest, SessionsCarryTheirVersionAndTheNormalisedGroup) {
    API::IGMPv1MemberSession* v1 = fIgmp->SessionV1Add("224.1.2.3");
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("239.000.0.7");
    API::IGMPv2MemberSession* v2 = fIgmp->SessionV2Add("235.0.0.1");
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{CreateSession(1, "224.1.2.3"), CreateSession(3, "239.0.0.7"),
                                                      CreateSession(2, "235.0.0.1")}));
    // SessionGet keeps creation order (v1, v3, v2), not version order.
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
    // A fresh v3 session reports include as its filter mode before any listen has been sent.
    EXPECT_NE(description.find("SourceFilterMode: include"), std::string::npos) << description;
}

}  // namespace

namespace {

using Strings = std::vector<std::string>;

TEST_F(IGMPTest, ParseErrorsAndRefusedGroupsLeaveNoSession) {
    // An unparsable group throws before any request is built, so the journal stays empty and no
    // session is recorded.
    EXPECT_THROW(fIgmp->SessionV1Add("224.1.2"), Morvanta::IPv4Address::ParseError);
    EXPECT_TRUE(Sim().journal().empty());
    // The multicast range is the server's to judge.
    EXPECT_THROW(fIgmp->SessionV2Add("10.0.0.1"), API::PrivateExceptions::InvalidConfig);
    // The non-multicast address is sent once, as given; the server's refusal leaves the session
    // list empty.
    EXPECT_EQ(Calls(Sim()), Strings{CreateSession(2, "10.0.0.1")});
    EXPECT_TRUE(fIgmp->SessionGet().empty());
    // Duplicates are two sessions.
    API::IGMPv2MemberSession* first = fIgmp->SessionV2Add("235.0.0.1");
    API::IGMPv2MemberSession* second = fIgmp->SessionV2Add("235.0.0.1");
    // Two creates for the same group give two distinct objects; nothing merges them.
    EXPECT_NE(first, second);
    EXPECT_EQ(fIgmp->SessionGet().size(), 2u);
}

TEST_F(IGMPTest, SessionDestroyReleasesTheMiddleSessionAndIgnoresAForeignOne) {
    API::IGMPv1MemberSession* a = fIgmp->SessionV1Add("224.0.0.9");
    API::IGMPv2MemberSession* b = fIgmp->SessionV2Add("224.0.0.10");
    API::IGMPv3MemberSession* c = fIgmp->SessionV3Add("224.0.0.11");
    API::IGMPv2MemberSession* foreign = IPv4(fPortB).ProtocolIgmpGet()->SessionV2Add("224.0.0.12");
    Sim().clearJournal();
    // Port B's session is not among this protocol's sessions, so destroying it through port A's
    // protocol sends nothing and throws nothing.
    fIgmp->SessionDestroy(*foreign);
    EXPECT_TRUE(Sim().journal().empty());
    // The id is captured before the destroy, so the expected request can still be built after the
    // session is gone.
    const std::string bId = Id(*b);
    fIgmp->SessionDestroy(*b);
    EXPECT_EQ(Calls(Sim()), Strings{Request("IGMP.DestroySession", {bId})});
    // Removing the middle entry keeps the order of the others: a, then c.
    EXPECT_EQ(fIgmp->SessionGet(), (std::vector<API::IGMPMemberSession*>{a, c}));
}

TEST_F(IGMPTest, JoinLeaveAndListenSendWhatTheyAreGivenEveryTime) {
    API::IGMPv2MemberSession* v2 = fIgmp->SessionV2Add("235.0.0.1");
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("232.1.1.1");
    Sim().clearJournal();
    v2->Join();
    // A repeated join is not suppressed; each call sends its own IGMP.Join.
    v2->Join();
    v2->Leave();
    // The wire encodes exclude as 0 and include as 1; an empty source list goes out as "[]".
    v3->MulticastListen(API::MulticastSourceFilter::Exclude, {});
    v3->MulticastListen(API::MulticastSourceFilter::Include, {"10.0.0.1", "10.0.00.2", "10.0.0.1"});
    const std::string join = Request("IGMP.Join", {Id(*v2)});
    EXPECT_EQ(Calls(Sim()),
              (Strings{join, join, Request("IGMP.Leave", {Id(*v2)}),
                       Request("IGMP.IPMulticastListen", {Id(*v3), Int(0), "[]"}),
                       Request("IGMP.IPMulticastListen",
                               {Id(*v3), Int(1),
                                "[" + Text("10.0.0.1") + ", " + Text("10.0.0.2") + ", " + Text("10.0.0.1") + "]"})}));
    // The caller's texts come back as given, duplicates and order included.
    EXPECT_EQ(v3->SourceFilterModeGet(), API::MulticastSourceFilter::Include);
    EXPECT_EQ(v3->SourceListGet(), (Strings{"10.0.0.1", "10.0.00.2", "10.0.0.1"}));
    const std::string description = v3->DescriptionGet();
    EXPECT_NE(description.find("SourceList: 10.0.0.1, 10.0.00.2, 10.0.0.1"), std::string::npos) << description;
}

TEST_F(IGMPTest, RefusedOrUnsendableListensKeepTheState) {
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("232.1.1.1");
    // Sets a known prior state (exclude, one source) that every failure below must leave
    // unchanged.
    v3->MulticastListen(API::MulticastSourceFilter::Exclude, {"10.0.0.9"});
    Sim().clearJournal();
    try {
        // An out-of-range enum value is rejected locally, and the exception's info is the numeric
        // value "5".
        v3->MulticastListen(static_cast<API::MulticastSourceFilter>(5), {"10.0.0.1"});
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_EQ(e.getInfo(), "5");
    }
    // One bad entry rejects the whole call before sending, so even the valid first source is not
    // sent.
    EXPECT_THROW(v3->MulticastListen(API::MulticastSourceFilter::Include, {"10.0.0.1", "10.0.0"}),
                 Morvanta::IPv4Address::ParseError);
    EXPECT_TRUE(Sim().journal().empty());
    Sim().inject("IGMP.IPMulticastListen", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    EXPECT_THROW(v3->MulticastListen(API::MulticastSourceFilter::Include, {"10.0.0.1"}),
                 API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(v3->SourceFilterModeGet(), API::MulticastSourceFilter::Exclude);
    EXPECT_EQ(v3->SourceListGet(), Strings{"10.0.0.9"});
}

TEST_F(IGMPTest, OwnedChildrenAreCheckedByIdentity) {
    API::IGMPv2MemberSession* v2 = fIgmp->SessionV2Add("235.0.0.1");
    API::IGMPv2MemberSession* other = fIgmp->SessionV2Add("235.0.0.2");
    EXPECT_THROW(
        try {
            // This protocol has not made its info yet, so the destroy fails on the unset child
            // slot with a runtime_error naming the child type. It is rethrown so EXPECT_THROW also
            // sees the type. The argument's ProtocolInfoGet creates port B's info.
            fIgmp->ProtocolInfoDestroy(*IPv4(fPortB).ProtocolIgmpGet()->ProtocolInfoGet());
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "API::ChildObject<API::IGMPProtocolInfo>*: value not set.");
            throw;
        },
        std::runtime_error);
    API::IGMPProtocolInfo* info = fIgmp->ProtocolInfoGet();
    EXPECT_EQ(fIgmp->ProtocolInfoGet(), info);
    try {
        // Once this protocol's info is set, another protocol's info is checked by identity and
        // refused as not registered.
        fIgmp->ProtocolInfoDestroy(*IPv4(fPortB).ProtocolIgmpGet()->ProtocolInfoGet());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "IGMPProtocol: IGMPProtocolInfo not registered.");
    }
    try {
        // Session infos follow the same two rules: an unset slot fails first, then a foreign info
        // is refused once the slot is set.
        v2->SessionInfoDestroy(*other->SessionInfoGet());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "API::ChildObject<API::IGMPMemberSessionInfo>*: value not set.");
    }
    API::IGMPMemberSessionInfo* sessionInfo = v2->SessionInfoGet();
    try {
        v2->SessionInfoDestroy(*other->SessionInfoGet());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "IGMPMemberSession: IGMPMemberSessionInfo not registered.");
    }
    // Each info points back to its owner, which these checks confirm.
    EXPECT_EQ(sessionInfo->GetIGMPMemberSession(), v2);
    EXPECT_EQ(info->GetIGMPProtocol(), fIgmp);
    Sim().clearJournal();
    // Destroying the registered info sends one destroy and clears the slot. The next get therefore
    // makes a fresh info: a create, followed by a cumulative snapshot request.
    fIgmp->ProtocolInfoDestroy(*info);
    EXPECT_EQ(Commands(Sim()), Strings{"IGMP.ProtocolInfo.Destroy"});
    EXPECT_NE(fIgmp->ProtocolInfoGet(), nullptr);
    EXPECT_EQ(Commands(Sim()), (Strings{"IGMP.ProtocolInfo.Destroy", "IGMP.ProtocolInfo.Create",
                                        "IGMP.ProtocolInfo.GetCumulativeSnapshot"}));
}

TEST_F(IGMPTest, CreateScheduleMakesOnlyTheSessionsOwnKinds) {
    API::IGMPv1MemberSession* v1 = fIgmp->SessionV1Add("224.0.0.9");
    API::IGMPv2MemberSession* v2 = fIgmp->SessionV2Add("224.0.0.10");
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("224.0.0.11");
    Sim().clearJournal();
    try {
        // Each session version builds only its own schedule kinds. A v2 session cannot make a
        // listen and a v3 session cannot make a join, and the TechnicalError names the class and
        // the requested type. No request is sent first.
        v2->createSchedule(typeid(API::IGMPIPMulticastListen));
        ADD_FAILURE() << "no error";
    } catch (const API::TechnicalError& e) {
        EXPECT_EQ(e.getInfo(), "IGMPv2MemberSession::createSchedule did not implement: API::IGMPIPMulticastListen");
    }
    try {
        v3->createSchedule(typeid(API::IGMPJoin));
        ADD_FAILURE() << "no error";
    } catch (const API::TechnicalError& e) {
        EXPECT_EQ(e.getInfo(), "IGMPv3MemberSession::createSchedule did not implement: API::IGMPJoin");
    }
    EXPECT_TRUE(Sim().journal().empty());
    // createSchedule hands back a schedule that is not added to the session, so ScheduleGet stays
    // empty and the unique_ptr owns it.
    std::unique_ptr<API::Schedule> join(v1->createSchedule(typeid(API::IGMPJoin)));
    std::unique_ptr<API::Schedule> listen(v3->createSchedule(typeid(API::IGMPIPMulticastListen)));
    EXPECT_NE(dynamic_cast<API::IGMPJoin*>(join.get()), nullptr);
    EXPECT_TRUE(v1->ScheduleGet().empty());
    // A new listen schedule is sent its default filter mode, 0 (exclude), right after it is
    // created.
    EXPECT_EQ(Calls(Sim()), (Strings{Request("IGMP.CreateJoinSchedule", {Id(*v1)}),
                                     Request("IGMP.CreateIPMulticastListenSchedule", {Id(*v3)}),
                                     Request("IGMP.Schedule.SetFilterMode", {Id(*listen), Int(0)})}));
    // While the join exists it appears in v1's description. Deleting it removes it from there
    // without sending any request.
    EXPECT_NE(v1->DescriptionGet().find("IgmpJoin"), std::string::npos);
    join.reset();
    EXPECT_EQ(v1->DescriptionGet().find("IgmpJoin"), std::string::npos);
    EXPECT_EQ(Sim().journal().size(), 3u) << "deleting a schedule sends nothing";
}

TEST_F(IGMPTest, ListenScheduleSettersSendEveryTimeAndKeepOnlyWhatWasAccepted) {
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("232.1.1.1");
    API::IGMPIPMulticastListen listen(*v3);
    // A listen schedule starts as exclude with no sources, matching the mode it sends on creation.
    EXPECT_EQ(listen.SourceFilterGet(), API::MulticastSourceFilter::Exclude);
    EXPECT_TRUE(listen.MulticastSourcesGet().empty());
    Sim().clearJournal();
    // Setters do not compare against the current value, so setting exclude again still sends.
    listen.SourceFilterSet(API::MulticastSourceFilter::Exclude);
    listen.SourceFilterSet(API::MulticastSourceFilter::Include);
    listen.MulticastSourcesSet({});
    listen.MulticastSourcesSet({"10.0.0.1", "10.0.00.2"});
    // A bad entry throws before sending and keeps the previously accepted sources; a bad enum
    // value does the same for the mode.
    EXPECT_THROW(listen.MulticastSourcesSet({"10.0.0.3", "nonsense"}), Morvanta::IPv4Address::ParseError);
    EXPECT_THROW(listen.SourceFilterSet(static_cast<API::MulticastSourceFilter>(5)),
                 API::PrivateExceptions::ParseEnumException);
    EXPECT_EQ(Calls(Sim()), (Strings{Request("IGMP.Schedule.SetFilterMode", {Id(listen), Int(0)}),
                                     Request("IGMP.Schedule.SetFilterMode", {Id(listen), Int(1)}),
                                     Request("IGMP.Schedule.SetSourceList", {Id(listen), "[]"}),
                                     Request("IGMP.Schedule.SetSourceList",
                                             {Id(listen), "[" + Text("10.0.0.1") + ", " + Text("10.0.0.2") + "]"})}));
    EXPECT_EQ(listen.SourceFilterGet(), API::MulticastSourceFilter::Include);
    // The getter returns the caller's texts, while the wire carried the normalised 10.0.0.2.
    EXPECT_EQ(listen.MulticastSourcesGet(), (Strings{"10.0.0.1", "10.0.00.2"}));
}

TEST_F(IGMPTest, AListenScheduleWhoseFilterIsRefusedIsDestroyedAgain) {
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("232.1.1.1");
    Sim().clearJournal();
    Sim().inject("IGMP.Schedule.SetFilterMode", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    // The constructor creates the schedule and then sends its default filter mode. When the mode
    // is refused, the constructor throws and the created schedule is destroyed again, so no
    // schedule is left on the server.
    EXPECT_THROW(API::IGMPIPMulticastListen listen(*v3), API::PrivateExceptions::InvalidConfig);
    // The test waits for the third journal entry rather than checking at once; the three entries
    // are create, mode and destroy.
    ASSERT_TRUE(WaitUntil([&] { return Sim().journal().size() == 3; }));
    EXPECT_EQ(Commands(Sim()),
              (Strings{"IGMP.CreateIPMulticastListenSchedule", "IGMP.Schedule.SetFilterMode", "Schedule.Destroy"}));
    EXPECT_EQ(SimAreas().schedules.Count(), 0u);
}

}  // namespace

namespace {

using Strings = std::vector<std::string>;

TEST_F(IGMPTest, PortDestroyReleasesSessionsThenStatisticsThenTheProtocolLast) {
    API::IGMPv2MemberSession* first = fIgmp->SessionV2Add("235.0.0.1");
    API::IGMPv3MemberSession* second = fIgmp->SessionV3Add("235.0.0.2");
    first->SessionInfoGet();
    first->addSchedule(first->createSchedule(typeid(API::IGMPLeave)));
    second->addSchedule(second->createSchedule(typeid(API::IGMPIPMulticastListen)));
    fIgmp->ProtocolInfoGet();
    Sim().clearJournal();
    // One refusal each for the first session destroy and for the protocol destroy. The teardown
    // still runs through to Port.Destroy.
    Sim().inject("IGMP.DestroySession", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    Sim().inject("IGMP.Destroy", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    LogCapture log;
    fConnection->PortDestroy(*fPortA);
    ASSERT_TRUE(WaitUntil([&] { return !Sim().requests("Port.Destroy").empty(); }));
    // A refused session destroy still releases that session's schedules, as it is deleted.
    EXPECT_EQ(Commands(Sim()),
              (Strings{"IGMP.SessionInfo.Destroy", "IGMP.DestroySession", "Schedule.Destroy", "IGMP.DestroySession",
                       "Schedule.Destroy", "IGMP.ProtocolInfo.Destroy", "IGMP.Destroy", "Port.Destroy"}));
    // Only the session refusal is logged as a warning; the refused IGMP.Destroy adds no warning
    // line.
    const std::vector<std::string> warnings = log.lines("WARNING");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("API::ChildObject<API::IGMPMemberSession>*: Caught"), std::string::npos) << warnings[0];
}

TEST_F(IGMPTest, ASchedulesOwnerGoingFirstLeavesItSafeAndSilent) {
    API::IGMPv2MemberSession* v2 = fIgmp->SessionV2Add("235.0.0.1");
    auto join = std::make_unique<API::IGMPJoin>(*v2);
    API::ScheduleGroup* group = Root().ScheduleGroupCreate();
    group->MembersAdd(*join);
    // The session goes while its join still exists, which leaves the schedule unusable: Start
    // throws logic_error.
    fIgmp->SessionDestroy(*v2);
    Sim().clearJournal();
    EXPECT_THROW(join->Start(), std::logic_error);
    group->Prepare();  // the group skips what is gone
    group->Start();
    // Resetting the orphaned join sends no destroy, and the group sent no start for it.
    join.reset();
    for (const std::string& command : Commands(Sim())) {
        EXPECT_TRUE(command != "Schedule.Destroy" && command != "Schedule.Start") << command;
    }
}

// The router's view as the sim clock moves: reports, leaves, queries and schedules.
TEST_F(IGMPTest, CountsFollowTheRouterModelAsTheClockAdvances) {
    API::IGMPv2MemberSession* a = fIgmp->SessionV2Add("235.0.0.1");
    API::IGMPv3MemberSession* a3 = fIgmp->SessionV3Add("232.1.1.1");
    API::IGMPv1MemberSession* b = IPv4(fPortB).ProtocolIgmpGet()->SessionV1Add("235.0.0.1");
    a->Join();
    b->Join();  // an IGMPv1 report reaches the member on port A
    a3->MulticastListen(API::MulticastSourceFilter::Include, {"10.0.0.1"});
    API::IGMPMemberSessionInfo* info = a->SessionInfoGet();
    API::IGMPProtocolInfo* protocol = fIgmp->ProtocolInfoGet();
    // On port A, the v2 member sent one v2 report and received port B's v1 report. Protocol-wide,
    // the v2 join and the v3 listen give two reports, one of them v3.
    EXPECT_EQ(info->TxVersion2ReportsGet(), 1);
    EXPECT_EQ(info->RxVersion1ReportsGet(), 1);
    EXPECT_EQ(info->RxGet(), 1);
    EXPECT_EQ(protocol->TxReportsGet(), 2);
    EXPECT_EQ(protocol->TxVersion3ReportsGet(), 1);
    EXPECT_EQ(protocol->RxVersion1ReportsGet(), 1);
    // Three memberships: a and a3 on port A, and b on port B.
    EXPECT_EQ(Router().membership(MulticastArea::Family::IGMP).size(), 3u);

    // One general query (IGMPv3 querier) after 125 s: counted, and every member answers.
    Advance(124);
    // At 124 s no query has fired yet. One ResultsRefresh fetches both infos together.
    Root().ResultsRefresh({info, protocol});
    EXPECT_EQ(info->RxQueriesGet(), 0);
    // At 125 s the query lands and every member answers. Port A's TxGet is 4 (two initial reports
    // plus two answers), and RxGet is 3 (two v1 reports from port B plus one query).
    Advance(1);
    Root().ResultsRefresh({info, protocol});
    EXPECT_EQ(info->RxQueriesGet(), 1);
    EXPECT_EQ(info->TxVersion2ReportsGet(), 2);
    EXPECT_EQ(info->RxVersion1ReportsGet(), 2);
    EXPECT_EQ(protocol->RxVersion3QueriesGet(), 1);
    EXPECT_EQ(protocol->TxGet(), 4);
    EXPECT_EQ(protocol->RxGet(), 3);

    // A leave schedule fires at its start plus its wait; a stopped one never does.
    API::IGMPLeave leave(*a);
    // Waits are in kSecond units: the leave fires 10 s after Start.
    leave.InitialTimeToWaitSet(10 * kSecond);
    API::IGMPJoin stopped(*a);
    stopped.InitialTimeToWaitSet(5 * kSecond);
    leave.Start();
    stopped.Start();
    // Stopped before its 5 s wait runs out, this join never sends, so v2 reports stay at 2.
    stopped.Stop();
    // At 9 s after start there is no leave yet; the extra second brings it.
    Advance(9);
    info->Refresh();
    EXPECT_EQ(info->TxVersion2LeavesGet(), 0);
    Advance(1);
    info->Refresh();
    EXPECT_EQ(info->TxVersion2LeavesGet(), 1);
    EXPECT_EQ(info->TxVersion2ReportsGet(), 2);
    // The leave removes port A's v2 membership, so the count falls from 3 to 2.
    EXPECT_EQ(Router().membership(MulticastArea::Family::IGMP).size(), 2u);
}

TEST_F(IGMPTest, ASchedulesInAGroupActAtTheGroupsStart) {
    API::IGMPv3MemberSession* v3 = fIgmp->SessionV3Add("232.1.1.1");
    API::IGMPIPMulticastListen listen(*v3);
    listen.SourceFilterSet(API::MulticastSourceFilter::Include);
    listen.MulticastSourcesSet({"10.0.0.1"});
    API::ScheduleGroup* group = Root().ScheduleGroupCreate();
    group->MembersAdd(listen);
    // The group's Prepare and Start trigger the listen, which sends one v3 report.
    group->Prepare();
    group->Start();
    API::IGMPMemberSessionInfo* info = v3->SessionInfoGet();
    EXPECT_EQ(info->TxVersion3ReportsGet(), 1);
    // The schedule carries its own filter: the session's stays as it was.
    EXPECT_EQ(v3->SourceFilterModeGet(), API::MulticastSourceFilter::Include);
    EXPECT_TRUE(v3->SourceListGet().empty());
    // The router sees only the schedule's listen, on port A for 232.1.1.1.
    EXPECT_EQ(Router().membership(MulticastArea::Family::IGMP),
              (std::vector<std::pair<Morvanta::RPC::RemoteId, std::string>>{{fPortA->getRemoteId(), "232.1.1.1"}}));
}

// The configuration releases its protocols in the order IGMP, then DHCP.
TEST_F(IGMPTest, TheConfigurationReleasesIGMPBeforeDHCP) {
    // Fetching the DHCP protocol creates it, so both protocols exist to be released.
    IPv4().ProtocolDhcpGet();
    // TRACE level is needed to capture the finalizing lines that show the release order.
    LogCapture log(Morvanta::Logging::TRACE);
    fConnection->PortDestroy(*fPortA);
    ASSERT_TRUE(WaitUntil([&] { return !Sim().requests("Port.Destroy").empty(); }));
    std::vector<std::string> released;
    // Only the lines for the two protocols are kept, and their order in the log is the release
    // order.
    for (const std::string& line : log.lines("TRACE")) {
        if (line.find("IGMPProtocol>") != std::string::npos || line.find("DHCPv4Protocol>") != std::string::npos)
            released.push_back(line);
    }
    const std::string handle = "TRACE Finalizing API::ChildObject<API::";
    EXPECT_EQ(released, (std::vector<std::string>{handle + "IGMPProtocol>*", handle + "DHCPv4Protocol>*"}));
}

}  // namespace
