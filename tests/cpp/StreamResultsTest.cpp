// Transmit results of streams, frames and frame size modifiers, end to end
// against the simulated server: both families through the conformance
// suites, the size modifier's snapshot with its size map, the owners'
// result operations, and what the simulated server reports from the traffic.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ResultFamilyConformance.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultData.h"
#include "api/stream/FrameResultHistory.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/FrameSizeModifierResultSnapshot.h"
#include "api/stream/StreamResultData.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"
#include "rpc/Pack.h"
#include "sim/stream/StreamResultsArea.h"
#include "sim/stream/TransmitCounts.h"
#include "types/ResultRecords.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using Tree = Morvanta::RPC::RecursiveAttribute;
using loadspring::sim::StreamResultsArea;
using loadspring::sim::TransmitCounts;
using loadspring::sim::TxCount;
using StreamMap = Morvanta::Communication::Stream::CounterMap;
using FrameMap = Morvanta::Communication::Frame::CounterMap;
using FrameId = Morvanta::Communication::Frame::CounterId;

// One interval's length in the counters' time unit; every TxSample carries it as its
// IntervalDuration.
constexpr long long kSecond = 1000000000LL;

// A sample of `packets` frames of 100 bytes, taken at `time`, with its interval.
template <class Map>
Map TxSample(long long time, long long packets) {
    using Id = typename Map::key_type;
    // Each sample sets the same four counters, so any test that needs a counter left out, such as
    // the one without an interval duration, builds its own map instead.
    Map map;
    map[Id::PacketCount] = packets;
    // Bytes follow from packets at 100 bytes each, e.g. a sample of 5 packets reports 500 bytes.
    map[Id::ByteCount] = packets * 100;
    map[Id::Timestamp] = time;
    map[Id::IntervalDuration] = kSecond;
    return map;
}

// Shared base of the conformance fixtures and the owner tests: it reaches the simulated server,
// its clock and its stream results area, and makes frames that all hang off one lazily made
// stream.
class TransmitFixture : public StreamFixture {
protected:
    // The same server as Sim(), offered under the name FamilySim.
    SimServer& FamilySim() { return Sim(); }
    // Reads the simulated clock, so a value taken before a clock advance differs from one taken
    // after it.
    long long Now() { return Sim().clock().now(); }
    // The area whose set calls decide what the counter commands answer for each remote id.
    StreamResultsArea& Results() { return SimAreas().streamResults; }

    // A frame of the fixture's stream (made on the first call); the requests so far are forgotten.
    API::Frame* NewFrame() {
        // Frames made within one test share this single stream, so two NewFrame calls give two
        // frames of the same stream.
        if (fStream == nullptr) fStream = NewStream();
        API::Frame* frame = fStream->FrameAdd();
        // Clearing the journal here makes Calls(Sim()) show only requests sent after the frame was
        // made, not the stream and frame creation.
        Sim().clearJournal();
        return frame;
    }
    // Formats the owner's id the way the journal lists a command's arguments, so expected call
    // strings can be built from it.
    static std::string Ids(const API::Frame& frame) { return IdsOf<API::Frame>({&frame}); }
    static std::string Ids(const API::Stream& stream) { return IdsOf<API::Stream>({&stream}); }

    // Groups the results by connection, starts their refresh and accepts it as one operation; with
    // batch forms listed, SizeModifierBatchTest sees one batch request for both snapshots.
    static void RefreshTogether(const std::vector<API::AbstractRefreshableResult*>& results) {
        API::Detail::AcceptResultsRefresh(
            API::Detail::StartResultsRefresh(API::Detail::GroupResultsByConnection(results)));
    }

    // Stays null until the first NewFrame; tests read it directly after that call.
    API::Stream* fStream = nullptr;
};

// ---- the conformance suites of result families ---------------------------------------------------

class StreamConformanceFixture : public TransmitFixture {
protected:
    // Every call makes a fresh stream, unlike the frame fixture, whose owners share one stream.
    API::Stream* NewOwner() { return NewStream(); }
    // Formats the owners' ids as one argument string for the suite's expected calls.
    static std::string IdArgs(const std::vector<const API::Stream*>& owners) { return IdsOf(owners); }
};

// Frame owners come from NewFrame, so owners made in one test are frames of the same stream.
class FrameConformanceFixture : public TransmitFixture {
protected:
    API::Frame* NewOwner() { return NewFrame(); }
    static std::string IdArgs(const std::vector<const API::Frame*>& owners) { return IdsOf(owners); }
};

