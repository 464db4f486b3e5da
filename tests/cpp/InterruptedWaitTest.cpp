// The long waits of the API cut short by the host's interrupt check (Ctrl-C
// in a script): the HTTP client's waits between their status polls and the
// root's sleep until the devices' start time end with Interrupted within a
// slice or so, instead of running to their end.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EndpointTestSupport.h"
#include "HTTPClientTestSupport.h"
#include "rpc/Interrupt.h"

namespace {

using namespace httptest;
using endpointtest::DeviceId;
using endpointtest::SimMeetingServer;
using loadspring::sim::EndpointArea;
using Morvanta::RPC::Interrupted;

bool AlwaysInterrupt() { return true; }

// The check installed while it lives, answering true from the start.
class InterruptCheck {
public:
    InterruptCheck() : fPrevious(Morvanta::RPC::SetInterruptCheck(&AlwaysInterrupt)) {}
    ~InterruptCheck() { Morvanta::RPC::SetInterruptCheck(fPrevious); }
    InterruptCheck(const InterruptCheck&) = delete;
    InterruptCheck& operator=(const InterruptCheck&) = delete;

private:
    Morvanta::RPC::InterruptCheck fPrevious;
};

// A test server with an HTTP client and a meeting server with a device, on one root.
class InterruptedWaitTest : public HTTPClientFixture {
protected:
    void TearDown() override { Root().GatherwellRemoveAll(); }

    // An HTTP client whose request stays in the status with wire code `code`.
    API::HTTPClient* ClientIn(std::int32_t code) {
        API::HTTPClient* client = NewClient();
        Clients().pinStatus(client->getRemoteId(), code);
        return client;
    }
    // A locked, prepared device whose start lies `ahead` nanoseconds ahead on its server.
    API::Roamlet* DeviceStartingIn(std::int64_t ahead) {
        API::Gatherwell* meeting = Root().GatherwellAdd("127.0.0.1", fMeeting.sim.port(), 5 * kSecond);
        API::Roamlet* device = meeting->DeviceGet(DeviceId(0));
        device->Lock(true);
        SetHeartbeat(0);
        device->Prepare();
        SetHeartbeat(ahead);
        return device;
    }
    void SetHeartbeat(std::int64_t interval) {
        fMeeting.areas.endpoints.update(DeviceId(0),
                                        [interval](EndpointArea::Device& d) { d.heartbeatInterval = interval; });
    }

    SimMeetingServer fMeeting;
};

TEST_F(InterruptedWaitTest, EachLongWaitEndsPromptlyWithInterrupted) {
    // Each wait would last 3 s (or more) uninterrupted.
    constexpr std::int64_t kWait = 3 * kSecond;
    struct Case {
        const char* name;
        // Prepares the wait and returns it.
        std::function<std::function<void()>()> prepare;
    };
    const std::vector<Case> cases = {
        {"HTTPClient::WaitUntilFinished, running",
         [this] {
             API::HTTPClient* client = ClientIn(130);
             return [client] { client->WaitUntilFinished(kWait); };
         }},
        {"HTTPClient::WaitUntilConnected, connecting",
         [this] {
             API::HTTPClient* client = ClientIn(120);
             return [client] { client->WaitUntilConnected(kWait); };
         }},
        {"HTTPClient::WaitUntilFinished, scheduled, a whole pause of a second",
         [this] {
             API::HTTPClient* client = ClientIn(110);
             return [client] { client->WaitUntilFinished(kSecond); };
         }},
        {"Loadspring::RoamletsStartAndWait",
         [this] {
             API::Roamlet* device = DeviceStartingIn(kWait);
             API::Loadspring* root = &Root();
             return [root, device] { root->RoamletsStartAndWait({device}); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> wait = c.prepare();
        InterruptCheck interrupt;
        const auto began = std::chrono::steady_clock::now();
        EXPECT_THROW(wait(), Interrupted);
        EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
    }
}

std::atomic<bool> gSlept{false};

TEST_F(InterruptedWaitTest, ASleepPutInTheRealOnesPlaceIsAskedToTheCheckToo) {
    // The check answers true once the replacement has slept: the wait ends
    // right after its first pause, not after its status query.
    gSlept.store(false);
    const API::Detail::HTTPWaitSleep previous = API::Detail::SetHTTPWaitSleep([](std::int64_t) { gSlept.store(true); });
    const Morvanta::RPC::InterruptCheck check = Morvanta::RPC::SetInterruptCheck([] { return gSlept.load(); });
    API::HTTPClient* client = ClientIn(130);
    Sim().clearJournal();
    EXPECT_THROW(client->WaitUntilFinished(60 * kSecond), Interrupted);
    Morvanta::RPC::SetInterruptCheck(check);
    API::Detail::SetHTTPWaitSleep(previous);
    EXPECT_EQ(Sim().requests("HTTP.Client.GetRequestStatus").size(), 1u);
}

}  // namespace
