// Schedules and their owners end to end against two simulated servers: the
// requests each operation sends, the local state kept only after success,
// adoption and release, the root's and the connection's schedule start and
// stop, and schedules whose owner or connection is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/core/PrivateExceptions.h"
#include "ScheduleTestSupport.h"
#include "types/ServerErrors.h"

namespace {

using namespace scheduletest;
using namespace std::chrono_literals;
using Fault = SimServer::Fault;
using RunState = ScheduleArea::RunState;

// Both sims use the fixture's default ids, and every session, schedule and request in these tests
// lives on one of the two sims.
class ScheduleTest : public TwoServers {};

// Builds the journal line of a session's create request: the method name, then the packed session
// id and the type text as a STRING argument. For type "TestJoin" it reads
// "TestSession.CreateSchedule [<packed id>, STRING["TestJoin"]]".
std::string CreateCall(const TestSession& session, const std::string& type) {
    return "TestSession.CreateSchedule [" + Morvanta::RPC::Pack(session.Id()).toString() + ", STRING[\"" + type +
           "\"]]";
}

// ---- one schedule ----------------------------------------------------------------------------

TEST_F(ScheduleTest, CreatedUnderItsOwnerWithTheServerOfTheOwner) {
    TestSession* session = Session(*serverA);
    TestJoin* join = session->AddJoin();

    // Adding a join sends exactly one create request to the session's own sim. Sim B stays silent
    // because the session lives on A.
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{CreateCall(*session, "TestJoin")});
    EXPECT_TRUE(b.sim.journal().empty());
    // The session is both the schedule's schedulable object and its parent, and the schedule
    // reaches the server through that owner.
    EXPECT_EQ(&join->GetSchedulableObject(), session);
    EXPECT_EQ(join->ServerGet(), serverA);
    EXPECT_EQ(join->ParentGet(), session);
    EXPECT_EQ(join->GetMetaDataName(), "TestJoin");
    EXPECT_EQ(session->ScheduleGet(), std::vector<API::Schedule*>{join});
    // The ASSERT stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(a.schedules.Find(join->getRemoteId()).has_value());
    EXPECT_EQ(a.schedules.Find(join->getRemoteId())->owner, session->Id());
}

TEST_F(ScheduleTest, InitialTimeToWaitIsStoredOnlyAfterTheServerAcceptedIt) {
    TestJoin* join = Session(*serverA)->AddJoin();
    // The journal is cleared so that only the SetInitialTimeToWait requests made below are
    // compared.
    a.sim.clearJournal();
    const std::string id = Morvanta::RPC::Pack(join->getRemoteId()).toString();

    EXPECT_EQ(join->InitialTimeToWaitGet(), 0);
    join->InitialTimeToWaitSet(9);
    EXPECT_EQ(join->InitialTimeToWaitGet(), 9);
    // A negative value is sent as it is, and it is stored both in the schedule and in the sim's
    // record.
    join->InitialTimeToWaitSet(-5);  // no local range check
    EXPECT_EQ(join->InitialTimeToWaitGet(), -5);
    EXPECT_EQ(a.schedules.Find(join->getRemoteId())->initialTimeToWait, -5);

    // The fault is limited to one call, so the set of the same value on the last lines succeeds.
    a.sim.inject("Schedule.SetInitialTimeToWait", Fault::error({"DomainError", "ConfigError"}, "too late"), 1);
    // The error's class path DomainError/ConfigError surfaces as API::ConfigError. The local value
    // stays -5 because it is stored only after the server accepted it.
    EXPECT_THROW(join->InitialTimeToWaitSet(1500000000), API::ConfigError);
    EXPECT_EQ(join->InitialTimeToWaitGet(), -5);

    // The rejected request still appears in the journal, since the sim records a request before
    // its handler runs.
    EXPECT_EQ(Calls(a.sim), (std::vector<std::string>{
                                "Schedule.SetInitialTimeToWait [" + id + ", INT64[9]]",
                                "Schedule.SetInitialTimeToWait [" + id + ", INT64[-5]]",
                                "Schedule.SetInitialTimeToWait [" + id + ", INT64[1500000000]]",
                            }));

    join->InitialTimeToWaitSet(1500000000);
    // A value of 1500000000 is printed as "1.50s" in the description, so 1500000000 units make 1.5
    // seconds.
    EXPECT_NE(join->DescriptionGet().find("InitialTimeToWait: 1.50s"), std::string::npos) << join->DescriptionGet();
}