// Traits the typed conformance suites read for the stream family: the family, owner and fixture
// types, and the command names the suites expect in the journal.
struct StreamConformance {
    using Family = API::StreamResultFamily;
    using Owner = API::Stream;
    using Fixture = StreamConformanceFixture;
    // Set for both families, so the suites expect a snapshot's fetch to involve history commands.
    static constexpr bool kSnapshotAsksHistory = true;
    // The stream's counters command; the frame family reads the same kind of record through
    // Frame.GetCumulativeSnapshot instead.
    static constexpr const char* kGetCounters = "Stream.GetCounters";
    static constexpr const char* kGetHistoryCounters = "Stream.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "Stream.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "Stream.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "Stream.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "Stream.SetIntervalBufferLength";

    // Lets the generic suites build a family's counter map without naming its key type.
    static StreamMap SampleAt(long long timestamp, long long packets) {
        return TxSample<StreamMap>(timestamp, packets);
    }
    // Two overloads, so the suites read packet counts alike from a snapshot and from a history
    // entry.
    static long long Packets(const API::StreamResultSnapshot& snapshot) { return snapshot.PacketCountGet(); }
    static long long Packets(const API::StreamResultData& entry) { return entry.PacketCountGet(); }
};

// Frame counterpart of StreamConformance; only the types and the counters command name differ.
struct FrameConformance {
    using Family = API::FrameResultFamily;
    using Owner = API::Frame;
    using Fixture = FrameConformanceFixture;
    static constexpr bool kSnapshotAsksHistory = true;
    static constexpr const char* kGetCounters = "Frame.GetCumulativeSnapshot";
    static constexpr const char* kGetHistoryCounters = "Frame.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "Frame.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "Frame.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "Frame.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "Frame.SetIntervalBufferLength";

    static FrameMap SampleAt(long long timestamp, long long packets) { return TxSample<FrameMap>(timestamp, packets); }
    static long long Packets(const API::FrameResultSnapshot& snapshot) { return snapshot.PacketCountGet(); }
    static long long Packets(const API::FrameResultData& entry) { return entry.PacketCountGet(); }
};

}  // namespace

namespace resultconformance {
using TransmitFamilies = ::testing::Types<StreamConformance, FrameConformance>;
// Runs every test of the result family suite once per family, named through FamilyName.
INSTANTIATE_TYPED_TEST_SUITE_P(Transmit, ResultFamilyConformance, TransmitFamilies, FamilyName);
// Runs the counter map suite over the same two families.
INSTANTIATE_TYPED_TEST_SUITE_P(Transmit, CounterMapFamilyConformance, TransmitFamilies, FamilyName);
}  // namespace resultconformance

namespace {

// ---- the owners' side ------------------------------------------------------------------------------

class StreamResultsTest : public TransmitFixture {};

// The snapshot and history are made once and cached per stream, and a clear goes to the server
// before either is reset locally.
TEST_F(StreamResultsTest, StreamClearsTheServerFirstThenItsSnapshotAndHistory) {
    API::Stream* stream = NewStream();
    API::StreamResultSnapshot* snapshot = stream->ResultGet();
    API::StreamResultHistory* history = stream->ResultHistoryGet();
    EXPECT_EQ(stream->ResultGet(), snapshot);
    EXPECT_EQ(stream->ResultHistoryGet(), history);
    EXPECT_EQ(snapshot->ParentGet(), stream);
    EXPECT_EQ(history->ParentGet(), stream);
    // Asserting one interval first is what lets the later zero length prove the clear forgot it.
    ASSERT_EQ(history->IntervalLengthGet(), 1u);
    Sim().clearJournal();

    // The fault fires only once, so the first ClearCounters fails and the retry succeeds; hence
    // two identical calls in the journal below.
    Sim().inject("Stream.ClearCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(stream->ResultClear(), std::exception);
    // Still readable as 0 rather than raising, which shows the failed clear left the snapshot as
    // it was.
    EXPECT_EQ(snapshot->PacketCountGet(), 0);  // refused: nothing forgotten
    EXPECT_EQ(history->IntervalLengthGet(), 1u);

    stream->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>(2, "Stream.ClearCounters " + Ids(*stream))));
    // A cleared snapshot reports timestamp 0 and raises on its counters.
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_EQ(history->CumulativeLengthGet(), 0u);
}

