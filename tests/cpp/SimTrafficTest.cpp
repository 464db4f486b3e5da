// The simulated server's traffic, end to end: streams set up and started
// through the API send the hand-computed schedules on the manual clock, the
// other ports count what reaches them (unicast and broadcast apart), clears
// and resets cut the counting windows, histories close intervals on the
// clock, and the run-time status follows the run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/server/Loadspring.h"
#include "api/server/ScheduleGroup.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/LoadspringPortResultData.h"
#include "api/stream/LoadspringPortResultHistory.h"
#include "api/stream/LoadspringPortResultRxData.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
#include "api/stream/MultipleBurstModifier.h"
#include "api/stream/NormalDistributionTimingModifier.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "sim/stream/Traffic.h"

namespace {

using namespace streamtest;
using loadspring::sim::TransmitCounts;
using loadspring::sim::TxCount;
using RxData = API::LoadspringPortResultRxData;
using Status = API::StreamRuntimeStatus::transmit_status;

constexpr std::int64_t kMs = 1000000;
constexpr std::int64_t kUntil = std::numeric_limits<std::int64_t>::max();

class SimTrafficTest : public StreamFixture {
public:
    // For the case tables.
    using StreamFixture::Root;
    using StreamFixture::Server;

    API::Frame* AddFrame(API::Stream& stream, bool broadcast, std::size_t length) {
        API::Frame* frame = stream.FrameAdd();
        frame->BytesSet(EthernetBytes(broadcast, length));
        return frame;
    }

protected:
    std::int64_t Now() { return Sim().clock().now(); }
    void Advance(std::int64_t nanoseconds) { Sim().clock().advance(nanoseconds); }
    // One unicast frame of 100 bytes, one frame per millisecond until stopped.
    API::Stream* EndlessStream() {
        API::Stream* stream = NewStream();
        stream->NumberOfFramesSet(-1);
        stream->InterFrameGapSet(kMs);
        AddFrame(*stream, false, 100);
        return stream;
    }

