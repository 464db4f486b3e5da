// Schedule groups end to end against two simulated servers: the status
// machine, the one command per server with that server's ids, the first
// failing server ending the run, members that are destroyed while a group
// holds them, and the group each member has recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/core/PrivateExceptions.h"
#include "api/server/GroupSchedulableObject.h"
#include "api/server/ScheduleGroup.h"
#include "ScheduleTestSupport.h"
#include "TestNames.h"

namespace {

using namespace scheduletest;
using namespace std::chrono_literals;
using API::ScheduleGroup;
using API::ScheduleGroupStatus;
using Fault = SimServer::Fault;
using Kind = ScheduleGroup::MemberKind;

// The ids in the order a group sends them: by the identity of the members.
std::vector<RemoteId> InIdentityOrder(std::vector<API::Schedule*> schedules) {
    // std::less gives a total order even between unrelated pointers. The comparison goes through
    // the GroupSchedulableObject base, whose address can differ from the Schedule's under multiple
    // inheritance. The vector is taken by value, so the caller's order stays as it was.
    std::sort(schedules.begin(), schedules.end(),
              [](API::Schedule* x, API::Schedule* y) { return std::less<const API::GroupSchedulableObject*>()(x, y); });
    std::vector<RemoteId> ids;
    for (API::Schedule* s : schedules) ids.push_back(s->getRemoteId());
    return ids;
}

class ScheduleGroupTest : public TwoServers {
protected:
    // Groups are made under the fixture's root, which lists them in creation order (see
    // ASchedulesIsAMemberOfEveryGroupItWasAddedTo).
    ScheduleGroup* NewGroup() { return root->ScheduleGroupCreate(); }
};

// Each of the five listed statuses has its text. The value cast from 5 is expected to have no text
// and to raise InvalidEnumException instead.
TEST(ScheduleGroupStatusText, NamesEachStatusAndRefusesOthers) {
    const std::vector<std::pair<ScheduleGroupStatus, const char*>> cases{
        {ScheduleGroupStatus::Configuration, "configure"},
        {ScheduleGroupStatus::Prepared, "prepared"},
        {ScheduleGroupStatus::Started, "started"},
        {ScheduleGroupStatus::Stopped, "stopped"},
        {ScheduleGroupStatus::Error, "error"},
    };
    for (const auto& c : cases) EXPECT_EQ(API::ConvertScheduleGroupStatusToString(c.first), c.second);
    EXPECT_THROW(API::ConvertScheduleGroupStatusToString(static_cast<ScheduleGroupStatus>(5)),
                 API::InvalidEnumException<ScheduleGroupStatus>);
}

// ---- status machine --------------------------------------------------------------------------

enum class Op { Add, Remove, Clear, Prepare, Start, Stop };

// op is used as an index into both kOps and run, so Op's enumerators must stay in the same order
// as those two arrays.
struct StatusCase {
    ScheduleGroupStatus from;
    Op op;
    std::optional<ScheduleGroupStatus> to;  // none: raises ScheduleNotPrepared, nothing changes
};
// "configure Add", as the name "configure_Add".
std::string CaseText(const StatusCase& c) {
    // Indexed by Op's underlying value. For example, {Prepared, Start} becomes "prepared Start",
    // which the instantiation turns into a test name through testnames::Identifier.
    static const char* const kOps[] = {"Add", "Remove", "Clear", "Prepare", "Start", "Stop"};
    return API::ConvertScheduleGroupStatusToString(c.from) + " " + kOps[static_cast<int>(c.op)];
}
// Lets gtest print a failing parameter as its case text rather than as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << CaseText(c); }

class ScheduleGroupStatusTest : public TwoServers, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ScheduleGroupStatusTest, FollowsTheStatusRules) {
    const StatusCase& c = GetParam();
    // Both schedules come from one session on server A, so every request checked below reaches
    // a.sim.
    TestSession* session = Session(*serverA);
    API::Schedule* member = session->AddJoin();
    API::Schedule* newcomer = session->AddJoin();
    ScheduleGroup* group = root->ScheduleGroupCreate();
    group->MembersAdd(*member);
    // Reaches the starting status only through allowed steps: Stopped needs Prepare, Start and
    // Stop in turn, and Configuration is where a new group begins. No case here starts from Error.
    switch (c.from) {
        case ScheduleGroupStatus::Stopped:
            group->Prepare();
            group->Start();
            group->Stop();
            break;
        case ScheduleGroupStatus::Started:
            group->Prepare();
            group->Start();
            break;
        case ScheduleGroupStatus::Prepared: group->Prepare(); break;
        default: break;
    }
    ASSERT_EQ(group->StatusGet(), c.from);
    // Cleared so the refused branch can show that the refused step sent nothing.
    a.sim.clearJournal();