TEST_F(StreamResultsTest, FrameClearsTheServerFirstThenHistorySnapshotAndSizeModifierResult) {
    API::Frame* frame = NewFrame();
    API::FrameSizeModifierGrowing* modifier = frame->ModifierSizeGrowingSet();
    // Set before ResultGet because the snapshot fetches its record when it is first made.
    Results().setSizeModifierResult(frame->getRemoteId(), TxSample<FrameMap>(Now(), 4), {{64, 4}});
    API::FrameSizeModifierResultSnapshot* sizes = modifier->ResultGet();
    API::FrameResultSnapshot* snapshot = frame->ResultGet();
    API::FrameResultHistory* history = frame->ResultHistoryGet();
    EXPECT_EQ(frame->ResultGet(), snapshot);
    EXPECT_EQ(modifier->ResultGet(), sizes);
    Sim().clearJournal();

    Sim().inject("Frame.ClearCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    EXPECT_THROW(frame->ResultClear(), std::exception);
    // The refused clear keeps the size modifier's count of 4 for size 64.
    EXPECT_EQ(sizes->PacketCountGet(64), 4);
    EXPECT_EQ(snapshot->PacketCountGet(), 0);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);

    frame->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>(2, "Frame.ClearCounters " + Ids(*frame))));
    EXPECT_EQ(history->IntervalLengthGet(), 0u);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    // An emptied size map reads 0 for any size, whereas the total packet count raises
    // CounterUnavailable.
    EXPECT_EQ(sizes->PacketCountGet(64), 0);
    EXPECT_THROW(sizes->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(sizes->RefreshTimestampGet(), 0);

    // The modifier's own clear forgets its result only and sends nothing.
    Results().setSizeModifierResult(frame->getRemoteId(), TxSample<FrameMap>(Now(), 4), {{64, 4}});
    sizes->Refresh();
    EXPECT_EQ(sizes->PacketCountGet(64), 4);
    Sim().clearJournal();
    modifier->ResultClear();
    EXPECT_EQ(sizes->PacketCountGet(64), 0);
    // The modifier's clear sends no request at all.
    EXPECT_TRUE(Calls(Sim()).empty());
}

// Destroying a modifier or removing a stream sends only the owners' destroy commands, never
// anything for their results.
TEST_F(StreamResultsTest, ReleasingOwnersSendsNothingForTheirResults) {
    API::Frame* frame = NewFrame();
    API::FrameSizeModifierGrowing* modifier = frame->ModifierSizeGrowingSet();
    // Every kind of result is made first, so the test covers owners that hold all of them.
    modifier->ResultGet();
    frame->ResultGet();
    frame->ResultHistoryGet();
    fStream->ResultGet();
    fStream->ResultHistoryGet();
    Sim().clearJournal();

    frame->ModifierSizeGrowingDestroy(*modifier);  // the setting and its counters stay on the server
    EXPECT_TRUE(Calls(Sim()).empty());
    const std::string streamId = Ids(*fStream);
    const std::string frameId = Ids(*frame);
    fPort->TxStreamRemove(*fStream);
    // Waits up to five seconds for the journal to show one Stream.Destroy before the calls are
    // compared.
    ASSERT_TRUE(Sim().waitFor("Stream.Destroy", 1, std::chrono::seconds(5)));
    // The frame is destroyed before its stream, each exactly once.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Frame.Destroy " + frameId, "Stream.Destroy " + streamId}));
}

// ---- the size modifier's snapshot ------------------------------------------------------------------

