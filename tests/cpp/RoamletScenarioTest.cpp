// Endpoint scenarios: the pairs of non-blocking and blocking calls, their
// deadlines, and the root's operations on several devices.

#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "EndpointTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/endpoint/ScenarioDeadline.h"
#include "rpc/MessageClient.h"

namespace {

using namespace endpointtest;
using Fault = SimServer::Fault;
using API::Detail::ScenarioReplyDeadline;

// One millisecond in the nanosecond unit that kSecond also uses, so 10 * kSecond + 1 * kMs is
// 10001 whole milliseconds.
constexpr std::int64_t kMs = 1000000;

// Each row gives the heartbeat interval, the scenario heartbeat interval and the expected reply
// deadline, all in nanoseconds. Some rows traced: 10 s plus 999999 ns counts as 10000 whole ms, so
// it stays at the 10 s floor. 10 s plus 1 ms is 10001 ms, which is above ten seconds, so it is
// doubled to 20002 ms. A zero or negative interval also gives the floor. kMax / 2 doubled is cut
// to whole milliseconds, giving kMax / 1000000 * 1000000. kMax / 2 plus one millisecond would
// overflow when doubled, so it saturates at kMax.
TEST(ScenarioDeadline, TwiceTheLongerIntervalWhenItExceedsTenSeconds) {
    struct Case {
        std::int64_t heartbeat;
        std::int64_t scenarioHeartbeat;
        std::int64_t deadline;
    };
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {1 * kSecond, 0, 10 * kSecond},
        {10 * kSecond, 0, 10 * kSecond},
        {10 * kSecond + 999999, 0, 10 * kSecond},  // whole milliseconds: 10000
        {10 * kSecond + 1 * kMs, 0, 20002 * kMs},
        {1 * kSecond, 10 * kSecond, 10 * kSecond},
        {1 * kSecond, 20 * kSecond, 40 * kSecond},
        {30 * kSecond, 45 * kSecond, 60 * kSecond},
        {30 * kSecond, 61 * kSecond, 122 * kSecond},
        {0, -5 * kSecond, 10 * kSecond},
        {-kMax, 0, 10 * kSecond},
        {kMax, 0, kMax},  // past the nanosecond range: saturated
        {1 * kSecond, kMax / 2, kMax / 1000000 * 1000000},
        {1 * kSecond, kMax / 2 + 1000000, kMax},
    };
    for (const Case& c : cases) {
        // The rows share one EXPECT_EQ, so the trace labels any failure with the two input
        // intervals.
        SCOPED_TRACE(std::to_string(c.heartbeat) + " " + std::to_string(c.scenarioHeartbeat));
        EXPECT_EQ(ScenarioReplyDeadline(c.heartbeat, c.scenarioHeartbeat), c.deadline);
    }
}

// Runs the blocking call on a thread of its own.
template <class F>
auto Background(F call) {
    // std::launch::async forces a separate thread, so the blocking call can sit in its wait while
    // the test thread advances the sim clock. With a deferred launch, wait_for would report
    // deferred instead of ready. The returned future must be kept, because its destructor blocks
    // until the call ends.
    return std::async(std::launch::async, std::move(call));
}

TEST_F(EndpointFixture, RepliesLeaveAtTheDevicesNextContactOnTheSimClock) {
    API::Roamlet* device = LockedDevice();
    device->PrepareAsync();
    // The second non-blocking call finds the step pending and sends nothing; the single Prepare
    // count below confirms it.
    device->PrepareAsync();
    // The blocking half takes the reply of the request already sent rather than sending another.
    auto prepared = Background([device] { device->Prepare(); });
    // The scenario interval read is the last request before the wait, so once it is journaled the
    // blocking call is waiting for the next contact.
    ASSERT_TRUE(Sim().waitFor("MobileDevice.GetScenarioHeartbeatInterval", 1, 5s));
    // 300 ms of real time pass without a reply, because the reply is tied to the sim clock, which
    // has not moved.
    EXPECT_EQ(prepared.wait_for(300ms), std::future_status::timeout);
    Sim().clock().advance(kSecond);  // the next contact
    ASSERT_EQ(prepared.wait_for(5s), std::future_status::ready);
    prepared.get();
    EXPECT_EQ(Count("MobileDevice.Prepare"), 1u);
    // The blocking call read both intervals, after the request went out.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"MobileDevice.Prepare", "MobileDevice.GetHeartbeatInterval",
                                                    "MobileDevice.GetScenarioHeartbeatInterval"}));

    // Start returns the start time.
    auto started = Background([device] { return device->Start(); });
    // Its interval reads come after the request was handled.
    ASSERT_TRUE(Sim().waitFor("MobileDevice.GetScenarioHeartbeatInterval", 2, 5s));
    Sim().clock().advance(kSecond);
    ASSERT_EQ(started.wait_for(5s), std::future_status::ready);
    // The clock was advanced twice by one second, so the start at the next contact is kStart + 2
    // s.
    EXPECT_EQ(started.get(), loadspring::sim::SimClock::kStart + 2 * kSecond);
    EXPECT_EQ(device->StatusGet(), API::DeviceStatus::Running);
    EXPECT_NE(device->LogGet().find("Scenario prepared"), std::string::npos);
}