    // Same order as Op, so run[op] performs that step.
    const std::function<void()> run[] = {
        [&] { group->MembersAdd(*newcomer); },
        [&] { group->MembersRemove(*member); },
        [&] { group->MembersClear(); },
        [&] { group->Prepare(); },
        [&] { group->Start(); },
        [&] { group->Stop(); },
    };
    // With a target status the step must succeed and leave the group exactly there.
    if (c.to) {
        run[static_cast<int>(c.op)]();
        EXPECT_EQ(group->StatusGet(), *c.to);
    } else {
        // A refused step must throw ScheduleNotPrepared, carrying the same start message whether
        // the step was Start, Stop or Add.
        try {
            run[static_cast<int>(c.op)]();
            ADD_FAILURE() << "no error";
        } catch (const API::PrivateExceptions::ScheduleNotPrepared& e) {
            EXPECT_STREQ(e.what(), "You must prepare the ScheduleGroup before trying to start it");
        }
        // A refusal leaves the status as it was, and nothing reaches the server.
        EXPECT_EQ(group->StatusGet(), c.from);
        EXPECT_TRUE(a.sim.journal().empty());
        group->Prepare();  // the member set is unchanged: only the member's id goes out
        EXPECT_EQ(Calls(a.sim),
                  std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({member->getRemoteId()})});
    }
}

using S = ScheduleGroupStatus;
// In this table, Add sends a Prepared or Stopped group back to Configuration and is refused when
// Started. Remove and Clear never change the status, and Prepare always reaches Prepared. Start
// works only from Prepared, and Stop only from Started.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScheduleGroupStatusTest,
    ::testing::Values(StatusCase{S::Configuration, Op::Add, S::Configuration},
                      StatusCase{S::Configuration, Op::Remove, S::Configuration},
                      StatusCase{S::Configuration, Op::Clear, S::Configuration},
                      StatusCase{S::Configuration, Op::Prepare, S::Prepared},
                      StatusCase{S::Configuration, Op::Start, std::nullopt},
                      StatusCase{S::Configuration, Op::Stop, std::nullopt},
                      StatusCase{S::Prepared, Op::Add, S::Configuration},
                      StatusCase{S::Prepared, Op::Remove, S::Prepared}, StatusCase{S::Prepared, Op::Clear, S::Prepared},
                      StatusCase{S::Prepared, Op::Prepare, S::Prepared}, StatusCase{S::Prepared, Op::Start, S::Started},
                      StatusCase{S::Prepared, Op::Stop, std::nullopt}, StatusCase{S::Started, Op::Add, std::nullopt},
                      StatusCase{S::Started, Op::Remove, S::Started}, StatusCase{S::Started, Op::Clear, S::Started},
                      StatusCase{S::Started, Op::Prepare, S::Prepared}, StatusCase{S::Started, Op::Start, std::nullopt},
                      StatusCase{S::Started, Op::Stop, S::Stopped}, StatusCase{S::Stopped, Op::Add, S::Configuration},
                      StatusCase{S::Stopped, Op::Remove, S::Stopped}, StatusCase{S::Stopped, Op::Clear, S::Stopped},
                      StatusCase{S::Stopped, Op::Prepare, S::Prepared}, StatusCase{S::Stopped, Op::Start, std::nullopt},
                      StatusCase{S::Stopped, Op::Stop, std::nullopt}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return testnames::Identifier(CaseText(info.param)); });

// ---- runs across servers ------------------------------------------------------------------------

