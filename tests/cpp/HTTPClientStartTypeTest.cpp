// The HTTP client's start type, its page request schedule and its request
// initial time to wait, end to end against the sim: the requests of each
// switch in order, the failures midway, the texts, and when the sim starts a
// scheduled request.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/PrivateExceptions.h"
#include "api/http/HTTPScheduleRequestPage.h"
#include "api/server/Loadspring.h"
#include "api/server/ScheduleGroup.h"
#include "api/stream/Stream.h"

namespace {

using namespace httptest;
using StartType = API::HTTPClient::RequestStartType;
using Fault = SimServer::Fault;
using API::HTTPRequestStatus;

// Nanoseconds per second, the unit of the initial time to wait.
constexpr std::int64_t kSecond = 1000000000;

class HTTPClientStartTypeTest : public HTTPClientFixture {
protected:
    // The packed remote id of a schedule, as it appears in journal lines.
    static std::string ScheduleId(const API::Schedule& schedule) {
        return Morvanta::RPC::Pack(schedule.getRemoteId()).toString();
    }
    // `code` is the number sent on the wire, not the enum's value. Direct goes out as 1 and
    // Scheduled as 2, while StartType(2) is outside the enumeration.
    static std::string StartTypeCall(const API::HTTPClient& client, int code) {
        return Request("HTTP.Client.SetRequestStartType", {IdText(client), Morvanta::RPC::Pack(code).toString()});
    }
    static std::string WaitCall(const API::Schedule& schedule, long long wait) {
        return Request("Schedule.SetInitialTimeToWait", {ScheduleId(schedule), Morvanta::RPC::Pack(wait).toString()});
    }
    // Expects exactly one schedule. at() makes an empty list throw instead of reading past the
    // end.
    static API::Schedule& OnlySchedule(API::HTTPClient& client) {
        const std::vector<API::Schedule*> schedules = client.ScheduleGet();
        EXPECT_EQ(schedules.size(), 1u);
        return *schedules.at(0);
    }
};

TEST_F(HTTPClientStartTypeTest, TheSameStartTypeAgainSendsNothing) {
    API::HTTPClient* client = NewClient();
    EXPECT_EQ(client->RequestStartTypeGet(), StartType::Direct);
    EXPECT_EQ(client->RequestInitialTimeToWaitGet(), 0);
    // Setting the start type the client already has sends nothing.
    client->RequestStartTypeSet(StartType::Direct);
    EXPECT_TRUE(Calls(Sim()).empty());

    client->RequestStartTypeSet(StartType::Scheduled);
    // Switching to Scheduled creates the page request schedule, sends the start type, then gives
    // the schedule the held wait, in that order. The repeated set adds nothing.
    client->RequestStartTypeSet(StartType::Scheduled);
    API::Schedule& schedule = OnlySchedule(*client);
    EXPECT_NE(dynamic_cast<API::HTTPScheduleRequestPage*>(&schedule), nullptr);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{ClientCall("CreatePageRequestSchedule", *client),
                                                      StartTypeCall(*client, 2), WaitCall(schedule, 0)}));
    EXPECT_EQ(client->RequestStartTypeGet(), StartType::Scheduled);
}

TEST_F(HTTPClientStartTypeTest, ScheduledDirectScheduledDestroysTheFirstScheduleAndMakesANewOne) {
    API::HTTPClient* client = NewClient();
    client->RequestStartTypeSet(StartType::Scheduled);
    const std::string first = ScheduleId(OnlySchedule(*client));
    Sim().clearJournal();
    // Going back to Direct destroys the schedule before the start type command. The next Scheduled
    // makes a new one with a new id.
    client->RequestStartTypeSet(StartType::Direct);
    EXPECT_TRUE(client->ScheduleGet().empty());
    client->RequestStartTypeSet(StartType::Scheduled);
    API::Schedule& second = OnlySchedule(*client);
    EXPECT_NE(ScheduleId(second), first);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Schedule.Destroy", {first}), StartTypeCall(*client, 1),
                                                      ClientCall("CreatePageRequestSchedule", *client),
                                                      StartTypeCall(*client, 2), WaitCall(second, 0)}));
}