// One waited run command: its display name, the member of API::Schedule that sends it, the method
// name expected in the journal and the run state the sim must record afterwards.
struct RunCase {
    const char* name;
    void (API::Schedule::*operation)();
    const char* command;
    RunState state;
};
// Lets gtest print the case's name in failure messages instead of the struct's raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ScheduleRunTest : public TwoServers, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ScheduleRunTest, SendsItsCommandWithTheRemoteIdAndWaits) {
    const RunCase& c = GetParam();
    TestJoin* join = Session(*serverB)->AddJoin();
    b.sim.clearJournal();

    (join->*c.operation)();
    // IdArgs wraps the packed remote id as a one-element argument list, so each command carries
    // only the schedule's id.
    EXPECT_EQ(Calls(b.sim), std::vector<std::string>{std::string(c.command) + " " + IdArgs(join->getRemoteId())});
    EXPECT_EQ(b.schedules.RunStateOf(join->getRemoteId()), c.state);
    EXPECT_TRUE(a.sim.journal().empty());
}

// The last argument names each instance after its case, for example
// Commands/ScheduleRunTest.SendsItsCommandWithTheRemoteIdAndWaits/Start.
INSTANTIATE_TEST_SUITE_P(Commands, ScheduleRunTest,
                         ::testing::Values(RunCase{"Prepare", &API::Schedule::Prepare, "Schedule.Prepare",
                                                   RunState::Prepared},
                                           RunCase{"Start", &API::Schedule::Start, "Schedule.Start", RunState::Started},
                                           RunCase{"Stop", &API::Schedule::Stop, "Schedule.Stop", RunState::Stopped}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// How a failing reply reaches the caller of a waited schedule command.
struct FaultCase {
    // Used both by PrintTo and as the suffix of the generated test name.
    const char* name;
    Fault fault;
    std::function<void()> expectThrown;  // rethrows the current error into its EXPECT
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ScheduleFaultTest : public TwoServers, public ::testing::WithParamInterface<FaultCase> {};

// Every command that is waited on gets the same fault. Each of the four operations must throw the
// error the case expects.
TEST_P(ScheduleFaultTest, EveryWaitedCommandRaisesTheMappedError) {
    TestJoin* join = Session(*serverA)->AddJoin();
    for (const char* command :
         {"Schedule.Prepare", "Schedule.Start", "Schedule.Stop", "Schedule.SetInitialTimeToWait"}) {
        a.sim.inject(command, GetParam().fault);
    }
    // The unary + turns each captureless lambda into a plain function pointer, so that the braced
    // list deduces a single element type.
    for (auto operation : {+[](API::Schedule& s) { s.Prepare(); }, +[](API::Schedule& s) { s.Start(); },
                           +[](API::Schedule& s) { s.Stop(); }, +[](API::Schedule& s) { s.InitialTimeToWaitSet(7); }}) {
        try {
            operation(*join);
            ADD_FAILURE() << "no error";
        } catch (...) {
            // Called inside the catch block so that the bare throw in the case's EXPECT_THROW
            // rethrows the exception currently being handled.
            GetParam().expectThrown();
        }
    }
    // The failed InitialTimeToWaitSet(7) left the stored value at its initial 0.
    EXPECT_EQ(join->InitialTimeToWaitGet(), 0);
}

// A full known class path maps to the private InvalidConfig. An unknown last subclass surfaces as
// its nearest listed ancestor, ConfigError. Result code 102 reaches the caller as the client's
// BadResultCode.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScheduleFaultTest,
    ::testing::Values(FaultCase{"ServerError",
                                Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no such schedule"),
                                [] { EXPECT_THROW(throw, API::PrivateExceptions::InvalidConfig); }},
                      FaultCase{"UnknownServerSubclass",
                                Fault::error({"DomainError", "ConfigError", "FutureScheduleError"}, "x"),
                                [] { EXPECT_THROW(throw, API::ConfigError); }},
                      FaultCase{"BadResultCode", Fault::resultCode(102),
                                [] { EXPECT_THROW(throw, Morvanta::RPC::Client::BadResultCode); }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// ---- the owner's list ---------------------------------------------------------------------------

TEST_F(ScheduleTest, OwnerStartsAndStopsItsSchedulesInTheOrderTheyWereAdded) {
    TestSession* session = Session(*serverA);
    session->ScheduleStart();
    session->ScheduleStop();
    // An owner with an empty list sends no request for either start or stop.
    EXPECT_TRUE(a.sim.journal().empty()) << "an owner without schedules sends nothing";

    std::vector<API::Schedule*> joins{session->AddJoin(), session->AddJoin(), session->AddJoin()};
    EXPECT_EQ(session->ScheduleGet(), joins);
    a.sim.clearJournal();

    // The journal must show all starts in adding order first, then all stops in the same order.
    session->ScheduleStart();
    session->ScheduleStop();
    std::vector<std::string> expected;
    for (const char* command : {"Schedule.Start", "Schedule.Stop"}) {
        for (API::Schedule* s : joins) expected.push_back(std::string(command) + " " + IdArgs(s->getRemoteId()));
    }
    EXPECT_EQ(Calls(a.sim), expected);
}

TEST_F(ScheduleTest, TheFirstFailingScheduleEndsTheOwnersRun) {
    TestSession* session = Session(*serverA);
    std::vector<API::Schedule*> joins{session->AddJoin(), session->AddJoin(), session->AddJoin()};
    a.sim.clearJournal();
    // Faults are queued per command: the first Start gets a zero delay and succeeds, and the
    // second gets the error.
    a.sim.inject("Schedule.Start", Fault::delayed(0ms), 1);  // the first one passes
    a.sim.inject("Schedule.Start", Fault::error({"DomainError"}, "busy"), 1);

    // The owner rethrows the first failure and never sends a Start for the third schedule, so the
    // journal holds only two entries.
    EXPECT_THROW(session->ScheduleStart(), API::DomainError);
    EXPECT_EQ(Calls(a.sim), (std::vector<std::string>{"Schedule.Start " + IdArgs(joins[0]->getRemoteId()),
                                                      "Schedule.Start " + IdArgs(joins[1]->getRemoteId())}));
}

TEST_F(ScheduleTest, RemoveReleasesOnlyAScheduleOfThisOwner) {
    TestSession* session = Session(*serverA);
    TestSession* other = Session(*serverA);
    API::Schedule* first = session->AddJoin();
    API::Schedule* second = session->AddJoin();
    API::Schedule* third = session->AddJoin();
    API::Schedule* foreign = other->AddJoin();
    // The id is copied before removal because the schedule object is released by ScheduleRemove.
    const RemoteId secondId = second->getRemoteId();
    a.sim.clearJournal();

    // Removing a schedule that belongs to another owner does nothing: no request, and the other
    // owner's list is unchanged.
    session->ScheduleRemove(*foreign);
    EXPECT_TRUE(a.sim.journal().empty());
    EXPECT_EQ(other->ScheduleGet(), std::vector<API::Schedule*>{foreign});

    // The list shrinks at once while Destroy is sent without waiting, which is why the test polls
    // the journal with waitFor.
    session->ScheduleRemove(*second);
    EXPECT_EQ(session->ScheduleGet(), (std::vector<API::Schedule*>{first, third}));
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 1, 5s));
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"Schedule.Destroy " + IdArgs(secondId)});
    // The test polls because the sim records Destroy before its handler deletes the schedule.
    EXPECT_TRUE(WaitUntil([&] { return !a.schedules.Find(secondId).has_value(); }));
}

TEST_F(ScheduleTest, RemoveAllAndReleasingTheOwnerDestroyEverySchedule) {
    TestSession* session = Session(*serverA);
    std::vector<RemoteId> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(session->AddJoin()->getRemoteId());
    a.sim.clearJournal();

    session->ScheduleRemoveAll();
    EXPECT_TRUE(session->ScheduleGet().empty());
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 3, 5s));
    std::vector<std::string> expected;
    for (const RemoteId& id : ids) expected.push_back("Schedule.Destroy " + IdArgs(id));
    EXPECT_EQ(Calls(a.sim), expected);

    ids.clear();
    for (int i = 0; i < 2; ++i) ids.push_back(session->AddJoin()->getRemoteId());
    a.sim.clearJournal();
    // Releasing the session destroys its remaining schedules, in the order they were added.
    sessions.Remove(session);
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 2, 5s));
    EXPECT_EQ(Calls(a.sim),
              (std::vector<std::string>{"Schedule.Destroy " + IdArgs(ids[0]), "Schedule.Destroy " + IdArgs(ids[1])}));
    EXPECT_TRUE(WaitUntil([&] { return a.schedules.Count() == 0; }));
}