TEST_F(EndpointFixture, AllFourStepsMayBePendingAtOnce) {
    API::Roamlet* device = LockedDevice();
    // With zero intervals the blocking Prepare returns without the sim clock being advanced. The
    // one-second scenario interval set afterwards makes the following replies wait for a contact.
    SetHeartbeat(0, 0);
    device->Prepare();
    SetHeartbeat(0, kSecond);
    // Clearing the journal leaves only the requests of the steps below to compare.
    Sim().clearJournal();
    device->StartAsync();
    device->StopAsync();
    device->ResultAsyncGet();
    // Prepare is pending alongside Start, Stop and GetResult; each step is pending on its own.
    device->PrepareAsync();
    device->StartAsync();       // pending already: nothing sent
    Meeting()->TimestampGet();  // the requests before it were handled
    EXPECT_EQ(Commands(), (std::vector<std::string>{"MobileDevice.Start", "MobileDevice.Stop", "MobileDevice.GetResult",
                                                    "MobileDevice.Prepare", "GWDaemon.GetCurrentTimestamp"}));
    // One second brings the next contact, which releases the four held replies.
    Sim().clock().advance(kSecond);
    // Each blocking half takes its pending reply and sends nothing new, as the count of one per
    // command below shows.
    auto done = Background([device] {
        device->ResultGet();
        device->Stop();
        device->Prepare();
        return device->Start();
    });
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    // The clock moved once by one second, so the start time is kStart + kSecond.
    EXPECT_EQ(done.get(), loadspring::sim::SimClock::kStart + kSecond);
    for (const char* command :
         {"MobileDevice.Start", "MobileDevice.Stop", "MobileDevice.GetResult", "MobileDevice.Prepare"}) {
        EXPECT_EQ(Count(command), 1u) << command;
    }
}

TEST_F(EndpointFixture, AnErrorReplyEmptiesTheSlotAndTheNextCallSendsAgain) {
    API::Roamlet* device = Device();  // not locked: the server refuses the steps
    // The error reply is thrown from the blocking half and leaves the step with nothing pending.
    EXPECT_THROW(device->Prepare(), API::PrivateExceptions::DeviceNotLocked);
    EXPECT_THROW(device->Start(), API::PrivateExceptions::DeviceNotLocked);
    device->Lock(true);
    // Start sends its second request and is refused, because nothing was prepared.
    EXPECT_THROW(device->Start(), API::PrivateExceptions::NotAllowed);  // nothing prepared
    SetHeartbeat(0, 0);
    device->Prepare();
    // There are two Prepare requests, the refused one and this one, so a refusal is not kept as a
    // pending reply. Start likewise counts two.
    EXPECT_EQ(Count("MobileDevice.Prepare"), 2u);
    EXPECT_EQ(Count("MobileDevice.Start"), 2u);
    // ResultClear sends one request of its own.
    device->ResultClear();
    EXPECT_EQ(Count("MobileDevice.ClearResult"), 1u);
}