TEST_F(ScheduleGroupTest, OneCommandPerServerCarryingOnlyThatServersIds) {
    TestSession* onA = Session(*serverA);
    TestSession* onB = Session(*serverB);
    // Three schedules on A and one on B, so each server gets its own non-empty id list.
    std::vector<API::Schedule*> schedulesA{onA->AddJoin(), onA->AddJoin(), onA->AddJoin()};
    std::vector<API::Schedule*> schedulesB{onB->AddJoin()};
    ScheduleGroup* group = NewGroup();
    // Members are added in a mixed order across servers, so the checks show that ids go out in
    // identity order, not in the order they were added.
    for (API::Schedule* s : {schedulesA[2], schedulesB[0], schedulesA[0], schedulesA[1]}) group->MembersAdd(*s);
    group->MembersAdd(*schedulesA[0]);  // once only
    ClearJournals();

    group->Prepare();
    group->Start();
    group->Stop();
    // Each step sends exactly one command per server, carrying that server's ids sorted as
    // InIdentityOrder sorts them.
    const std::string idsA = IdListArgs(InIdentityOrder(schedulesA));
    const std::string idsB = IdListArgs(InIdentityOrder(schedulesB));
    EXPECT_EQ(Calls(a.sim), (std::vector<std::string>{"ScheduleGroup.Prepare " + idsA, "ScheduleGroup.Start " + idsA,
                                                      "ScheduleGroup.Stop " + idsA}));
    EXPECT_EQ(Calls(b.sim), (std::vector<std::string>{"ScheduleGroup.Prepare " + idsB, "ScheduleGroup.Start " + idsB,
                                                      "ScheduleGroup.Stop " + idsB}));
    // The sim's own run state confirms that the Stop took effect on the server side.
    EXPECT_EQ(a.schedules.RunStateOf(schedulesA[1]->getRemoteId()), ScheduleArea::RunState::Stopped);

    // Schedules take part in runs but are neither listed nor counted.
    EXPECT_TRUE(group->MembersGet().empty());
    // Zero, although four schedules took part in the run.
    EXPECT_EQ(group->MembersLengthGet(), 0);
}

TEST_F(ScheduleGroupTest, TheFirstFailingServerEndsTheRunAndKeepsTheStatus) {
    // The servers come in the order the group contacts them, so a fault on order[0] stops the run
    // before order[1] is reached.
    const std::vector<API::LoadspringServer*> order = ServersInRunOrder();
    API::Schedule* first = Session(*order[0])->AddJoin();
    API::Schedule* second = Session(*order[1])->AddJoin();
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*first);
    group->MembersAdd(*second);
    ClearJournals();

    // The error class list {"DomainError", "ConfigError"} makes the client raise API::ConfigError.
    // The trailing 1 limits the fault to the next Prepare only.
    SimOf(*order[0]).sim.inject("ScheduleGroup.Prepare", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(group->Prepare(), API::ConfigError);
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Configuration);
    EXPECT_EQ(SimOf(*order[0]).sim.requests("ScheduleGroup.Prepare").size(), 1u);
    EXPECT_TRUE(SimOf(*order[1]).sim.journal().empty()) << "the next server is not contacted";

    // The fault was used up, so this Prepare succeeds on both servers and the group becomes
    // Prepared.
    group->Prepare();
    ClearJournals();
    // A bare result code 103 surfaces as BadResultCode. The group stays Prepared, while the first
    // server has already received its Start.
    SimOf(*order[1]).sim.inject("ScheduleGroup.Start", Fault::resultCode(103), 1);
    EXPECT_THROW(group->Start(), Morvanta::RPC::Client::BadResultCode);
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Prepared);
    EXPECT_EQ(Calls(SimOf(*order[0]).sim),
              std::vector<std::string>{"ScheduleGroup.Start " + IdListArgs({first->getRemoteId()})})
        << "servers before the failing one are not undone";
}

// Even with no members, every step changes the status, and neither server is contacted.
TEST_F(ScheduleGroupTest, AnEmptyGroupSendsNothingAndStillMoves) {
    ScheduleGroup* group = NewGroup();
    group->Prepare();
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Prepared);
    group->Start();
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Started);
    group->Stop();
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Stopped);
    EXPECT_TRUE(a.sim.journal().empty());
    EXPECT_TRUE(b.sim.journal().empty());
}

TEST_F(ScheduleGroupTest, ClearingAPreparedGroupKeepsItPreparedAndStartSendsNothing) {
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*Session(*serverA)->AddJoin());
    group->Prepare();
    a.sim.clearJournal();
    // As the status table shows, Clear keeps Prepared, so Start is allowed. With no members left,
    // it sends nothing.
    group->MembersClear();
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Prepared);
    group->Start();
    EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus::Started);
    EXPECT_TRUE(a.sim.journal().empty());
}