TEST_F(StreamResultsTest, SizeModifierSnapshotReadsTheFramesCountersAndSizesAndAsksTheFramesHistory) {
    // The size modifier's snapshot takes the frame's counters and size map; its first fetch also
    // builds the frame's history.
    API::Frame* frame = NewFrame();
    API::FrameSizeModifierGrowing* modifier = frame->ModifierSizeGrowingSet();
    FrameMap counters;
    counters[FrameId::PacketCount] = 10;
    // No interval duration in the record, so the snapshot reports the area's default interval.
    counters[FrameId::Timestamp] = Now();  // no interval duration
    Results().setSizeModifierResult(frame->getRemoteId(), counters, {{60, 3}, {64, 7}, {2000, 1}});
    Sim().clearJournal();

    API::FrameSizeModifierResultSnapshot* snapshot = modifier->ResultGet();
    // The first fetch asks for the result, then the frame's history counters and its interval
    // duration, in that order.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Frame.GetFrameSizeModifierResult " + Ids(*frame),
                                                      "Frame.GetHistoryCounters " + Ids(*frame),
                                                      "Frame.GetIntervalDuration " + Ids(*frame)}));
    EXPECT_EQ(snapshot->ParentGet(), modifier);
    EXPECT_EQ(snapshot->PacketCountGet(), 10);
    EXPECT_EQ(snapshot->IntervalDurationGet(), StreamResultsArea::kDefaultIntervalDuration);
    EXPECT_EQ(snapshot->RefreshTimestampGet(), Now());
    // Sizes 61 and -1 are absent from the map and read 0 rather than raising.
    const std::vector<std::pair<int, long long>> sizes = {{60, 3}, {64, 7}, {2000, 1}, {61, 0}, {-1, 0}};
    for (const auto& size : sizes) EXPECT_EQ(snapshot->PacketCountGet(size.first), size.second) << size.first;
    EXPECT_EQ(snapshot->PacketCountBelowMinimumGet(), 0);
    EXPECT_EQ(snapshot->PacketCountAboveMaximumGet(), 0);
    // ByteCount is absent from these counters, so it raises instead of reading 0.
    EXPECT_THROW(snapshot->ByteCountGet(), API::PrivateExceptions::CounterUnavailable);

    // The history was built for the frame, not the modifier, and is the frame's from now on.
    Sim().clearJournal();
    // The history made during the snapshot's fetch is now the frame's own: getting it sends
    // nothing.
    API::FrameResultHistory* history = frame->ResultHistoryGet();
    EXPECT_EQ(history->ParentGet(), frame);
    EXPECT_TRUE(Calls(Sim()).empty());

    const std::string text = snapshot->DescriptionGet();
    // rfind from position 0 checks that the description starts with the heading.
    EXPECT_EQ(text.rfind("FrameSizeModifierResult: {\n", 0), 0u) << text;
    EXPECT_NE(text.find("  PacketCount: 10\n"), std::string::npos) << text;
}

// A size map that cannot be paired makes the refresh throw and keeps the snapshot's earlier
// values.
TEST_F(StreamResultsTest, SizeModifierSnapshotRefusesAnUnpairedSizeMapAndKeepsItsValues) {
    API::Frame* frame = NewFrame();
    API::FrameSizeModifierGrowing* modifier = frame->ModifierSizeGrowingSet();
    Results().setSizeModifierResult(frame->getRemoteId(), TxSample<FrameMap>(Now(), 5), {{64, 5}});
    API::FrameSizeModifierResultSnapshot* snapshot = modifier->ResultGet();

    // Wraps nodes into one list node, the shape of the reply record.
    const auto list = [](std::vector<Tree> nodes) { return Tree(std::move(nodes)); };
    // One timestamp, a step past Now(), packed as a one-element list.
    const Tree time = Morvanta::RPC::Pack(std::vector<long long>{Now() + 1});
    const Tree counters = Morvanta::Communication::Pack(TxSample<FrameMap>(Now(), 9));
    // Two unreadable size maps: two sizes against one count, and a flat list of sizes that is not
    // a pair of lists.
    const std::vector<std::pair<const char*, Tree>> unread = {
        {"unpaired",
         list({Morvanta::RPC::Pack(std::vector<int>{60, 61}), Morvanta::RPC::Pack(std::vector<long long>{5})})},
        {"not a list", Morvanta::RPC::Pack(std::vector<int>{60})},
    };
    for (const auto& sizes : unread) {
        SCOPED_TRACE(sizes.first);
        // Each injection answers the next GetFrameSizeModifierResult once with time, counters and
        // the given size map.
        Sim().inject("Frame.GetFrameSizeModifierResult", Fault::resultCode(100, list({time, counters, sizes.second})),
                     1);
        EXPECT_ANY_THROW(snapshot->Refresh());
        // The 5 come from the record fetched at creation, not from the rejected reply's 9.
        EXPECT_EQ(snapshot->PacketCountGet(), 5);
        EXPECT_EQ(snapshot->PacketCountGet(64), 5);
    }
    // Sizes only, without their counts: no sizes; the rest of the record stands.
    Sim().inject("Frame.GetFrameSizeModifierResult",
                 Fault::resultCode(100, list({time, counters, list({Morvanta::RPC::Pack(std::vector<int>{64})})})), 1);
    // A size list without its count list is accepted: the counters give 9, and every size reads 0.
    snapshot->Refresh();
    EXPECT_EQ(snapshot->PacketCountGet(), 9);
    EXPECT_EQ(snapshot->PacketCountGet(64), 0);
    // A size named twice counts as its later value.
    Sim().inject("Frame.GetFrameSizeModifierResult",
                 Fault::resultCode(100, list({time, counters,
                                              list({Morvanta::RPC::Pack(std::vector<int>{64, 64}),
                                                    Morvanta::RPC::Pack(std::vector<long long>{3, 7})})})),
                 1);
    // Size 64 is given twice, with counts 3 and 7; the later pair wins, so it reads 7.
    snapshot->Refresh();
    EXPECT_EQ(snapshot->PacketCountGet(64), 7);
}

