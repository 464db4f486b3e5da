// The HTTP client's request control, status and waits, end to end against
// the sim: the exchange on the sim's clock, the outcome of each wait per
// status, and the waits' poll sequences through a recorder in place of
// their sleeps. The few waits in real time are in the Slow suite.

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HTTPClientTestSupport.h"
#include "api/core/Exceptions.h"
#include "rpc/Interrupt.h"

namespace {

using namespace httptest;
using API::HTTPRequestStatus;

// "<class>: <message>" of what a call raised, or the value it returned.
std::string Outcome(const std::function<std::string()>& call) {
    // Returns the call's own value when nothing is raised. Callers wrap a bool wait in
    // std::to_string, so true reads "1" and false "0". Any exception outside these five types is
    // not caught here.
    try {
        return call();
    } catch (const API::PrivateExceptions::InvalidActionForState& e) {
        return "InvalidActionForState: " + e.getMessage();
    } catch (const API::TCPConnectionRefused& e) {
        return "TCPConnectionRefused";
    } catch (const API::ConfigError& e) {
        return "ConfigError: " + e.getMessage();
    } catch (const API::TechnicalError& e) {
        return "TechnicalError: " + e.getMessage();
    } catch (const RemoteException& e) {
        // An error that comes back as a remote exception reads as its code, a colon and its
        // additional info.
        return e.GetCode() + ": " + e.GetAdditionalInfo();
    }
}

class HTTPClientRequestTest : public HTTPClientFixture {
protected:
    // Counts the journal's GetRequestStatus entries for this client since the last clearJournal,
    // one per poll of a wait. Entries for other commands or clients are ignored.
    std::size_t StatusQueries(const API::HTTPClient& client) {
        const std::vector<std::string> calls = Calls(Sim());
        return std::count(calls.begin(), calls.end(), ClientCall("GetRequestStatus", client));
    }
    // Moves the sim's clock, which is what lets a link delay elapse and a pending connection
    // attempt resolve without real time passing.
    void Advance(std::int64_t nanoseconds) { Sim().clock().advance(nanoseconds); }
};

// The test holds `client` for its whole run. The journal entries it checks are only those made
// after the clearJournal below.
TEST_F(HTTPClientRequestTest, ARequestToNobodyConnectsForOneRoundTripAndIsRefused) {
    API::HTTPClient* client = NewClient();
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    // With a 5 ms link delay, the refusal reaches the client only after the sim clock has moved 5
    // ms, so the request can be seen in Connecting first.
    Clients().setLinkDelay(5 * kMillisecond);
    EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Configuration);
    EXPECT_FALSE(client->HasSession());
    EXPECT_EQ(client->ErrorMessageGet(), "");

    Sim().clearJournal();
    // Starting sends exactly one command and creates the session at once, before any answer from
    // the far side.
    client->RequestStart();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{ClientCall("StartRequest", *client)});
    EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Connecting);
    EXPECT_FALSE(client->FinishedGet());
    EXPECT_TRUE(client->HasSession());
    // While the request is still connecting, a zero timeout returns false after one poll instead
    // of raising.
    EXPECT_FALSE(client->WaitUntilConnected(0));

    // Exactly one link delay later the refusal has landed, and the request is finished in Error.
    Advance(5 * kMillisecond);
    EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Error);
    EXPECT_TRUE(client->HasError());
    EXPECT_TRUE(client->FinishedGet());
    // rfind from position 0 is a prefix test: the message must begin with the refusal text,
    // whatever follows it.
    EXPECT_EQ(client->ErrorMessageGet().rfind("TCP connection refused", 0), 0u) << client->ErrorMessageGet();
    // The connected-wait reports Error as a generic technical error. The finished-wait below asks
    // the server to rethrow, so it surfaces the refusal's own type.
    EXPECT_EQ(Outcome([&] { return std::to_string(client->WaitUntilConnected(0)); }),
              "TechnicalError: Technical error: Error");
    Sim().clearJournal();
    EXPECT_EQ(Outcome([&] { return std::to_string(client->WaitUntilFinished(0)); }), "TCPConnectionRefused");
    // In Error the finished-wait polls once and then asks for the stored error, in that order.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{ClientCall("GetRequestStatus", *client),
                                                      ClientCall("RethrowException", *client)}));
}