TEST_F(ScheduleGroupTest, ASchedulesIsAMemberOfEveryGroupItWasAddedTo) {
    API::Schedule* join = Session(*serverA)->AddJoin();
    ScheduleGroup* one = NewGroup();
    ScheduleGroup* two = NewGroup();
    one->MembersAdd(*join);
    two->MembersAdd(*join);
    // Groups are listed in the order they were created.
    EXPECT_EQ(root->ScheduleGroupGet(), (std::vector<ScheduleGroup*>{one, two}));
    a.sim.clearJournal();
    // Each group sends its own Prepare carrying the schedule, hence two requests.
    one->Prepare();
    two->Prepare();
    EXPECT_EQ(a.sim.requests("ScheduleGroup.Prepare").size(), 2u);
}

// Text ids on the second server: each server gets its own kind of ids.
class ScheduleGroupTextIdTest : public TwoServers {
protected:
    // true gives the second server text ids, as the class comment says.
    ScheduleGroupTextIdTest() : TwoServers(true) {}
};

TEST_F(ScheduleGroupTextIdTest, EachServerGetsItsOwnIds) {
    API::Schedule* onA = Session(*serverA)->AddJoin();
    API::Schedule* onB = Session(*serverB)->AddJoin();
    ScheduleGroup* group = root->ScheduleGroupCreate();
    group->MembersAdd(*onA);
    group->MembersAdd(*onB);
    ClearJournals();
    group->Prepare();
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({onA->getRemoteId()})});
    // Checked first, because the expected argument is built from asString.
    ASSERT_TRUE(onB->getRemoteId().isString());
    // The journal shows a text id as STRING["..."] inside the list. Server A's numeric ids go
    // through IdListArgs instead.
    EXPECT_EQ(Calls(b.sim),
              std::vector<std::string>{"ScheduleGroup.Prepare [STRING[\"" + onB->getRemoteId().asString() + "\"]]"});
}

// ---- members of every kind ---------------------------------------------------------------------------

// Stand-ins for the port streams and HTTP clients a group also holds.
class TestMember : public API::AbstractObject, public API::GroupSchedulableObject {
public:
    // Keeps the server and the id that Target hands back to the group.
    TestMember(API::LoadspringServer& server, RemoteId id, const std::string& type)
        : API::AbstractObject(server, type), fServer(&server), fId(std::move(id)) {}
    bool Initialize() override { return true; }
    bool Finalize() override { return true; }
    // The group calls this to learn which server gets the member's id. The static_cast holds only
    // because the tests pass it for TestMember objects alone.
    static ScheduleGroup::MemberTarget Target(API::GroupSchedulableObject& member) {
        auto& m = static_cast<TestMember&>(member);
        return {m.fServer, m.fId};
    }

private:
    API::LoadspringServer* fServer;
    RemoteId fId;
};

TEST_F(ScheduleGroupTest, StreamsThenHttpClientsThenSchedulesInOneCommand) {
    // Fresh ids from the sim, admitted as group members so the sim accepts them in
    // ScheduleGroup.Prepare and keeps their run state.
    RemoteId streamId = a.sim.newId();
    RemoteId clientId = a.sim.newId();
    a.schedules.AdmitGroupMembers(
        [streamId, clientId](const RemoteId& id) { return id == streamId || id == clientId; });
    TestMember stream(*serverA, streamId, "Stream");
    TestMember client(*serverA, clientId, "HTTPClient");
    API::Schedule* join = Session(*serverA)->AddJoin();
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*join);
    // The HTTP client is added before the stream, yet the command lists the stream first. Ids are
    // ordered by kind, with schedules last.
    group->addMember(Kind::HTTPClient, client, client, &TestMember::Target);
    group->addMember(Kind::Stream, stream, stream, &TestMember::Target);
    a.sim.clearJournal();

    group->Prepare();
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"ScheduleGroup.Prepare " +
                                                     IdListArgs({streamId, clientId, join->getRemoteId()})});
    EXPECT_EQ(a.schedules.RunStateOf(streamId), ScheduleArea::RunState::Prepared);
    // Only non-schedule members are listed and counted, here in the order they were added.
    EXPECT_EQ(group->MembersGet(), (std::vector<API::AbstractObject*>{&client, &stream}));
    EXPECT_EQ(group->MembersLengthGet(), 2);
    // The root's description includes this group's member count.
    EXPECT_NE(root->DescriptionGet().find("Number of members: 2"), std::string::npos);

    // Removal by the mixin finds the member's kind.
    group->MembersRemove(static_cast<API::GroupSchedulableObject&>(stream));
    group->MembersRemove(static_cast<API::GroupSchedulableObject&>(*join));
    EXPECT_EQ(group->MembersGet(), std::vector<API::AbstractObject*>{&client});
    a.sim.clearJournal();
    group->Prepare();
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({clientId})});
}