TEST_F(EndpointFixture, StopWithoutItsCommandIsUnsupportedAndSendsNothing) {
    // Stop's command is taken out of the server's command list.
    Sim().hideCommand("MobileDevice.Stop");
    API::Roamlet* device = LockedDevice();
    // The loop runs twice to show that the refusal is raised on every call, not only the first,
    // and that no request is sent either time.
    for (int i = 0; i < 2; ++i) {
        try {
            device->StopAsync();
            FAIL() << "stopped";
        } catch (const API::UnsupportedFeature& e) {
            EXPECT_EQ(e.GetAdditionalInfo(), "This Gatherwell does not support stopping the Roamlet.");
        }
    }
    EXPECT_THROW(device->Stop(), API::UnsupportedFeature);
    // The refusal comes before sending, so the journal stays empty.
    EXPECT_TRUE(Sim().journal().empty());
}

TEST_F(EndpointFixture, AStepMissingFromTheCommandListFailsInItsBlockingHalf) {
    Sim().hideCommand("MobileDevice.GetResult");
    API::Roamlet* device = LockedDevice();
    device->ResultAsyncGet();  // raises nothing
    // The blocking half raises UnsupportedFeature; neither half sent a request, as the zero count
    // shows.
    EXPECT_THROW(device->ResultGet(), API::UnsupportedFeature);
    EXPECT_EQ(Count("MobileDevice.GetResult"), 0u);
}

TEST_F(EndpointFixture, AFailedIntervalReadLeavesTheRequestPending) {
    API::Roamlet* device = LockedDevice();
    SetHeartbeat(0, 0);
    // Only the next heartbeat interval read fails (count 1), and it fails after the Prepare
    // request has gone out.
    Sim().inject("MobileDevice.GetHeartbeatInterval",
                 Fault::error({"DomainError", "ConfigError", "UnknownMobileDevice"}, "gone"), 1);
    // The blocking call throws the error mapped from the interval read, but the Prepare request
    // stays pending.
    EXPECT_THROW(device->Prepare(), API::PrivateExceptions::UnknownMobileDevice);
    device->Prepare();  // takes the reply of the first request
    EXPECT_EQ(Count("MobileDevice.Prepare"), 1u);
}

TEST_F(EndpointFixture, ALostConnectionFailsThePendingStepThenEveryRequest) {
    API::Roamlet* device = LockedDevice();
    device->PrepareAsync();
    // Waiting for the Prepare request makes sure it is pending before the connection is closed.
    ASSERT_TRUE(Sim().waitFor("MobileDevice.Prepare", 1, 5s));
    // The server closes the connection when the timestamp request arrives, so that request itself
    // raises the connection error.
    Sim().inject("GWDaemon.GetCurrentTimestamp", Fault::closeConnection(), 1);
    EXPECT_THROW(Meeting()->TimestampGet(), Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError);
    // The first blocking Prepare fails with whatever the lost connection left pending; only the
    // exception type of the call after it is fixed.
    EXPECT_ANY_THROW(device->Prepare());
    // After the first failure, every request raises GatherwellUnreachable.
    EXPECT_THROW(device->Prepare(), API::GatherwellUnreachable);
}

// ---- the root's operations on several devices ---------------------------------------------------

std::int64_t LocalNow() {
    // Wall-clock nanoseconds since the epoch, the clock the root's start times are given on, so a
    // result can be bracketed between two readings.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(EndpointFixture, RootPreparesDevicesOfSeveralMeetingServers) {
    API::Roamlet* ours = LockedDevice(0);
    // This is a second connection, whose device 1 is locked on it below.
    API::Gatherwell* other = Connect();
    API::Roamlet* theirs = other->DeviceGet(DeviceId(1));
    theirs->Lock(true);
    // One call prepares both devices, although they belong to different Gatherwells.
    fRoot->RoamletsPrepareAsync({ours, theirs});
    // One round trip on each connection makes sure that connection's Prepare request was handled.
    Meeting()->TimestampGet();  // the requests before it were handled
    other->TimestampGet();
    auto prepared = Background([&] { fRoot->RoamletsPrepare({ours, theirs}); });
    Sim().clock().advance(kSecond);
    ASSERT_EQ(prepared.wait_for(5s), std::future_status::ready);
    prepared.get();
    const std::vector<SimServer::Request> requests = Sim().requests("MobileDevice.Prepare");
    ASSERT_EQ(requests.size(), 2u);
    // The two Prepare requests came over different connections, one per Gatherwell.
    EXPECT_NE(requests[0].connection, requests[1].connection);
}

