// Network information monitors: creation and release, the history's merge of
// samples, lookups, the sampling interval, batched refreshes, samples as the
// sim clock moves, and refused replies.

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "NetworkInfoTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultData.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/NetworkInterface.h"
#include "rpc/Pack.h"
#include "sim/core/SimClock.h"

// ---- allocation faults ------------------------------------------------------------------------
// A monitor's construction can fail after the server made the monitor only
// where memory runs out. The test binary's operator new can refuse the next
// allocation of one size on the arming thread, to reach that path. Not under
// a sanitizer, whose own operator new checks more than this one would.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LS_ALLOCATION_FAULTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Any of the three sanitizers switches the faults off.
#define LS_ALLOCATION_FAULTS 0
#endif
#endif
#ifndef LS_ALLOCATION_FAULTS
// On when no sanitizer check above defined the macro.
#define LS_ALLOCATION_FAULTS 1
#endif

#if LS_ALLOCATION_FAULTS
namespace {
// The size whose next allocation on this thread fails; 0: none.
thread_local std::size_t tFailingSize = 0;
}  // namespace

// Refuses only the first allocation of exactly the armed size and disarms itself. thread_local
// keeps other threads, such as the sim's, unaffected. Size 0 is passed to malloc as 1 so that a
// zero-size new still yields a non-null pointer.
void* operator new(std::size_t size) {
    if (tFailingSize != 0 && size == tFailingSize) {
        tFailingSize = 0;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Both delete forms must free, because every block here came from malloc.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace {

using namespace networktest;
using namespace endpointtest;
using Fault = SimServer::Fault;
using API::NetworkInfoMonitor;
using API::NetworkInfoMonitorResultData;
using API::NetworkInfoMonitorResultHistory;
using loadspring::sim::SimClock;
using Morvanta::RPC::Pack;

// A sample with a one-second interval and the given interfaces, or none.
MD::NetworkInfoMonitorResultData Sample(long long timestamp, std::vector<MD::InterfaceExt> interfaces = {}) {
    MD::NetworkInfoMonitorResultData sample;
    sample.timestamp = timestamp;
    sample.intervalDuration = kSecond;
    sample.networkInfo = Network(std::move(interfaces));
    return sample;
}

MD::NetworkInfoMonitorResultHistory Reply(long long refreshTimestamp,
                                          std::vector<MD::NetworkInfoMonitorResultData> samples) {
    MD::NetworkInfoMonitorResultHistory history;
    history.refreshTimestamp = refreshTimestamp;
    history.samples = std::move(samples);
    return history;
}

// Timestamps in IntervalGet order, which is the order the merge keeps.
std::vector<long long> Timestamps(const NetworkInfoMonitorResultHistory& history) {
    std::vector<long long> times;
    for (const NetworkInfoMonitorResultData* sample : history.IntervalGet()) times.push_back(sample->TimestampGet());
    return times;
}

class MonitorFixture : public NetworkFixture {
protected:
    // Cached, so one DeviceInfoGet serves the whole test; the batch test resets it to null when it
    // rebuilds the device.
    API::DeviceInfo* Info() {
        if (fInfo == nullptr) fInfo = Device()->DeviceInfoGet();
        return fInfo;
    }
    NetworkInfoMonitorResultHistory* NewHistory() {
        // The monitor's create request is cleared so tests see only the history's own requests.
        NetworkInfoMonitorResultHistory* history = Info()->NetworkInfoMonitorAdd()->ResultHistoryGet();
        Sim().clearJournal();
        return history;
    }
    // The history's next reply.
    void Answer(const MD::NetworkInfoMonitorResultHistory& reply) {
        // Only the next HistoryGet gets this packed reply; later ones get the sim's own samples.
        Sim().inject("MobileDevice.NetworkInfoMonitorHistoryGet", Fault::resultCode(100, Pack(reply)), 1);
    }
    API::DeviceInfo* fInfo = nullptr;
};

TEST_F(MonitorFixture, MonitorsAreCreatedWithTheDeviceIdAndDestroyedWhenRemoved) {
    API::Roamlet* device = Device();
    API::DeviceInfo* info = device->DeviceInfoGet();
    NetworkInfoMonitor* first = info->NetworkInfoMonitorAdd();
    NetworkInfoMonitor* second = info->NetworkInfoMonitorAdd();
    // Two creates, each carrying the device's id as text.
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>(2, Request("MobileDevice.NetworkInfoMonitorCreate", {IdText(*device)})));
    EXPECT_NE(first->getRemoteId(), second->getRemoteId());
    NetworkInfoMonitorResultHistory* history = first->ResultHistoryGet();
    // The history belongs to its monitor: the same object on every call and a different one for
    // another monitor.
    EXPECT_EQ(first->ResultHistoryGet(), history);
    EXPECT_NE(second->ResultHistoryGet(), history);
    // A new history holds no sample and was never refreshed.
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->RefreshTimestampGet(), 0);
    EXPECT_EQ(info->NetworkInfoMonitorGet(), (std::vector<NetworkInfoMonitor*>{first, second}));

    // Refreshing a monitor fetches its history once.
    Sim().clearJournal();
    first->Refresh();
    const std::string firstId = Pack(first->getRemoteId()).toString();
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("MobileDevice.NetworkInfoMonitorHistoryGet", {firstId})});

    // A monitor of another device information is ignored.
    API::DeviceInfo* other = Device(1)->DeviceInfoGet();
    NetworkInfoMonitor* foreign = other->NetworkInfoMonitorAdd();
    Sim().clearJournal();
    // Removing another device information's monitor is a no-op: no request is sent, and the list
    // at the end shows it was not taken.
    info->NetworkInfoMonitorRemove(*foreign);
    EXPECT_TRUE(Sim().journal().empty());

    info->NetworkInfoMonitorRemove(*first);
    // Destroy is sent asynchronously, so the test waits for it.
    ASSERT_TRUE(Sim().waitFor("MobileDevice.NetworkInfoMonitorDestroy", 1, 5s));
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("MobileDevice.NetworkInfoMonitorDestroy", {firstId})});
    EXPECT_EQ(info->NetworkInfoMonitorGet(), std::vector<NetworkInfoMonitor*>{second});

    // Releasing the device destroys the remaining monitors before the device.
    Sim().clearJournal();
    // Destroying the device destroys its remaining monitor first, then the device itself.
    Meeting()->DeviceDestroy(*device);
    ASSERT_TRUE(Sim().waitFor("MobileDevice.Destroy", 1, 5s));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"MobileDevice.NetworkInfoMonitorDestroy", "MobileDevice.Destroy"}));
    // Only the monitor of Device(1) is left on the server.
    EXPECT_EQ(fServer.areas.networkInfo.monitorCount(), 1u);  // the other device's
}