TEST_F(HTTPClientRequestTest, AStopBeforeTheConnectionStopsTheRequest) {
    API::HTTPClient* client = NewClient();
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    client->RequestStart();
    // The stop is sent before the clock moves, so the pending refusal never turns the request into
    // Error.
    client->RequestStop();
    Advance(kSecond);
    EXPECT_EQ(client->RequestStatusGet(), HTTPRequestStatus::Stopped);
    // A finished-wait on a stopped request is refused outright, even with a long timeout.
    EXPECT_EQ(Outcome([&] { return std::to_string(client->WaitUntilFinished(kSecond)); }),
              "InvalidActionForState: Invalid action for state: Stopped");
}

// Each status once, timeout 0: one query (and the rethrow in Error).
TEST_F(HTTPClientRequestTest, EachWaitsOutcomePerStatus) {
    struct Case {
        std::int32_t wire;
        const char* connected;
        const char* finished;
    };
    // For 150 the two waits differ: the connected-wait raises ConfigError, the finished-wait
    // InvalidActionForState. 170 lies outside the client's enumeration and comes back as an
    // invalid enum error from both waits.
    const std::vector<Case> cases = {
        {100, "InvalidActionForState: Invalid action for state: Configuration",
         "InvalidActionForState: Invalid action for state: Configuration"},
        {110, "0", "0"},
        {120, "0", "0"},
        {130, "1", "0"},
        {140, "1", "1"},
        {150, "ConfigError: Config error: Stopped", "InvalidActionForState: Invalid action for state: Stopped"},
        // Pinned in Error, the server has no error to give: the status stands.
        {160, "TechnicalError: Technical error: Error", "TechnicalError: Technical error: Error"},
        {170, "InvalidEnumException: Morvanta::Communication::HTTP::RequestStatus: 170",
         "InvalidEnumException: Morvanta::Communication::HTTP::RequestStatus: 170"},
    };
    // The recorder is held through all cases. Each case checks that neither wait paused, since
    // neither timeout leaves room for a pause.
    SleepRecorder sleeps;
    API::HTTPClient* client = NewClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire);
        // Pinning fixes the status the sim reports for this client regardless of its clock, so
        // each case sees one code.
        Clients().pinStatus(client->getRemoteId(), c.wire);
        Sim().clearJournal();
        EXPECT_EQ(Outcome([&] { return std::to_string(client->WaitUntilConnected(0)); }), c.connected);
        // A negative timeout behaves here as zero: one poll and no pause.
        EXPECT_EQ(Outcome([&] { return std::to_string(client->WaitUntilFinished(-kSecond)); }), c.finished);
        // Two polls per case, one for each wait. The rethrow that Error adds is a different
        // command and is not counted.
        EXPECT_EQ(StatusQueries(*client), 2u);
        EXPECT_TRUE(SleepRecorder::Sleeps().empty());
    }
}

// The pauses of the connected-wait from 100 ms up to the cap, then `then`, then the rest.
std::vector<std::int64_t> Rising(const std::vector<std::int64_t>& then, std::int64_t rest) {
    // Each pause is the previous one times 1.1, truncated: 121 becomes 133.1, so 133, then 146.3,
    // so 146, and so on up to 958. The next, 1053, would pass 1000 ms, which is where `then` takes
    // over.
    std::vector<std::int64_t> pauses = {100, 110, 121, 133, 146, 160, 176, 193, 212, 233, 256, 281, 309,
                                        339, 372, 409, 449, 493, 542, 596, 655, 720, 792, 871, 958};
    pauses.insert(pauses.end(), then.begin(), then.end());
    pauses.push_back(rest);
    return pauses;
}