TEST_F(HTTPClientStartTypeTest, TheInitialTimeToWaitIsKeptWhileDirectAndSentToEachScheduleWhileScheduled) {
    API::HTTPClient* client = NewClient();
    // While the type is Direct, the wait is only held by the client, with no call.
    client->RequestInitialTimeToWaitSet(60 * kSecond);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(client->RequestInitialTimeToWaitGet(), 60 * kSecond);

    client->RequestStartTypeSet(StartType::Scheduled);
    API::Schedule& schedule = OnlySchedule(*client);
    // The held 60 s reaches the schedule created by the switch.
    EXPECT_EQ(schedule.InitialTimeToWaitGet(), 60 * kSecond);
    Sim().clearJournal();
    // Every call sends, the same value and negative ones too.
    for (long long wait : {static_cast<long long>(60 * kSecond), -5LL}) client->RequestInitialTimeToWaitSet(wait);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{WaitCall(schedule, 60 * kSecond), WaitCall(schedule, -5)}));
    EXPECT_EQ(client->RequestInitialTimeToWaitGet(), -5);

    // A refused schedule command keeps the client's value.
    Sim().inject("Schedule.SetInitialTimeToWait", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    // The client changes its value only after the schedule accepts it, so the refusal leaves -5 on
    // both sides.
    EXPECT_THROW(client->RequestInitialTimeToWaitSet(7), API::ConfigError);
    EXPECT_EQ(client->RequestInitialTimeToWaitGet(), -5);
    EXPECT_EQ(schedule.InitialTimeToWaitGet(), -5);
}

TEST_F(HTTPClientStartTypeTest, ASchedulesRemovedByTheScriptLeaveTheStartTypeAsItWas) {
    API::HTTPClient* client = NewClient();
    client->RequestStartTypeSet(StartType::Scheduled);
    client->ScheduleRemoveAll();
    // The destroy may reach the sim after the call returns, so waitFor blocks up to 5 s for one
    // Schedule.Destroy.
    ASSERT_TRUE(Sim().waitFor("Schedule.Destroy", 1, 5s));
    Sim().clearJournal();
    EXPECT_EQ(client->RequestStartTypeGet(), StartType::Scheduled);
    // The start type is unchanged, so Scheduled again sends nothing and makes no schedule. The
    // wait then has no schedule to go to and is only held.
    client->RequestStartTypeSet(StartType::Scheduled);
    client->RequestInitialTimeToWaitSet(kSecond);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(client->RequestInitialTimeToWaitGet(), kSecond);
    // Only Direct and back makes one again, with the time kept.
    client->RequestStartTypeSet(StartType::Direct);
    client->RequestStartTypeSet(StartType::Scheduled);
    // The time held while no schedule existed is sent to the new one.
    EXPECT_EQ(OnlySchedule(*client).InitialTimeToWaitGet(), kSecond);
}

TEST_F(HTTPClientStartTypeTest, AFailedSwitchKeepsTheStartTypeAndWhatWasAlreadyDone) {
    API::HTTPClient* client = NewClient();
    // The schedule is refused: no schedule, no start type command.
    Sim().inject("HTTP.Client.CreatePageRequestSchedule", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(client->RequestStartTypeSet(StartType::Scheduled), API::ConfigError);
    EXPECT_TRUE(client->ScheduleGet().empty());
    EXPECT_EQ(client->RequestStartTypeGet(), StartType::Direct);
    // Only the refused creation is in the journal.
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ClientCall("CreatePageRequestSchedule", *client)});

    // The start type is refused: the schedule stays, and the next switch uses it.
    Sim().clearJournal();
    Sim().inject("HTTP.Client.SetRequestStartType", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(client->RequestStartTypeSet(StartType::Scheduled), API::ConfigError);
    EXPECT_EQ(client->RequestStartTypeGet(), StartType::Direct);
    // The schedule made before the refusal is still the client's. The retry reuses it, so the
    // journal shows one creation and two start type commands.
    API::Schedule& kept = OnlySchedule(*client);
    client->RequestStartTypeSet(StartType::Scheduled);
    EXPECT_EQ(&OnlySchedule(*client), &kept);
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{ClientCall("CreatePageRequestSchedule", *client), StartTypeCall(*client, 2),
                                        StartTypeCall(*client, 2), WaitCall(kept, 0)}));

    // Back to Direct refused: the schedules are gone all the same.
    Sim().inject("HTTP.Client.SetRequestStartType", Fault::error({"DomainError", "ConfigError"}, "no"), 1);
    EXPECT_THROW(client->RequestStartTypeSet(StartType::Direct), API::ConfigError);
    EXPECT_TRUE(client->ScheduleGet().empty());
    EXPECT_EQ(client->RequestStartTypeGet(), StartType::Scheduled);

    // A value outside the enumeration sends nothing.
    Sim().clearJournal();
    // StartType(2) is outside the enumeration and is refused before anything is sent.
    EXPECT_THROW(client->RequestStartTypeSet(static_cast<StartType>(2)), API::InvalidEnumException<StartType>);
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(HTTPClientStartTypeTest, TheScheduleIsAChildOfTheClientInItsDescription) {
    API::HTTPClient* client = NewClient();
    client->RequestStartTypeSet(StartType::Scheduled);
    const std::string description = client->DescriptionGet();
    // Two spaces of indent put the start type under the client, and the schedule's fields one
    // level deeper.
    EXPECT_NE(description.find("  Request.StartType: scheduled\n"), std::string::npos) << description;
    EXPECT_NE(description.find("  HTTPRequestPage: {\n    InitialTimeToWait: 0"), std::string::npos) << description;
}