TEST_F(MonitorFixture, AFailingCreateAddsNothingAndDestroysNothing) {
    API::DeviceInfo* info = Info();
    Sim().inject("MobileDevice.NetworkInfoMonitorCreate",
                 Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    // The error's class path maps to InvalidConfig, and the failed add leaves the list empty.
    EXPECT_THROW(info->NetworkInfoMonitorAdd(), API::PrivateExceptions::InvalidConfig);
    EXPECT_TRUE(info->NetworkInfoMonitorGet().empty());
    // No destroy follows, since no monitor was made.
    EXPECT_EQ(Commands(), std::vector<std::string>{"MobileDevice.NetworkInfoMonitorCreate"});
}

// The server made the monitor, then its history could not be made: the
// monitor is destroyed on the server before the error leaves.
TEST_F(MonitorFixture, AMonitorWhoseHistoryCannotBeMadeIsDestroyedBeforeTheErrorLeaves) {
#if !LS_ALLOCATION_FAULTS
    GTEST_SKIP() << "no allocation faults under a sanitizer";
#else
    API::DeviceInfo* info = Info();
    Sim().clearJournal();
    // Arms the fault for the history's size, so monitor creation on the server succeeds and only
    // the history allocation that follows throws.
    tFailingSize = sizeof(NetworkInfoMonitorResultHistory);
    EXPECT_THROW(info->NetworkInfoMonitorAdd(), std::bad_alloc);
    // If the armed size is still set, no allocation of that size happened and the test proves
    // nothing. It is read before disarming so that a later allocation of that size is not refused.
    const std::size_t unused = tFailingSize;
    tFailingSize = 0;
    ASSERT_EQ(unused, 0u) << "the history was never allocated";
    ASSERT_TRUE(Sim().waitFor("MobileDevice.NetworkInfoMonitorDestroy", 1, 5s));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"MobileDevice.NetworkInfoMonitorCreate",
                                                    "MobileDevice.NetworkInfoMonitorDestroy"}));
    // The server's count drops only after the asynchronous destroy has run.
    EXPECT_TRUE(WaitUntil([this] { return fServer.areas.networkInfo.monitorCount() == 0; }));
    EXPECT_TRUE(info->NetworkInfoMonitorGet().empty());
    // The next one is made as usual.
    EXPECT_NE(info->NetworkInfoMonitorAdd()->ResultHistoryGet(), nullptr);
    EXPECT_EQ(fServer.areas.networkInfo.monitorCount(), 1u);