TEST_F(ScheduleGroupTest, DescriptionShowsTheCountAndTheStatusText) {
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*Session(*serverA)->AddJoin());
    group->Prepare();
    const std::string text = group->DescriptionGet();
    // The count is 0 because the only member is a schedule. The status text matches
    // ConvertScheduleGroupStatusToString.
    EXPECT_NE(text.find("Number of members: 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Status: prepared"), std::string::npos) << text;
    EXPECT_EQ(group->GetMetaDataName(), "ScheduleGroup");
    EXPECT_EQ(group->ParentGet(), root.get());
}

// ---- destroyed members ------------------------------------------------------------------------------

TEST_F(ScheduleGroupTest, ARemovedScheduleIsSkipped) {
    TestSession* session = Session(*serverA);
    API::Schedule* kept = session->AddJoin();
    API::Schedule* removed = session->AddJoin();
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*kept);
    group->MembersAdd(*removed);
    session->ScheduleRemove(*removed);
    // Waiting for Schedule.Destroy makes sure the removal has reached the server before the group
    // runs.
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 1, 5s));
    a.sim.clearJournal();

    group->Prepare();
    // Only the surviving schedule's id goes out; the destroyed one is dropped without an error.
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({kept->getRemoteId()})});

    // New schedules can join; none of them is mistaken for the destroyed one.
    API::Schedule* next = session->AddJoin();
    group->MembersAdd(*next);
    a.sim.clearJournal();
    group->Prepare();
    EXPECT_EQ(Calls(a.sim),
              std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs(InIdentityOrder({kept, next}))});
}

TEST_F(ScheduleGroupTest, SchedulesOfAReleasedOwnerAreSkippedAndTheirServerIsNotContacted) {
    TestSession* onA = Session(*serverA);
    TestSession* onB = Session(*serverB);
    API::Schedule* a1 = onA->AddJoin();
    API::Schedule* a2 = onA->AddJoin();
    API::Schedule* b1 = onB->AddJoin();
    ScheduleGroup* group = NewGroup();
    for (API::Schedule* s : {a1, a2, b1}) group->MembersAdd(*s);
    // Removing the session destroys both of its schedules, hence the wait for two Destroy
    // requests.
    sessions.Remove(onA);
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 2, 5s));
    ClearJournals();

    group->Prepare();
    group->Start();
    // With no live members on A, A receives no request at all, not even one with an empty id list.
    EXPECT_TRUE(a.sim.journal().empty());
    EXPECT_EQ(Calls(b.sim), (std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({b1->getRemoteId()}),
                                                      "ScheduleGroup.Start " + IdListArgs({b1->getRemoteId()})}));
}

TEST_F(ScheduleGroupTest, MembersOfARemovedConnectionAreSkipped) {
    API::Schedule* onA = Session(*serverA)->AddJoin();
    API::Schedule* onB = Session(*serverB)->AddJoin();
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*onA);
    group->MembersAdd(*onB);
    root->ServerRemove(*serverA);  // the session stays, its connection is gone
    ClearJournals();

    group->Prepare();
    // onA still exists, but without its connection the group skips it and sends nothing to A.
    EXPECT_TRUE(a.sim.journal().empty());
    EXPECT_EQ(Calls(b.sim), std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({onB->getRemoteId()})});
}

TEST_F(ScheduleGroupTest, AScheduleWhoseOwnerIsGoneIsSkipped) {
    TestSession* passing = Session(*serverA);
    API::ChildObject<API::Schedule> loose(passing->createSchedule(typeid(TestJoin)));  // never adopted
    API::Schedule* kept = Session(*serverA)->AddJoin();
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*loose);
    group->MembersAdd(*kept);
    // loose stays alive, held by its handle, but loses its owner. The group must skip it while
    // still sending kept.
    sessions.Remove(passing);
    a.sim.clearJournal();

    group->Prepare();
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"ScheduleGroup.Prepare " + IdListArgs({kept->getRemoteId()})});
}