TEST_F(ScheduleTest, AScheduleWhoseInitializeFailsIsDestroyedAndNotListed) {
    TestSession* session = Session(*serverA);
    API::Schedule* kept = session->AddJoin();
    a.sim.clearJournal();

    // createSchedule alone already creates the schedule on the sim. The failure comes later, from
    // Initialize inside addSchedule.
    API::Schedule* broken = session->createSchedule(typeid(TestBroken));
    // The id is read before addSchedule, which releases the broken schedule when Initialize
    // throws.
    const RemoteId brokenId = broken->getRemoteId();
    EXPECT_THROW(session->addSchedule(broken), API::ConfigError);
    EXPECT_EQ(session->ScheduleGet(), std::vector<API::Schedule*>{kept});
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 1, 5s));
    // The single Destroy request names the broken schedule, not the kept one.
    EXPECT_EQ(a.sim.requests("Schedule.Destroy").front().args.toString(), IdArgs(brokenId));
}

TEST_F(ScheduleTest, WithoutAConnectionAboveTheOwnerThereIsNoServer) {
    // A session right below the root: no test-server connection among its ancestors.
    API::ChildObject<TestSession> orphan(new TestSession(*root, serverA->getClient(), a.sim.newId()));
    orphan->Initialize();
    try {
        orphan->ServerGet();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "There is no server");
    }

    // The sim created the schedule before the client found no server: it is destroyed again.
    EXPECT_THROW(orphan->createSchedule(typeid(TestJoin)), std::runtime_error);
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 1, 5s));
    const auto created = a.sim.requests("TestSession.CreateSchedule");
    // Exactly one create was sent, so the Destroy above belongs to that schedule.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return a.schedules.Count() == 0; }));
    EXPECT_TRUE(orphan->ScheduleGet().empty());
}