#endif
}

TEST_F(MonitorFixture, SamplesMergeByTheTimestampOfTheLastOne) {
    struct Step {
        std::vector<long long> reply;
        std::vector<long long> held;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Each reply sample is compared with the last held one: equal timestamps update it in place,
    // otherwise it is appended. Traced for the second case: held {1, 2, 3}, reply {3, 4}, so 3
    // updates the last sample and 4 is appended. In the fourth case {5, 5, 6, 6} collapses to {5,
    // 6}.
    const Case cases[] = {
        {"appended in reply order", {{{1, 2, 3}, {1, 2, 3}}}},
        {"the last one updated, then appended", {{{1, 2, 3}, {1, 2, 3}}, {{3, 4}, {1, 2, 3, 4}}}},
        {"an older one appended again", {{{1, 4}, {1, 4}}, {{1}, {1, 4, 1}}}},
        {"equal neighbours in one reply end in one", {{{5, 5, 6, 6}, {5, 6}}}},
        {"an empty reply", {{{1}, {1}}, {{}, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkInfoMonitorResultHistory* history = NewHistory();
        // Each step answers with the next refresh time (101, 102, ...), which the history must
        // then report.
        long long refresh = 100;
        for (const Step& step : c.steps) {
            // Pointers held before the refresh, checked below for identity.
            std::vector<NetworkInfoMonitorResultData*> before = history->IntervalGet();
            std::vector<MD::NetworkInfoMonitorResultData> samples;
            // Interface names follow the timestamp, so "if3" marks the sample with timestamp 3.
            for (long long t : step.reply) samples.push_back(Sample(t, {Interface("if" + std::to_string(t))}));
            Answer(Reply(++refresh, samples));
            history->Refresh();
            EXPECT_EQ(Timestamps(*history), step.held);
            EXPECT_EQ(history->RefreshTimestampGet(), refresh);
            // Samples held before stay the same objects.
            const std::vector<NetworkInfoMonitorResultData*> after = history->IntervalGet();
            // Merging never replaces an object that was already held; it only updates or appends.
            for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after.at(i), before[i]);
        }
    }
}

TEST_F(MonitorFixture, ASampleUpdateKeepsInterfacesByNameAndAppendsNewOnes) {
    NetworkInfoMonitorResultHistory* history = NewHistory();
    Answer(Reply(1, {Sample(10, {Interface("A"), Interface("B")})}));
    history->Refresh();
    NetworkInfoMonitorResultData* sample = history->IntervalGetByIndex(0);
    API::NetworkInterface* b = sample->InterfaceGet().at(1);
    EXPECT_NE(sample->DescriptionGet().find("Number of interfaces: 2"), std::string::npos) << sample->DescriptionGet();

    // The same timestamp 10 again: B is matched by name and updated, while C is new.
    MD::NetworkInfoMonitorResultData newer = Sample(10, {Interface("B", MD::InterfaceExt::kLoopback), Interface("C")});
    newer.intervalDuration = 2 * kSecond;
    Answer(Reply(2, {newer}));
    history->Refresh();
    EXPECT_EQ(Names(*sample), (std::vector<std::string>{"A", "B", "C"}));
    // B stays the same object and now reports the loopback type from the update.
    EXPECT_EQ(sample->InterfaceGet().at(1), b);
    EXPECT_EQ(b->TypeGet(), API::NetworkInterfaceType::Loopback);
    // The updated sample takes the newer interval duration, which is 2 seconds.
    EXPECT_EQ(sample->IntervalDurationGet(), 2 * kSecond);
    EXPECT_NE(sample->DescriptionGet().find("Snapshot.Type: Interval"), std::string::npos) << sample->DescriptionGet();
}

TEST_F(MonitorFixture, LookupsAnswerFromTheSamplesHeld) {
    NetworkInfoMonitorResultHistory* history = NewHistory();
    const std::vector<std::function<void()>> empty{[&] { history->IntervalLatestGet(); },
                                                   [&] { history->IntervalGetByIndex(0); },
                                                   [&] { history->IntervalGetByTime(0); }};
    // On an empty history every lookup throws OutOfRange.
    for (const auto& lookup : empty) EXPECT_THROW(lookup(), API::PrivateExceptions::OutOfRange);

    Answer(Reply(1, {Sample(kSecond)}));
    history->Refresh();
    EXPECT_EQ(history->IntervalLatestGet()->TimestampGet(), kSecond);  // the only one

    // Held {1s}, reply {2s, 3s, 1s}: none equals the last held, so all three are appended, giving
    // {1s, 2s, 3s, 1s}.
    Answer(Reply(2, {Sample(2 * kSecond), Sample(3 * kSecond), Sample(kSecond)}));
    history->Refresh();
    EXPECT_EQ(history->IntervalLatestGet()->TimestampGet(), 3 * kSecond);  // the one before the last
    EXPECT_EQ(history->IntervalGetByIndex(3)->TimestampGet(), kSecond);
    // With two samples at 1s, the time lookup returns the first one held.
    EXPECT_EQ(history->IntervalGetByTime(kSecond), history->IntervalGetByIndex(0));  // the first of two
    EXPECT_THROW(history->IntervalGetByIndex(4), API::PrivateExceptions::OutOfRange);
    // No held sample carries this exact time, so the lookup throws.
    EXPECT_THROW(history->IntervalGetByTime(2 * kSecond + 1), API::PrivateExceptions::OutOfRange);
    // Lookups answer from memory: only the two refreshes sent anything.
    EXPECT_EQ(Commands(), std::vector<std::string>(2, "MobileDevice.NetworkInfoMonitorHistoryGet"));

    history->Clear();
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    // Clear drops the samples but keeps the time of the last refresh.
    EXPECT_EQ(history->RefreshTimestampGet(), 2);
    EXPECT_EQ(Commands().size(), 2u);  // Clear sends nothing
}

TEST_F(MonitorFixture, TheSamplingIntervalIsReadOnceAndSettingItDropsTheSamples) {
    NetworkInfoMonitorResultHistory* history = NewHistory();
    const std::string id = Pack(Info()->NetworkInfoMonitorGet().at(0)->getRemoteId()).toString();
    // The sim's own reply, with no injected fault, gives one sample here.
    history->Refresh();
    ASSERT_EQ(history->IntervalLengthGet(), 1u);
    Sim().clearJournal();
    EXPECT_EQ(history->SamplingIntervalDurationGet(), kSecond);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), kSecond);
    // Two reads send one IntervalDurationGet; the second answers from memory.
    EXPECT_EQ(Calls(Sim()),
              std::vector<std::string>{Request("MobileDevice.NetworkInfoMonitorIntervalDurationGet", {id})});

    // The sim refuses an interval below 1: nothing changes.
    EXPECT_THROW(history->SamplingIntervalDurationSet(0), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), kSecond);

    const long long refreshed = history->RefreshTimestampGet();
    Sim().clearJournal();
    // The set sends the new value and updates the remembered interval without another Get. It
    // drops the held samples but not the refresh time.
    history->SamplingIntervalDurationSet(2 * kSecond);
    EXPECT_EQ(history->SamplingIntervalDurationGet(), 2 * kSecond);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->RefreshTimestampGet(), refreshed);
    EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("MobileDevice.NetworkInfoMonitorIntervalDurationSet",
                                                             {id, "INT64[" + std::to_string(2 * kSecond) + "]"})});
}