TEST_F(HTTPClientStartTypeTest, StartTypeTexts) {
    struct Case {
        std::string text;
        StartType parsed;
    };
    for (const Case& c : std::vector<Case>{{"direct", StartType::Direct},
                                           {"scheduled", StartType::Scheduled},
                                           {"SCHEDULED", StartType::Scheduled},
                                           {"ScHeDuLeD", StartType::Scheduled}}) {
        SCOPED_TRACE(c.text);
        // Parsing ignores letter case.
        EXPECT_EQ(API::ParseRequestStartType(c.text), c.parsed);
    }
    EXPECT_EQ(API::ConvertRequestStartTypeToString(StartType::Direct), "direct");
    EXPECT_EQ(API::ConvertRequestStartTypeToString(StartType::Scheduled), "scheduled");
    // There is no trimming and no near match: an empty text, a leading space and a misspelling are
    // all refused, with the text in the info.
    for (const std::string text : {"", " direct", "Direkt"}) {
        SCOPED_TRACE(text);
        try {
            API::ParseRequestStartType(text);
            ADD_FAILURE() << "no error";
        } catch (const API::PrivateExceptions::ParseEnumException& e) {
            EXPECT_EQ(e.getInfo(), "RequestStartType: " + text);
        }
    }
    try {
        API::ConvertRequestStartTypeToString(static_cast<StartType>(2));
        ADD_FAILURE() << "no error";
    } catch (const API::InvalidEnumException<StartType>& e) {
        // An out-of-range value names the type with its qualifiers and the raw number.
        EXPECT_EQ(e.GetAdditionalInfo(), "API::HTTPClient::RequestStartType: 2");
    }
}

TEST_F(HTTPClientStartTypeTest, ClientsMakePageRequestSchedulesOnly) {
    API::HTTPClient* client = NewClient();
    // Any other schedule type is refused before a command is sent.
    EXPECT_THROW(client->createSchedule(typeid(API::Stream)), std::runtime_error);
    EXPECT_TRUE(Calls(Sim()).empty());
    // The factory's schedule is not added to the client's list, so the test owns it through
    // unique_ptr.
    std::unique_ptr<API::Schedule> made(client->createSchedule(typeid(API::HTTPScheduleRequestPage)));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ClientCall("CreatePageRequestSchedule", *client)});
    EXPECT_TRUE(client->ScheduleGet().empty()) << "the caller owns what the factory made";
}

// When the sim starts the request, per start type and what starts it.
TEST_F(HTTPClientStartTypeTest, AScheduledRequestStartsWithItsScheduleOrGroupAfterTheInitialWait) {
    struct Case {
        const char* what;
        StartType type;
        std::function<void(API::HTTPClient&)> start;
        std::int64_t wait;  // the status stays Scheduled this long, then Connecting
    };
    // A direct client started by a group goes to Connecting at once. The 2 s wait applies only to
    // scheduled starts, whether the schedule or its client is the group member.
    const std::vector<Case> cases = {
        {"schedule start", StartType::Scheduled, [](API::HTTPClient& c) { c.ScheduleStart(); }, 2 * kSecond},
        {"group of the schedule", StartType::Scheduled,
         [this](API::HTTPClient& c) {
             API::ScheduleGroup* group = Root().ScheduleGroupCreate();
             group->MembersAdd(*c.ScheduleGet().front());
             // The group is prepared before it is started, as in each group case.
             group->Prepare();
             group->Start();
         },
         2 * kSecond},
        {"group of the client", StartType::Scheduled,
         [this](API::HTTPClient& c) {
             API::ScheduleGroup* group = Root().ScheduleGroupCreate();
             group->MembersAdd(c);
             group->Prepare();
             group->Start();
         },
         2 * kSecond},
        {"direct client in a group", StartType::Direct,
         [this](API::HTTPClient& c) {
             API::ScheduleGroup* group = Root().ScheduleGroupCreate();
             group->MembersAdd(c);
             group->Prepare();
             group->Start();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        API::HTTPClient* client = NewClient();
        // The wait is set while the type is still Direct, so it is held and reaches the schedule
        // when the type switches.
        client->RequestInitialTimeToWaitSet(2 * kSecond);
        client->RequestStartTypeSet(c.type);
        EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Configuration);
        c.start(*client);
        // One nanosecond before the wait ends the status is still Scheduled, and the last
        // nanosecond turns it to Connecting.
        if (c.wait > 0) {
            EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Scheduled);
            Sim().clock().advance(c.wait - 1);
            EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Scheduled);
            Sim().clock().advance(1);
        }
        EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Connecting);
        Sim().clock().advance(kMillisecond);
        EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Error);  // nobody listens
    }
}

}  // namespace