TEST_F(HTTPClientRequestTest, ThePollSequencesOfTheWaits) {
    SleepRecorder sleeps;
    API::HTTPClient* client = NewClient();
    struct Case {
        const char* name;
        std::int32_t wire;
        bool connected;  // else the finished-wait
        std::int64_t timeout;
        std::vector<std::int64_t> sleptMs;
    };
    // Each list sums to its timeout. For example, 100+110+121+133+146+160+176 is 946 ms, so the
    // last 54 ms fill out the 1 s. In the minute case the rising pauses total 9626 ms, fifty of
    // 1000 add 50000, and 374 remain. The finished-wait rises from 50 ms instead. In the 2 s case,
    // 962 ms are left after the 136 ms pause and are slept whole, as the 1 s case sleeps its whole
    // second.
    const std::vector<Case> cases = {
        {"connected, 1 s", 120, true, kSecond, {100, 110, 121, 133, 146, 160, 176, 54}},
        {"finished, 1 s", 130, false, kSecond, {1000}},
        {"finished, 2 s", 130, false, 2 * kSecond, {50, 55, 60, 66, 72, 79, 86, 94, 103, 113, 124, 136, 962}},
        {"connected, 250 ms", 110, true, 250 * kMillisecond, {100, 110, 40}},
        {"connected, a minute", 120, true, 60 * kSecond, Rising(std::vector<std::int64_t>(50, 1000), 374)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clients().pinStatus(client->getRemoteId(), c.wire);
        Sim().clearJournal();
        SleepRecorder::Sleeps().clear();
        // A pinned code never changes, so every wait runs out its timeout and returns false.
        EXPECT_FALSE(c.connected ? client->WaitUntilConnected(c.timeout) : client->WaitUntilFinished(c.timeout));
        EXPECT_EQ(SleepRecorder::Milliseconds(), c.sleptMs);
        // A poll comes before each pause and one more after the last, hence one query more than
        // pauses.
        EXPECT_EQ(StatusQueries(*client), c.sleptMs.size() + 1);
        std::int64_t slept = 0;
        // Adds the raw nanoseconds to check that the pauses make up the timeout exactly, which the
        // millisecond view above could not show.
        for (std::int64_t ns : SleepRecorder::Sleeps()) slept += ns;
        EXPECT_EQ(slept, c.timeout);
    }
}

TEST_F(HTTPClientRequestTest, AWaitEndsWhenTheStatusChangesOnTheSimClock) {
    SleepRecorder sleeps;
    API::HTTPClient* client = NewClient();
    client->RemoteAddressSet("10.0.0.99");  // nobody listens there
    Clients().setLinkDelay(300 * kMillisecond);
    client->RequestStart();
    // Each recorded sleep moves the sim's clock as far.
    static SimServer* sim = nullptr;
    sim = &Sim();
    API::Detail::HTTPWaitSleep previous =
        API::Detail::SetHTTPWaitSleep([](std::int64_t ns) { sim->clock().advance(ns); });
    EXPECT_EQ(Outcome([&] { return std::to_string(client->WaitUntilFinished(10 * kSecond)); }), "TCPConnectionRefused");
    // Restoring the previous sleep matters because the installed one points at this test's sim.
    API::Detail::SetHTTPWaitSleep(previous);
}

TEST_F(HTTPClientRequestTest, ErrorMessagePerRethrownError) {
    API::HTTPClient* client = NewClient();
    struct Case {
        std::vector<std::string> typeNames;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"TechnicalError"}, "disk full", "No error message available."},
        {{"DomainError", "ConfigError"}, "bad page", "Config error: bad page"},
        {{"DomainError", "TCPConnectionResetByPeer"}, "peer", "TCP connection was reset by peer. Info: peer"},
    };
    for (const Case& c : cases) {
        // Each fault answers only the next RethrowException. A technical error gives the fixed
        // fallback text, a config error its prefix and text, and a reset by peer its sentence with
        // the info appended.
        Sim().inject("HTTP.Client.RethrowException", SimServer::Fault::error(c.typeNames, c.text), 1);
        EXPECT_EQ(client->ErrorMessageGet(), c.message);
    }
    // Another kind of error reaches the caller.
    Sim().inject("HTTP.Client.RethrowException", SimServer::Fault::resultCode(105), 1);
    EXPECT_ANY_THROW(client->ErrorMessageGet());
}