// The parameter says whether the server lists batch forms of its commands.
class SizeModifierBatchTest : public TransmitFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SizeModifierBatchTest, AllSizeModifierResultsOfAConnectionRefreshTogether) {
    const bool listed = GetParam();
    // Hides the batch forms when the parameter is false, so the refresh must fall back to one
    // request per frame.
    Sim().hideBatchForms(!listed);
    API::Frame* a = NewFrame();
    API::Frame* b = NewFrame();
    Results().setSizeModifierResult(a->getRemoteId(), TxSample<FrameMap>(Now(), 1), {{60, 1}});
    Results().setSizeModifierResult(b->getRemoteId(), TxSample<FrameMap>(Now(), 2), {{61, 2}});
    // Creation fetches the first values, 1 and 2; the server then moves to 3 and 4, so reading
    // those proves the refresh.
    auto* first = a->ModifierSizeGrowingSet()->ResultGet();
    auto* second = b->ModifierSizeGrowingSet()->ResultGet();
    Results().setSizeModifierResult(a->getRemoteId(), TxSample<FrameMap>(Now(), 3), {{60, 3}});
    Results().setSizeModifierResult(b->getRemoteId(), TxSample<FrameMap>(Now(), 4), {{61, 4}});
    // Advancing the clock makes the refresh timestamp differ from the one taken at creation.
    Sim().clock().advance(5);
    Sim().clearJournal();

    RefreshTogether({first, second});
    // Listed: one batch request naming both frames; missing: one request per frame, in the order
    // given.
    const std::vector<std::string> expected =
        listed ? std::vector<std::string>{"Frame.GetFrameSizeModifierResult/Batch " + IdsOf<API::Frame>({a, b})}
               : std::vector<std::string>{"Frame.GetFrameSizeModifierResult " + Ids(*a),
                                          "Frame.GetFrameSizeModifierResult " + Ids(*b)};
    EXPECT_EQ(Calls(Sim()), expected);
    EXPECT_EQ(first->PacketCountGet(60), 3);
    EXPECT_EQ(second->PacketCountGet(61), 4);
    EXPECT_EQ(second->RefreshTimestampGet(), Now());
}