TEST_F(MonitorFixture, TheHistorysDescriptionReadsTheSamplingIntervalOnceAndListsNoSample) {
    NetworkInfoMonitorResultHistory* history = NewHistory();
    history->Refresh();
    Sim().clearJournal();
    const std::string description = history->DescriptionGet();
    // The description reads the interval once, and the HistoryGet counted is the refresh made
    // before it.
    EXPECT_EQ(Count("MobileDevice.NetworkInfoMonitorIntervalDurationGet"), 1u);
    EXPECT_EQ(Count("MobileDevice.NetworkInfoMonitorHistoryGet"), 1u);  // the refresh before the description
    EXPECT_NE(description.find("Sampling.IntervalDuration"), std::string::npos) << description;
    EXPECT_EQ(description.find("NetworkInterface"), std::string::npos) << description;
    // A second description answers the interval from memory.
    history->DescriptionGet();
    EXPECT_EQ(Count("MobileDevice.NetworkInfoMonitorIntervalDurationGet"), 1u);
}

TEST_F(MonitorFixture, TheSimSamplesOnItsClockAndAnswersTheRunningSampleAgain) {
    SetNetwork({Wifi("wlan0", "Net", "b", {Link(1)})});
    NetworkInfoMonitorResultHistory* history = NewHistory();
    // The sim clock's starting time.
    const long long t0 = SimClock::kStart;
    history->Refresh();
    EXPECT_EQ(Timestamps(*history), std::vector<long long>{t0});
    NetworkInfoMonitorResultData* running = history->IntervalGetByIndex(0);

    // After 2.5 seconds the sim holds samples at t0, t0+1s and a running one at t0+2s. The held t0
    // sample is updated in place.
    Sim().clock().advance(2 * kSecond + kSecond / 2);
    history->Refresh();
    EXPECT_EQ(Timestamps(*history), (std::vector<long long>{t0, t0 + kSecond, t0 + 2 * kSecond}));
    EXPECT_EQ(history->IntervalGetByIndex(0), running);
    // The latest is the last completed sample, not the running one.
    EXPECT_EQ(history->IntervalLatestGet()->TimestampGet(), t0 + kSecond);
    EXPECT_EQ(history->RefreshTimestampGet(), t0 + 2 * kSecond + kSecond / 2);
    const NetworkInfoMonitorResultData* latest = history->IntervalLatestGet();
    EXPECT_EQ(latest->IntervalDurationGet(), kSecond);
    ASSERT_EQ(latest->InterfaceGet().size(), 1u);
    EXPECT_EQ(latest->InterfaceGet()[0]->WiFiLinkGet().size(), 1u);

    // A new interval starts sampling again and drops what was not fetched.
    Sim().clock().advance(kSecond);
    // At t0+3.5s the new interval restarts sampling from now (t1). The samples not yet fetched are
    // dropped, as are those held, as the result below shows.
    history->SamplingIntervalDurationSet(2 * kSecond);
    const long long t1 = t0 + 3 * kSecond + kSecond / 2;
    Sim().clock().advance(4 * kSecond);
    history->Refresh();
    // Four seconds at 2-second steps give t1, t1+2s and a running t1+4s.
    EXPECT_EQ(Timestamps(*history), (std::vector<long long>{t1, t1 + 2 * kSecond, t1 + 4 * kSecond}));
}