TEST_F(HTTPClientRequestTest, OnlyTheServerClientIdIsKept) {
    API::HTTPClient* client = NewClient();
    // The first read asks the server and the second is answered from the held id. Client and
    // server ids, by contrast, are asked on every read.
    const std::string id = client->ServerClientIdGet();
    EXPECT_EQ(id, "sim-server/client-" + client->getRemoteId().toString());
    EXPECT_EQ(client->ServerClientIdGet(), id);
    EXPECT_EQ(client->ClientIdGet(), client->ClientIdGet());
    EXPECT_EQ(client->ServerIdGet(), client->ServerIdGet());
    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{ClientCall("GetServerClientId", *client), ClientCall("GetClientId", *client),
                                        ClientCall("GetClientId", *client), ClientCall("GetServerId", *client),
                                        ClientCall("GetServerId", *client)}));
}

TEST_F(HTTPClientRequestTest, AFailedServerClientIdIsAskedAgain) {
    API::HTTPClient* client = NewClient();
    // Only the first call fails. The failure is not held, so the next read asks again and
    // succeeds.
    Sim().inject("HTTP.Client.GetServerClientId", SimServer::Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(client->ServerClientIdGet(), API::TechnicalError);
    EXPECT_FALSE(client->ServerClientIdGet().empty());
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>(2, ClientCall("GetServerClientId", *client)));
}

// Real time: the waits sleep as long as their timeout, a signal included.
class SlowHTTPClientWait : public HTTPClientRequestTest {};

TEST_F(SlowHTTPClientWait, AConnectedWaitLastsItsTimeout) {
    API::HTTPClient* client = NewClient();
    Clients().pinStatus(client->getRemoteId(), 120);
    const auto start = std::chrono::steady_clock::now();
    // With code 120 the connected-wait never succeeds, so it sleeps its full 300 ms: pauses of
    // 100, 110 and the remaining 90.
    EXPECT_FALSE(client->WaitUntilConnected(300 * kMillisecond));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(StatusQueries(*client), 4u);  // after 0, 100, 210 and 300 ms
}

TEST_F(SlowHTTPClientWait, ASignalDoesNotShortenAWait) {
    struct sigaction action {};
    // An empty handler installed with no flags lets SIGUSR1 interrupt a sleep instead of ending
    // the process. The wait must still last its full timeout.
    action.sa_handler = [](int) {};
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    // Whole, or in slices asked to an interrupt check that never interrupts.
    for (const Morvanta::RPC::InterruptCheck check :
         {Morvanta::RPC::InterruptCheck(nullptr), Morvanta::RPC::InterruptCheck([] { return false; })}) {
        // A null check converts to false, which names the two runs in the trace.
        SCOPED_TRACE(check ? "sliced" : "whole");
        // SetInterruptCheck returns the check it replaced, which is put back after the signaller
        // has been joined.
        const Morvanta::RPC::InterruptCheck before = Morvanta::RPC::SetInterruptCheck(check);
        API::HTTPClient* client = NewClient();
        Clients().pinStatus(client->getRemoteId(), 130);
        // pthread_kill aims the signal at this thread, the one sleeping in the wait, rather than
        // at whichever thread the process would pick.
        const pthread_t waiter = pthread_self();
        std::thread signaller([waiter] {
            // 100 ms in, the signal lands during the single 400 ms pause.
            std::this_thread::sleep_for(100ms);
            pthread_kill(waiter, SIGUSR1);
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(client->WaitUntilFinished(400 * kMillisecond));  // one sleep of 400 ms
        EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
        signaller.join();
        Morvanta::RPC::SetInterruptCheck(before);
        // Two polls, before and after the one pause: the signal caused no extra poll.
        EXPECT_EQ(StatusQueries(*client), 2u);
    }
    // Puts back the previous disposition so later tests see SIGUSR1 as before.
    sigaction(SIGUSR1, &previous, nullptr);
}

}  // namespace