TEST_F(ScheduleTest, OwnerRejectsAScheduleClassItDoesNotKnow) {
    TestSession* session = Session(*serverA);
    // An unknown type fails inside TestSession::createSchedule before any request is made.
    EXPECT_THROW(session->createSchedule(typeid(int)), API::TechnicalError);
    EXPECT_TRUE(a.sim.journal().empty());
}

// ---- schedules whose owner or connection is gone ----------------------------------------------------

TEST_F(ScheduleTest, AScheduleOutlivingItsOwnerRefusesToActButIsStillDestroyed) {
    TestSession* session = Session(*serverA);
    // The ChildObject keeps the schedule alive after its owner is gone, because it was never added
    // to the session's list.
    API::ChildObject<API::Schedule> loose(session->createSchedule(typeid(TestJoin)));  // never adopted
    const RemoteId id = loose->getRemoteId();
    sessions.Remove(session);
    a.sim.clearJournal();

    EXPECT_FALSE(loose->HasSchedulableObject());
    EXPECT_THROW(loose->GetSchedulableObject(), std::logic_error);
    EXPECT_THROW(loose->Start(), std::logic_error);
    EXPECT_THROW(loose->InitialTimeToWaitSet(5), std::logic_error);
    EXPECT_EQ(loose->InitialTimeToWaitGet(), 0);
    // The root skips a schedule that has no owner instead of throwing, and sends nothing for it.
    EXPECT_NO_THROW(root->SchedulesStart({loose.get()}));  // skipped
    EXPECT_TRUE(a.sim.journal().empty());

    // Releasing the ownerless schedule still sends its Destroy.
    loose.Reset();
    ASSERT_TRUE(a.sim.waitFor("Schedule.Destroy", 1, 5s));
    EXPECT_EQ(Calls(a.sim), std::vector<std::string>{"Schedule.Destroy " + IdArgs(id)});
}