TEST_F(ScheduleGroupTest, ReleasingTheRootLeavesNoMemberReferringToAGroup) {
    API::Schedule* join = Session(*serverA)->AddJoin();  // the session outlives the root here
    ScheduleGroup* group = NewGroup();
    group->MembersAdd(*join);
    // The group is also recorded on the schedule, so the reset shows that the record is cleared
    // too.
    join->SetScheduleGroup(*group);

    root.Reset();  // connections first, then the groups
    EXPECT_EQ(join->ScheduleGroupGet(), nullptr);
    // With no group recorded, starting the schedule raises logic_error.
    EXPECT_THROW(join->Start(), std::logic_error);
}

// ---- the recorded group ---------------------------------------------------------------------------------

TEST_F(ScheduleGroupTest, RecordedGroupIsSetOnlyBySetScheduleGroupAndClearedByTheGroup) {
    API::Schedule* join = Session(*serverA)->AddJoin();
    ScheduleGroup* one = NewGroup();
    ScheduleGroup* two = NewGroup();

    one->MembersAdd(*join);
    EXPECT_EQ(join->ScheduleGroupGet(), nullptr) << "adding does not record the group";

    join->SetScheduleGroup(*one);
    join->SetScheduleGroup(*one);  // the same group: still a member
    EXPECT_EQ(join->ScheduleGroupGet(), one);
    a.sim.clearJournal();
    one->Prepare();
    // Setting the same group twice leaves a single membership, so there is one Prepare request.
    EXPECT_EQ(a.sim.requests("ScheduleGroup.Prepare").size(), 1u);

    join->SetScheduleGroup(*two);  // leaves the old group first
    EXPECT_EQ(join->ScheduleGroupGet(), two);
    a.sim.clearJournal();
    one->Prepare();
    // one no longer holds join, so its Prepare sends nothing.
    EXPECT_TRUE(a.sim.journal().empty());

    two->MembersAdd(*join);
    two->MembersRemove(*join);
    // Removing join from the group it has recorded clears that record.
    EXPECT_EQ(join->ScheduleGroupGet(), nullptr);

    join->SetScheduleGroup(*two);
    two->MembersAdd(*join);
    two->MembersClear();
    // Clearing the recorded group's members clears the record as well.
    EXPECT_EQ(join->ScheduleGroupGet(), nullptr);

    join->UnsetScheduleGroup();
    two->MembersRemove(*join);  // not a member: nothing happens
    // The group is untouched by the removal of a non-member.
    EXPECT_EQ(two->StatusGet(), ScheduleGroupStatus::Configuration);
}

TEST_F(ScheduleGroupTest, ARecordedGroupThatGoesAwayIsForgotten) {
    API::Schedule* join = Session(*serverA)->AddJoin();
    ScheduleGroup* kept = NewGroup();
    {
        // Built directly instead of through ScheduleGroupCreate, so Initialize is called here. The
        // handle releases the group at the closing brace.
        API::ChildObject<ScheduleGroup> passing(new ScheduleGroup(*root));
        passing->Initialize();
        join->SetScheduleGroup(*passing);  // recorded, but never added
        EXPECT_EQ(join->ScheduleGroupGet(), passing.get());
    }
    // Releasing a group clears the record, even though join was never added as a member.
    EXPECT_EQ(join->ScheduleGroupGet(), nullptr);
    join->SetScheduleGroup(*kept);  // must not reach the released group
    EXPECT_EQ(join->ScheduleGroupGet(), kept);
}

TEST_F(ScheduleGroupTest, AGroupThatGoesAwayClearsItsMembersRecordedGroup) {
    API::Schedule* join = Session(*serverA)->AddJoin();
    {
        API::ChildObject<ScheduleGroup> passing(new ScheduleGroup(*root));
        passing->Initialize();
        passing->MembersAdd(*join);
        // join is both a member and recording this group. Releasing the group at the brace must
        // clear that record.
        join->SetScheduleGroup(*passing);
    }
    EXPECT_EQ(join->ScheduleGroupGet(), nullptr);
}

}  // namespace