// The suite names its two runs Listed and Missing.
INSTANTIATE_TEST_SUITE_P(BatchForms, SizeModifierBatchTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Listed" : "Missing"; });

// ---- what the simulated server reports -------------------------------------------------------------

// Traffic of fixed counts: the stream sent 3 frames, the frame 2, whatever the window.
class FixedCounts : public TransmitCounts {
public:
    // Ignores the id and the window, so every refresh reports the same traffic.
    TxCount stream(const RemoteId&, std::int64_t, std::int64_t) const override { return Sent(3); }
    TxCount frame(const RemoteId&, std::int64_t, std::int64_t) const override { return Sent(2); }

    static TxCount Sent(std::int64_t packets) {
        TxCount count;
        count.packets = packets;
        // Consistent with the size map: for 3 packets, two of 64 and one of 100 make 228 bytes,
        // which is 3 times 64 plus 36.
        count.bytes = packets * 64 + 36;
        count.first = 1000;
        count.last = 2000;
        count.minSize = 64;
        count.maxSize = 100;
        // For the frame's 2 packets this gives one of size 64 and one of size 100.
        count.sizes = {{64, packets - 1}, {100, 1}};
        return count;
    }
};

// Time of first and last frame and the smallest and largest size are reported only once something
// was sent; the counts always are.
TEST_F(StreamResultsTest, SimReportsWhatWasSentAndLeavesFirstLastAndSizesOutWhileNothingWas) {
    API::Frame* frame = NewFrame();
    API::FrameSizeModifierGrowing* modifier = frame->ModifierSizeGrowingSet();
    const long long now = Now();

    // Nothing sent (the areas' default traffic).
    API::StreamResultSnapshot* idle = fStream->ResultGet();
    EXPECT_EQ(idle->PacketCountGet(), 0);
    EXPECT_EQ(idle->ByteCountGet(), 0);
    EXPECT_EQ(idle->TimestampGet(), now);
    EXPECT_EQ(idle->IntervalDurationGet(), StreamResultsArea::kDefaultIntervalDuration);
    // All four getters raise together while no frame was sent.
    for (auto get :
         {&API::StreamResultSnapshot::TimestampFirstGet, &API::StreamResultSnapshot::TimestampLastGet,
          &API::StreamResultSnapshot::FramesizeMinimumGet, &API::StreamResultSnapshot::FramesizeMaximumGet}) {
        EXPECT_THROW((idle->*get)(), API::PrivateExceptions::CounterUnavailable);
    }
    EXPECT_EQ(modifier->ResultGet()->PacketCountGet(64), 0);

    // The same server over traffic that sent frames.
    StreamResultsArea sent(Sim(), SimAreas().streams, SimAreas().frames, std::make_shared<FixedCounts>());
    idle->Refresh();
    EXPECT_EQ(idle->PacketCountGet(), 3);
    EXPECT_EQ(idle->ByteCountGet(), 3 * 64 + 36);
    EXPECT_EQ(idle->TimestampFirstGet(), 1000);
    EXPECT_EQ(idle->TimestampLastGet(), 2000);
    EXPECT_EQ(idle->FramesizeMinimumGet(), 64);
    EXPECT_EQ(idle->FramesizeMaximumGet(), 100);
    // The frame's 2 packets split by size as FixedCounts gives them: one of 64, one of 100.
    API::FrameSizeModifierResultSnapshot* sizes = modifier->ResultGet();
    sizes->Refresh();
    EXPECT_EQ(sizes->PacketCountGet(), 2);
    EXPECT_EQ(sizes->PacketCountGet(64), 1);
    EXPECT_EQ(sizes->PacketCountGet(100), 1);
    API::FrameResultHistory* history = frame->ResultHistoryGet();
    ASSERT_EQ(history->IntervalLengthGet(), 1u);  // the running sample, stamped with the interval's start
    EXPECT_EQ(history->IntervalGetByIndex(0)->PacketCountGet(), 2);
    // The running sample is stamped with the start of its interval: for example at now 2500 with
    // an interval of 1000 the stamp is 2000.
    EXPECT_EQ(history->IntervalGetByIndex(0)->TimestampGet(), now - now % StreamResultsArea::kDefaultIntervalDuration);

    // Counter 170 left out: the snapshot takes the stream's history's interval.
    sent.leaveOutIntervalDuration(fStream->getRemoteId());
    Sim().clearJournal();
    // The three calls show the refresh fell back on the history's interval duration.
    idle->Refresh();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Stream.GetCounters " + Ids(*fStream),
                                                      "Stream.GetHistoryCounters " + Ids(*fStream),
                                                      "Stream.GetIntervalDuration " + Ids(*fStream)}));
    EXPECT_EQ(idle->IntervalDurationGet(), StreamResultsArea::kDefaultIntervalDuration);
}