TEST_F(ScheduleTest, AScheduleWhoseConnectionWasRemovedRefusesToActAndSendsNothing) {
    TestSession* session = Session(*serverA);
    API::Schedule* join = session->AddJoin();
    // After its connection is removed, the schedule reports a null server, and the commands that
    // act on it throw std::logic_error.
    root->ServerRemove(*serverA);
    a.sim.clearJournal();

    EXPECT_EQ(join->ServerGet(), nullptr);
    EXPECT_THROW(join->Start(), std::logic_error);
    // The release sends no request because the connection's client went away with it.
    sessions.Clear();  // releases the schedule; its client is gone with the connection
    EXPECT_TRUE(a.sim.journal().empty());
}

// ---- the root and the connection ---------------------------------------------------------------------

TEST_F(ScheduleTest, RootStartsAndStopsSchedulesPerServerInListOrder) {
    TestSession* onA = Session(*serverA);
    TestSession* onB = Session(*serverB);
    API::Schedule* a1 = onA->AddJoin();
    API::Schedule* b1 = onB->AddJoin();
    API::Schedule* a2 = onA->AddJoin();
    ClearJournals();

    // An empty list sends nothing to either server.
    root->SchedulesStart({});
    EXPECT_TRUE(a.sim.journal().empty());
    EXPECT_TRUE(b.sim.journal().empty());

    // The root splits the list by server and keeps the given order within each one, so a2 starts
    // before a1. Order across the two servers is not compared here, since each sim has its own
    // journal.
    root->SchedulesStart({a2, b1, a1});
    root->SchedulesStop({a1, b1});
    EXPECT_EQ(Calls(a.sim), (std::vector<std::string>{"Schedule.Start " + IdArgs(a2->getRemoteId()),
                                                      "Schedule.Start " + IdArgs(a1->getRemoteId()),
                                                      "Schedule.Stop " + IdArgs(a1->getRemoteId())}));
    EXPECT_EQ(Calls(b.sim), (std::vector<std::string>{"Schedule.Start " + IdArgs(b1->getRemoteId()),
                                                      "Schedule.Stop " + IdArgs(b1->getRemoteId())}));

    // A null entry in the list makes the root throw NullPointerException.
    EXPECT_THROW(root->SchedulesStart({a1, nullptr}), API::PrivateExceptions::NullPointerException);
}

TEST_F(ScheduleTest, RootStopsAtTheFirstFailingServer) {
    // The root visits servers in pointer order, so order[0] is the first one it visits, whatever
    // the order of the list given to it.
    const std::vector<API::LoadspringServer*> order = ServersInRunOrder();
    API::Schedule* first = Session(*order[0])->AddJoin();
    API::Schedule* second = Session(*order[1])->AddJoin();
    ClearJournals();
    SimOf(*order[0]).sim.inject("Schedule.Start", Fault::error({"DomainError"}, "busy"));

    // `second` comes first in the list, but its server is visited later. The failure on the first
    // server stops the run before the second server gets any request.
    EXPECT_THROW(root->SchedulesStart({second, first}), API::DomainError);
    EXPECT_EQ(SimOf(*order[0]).sim.requests("Schedule.Start").size(), 1u);
    EXPECT_TRUE(SimOf(*order[1]).sim.journal().empty());
}

TEST_F(ScheduleTest, ConnectionStartsAndStopsEachScheduleInListOrder) {
    TestSession* session = Session(*serverA);
    API::Schedule* first = session->AddJoin();
    API::Schedule* second = session->AddJoin();
    a.sim.clearJournal();

    // A single connection sends the commands in the order of the list it receives.
    serverA->SchedulesStart({second, first});
    serverA->SchedulesStop({first});
    EXPECT_EQ(Calls(a.sim), (std::vector<std::string>{"Schedule.Start " + IdArgs(second->getRemoteId()),
                                                      "Schedule.Start " + IdArgs(first->getRemoteId()),
                                                      "Schedule.Stop " + IdArgs(first->getRemoteId())}));
}

}  // namespace