TEST_F(MonitorFixture, ABatchedRefreshSendsOneRequestWithTheIdsInListOrder) {
    // Runs once with the batch form listed and once with it hidden.
    for (bool batchListed : {true, false}) {
        SCOPED_TRACE(batchListed);
        // Everything is rebuilt per pass, so each pass starts with fresh devices, monitors and an
        // empty cache.
        fRoot->GatherwellRemoveAll();
        fMeeting = nullptr;
        fInfo = nullptr;
        Sim().reset();
        Sim().hideBatchForms(!batchListed);
        NetworkInfoMonitorResultHistory* first = NewHistory();
        NetworkInfoMonitorResultHistory* second = NewHistory();
        const std::vector<NetworkInfoMonitor*> monitors = Info()->NetworkInfoMonitorGet();
        Sim().clock().advance(kSecond);
        // The list order is second then first, and the batch ids must follow it.
        fRoot->ResultsRefresh({second, first});
        if (batchListed) {
            const std::vector<Morvanta::RPC::RemoteId> ids{monitors[1]->getRemoteId(), monitors[0]->getRemoteId()};
            EXPECT_EQ(Calls(Sim()), std::vector<std::string>{Request("MobileDevice.NetworkInfoMonitorHistoryGet/Batch",
                                                                     {Pack(ids).toString()})});
        }
        // One second on the clock gives each history two samples, whichever form was used.
        EXPECT_EQ(first->IntervalLengthGet(), 2u);
        EXPECT_EQ(second->IntervalLengthGet(), 2u);
        // Plain HistoryGet requests appear only when the batch form is hidden: one per history.
        EXPECT_EQ(Count("MobileDevice.NetworkInfoMonitorHistoryGet"), batchListed ? 0u : 2u);
    }
    // Puts the batch forms back to listed after the loop.
    Sim().hideBatchForms(false);
}