    TxCount Sent(const API::Stream& stream, std::int64_t t0 = TransmitCounts::kSince, std::int64_t t1 = kUntil) {
        return Sim().onLoop([&] { return SimAreas().traffic.stream(stream.getRemoteId(), t0, t1); });
    }
    TxCount Sent(const API::Frame& frame) {
        return Sim().onLoop(
            [&] { return SimAreas().traffic.frame(frame.getRemoteId(), TransmitCounts::kSince, kUntil); });
    }
};

// ---- schedules --------------------------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    std::function<void(SimTrafficTest&, API::Stream&)> configure;  // the frames and settings
    std::vector<std::pair<std::int64_t, std::int64_t>> sentBy;     // (time after the start, frames sent by then)
    std::int64_t stopAt;                                           // after the start; -1: never stopped
    // After the last checkpoint (times after the start):
    std::int64_t bytes, first, last;
    std::map<std::int64_t, std::int64_t> sizes;
    std::vector<std::int64_t> perFrame;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class TrafficScheduleTest : public SimTrafficTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(TrafficScheduleTest, SendsTheHandComputedSchedule) {
    const ScheduleCase& c = GetParam();
    API::Stream* stream = NewStream();
    stream->InterFrameGapSet(kMs);
    c.configure(*this, *stream);
    const std::int64_t start = Now();
    stream->Start();

    std::int64_t at = 0;
    for (const auto& [time, frames] : c.sentBy) {
        if (c.stopAt >= 0 && at < c.stopAt && c.stopAt <= time) {
            Advance(c.stopAt - at);
            at = c.stopAt;
            stream->Stop();
        }
        Advance(time - at);
        at = time;
        EXPECT_EQ(Sent(*stream).packets, frames) << "at " << time;
    }
    const TxCount total = Sent(*stream);
    EXPECT_EQ(total.bytes, c.bytes);
    EXPECT_EQ(total.sizes, c.sizes);
    if (total.packets > 0) {
        EXPECT_EQ(total.first - start, c.first);
        EXPECT_EQ(total.last - start, c.last);
        EXPECT_EQ(total.minSize, c.sizes.begin()->first);
        EXPECT_EQ(total.maxSize, c.sizes.rbegin()->first);
    }
    std::vector<std::int64_t> perFrame;
    for (const API::Frame* frame : stream->FrameGet()) perFrame.push_back(Sent(*frame).packets);
    EXPECT_EQ(perFrame, c.perFrame);
}

using T = SimTrafficTest;
using S = API::Stream;

INSTANTIATE_TEST_SUITE_P(
    Traffic, TrafficScheduleTest,
    ::testing::Values(
        // Frames at 0, 1, 2, 3 and 4 ms; one at the current time is not sent yet.
        ScheduleCase{"Regular",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(5);
                         t.AddFrame(s, false, 100);
                     },
                     {{0, 0}, {1, 1}, {2 * kMs + kMs / 2, 3}, {kSecond, 5}},
                     -1,
                     500,
                     0,
                     4 * kMs,
                     {{100, 5}},
                     {5}},
        // A 50-byte frame leaves at 60 bytes, from 5 ms on.
        ScheduleCase{"InitialWait",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(3);
                         s.InitialTimeToWaitSet(5 * kMs);
                         t.AddFrame(s, false, 50);
                     },
                     {{5 * kMs, 0}, {5 * kMs + 1, 1}, {kSecond, 3}},
                     -1,
                     180,
                     5 * kMs,
                     7 * kMs,
                     {{60, 3}},
                     {3}},
        // Bursts of 3 frames 1 ms apart, 10 ms from a burst's last frame to the
        // next one's first: 0, 1, 2, 12, 13, 14, 24 ms.
        ScheduleCase{"Bursts",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(7);
                         API::MultipleBurstModifier* bursts = s.MultipleBurstModifierAdd();
                         bursts->BurstSizeSet(3);
                         bursts->InterBurstGapSet(10 * kMs);
                         t.AddFrame(s, false, 64);
                     },
                     {{3 * kMs, 3}, {12 * kMs + 1, 4}, {24 * kMs, 6}, {kSecond, 7}},
                     -1,
                     7 * 64,
                     0,
                     24 * kMs,
                     {{64, 7}},
                     {7}},
        // A normal distribution sends at its mean, the gap.
        ScheduleCase{"NormalDistribution",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(4);
                         s.InterFrameGapSet(2 * kMs);
                         s.NormalDistributionTimingModifierAdd()->VarianceSet(1000);
                         t.AddFrame(s, false, 60);
                     },
                     {{5 * kMs, 3}, {kSecond, 4}},
                     -1,
                     240,
                     0,
                     6 * kMs,
                     {{60, 4}},
                     {4}},
        // Count -1 sends until stopped: 0 to 10 ms, nothing from the stop on.
        ScheduleCase{"UntilStopped",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(-1);
                         t.AddFrame(s, false, 100);
                     },
                     {{10 * kMs, 10}, {10 * kMs + kMs / 2, 11}, {kSecond, 11}},
                     10 * kMs + kMs / 2,
                     1100,
                     0,
                     10 * kMs,
                     {{100, 11}},
                     {11}},
        // Frames in turn: the first at 0, 2, 4 ms, the second at 1, 3 ms.
        ScheduleCase{"TwoFramesInTurn",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(5);
                         t.AddFrame(s, false, 60);
                         t.AddFrame(s, true, 100);
                     },
                     {{2 * kMs, 2}, {kSecond, 5}},
                     -1,
                     3 * 60 + 2 * 100,
                     0,
                     4 * kMs,
                     {{60, 3}, {100, 2}},
                     {3, 2}},
        // Growing 60 to 64 by 2, each size twice: 60 60 62 62 64 64 60.
        ScheduleCase{"GrowingSizes",
                     [](T& t, S& s) {
                         s.NumberOfFramesSet(7);
                         API::Frame* frame = t.AddFrame(s, false, 60);
                         API::FrameSizeModifierGrowing* growing = frame->ModifierSizeGrowingSet();
                         growing->MinimumSet(60);
                         growing->MaximumSet(64);
                         growing->StepSet(2);
                         growing->IterationSet(2);
                     },
                     {{kSecond, 7}},
                     -1,
                     3 * 60 + 2 * 62 + 2 * 64,
                     0,
                     6 * kMs,
                     {{60, 3}, {62, 2}, {64, 2}},
                     {7}},
        ScheduleCase{"NoFrames", [](T&, S& s) { s.NumberOfFramesSet(5); }, {{kSecond, 0}}, -1, 0, 0, 0, {}, {}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

TEST_F(SimTrafficTest, StartingAgainRestartsTheScheduleWithTheNewSettingsAndClearsTheCounters) {
    API::Stream* stream = NewStream();
    stream->NumberOfFramesSet(3);
    stream->InterFrameGapSet(kMs);
    API::Frame* frame = AddFrame(*stream, false, 100);
    stream->Start();
    Advance(kSecond);
    EXPECT_EQ(Sent(*stream).packets, 3);

    stream->NumberOfFramesSet(2);
    frame->BytesSet(EthernetBytes(false, 80));
    stream->Start();
    EXPECT_EQ(Sent(*stream).packets, 0);
    EXPECT_EQ(Sent(*frame).packets, 0);
    Advance(kSecond);
    EXPECT_EQ(Sent(*stream).bytes, 160);

    // A run that cannot be sent (bursts of one frame with no gap) is refused and starts nothing.
    API::MultipleBurstModifier* bursts = stream->MultipleBurstModifierAdd();
    bursts->BurstSizeSet(1);
    bursts->InterBurstGapSet(0);
    EXPECT_THROW(stream->Start(), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Sent(*stream).bytes, 160);
}

// On a clock that moves on its own, the run's first frame leaves at the very
// moment the run starts, and the counters (cleared by the start) count it.
TEST_F(SimTrafficTest, OnARealTimeClockTheFirstFrameOfARunCounts) {
    Sim().clock().followRealTime();
    API::Stream* stream = NewStream();
    stream->NumberOfFramesSet(3);
    stream->InterFrameGapSet(1000);
    AddFrame(*stream, false, 100);
    stream->Start();
    API::StreamRuntimeStatus* status = stream->StatusGet();
    for (int i = 0; i < 1000 && status->StatusGet() == Status::ACTIVE; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        status->Refresh();
    }
    EXPECT_EQ(Sent(*stream).packets, 3);
    EXPECT_EQ(Sent(*stream->FrameGet()[0]).packets, 3);
}

// ---- receiving ports --------------------------------------------------------------------------------

struct Rx {
    std::int64_t packets, bytes, first, last, minSize, maxSize;  // times after the start
};

void ExpectCounted(const RxData& set, const Rx& rx, std::int64_t start, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(set.PacketCountGet(), rx.packets);
    EXPECT_EQ(set.ByteCountGet(), rx.bytes);
    if (rx.packets == 0) {
        // Nothing received: no first or last time, no frame sizes.
        EXPECT_THROW(set.TimestampFirstGet(), API::PrivateExceptions::CounterUnavailable);
        EXPECT_THROW(set.TimestampLastGet(), API::PrivateExceptions::CounterUnavailable);
        EXPECT_THROW(set.FramesizeMinimumGet(), API::PrivateExceptions::CounterUnavailable);
        EXPECT_THROW(set.FramesizeMaximumGet(), API::PrivateExceptions::CounterUnavailable);
        return;
    }
    EXPECT_EQ(set.TimestampFirstGet() - start, rx.first);
    EXPECT_EQ(set.TimestampLastGet() - start, rx.last);
    EXPECT_EQ(set.FramesizeMinimumGet(), rx.minSize);
    EXPECT_EQ(set.FramesizeMaximumGet(), rx.maxSize);
}

TEST_F(SimTrafficTest, OtherLivePortsCountUnicastAndBroadcastApartFromTheirCreation) {
    // Unicast 100-byte frames at 0, 2, 4, 6, 8 ms, broadcast 60-byte ones at 1, 3, 5, 7, 9 ms.
    API::Stream* stream = NewStream();
    stream->NumberOfFramesSet(10);
    stream->InterFrameGapSet(kMs);
    AddFrame(*stream, false, 100);
    AddFrame(*stream, true, 60);
    API::LoadspringPort* before = Server()->PortCreate("trunk-1-2");
    const std::int64_t start = Now();
    stream->Start();
    Advance(4 * kMs + kMs / 2);
    API::LoadspringPort* midRun = Server()->PortCreate("nontrunk-1");
    Advance(kSecond);

    struct Expected {
        const char* what;
        API::LoadspringPort* port;
        Rx unicast, broadcast;
    };
    const Expected expected[] = {
        {"created before the start", before, {5, 500, 0, 8 * kMs, 100, 100}, {5, 300, kMs, 9 * kMs, 60, 60}},
        {"created mid-run", midRun, {2, 200, 6 * kMs, 8 * kMs, 100, 100}, {3, 180, 5 * kMs, 9 * kMs, 60, 60}},
        {"the sender", fPort, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Expected& e : expected) {
        API::LoadspringPortResultSnapshot* snapshot = e.port->ResultGet();
        ExpectCounted(*snapshot->RxUnicastGet(), e.unicast, start, std::string(e.what) + " unicast");
        ExpectCounted(*snapshot->RxBroadcastGet(), e.broadcast, start, std::string(e.what) + " broadcast");
        EXPECT_EQ(snapshot->RxUnicastGet()->TimestampGet(), Now()) << e.what;
        EXPECT_EQ(snapshot->RxUnicastGet()->IntervalDurationGet(), kSecond) << e.what;
    }
}

TEST_F(SimTrafficTest, ClearsAndResetsCutTheCountingWindows) {
    API::Stream* stream = EndlessStream();
    API::Frame* frame = stream->FrameGet().front();
    API::LoadspringPort* receiver = Server()->PortCreate("trunk-1-2");
    const std::int64_t start = Now();
    stream->Start();

    // Frames leave at every whole millisecond after the start.
    Advance(5 * kMs + kMs / 2);
    stream->ResultClear();  // the stream and its frames
    EXPECT_EQ(Sent(*stream).packets, 0);
    EXPECT_EQ(Sent(*frame).packets, 0);
    Advance(3 * kMs);
    receiver->ResultClear();  // at 8.5 ms
    Advance(2 * kMs);
    frame->ResultClear();  // at 10.5 ms: the frame only
    Advance(2 * kMs);      // now 12.5 ms

    EXPECT_EQ(Sent(*stream).packets, 7);                                    // 6 to 12 ms
    EXPECT_EQ(Sent(*frame).packets, 2);                                     // 11, 12 ms
    EXPECT_EQ(receiver->ResultGet()->RxUnicastGet()->PacketCountGet(), 4);  // 9 to 12 ms
    struct Window {
        std::int64_t from, to;  // after the start
        std::int64_t packets;
    };
    const Window windows[] = {
        {0, 3 * kMs, 0},          // before the clear
        {5 * kMs, 8 * kMs, 2},    // cut at the clear: 6, 7 ms
        {10 * kMs, kSecond, 3},   // cut at now: 10, 11, 12 ms
        {12 * kMs, 12 * kMs, 0},  // empty
    };
    for (const Window& w : windows) {
        EXPECT_EQ(Sent(*stream, start + w.from, start + w.to).packets, w.packets) << w.from << " to " << w.to;
    }

    // A stopped stream keeps its counts; a destroyed sender port stops sending.
    API::Stream* other = EndlessStream();
    other->Start();
    Advance(kMs / 2);
    Server()->PortDestroy(*fPort);
    ASSERT_TRUE(Sim().waitFor("Port.Destroy", 1, 5s));
    Advance(kSecond);
    receiver->ResultGet()->Refresh();
    // The other stream's frame at 12.5 ms; nothing from the destroy at 13 ms on.
    EXPECT_EQ(receiver->ResultGet()->RxUnicastGet()->PacketCountGet(), 4 + 1);
}

// ---- histories --------------------------------------------------------------------------------------

TEST_F(SimTrafficTest, HistoryIntervalsCloseOnTheClockAndKeepTheBufferLength) {
    // One unicast frame every 100 ms from an interval's start on.
    API::Stream* stream = EndlessStream();
    stream->InterFrameGapSet(100 * kMs);
    API::LoadspringPort* receiver = Server()->PortCreate("trunk-1-2");
    const std::int64_t start = Now();
    ASSERT_EQ(start % kSecond, 0);
    stream->Start();

    const auto entries = [&](bool interval) {
        API::LoadspringPortResultHistory* history = receiver->ResultHistoryGet();
        std::vector<std::pair<std::int64_t, std::int64_t>> seen;  // (seconds after the start, packets)
        for (API::LoadspringPortResultData* entry : interval ? history->IntervalGet() : history->CumulativeGet()) {
            seen.emplace_back((entry->TimestampGet() - start) / kSecond, entry->RxUnicastGet()->PacketCountGet());
        }
        return seen;
    };
    using Entries = std::vector<std::pair<std::int64_t, std::int64_t>>;

    Advance(2 * kSecond + kSecond / 2);
    API::LoadspringPortResultHistory* history = receiver->ResultHistoryGet();  // fetches once
    EXPECT_EQ(entries(true), (Entries{{0, 10}, {1, 10}, {2, 5}}));
    EXPECT_EQ(entries(false), (Entries{{0, 10}, {1, 20}, {2, 25}}));

    // The running interval closes in place; only the newest intervals up to the buffer length come.
    Advance(kSecond);
    history->Refresh();
    EXPECT_EQ(entries(true), (Entries{{0, 10}, {1, 10}, {2, 10}, {3, 5}}));
    history->SamplingBufferLengthSet(2);
    Advance(5 * kSecond);
    history->Refresh();
    EXPECT_EQ(entries(true), (Entries{{0, 10}, {1, 10}, {2, 10}, {3, 5}, {6, 10}, {7, 10}, {8, 5}}));
    EXPECT_EQ(entries(false).back(), (std::pair<std::int64_t, std::int64_t>{8, 85}));
    EXPECT_EQ(Sim().requests("Port.GetHistoryCounters").size(), 3u);
}

// ---- starting and the run-time status ---------------------------------------------------------------

struct Starter {
    const char* name;
    std::function<void(SimTrafficTest&, API::LoadspringPort&, std::vector<API::Stream*>&)> start, stop;
};

void PrintTo(const Starter& s, std::ostream* os) { *os << s.name; }

class TrafficStarterTest : public SimTrafficTest, public ::testing::WithParamInterface<Starter> {};

TEST_P(TrafficStarterTest, StartsAndStopsEveryStreamItNames) {
    const Starter& s = GetParam();
    std::vector<API::Stream*> streams{EndlessStream(), EndlessStream()};
    s.start(*this, *fPort, streams);
    Advance(2 * kMs + kMs / 2);
    s.stop(*this, *fPort, streams);
    Advance(kSecond);
    for (const API::Stream* stream : streams) {
        EXPECT_EQ(Sent(*stream).packets, 3);
        EXPECT_FALSE(SimAreas().streams.find(stream->getRemoteId())->running);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, TrafficStarterTest,
    ::testing::Values(
        Starter{"Port", [](T&, API::LoadspringPort& p, std::vector<S*>&) { p.Start(); },
                [](T&, API::LoadspringPort& p, std::vector<S*>&) { p.Stop(); }},
        Starter{"ServerPorts", [](T& t, API::LoadspringPort& p, std::vector<S*>&) { t.Server()->PortsStart({&p}); },
                [](T& t, API::LoadspringPort& p, std::vector<S*>&) { t.Server()->PortsStop({&p}); }},
        Starter{"ScheduleGroup",
                [](T& t, API::LoadspringPort&, std::vector<S*>& streams) {
                    API::ScheduleGroup* group = t.Root().ScheduleGroupCreate();
                    for (S* stream : streams) group->MembersAdd(*stream);
                    group->Prepare();
                    group->Start();
                },
                [](T& t, API::LoadspringPort&, std::vector<S*>&) { t.Root().ScheduleGroupGet().front()->Stop(); }}),
    [](const ::testing::TestParamInfo<Starter>& info) { return std::string(info.param.name); });

TEST_F(SimTrafficTest, StatusIsActiveFromTheStartUntilTheLastFrameLeftOrTheStop) {
    API::Stream* stream = NewStream();
    stream->NumberOfFramesSet(3);
    stream->InterFrameGapSet(kMs);
    stream->InitialTimeToWaitSet(2 * kMs);
    AddFrame(*stream, false, 60);
    API::StreamRuntimeStatus* status = stream->StatusGet();
    const auto now = [status] {
        status->Refresh();
        return status->StatusGet();
    };
    EXPECT_EQ(now(), Status::INACTIVE);

    stream->Start();
    EXPECT_EQ(now(), Status::ACTIVE);  // waiting
    Advance(4 * kMs);
    EXPECT_EQ(now(), Status::ACTIVE);  // the last frame leaves now
    Advance(1);
    EXPECT_EQ(now(), Status::INACTIVE);

    // Until stopped; codes a test set take the place of the computed ones.
    stream->NumberOfFramesSet(-1);
    stream->Start();
    Advance(kSecond);
    using Id = Morvanta::Communication::Stream::RuntimeStatusId;
    ASSERT_TRUE(SimAreas().streams.setRuntimeStatus(stream->getRemoteId(),
                                                    {{Id::TransmitErrorStatus, 1}, {Id::TransmitErrorSource, 2}}));
    EXPECT_EQ(now(), Status::ACTIVE);
    EXPECT_EQ(status->ErrorStatusGet(), API::StreamRuntimeStatus::transmit_error_status::OUT_OF_RESOURCES);
    stream->Stop();
    EXPECT_EQ(now(), Status::INACTIVE);
    ASSERT_TRUE(SimAreas().streams.setRuntimeStatus(stream->getRemoteId(), {{Id::TransmitStatus, 2}}));
    EXPECT_EQ(now(), Status::ACTIVE);

    // A stream without frames sends nothing and is not active.
    API::Stream* empty = NewStream();
    empty->Start();
    EXPECT_EQ(empty->StatusGet()->StatusGet(), Status::INACTIVE);
}

}  // namespace