TEST_F(EndpointFixture, RootStartsDevicesOfOneMeetingServerOnTheLocalClock) {
    API::Roamlet* first = LockedDevice(0);
    API::Roamlet* second = LockedDevice(1);
    API::Roamlet* foreign = Connect()->DeviceGet(DeviceId(2));
    Sim().clearJournal();
    try {
        // A list with devices from two Gatherwells is refused before anything is sent.
        fRoot->RoamletsStart({first, foreign, second});
        FAIL() << "started across meeting servers";
    } catch (const API::PrivateExceptions::NotImplemented& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "Unable to start Roamlets across multiple Gatherwells");
    }
    EXPECT_TRUE(Sim().journal().empty());

    std::int64_t before = LocalNow();
    // An empty list sends nothing and returns the local time of the call.
    const std::int64_t nothing = fRoot->RoamletsStart({});
    EXPECT_GE(nothing, before);
    EXPECT_LE(nothing, LocalNow());
    EXPECT_TRUE(Sim().journal().empty());

    // Zero intervals let the two Prepare calls below return without the clock moving.
    for (std::size_t index : {0u, 1u}) SetHeartbeat(index, 0);
    first->Prepare();
    second->Prepare();
    for (std::size_t index : {0u, 1u}) SetHeartbeat(index, 300 * kMs);
    Sim().clock().advance(100 * kMs);  // next contact 200 ms ahead on the server's clock
    Sim().clearJournal();
    before = LocalNow();
    // The start time is the server's next contact placed on the local clock, so it falls 200 ms
    // after some local time between before and the return.
    const std::int64_t start = fRoot->RoamletsStart({first, second});
    // A single StartMobileDevices request covers both devices, and no per-device Start is sent.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"GWDaemon.StartMobileDevices", "GWDaemon.GetCurrentTimestamp"}));
    EXPECT_GE(start, before + 200 * kMs);
    EXPECT_LE(start, LocalNow() + 200 * kMs);
}

TEST_F(EndpointFixture, RootStartAndWaitSleepsUntilTheStartTime) {
    API::Roamlet* device = LockedDevice();
    SetHeartbeat(0, 0);
    device->Prepare();
    // The sim clock is not moved, so the next contact is 300 ms ahead.
    SetHeartbeat(0, 300 * kMs);
    const auto began = std::chrono::steady_clock::now();
    fRoot->RoamletsStartAndWait({device});
    // The call must sleep close to 300 ms; checking for 250 ms leaves slack for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - began, 250ms);
}

// Waits the whole 10 s deadline in real time, twice.
class SlowRoamletScenario : public EndpointFixture {};

TEST_F(SlowRoamletScenario, ALateReplyOrIntervalReadRaisesResponseTimeoutAndTheReplyIsTakenByTheNextCall) {
    // The reply itself, or the heartbeat interval read that comes before the
    // wait: either way the call gives up 10 s after it began.
    for (const char* late : {"MobileDevice.Start", "MobileDevice.GetHeartbeatInterval"}) {
        SCOPED_TRACE(late);
        // Each round starts from a fresh sim with no Gatherwells and an empty journal, so the
        // counts below refer to this round only.
        fRoot->GatherwellRemoveAll();
        fMeeting = nullptr;
        Sim().reset();
        API::Roamlet* device = LockedDevice();
        SetHeartbeat(0, 0);
        device->Prepare();
        // Only the next reply of that command is withheld.
        Sim().inject(late, Fault::withhold(), 1);
        const auto began = std::chrono::steady_clock::now();
        try {
            // Start gives up ten seconds after it began, whichever of the two was withheld.
            device->Start();
            ADD_FAILURE() << "no time-out";
        } catch (const API::ResponseTimeout& e) {
            EXPECT_EQ(std::string(e.what()), "Timeout exceeded while waiting for client response: Roamlet::Start");
        }
        const auto waited = std::chrono::steady_clock::now() - began;
        // This is real time: at least the 10 s deadline and less than 15 s.
        EXPECT_GE(waited, 10s);
        EXPECT_LT(waited, 15s);
        device->StartAsync();  // pending still: nothing sent
        Sim().releaseAll();
        // The released reply is taken now. The clock never advanced, so the start time is kStart.
        EXPECT_EQ(device->Start(), loadspring::sim::SimClock::kStart);
        // There is still one Start request: the late reply was taken and no new request was sent.
        EXPECT_EQ(Count("MobileDevice.Start"), 1u);
    }
}

}  // namespace