TEST_F(MonitorFixture, AHistoryReplyWithAnIncompleteLinkChangesNoSample) {
    NetworkInfoMonitorResultHistory* history = NewHistory();
    Answer(Reply(1, {Sample(1, {Wifi("wlan0", "Net", "b", {Link(1)})})}));
    history->Refresh();
    NetworkInfoMonitorResultData* sample = history->IntervalGetByIndex(0);
    API::WiFiLink* link = sample->InterfaceGet().at(0)->WiFiLinkGet().at(0);

    MD::WifiLink incomplete = Link(2);
    // Without the StaMac value the link is incomplete, and the error must name that key.
    incomplete.stringValues.erase(MD::WifiLink::StringTypes::StaMac);
    // The first sample (timestamp 1, SSID "Other") would update the held one. Because the second
    // sample fails, the reply is refused whole and nothing changes.
    Answer(Reply(2, {Sample(1, {Wifi("wlan0", "Other", "b", {Link(1)})}),
                     Sample(2, {Wifi("wlan0", "Net", "b", {incomplete})})}));
    try {
        history->Refresh();
        ADD_FAILURE() << "accepted";
    } catch (const API::TechnicalError& e) {
        EXPECT_NE(std::string(e.what()).find("100 (StaMac)"), std::string::npos) << e.what();
    }
    // After the refusal, the held timestamps, the refresh time, the SSID and the link object are
    // all the same as before.
    EXPECT_EQ(Timestamps(*history), std::vector<long long>{1});
    EXPECT_EQ(history->RefreshTimestampGet(), 1);
    EXPECT_EQ(sample->InterfaceGet().at(0)->WiFiSsidGet(), "Net");
    EXPECT_EQ(sample->InterfaceGet().at(0)->WiFiLinkGet(), std::vector<API::WiFiLink*>{link});
}

}  // namespace