// The area's set calls fix what the commands answer until a clear, and calls on an unknown id are
// refused.
TEST_F(StreamResultsTest, SimTestControlsSetWhatTheCommandsAnswerUntilAClearAndRefuseUnknownOwners) {
    API::Frame* frame = NewFrame();
    const Morvanta::RPC::RemoteId streamId = fStream->getRemoteId();
    Results().setCounters(streamId, TxSample<StreamMap>(Now(), 8));
    EXPECT_EQ(fStream->ResultGet()->PacketCountGet(), 8);

    // The second map of each sample is what the history reports as cumulative, hence 3 below from
    // the running sample.
    Results().addClosedSample(frame->getRemoteId(), TxSample<FrameMap>(1, 1), TxSample<FrameMap>(1, 1));
    Results().setRunningSample(frame->getRemoteId(), TxSample<FrameMap>(2, 2), TxSample<FrameMap>(2, 3));
    API::FrameResultHistory* history = frame->ResultHistoryGet();
    // One closed sample plus the running one.
    EXPECT_EQ(history->IntervalLengthGet(), 2u);
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountGet(), 3);
    // The history's setter reaches the area's stored buffer length.
    history->SamplingBufferLengthSet(4);
    EXPECT_EQ(Results().bufferLength(frame->getRemoteId()), 4);
    EXPECT_EQ(Results().intervalDuration(streamId), StreamResultsArea::kDefaultIntervalDuration);

    // A clear brings back what the traffic says: the stream's clear for its frames too.
    Results().setSizeModifierResult(frame->getRemoteId(), TxSample<FrameMap>(Now(), 6), {{64, 6}});
    API::FrameSizeModifierResultSnapshot* sizes = frame->ModifierSizeGrowingSet()->ResultGet();
    EXPECT_EQ(sizes->PacketCountGet(64), 6);
    // Clearing the stream also resets the results of its frames, as the checks on the frame's
    // sizes and history below show.
    fStream->ResultClear();
    fStream->ResultGet()->Refresh();
    sizes->Refresh();
    history->Refresh();
    EXPECT_EQ(fStream->ResultGet()->PacketCountGet(), 0);
    EXPECT_EQ(sizes->PacketCountGet(64), 0);
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountGet(), 0);  // the default running sample
    EXPECT_EQ(Results().bufferLength(frame->getRemoteId()), 4);      // the settings stay

    Sim().clearJournal();
    // 999999 is not a remote id of any owner made here, so both set calls throw invalid_argument.
    EXPECT_THROW(Results().setCounters(Morvanta::RPC::RemoteId(999999LL), StreamMap()), std::invalid_argument);
    EXPECT_THROW(Results().clearRunningSample(Morvanta::RPC::RemoteId(999999LL)), std::invalid_argument);
}

// The records hold frame sizes in 32 bits: the getters and the descriptions
// read the low 32 bits of the counters as signed.
TEST_F(StreamResultsTest, FrameSizesAreTheLow32BitsOfTheirCounters) {
    API::Frame* frame = NewFrame();
    StreamMap streamMap = TxSample<StreamMap>(Now(), 8);
    // With bit 32 set above 64, the low 32 bits still read 64.
    streamMap[StreamMap::key_type::FramesizeMinimum] = (1LL << 32) + 64;
    // All 32 low bits set read as -1 when taken as signed.
    streamMap[StreamMap::key_type::FramesizeMaximum] = 0xffffffffLL;
    Results().setCounters(fStream->getRemoteId(), streamMap);
    FrameMap frameMap = TxSample<FrameMap>(Now(), 8);
    frameMap[FrameId::FramesizeMinimum] = (1LL << 32) + 64;
    // Only bit 31 set reads as the most negative 32-bit value.
    frameMap[FrameId::FramesizeMaximum] = 0x80000000LL;
    Results().setCounters(frame->getRemoteId(), frameMap);
    // The same map serves as the modifier's counters, so its sizes go through the same 32-bit
    // reading.
    Results().setSizeModifierResult(frame->getRemoteId(), frameMap, {{64, 8}});

    const API::StreamResultSnapshot* stream = fStream->ResultGet();
    EXPECT_EQ(stream->FramesizeMinimumGet(), 64);
    EXPECT_EQ(stream->FramesizeMaximumGet(), -1);
    const API::FrameResultSnapshot* counters = frame->ResultGet();
    EXPECT_EQ(counters->FramesizeMinimumGet(), 64);
    EXPECT_EQ(counters->FramesizeMaximumGet(), -2147483648LL);
    const API::FrameSizeModifierResultSnapshot* sizes = frame->ModifierSizeGrowingSet()->ResultGet();
    EXPECT_EQ(sizes->FramesizeMinimumGet(), 64);
    EXPECT_EQ(sizes->FramesizeMaximumGet(), -2147483648LL);
    const std::string description = fStream->ResultGet()->DescriptionGet();
    // The description shows the size as 64 and never the full counter value.
    EXPECT_NE(description.find(API::Detail::AttributeText(API::TextForm::DataSize, 64)), std::string::npos)
        << description;
    EXPECT_EQ(description.find(API::Detail::AttributeText(API::TextForm::DataSize, (1LL << 32) + 64)),
              std::string::npos)
        << description;
}

}  // namespace
