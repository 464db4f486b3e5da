// The ports' latency distribution triggers, end to end against the
// simulated server: the trigger's own requests (creation, filter, range,
// tags), its results through the conformance suite of result families and
// where the histogram family differs, and what the simulated server measures
// of the time-tagged traffic another port sends.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AreaFaultTable.h"
#include "ResultFamilyConformance.h"
#include "ReceiverTestSupport.h"
#include "StreamTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/rx/LatencyDistribution.h"
#include "api/rx/LatencyDistributionResultData.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/stream/Frame.h"
#include "api/rx/FrameTagRx.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/Stream.h"
#include "rpc/Pack.h"
#include "sim/rx/LatencyTrackerArea.h"

namespace {

using namespace streamtest;
using Fault = SimServer::Fault;
using Tree = SimServer::Tree;
using loadspring::sim::LatencyTrackerArea;
namespace Tracker = Morvanta::Communication::Latency::Tracker;
using Map = Tracker::CounterMap;
using Counter = Tracker::CounterId;
using Buckets = std::vector<long long>;

// Times are nanoseconds throughout: the sim's default range of 0 to kSecond divides into 1000
// buckets of kMs, and a latency such as 250 * kUs lands in one of those buckets.
constexpr long long kSecond = 1000000000LL;
constexpr long long kMs = 1000000LL;
constexpr long long kUs = 1000LL;

// Fixture shared by the trigger, conformance and traffic tests; the receiver base is given the
// port's add method for this trigger type.
class LatencyFixture
    : public receivertest::ReceiverFixture<API::LatencyDistribution, &API::LoadspringPort::RxLatencyDistributionAdd> {
protected:
    // The sim's side of the trackers, read to check what the server holds (live trackers, their
    // filters) apart from the values the client caches.
    LatencyTrackerArea& Trackers() { return SimAreas().latencyTrackers; }
    // The next `command` is answered with `result` (code 100).
    template <class Result>
    void Answer(const std::string& command, const Result& result, int times = 1) {
        // The packed reply with code 100 takes the place of the sim's own computation, so a test
        // can feed an exact counter map and bucket list; `times` lets one injection serve several
        // requests, such as a fill and a description.
        Sim().inject(command, Fault::resultCode(100, Morvanta::RPC::Pack(result)), times);
    }
};

// Traits the typed conformance suite reads for this family: the owner and result types, the
// fixture, the tracker commands it answers or breaks, and how to build and read samples.
struct LatencyDistributionConformance {
    using Family = API::LatencyDistributionResultFamily;
    using Owner = API::LatencyDistribution;
    using Fixture = LatencyFixture;
    // The names must match what the trigger sends, since replies and faults are injected by
    // command name.
    static constexpr const char* kGetCounters = "Latency.Tracker.GetCounters";
    static constexpr const char* kGetHistoryCounters = "Latency.Tracker.GetHistoryCounters";
    static constexpr const char* kGetIntervalDuration = "Latency.Tracker.GetIntervalDuration";
    static constexpr const char* kSetIntervalDuration = "Latency.Tracker.SetIntervalDuration";
    static constexpr const char* kGetBufferLength = "Latency.Tracker.GetIntervalBufferLength";
    static constexpr const char* kSetBufferLength = "Latency.Tracker.SetIntervalBufferLength";
    // True because each ResultGet builds a fresh snapshot and releases the one before, as
    // EveryResultGetBuildsANewSnapshotAndReleasesTheOneBefore checks below.
    static constexpr bool kSnapshotPerResultGet = true;

    // One sample with the given packet count and timestamp and a one-second interval duration;
    // every other counter stays absent.
    static Map SampleAt(long long timestamp, long long packets) {
        Map map;
        map[Counter::PacketCount] = packets;
        map[Counter::Timestamp] = timestamp;
        map[Counter::IntervalDuration] = kSecond;
        return map;
    }
    // Each sample's bucket list: its packets in bucket 1 of 3.
    static void CompleteHistory(Tracker::ResultHistory& record) {
        // One bucket list per interval map and per cumulative map, in the maps' order, so the map
        // at index i and its buckets stay paired; a history with unpaired maps and bucket lists is
        // refused whole, as MalformedRepliesChangeNothing shows.
        for (const Map& map : record.interval)
            record.intervalBucketCounts.push_back({0, *map.find(Counter::PacketCount), 0});
        for (const Map& map : record.cumulative) {
            record.cumulativeBucketCounts.push_back({0, *map.find(Counter::PacketCount), 0});
        }
    }
    // Snapshots are read by their packet count alone; history entries below also check their
    // buckets.
    static long long Packets(const API::LatencyDistributionResultSnapshot& snapshot) {
        return snapshot.PacketCountGet();
    }
    // A history entry must also carry the three-element list CompleteHistory built from its own
    // map, e.g. 4 packets give {0, 4, 0}, which shows that each entry kept the buckets paired with
    // its sample.
    static long long Packets(const API::LatencyDistributionResultData& entry) {
        EXPECT_EQ(entry.PacketCountBucketsGet(), (Buckets{0, entry.PacketCountGet(), 0})) << "buckets of their map";
        return entry.PacketCountGet();
    }
};

}  // namespace

namespace resultconformance {
using LatencyDistributionFamilies = ::testing::Types<LatencyDistributionConformance>;
// Runs every test of ResultFamilyConformance with the traits above, named by FamilyName.
INSTANTIATE_TYPED_TEST_SUITE_P(LatencyDistribution, ResultFamilyConformance, LatencyDistributionFamilies, FamilyName);
}  // namespace resultconformance

namespace {

class LatencyDistributionTest : public LatencyFixture {};

// ---- the trigger's own requests ----------------------------------------------------------------------

TEST_F(LatencyDistributionTest, ANewTriggerReadsItsRangeAndSetsTheEmptyFilterWithoutReset) {
    API::LoadspringPort* port = NewPort();
    API::LatencyDistribution* trigger = port->RxLatencyDistributionAdd();
    const std::string id = Id(*trigger);
    // Creation takes exactly three requests in this order: make the tracker on the port, read its
    // range, set the empty filter; no Reset is sent.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Tracker.Create", {IdText(*port)}),
                                                      Request("Latency.Tracker.GetRange", {id}),
                                                      Request("Latency.Tracker.SetFilter", {id, "STRING[\"\"]"})}));
    // From here every getter checked must be served from values cached at creation, which the
    // empty journal at the end proves.
    Sim().clearJournal();
    EXPECT_EQ(trigger->FilterGet(), "");
    // The range the sim reported to GetRange during creation.
    EXPECT_EQ(trigger->RangeGet(), (std::pair<long long, long long>(0, kSecond)));
    EXPECT_EQ(trigger->RangeMinimumGet(), 0);
    EXPECT_EQ(trigger->RangeMaximumGet(), kSecond);
    EXPECT_TRUE(Calls(Sim()).empty());
    EXPECT_EQ(port->RxLatencyDistributionGet(), (std::vector<API::LatencyDistribution*>{trigger}));
    EXPECT_EQ(trigger->ParentGet(), port);
    // The description shows an empty filter as "(empty)" rather than a blank.
    EXPECT_NE(trigger->DescriptionGet().find("  Filter: (empty)\n"), std::string::npos) << trigger->DescriptionGet();
}

// A step of the creation fails: what the client sent, and that nothing stays on either side.
TEST_F(LatencyDistributionTest, AFailingCreationLeavesNoTrackerBehind) {
    // One creation step is broken per case; `sent` is the full request sequence expected, ending
    // in Destroy whenever the server had already made a tracker.
    struct Case {
        const char* what;
        const char* command;
        Fault fault;
        bool destroyed;  // the tracker the server made is destroyed again
        std::vector<const char*> sent;
    };
    // An error reply the client maps to InvalidConfig, as the last check of this test shows.
    const Fault refused = Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no");
    const std::vector<Case> cases = {
        {"create refused", "Latency.Tracker.Create", refused, false, {"Latency.Tracker.Create"}},
        {"range refused",
         "Latency.Tracker.GetRange",
         refused,
         true,
         {"Latency.Tracker.Create", "Latency.Tracker.GetRange", "Latency.Tracker.Destroy"}},
        {"range of one element",
         "Latency.Tracker.GetRange",
         Fault::resultCode(100, Morvanta::RPC::Pack(std::tuple<long long>(5))),
         true,
         {"Latency.Tracker.Create", "Latency.Tracker.GetRange", "Latency.Tracker.Destroy"}},
        {"range with another code",
         "Latency.Tracker.GetRange",
         Fault::resultCode(7),
         true,
         {"Latency.Tracker.Create", "Latency.Tracker.GetRange", "Latency.Tracker.Destroy"}},
        {"empty filter refused",
         "Latency.Tracker.SetFilter",
         refused,
         true,
         {"Latency.Tracker.Create", "Latency.Tracker.GetRange", "Latency.Tracker.SetFilter",
          "Latency.Tracker.Destroy"}},
    };
    // One port serves every case, so each case also proves the previous failure left nothing in
    // its list.
    API::LoadspringPort* port = NewPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().clearJournal();
        // The fault is used by the first matching request only, which is this case's broken step.
        Sim().inject(c.command, c.fault, 1);
        // Only that the add raises is checked here; which type a server error becomes is checked
        // after the loop.
        EXPECT_THROW(port->RxLatencyDistributionAdd(), std::exception);
        // Awaited rather than read at once, since the Destroy of a half-made tracker may reach the
        // sim after the add has raised.
        ASSERT_TRUE(WaitUntil([&] { return Sim().journal().size() == c.sent.size(); }));
        std::vector<std::string> sent;
        for (const SimServer::Request& r : Sim().journal()) sent.push_back(r.command);
        EXPECT_EQ(sent, std::vector<std::string>(c.sent.begin(), c.sent.end()));
        // The client keeps no trigger for a failed add.
        EXPECT_TRUE(port->RxLatencyDistributionGet().empty());
        // The sim holds no tracker either: none was made, or the Destroy removed it.
        ASSERT_TRUE(WaitUntil([&] { return Trackers().trackers().empty(); }));
    }
    // The range refused with the server's error: that error reaches the caller.
    Sim().inject("Latency.Tracker.GetRange", refused, 1);
    EXPECT_THROW(port->RxLatencyDistributionAdd(), API::PrivateExceptions::InvalidConfig);
}

TEST_F(LatencyDistributionTest, FilterSetKeepsWhatTheServerAcceptedAndResetsNothingOnTheClient) {
    API::LatencyDistribution* trigger = NewOwner();
    const std::string id = Id(*trigger);
    trigger->FilterSet("ether broadcast");
    trigger->FilterSet("ether broadcast");  // the same text again: sent again
    const std::string request = Request("Latency.Tracker.SetFilter", {id, "STRING[\"ether broadcast\"]"});
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{request, request}));
    // The sim applied the filter, not just the client.
    EXPECT_EQ(Trackers().filter(trigger->getRemoteId()), "ether broadcast");

    Sim().clearJournal();
    // Both bad filters reach the server and are refused there; the two requests show the client
    // does not check the syntax itself.
    EXPECT_THROW(trigger->FilterSet("ether dst nonsense("), API::PrivateExceptions::BadFilter);
    // Built with an explicit length of 10 so the embedded NUL and the text after it stay in the
    // string and are sent.
    EXPECT_THROW(trigger->FilterSet(std::string("ip\0 or arp", 10)), API::PrivateExceptions::BadFilter);
    EXPECT_EQ(Calls(Sim()).size(), 2u);
    // A refused filter changes neither the cached text nor the sim's filter.
    EXPECT_EQ(trigger->FilterGet(), "ether broadcast");
    EXPECT_EQ(Trackers().filter(trigger->getRemoteId()), "ether broadcast");
}

TEST_F(LatencyDistributionTest, RangeIsKeptFromAcceptedChangesAndBucketsAreAskedEachTime) {
    API::LatencyDistribution* trigger = NewOwner();
    const std::string id = Id(*trigger);
    // The default range 0 to kSecond: 1000 buckets of 1 ms.
    EXPECT_EQ(trigger->BucketWidthGet(), kMs);
    // Asked twice because the count is fetched from the server on each call; the journal below
    // lists two GetBucketCount requests.
    EXPECT_EQ(trigger->BucketCountGet(), 1000);
    EXPECT_EQ(trigger->BucketCountGet(), 1000);

    trigger->RangeSet(-100, 400);  // sent unchanged: the server decides
    // RangeGet answers from the client's cache of the accepted values; no GetRange is sent.
    EXPECT_EQ(trigger->RangeGet(), (std::pair<long long, long long>(-100, 400)));
    // A span of 500 ns: 500 / 1000 rounds up to a width of 1 ns, giving 500 buckets.
    EXPECT_EQ(trigger->BucketWidthGet(), 1);
    EXPECT_EQ(trigger->BucketCountGet(), 500);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{
                                Request("Latency.Tracker.GetBucketWidth", {id}),
                                Request("Latency.Tracker.GetBucketCount", {id}),
                                Request("Latency.Tracker.GetBucketCount", {id}),
                                Request("Latency.Tracker.SetRange", {id, "INT64[-100]", "INT64[400]"}),
                                Request("Latency.Tracker.GetBucketWidth", {id}),
                                Request("Latency.Tracker.GetBucketCount", {id}),
                            }));

    // A minimum not below the maximum: refused by the server, the earlier range kept on both sides.
    for (const auto& range : {std::make_pair(5LL, 5LL), std::make_pair(9LL, 2LL)}) {
        // Equal bounds and a reversed pair both come back from the server as
        // InvalidRangeBoundaries.
        EXPECT_THROW(trigger->RangeSet(range.first, range.second), API::PrivateExceptions::InvalidRangeBoundaries);
        EXPECT_EQ(trigger->RangeGet(), (std::pair<long long, long long>(-100, 400)));
    }
    // The server kept -100 to 400 as well, still giving 500 buckets.
    EXPECT_EQ(trigger->BucketCountGet(), 500);
    // A refused RangeSet does not re-read the range; the cached one simply stays.
    EXPECT_EQ(Sim().requests("Latency.Tracker.GetRange").size(), 0u);

    // How the sim divides a range: at most 1000 buckets, none narrower than 1 ns, the last one may reach past it.
    struct Division {
        // Width is the span divided by 1000, rounded up and at least 1; count is the span divided
        // by the width, rounded up. For 0 to 2500: width ceil(2.5) = 3, count ceil(2500 / 3) =
        // 834, and the last bucket ends at 2502, past the maximum.
        long long minimum, maximum, width, count;
    };
    // The last case spans 2^63 - 1 ns, the widest span that fits: divided by 1000 and rounded up
    // it gives 9223372036854776, and 1000 buckets of that width cover it.
    for (const Division& d : {Division{0, 1, 1, 1}, Division{0, 1000, 1, 1000}, Division{0, 2500, 3, 834},
                              Division{-kSecond, kSecond, 2 * kMs, 1000},
                              Division{std::numeric_limits<long long>::min() + 1, 0, 9223372036854776LL, 1000}}) {
        SCOPED_TRACE(std::to_string(d.minimum) + ", " + std::to_string(d.maximum));
        trigger->RangeSet(d.minimum, d.maximum);
        EXPECT_EQ(trigger->BucketWidthGet(), d.width);
        EXPECT_EQ(trigger->BucketCountGet(), d.count);
    }
    // A span beyond 64 bits is refused.
    EXPECT_THROW(trigger->RangeSet(-2, std::numeric_limits<long long>::max()),
                 API::PrivateExceptions::InvalidRangeBoundaries);
    // Like -2 to LLONG_MAX just above, which spans LLONG_MAX + 2, LLONG_MIN to 0 spans 2^63, one
    // past the 2^63 - 1 accepted in the loop.
    EXPECT_THROW(trigger->RangeSet(std::numeric_limits<long long>::min(), 0),
                 API::PrivateExceptions::InvalidRangeBoundaries);
}

TEST_F(LatencyDistributionTest, TagSettingsGoToTheTrackerAsTheyAre) {
    API::LatencyDistribution* trigger = NewOwner();
    const std::string id = Id(*trigger);

    // 32 bits both ways.
    trigger->FrameTagGet()->PositionSet(4294967295u);
    // The position travels as a signed 32-bit value: 4294967295 goes out as INT32[-1], the same
    // bits, and reads back unchanged as unsigned.
    EXPECT_EQ(trigger->FrameTagGet()->PositionGet(), 4294967295u);
    // PositionGet asks the server; the position just set is not cached.
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Tracker.SetTagPosition", {id, "INT32[-1]"}),
                                                      Request("Latency.Tracker.GetTagPosition", {id})}));

    // The defaults in their order.
    Sim().clearJournal();
    trigger->FrameTagDefaultSet();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Tracker.SetDefaultTagFormat", {id}),
                                                      Request("Latency.Tracker.SetDefaultTagMetrics", {id}),
                                                      Request("Latency.Tracker.SetDefaultTagPosition", {id})}));
    // The position now comes from the sim's default setting, read back from the server.
    EXPECT_EQ(trigger->FrameTagGet()->PositionGet(), 8u);

    // A format of no known tag type: refused before any request.
    Sim().clearJournal();
    // The client checks the enum value before packing it, so an unknown tag type throws
    // logic_error with the journal still empty.
    EXPECT_THROW(trigger->SetTagFormat(packet::TagFormat{static_cast<packet::TagType>(2), 0}), std::logic_error);
    EXPECT_TRUE(Calls(Sim()).empty());

    // A format reply of tag type 2 raises, and nothing is kept.
    Answer("Latency.Tracker.GetTagFormat", std::tuple<int, int>(2, 0));
    EXPECT_THROW(trigger->GetTagFormat(), API::InvalidEnumException<packet::TagType>);
    // The injected reply was used once, so this call reads the sim's actual format, showing the
    // failed read kept nothing.
    EXPECT_EQ(trigger->GetTagFormat(), (packet::TagFormat{packet::TagType::TimeStamp, 2}));
}

TEST_F(LatencyDistributionTest, FrameTagSetCopiesAFramesTagWithoutCheckingItsType) {
    API::LatencyDistribution* trigger = NewOwner();
    const std::string id = Id(*trigger);
    // A frame on a sending stream, whose time tag the trigger copies.
    API::Frame* frame = NewStream()->FrameAdd();
    API::FrameTagTx* time = frame->FrameTagTimeGet();
    // A position the trigger can only learn by reading it from the frame.
    time->PositionSet(12);
    Sim().clearJournal();

    trigger->FrameTagSet(*time);
    std::vector<std::string> tracker;
    // Only the tracker's requests are compared; copying also reads the frame's tag from the
    // server.
    for (const std::string& call : Calls(Sim())) {
        if (call.rfind("Latency.", 0) == 0) tracker.push_back(call);
    }
    // Format, metrics, position, in that order, with the values of the frame's time tag.
    EXPECT_EQ(tracker, (std::vector<std::string>{
                           Request("Latency.Tracker.SetTagFormat", {id, "[INT32[0], INT32[2]]"}),
                           Request("Latency.Tracker.SetTagMetrics", {id, "[INT32[8], INT32[1]]"}),
                           Request("Latency.Tracker.SetTagPosition", {id, "INT32[12]"}),
                       }));
    // The frame's position is read from the server once per copy.
    EXPECT_EQ(Sim().requests("Frame.GetTagPosition").size(), 1u);

    // Refused metrics: the format stays sent, the position is not sent.
    Sim().clearJournal();
    // A fault on the second of the three steps.
    Sim().inject("Latency.Tracker.SetTagMetrics", Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"),
                 1);
    EXPECT_THROW(trigger->FrameTagSet(*time), API::PrivateExceptions::InvalidConfig);
    // The steps stop at the first failure: the format was already sent, the position never is.
    EXPECT_EQ(Sim().requests("Latency.Tracker.SetTagFormat").size(), 1u);
    EXPECT_TRUE(Sim().requests("Latency.Tracker.SetTagPosition").empty());

    // A sequence tag goes out as it is; the server refuses its format and nothing more is sent.
    API::FrameTagTx* sequence = frame->FrameTagSequenceGet();
    Sim().clearJournal();
    // The trigger's own FrameTagSet does not compare tag types: the sequence tag's format is sent
    // and the sim refuses it.
    EXPECT_THROW(trigger->FrameTagSet(*sequence), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Sim().requests("Latency.Tracker.SetTagFormat").size(), 1u);
    EXPECT_TRUE(Sim().requests("Latency.Tracker.SetTagMetrics").empty());
    // Through the receiver base the types are compared first.
    API::TaggedRx& base = *trigger;
    Sim().clearJournal();
    // The TaggedRx version checks the tag type first and raises InvalidArgumentException before
    // any request.
    EXPECT_THROW(base.FrameTagSet(*sequence), API::PrivateExceptions::InvalidArgumentException);
    EXPECT_TRUE(Calls(Sim()).empty());
}

// ---- results ----------------------------------------------------------------------------------------

// FrameTagSet is a virtual operation of the trigger (the base's is not): a
// class derived from the trigger replaces it for callers of the trigger.
class TagSettingTrigger : public API::LatencyDistribution {
public:
    using LatencyDistribution::LatencyDistribution;
    // Records each tag instead of sending anything, so a call that reaches this override leaves
    // the journal empty.
    void FrameTagSet(API::FrameTagTx& tag) override { taken.push_back(&tag); }
    std::vector<API::FrameTagTx*> taken;
};

TEST_F(LatencyDistributionTest, FrameTagSetIsAVirtualOperationOfTheTrigger) {
    API::FrameTagTx* time = NewStream()->FrameAdd()->FrameTagTimeGet();
    // Made directly on the fixture's port and held by ChildObject, not through the port's add
    // method.
    API::ChildObject<TagSettingTrigger> derived(new TagSettingTrigger(*fPort));
    Sim().clearJournal();
    // Called through the base trigger type, so the call goes to the override only if the operation
    // is virtual.
    API::LatencyDistribution& trigger = *derived;
    trigger.FrameTagSet(*time);
    EXPECT_EQ(derived->taken, (std::vector<API::FrameTagTx*>{time}));
    // No request shows the base implementation did not run.
    EXPECT_TRUE(Calls(Sim()).empty());
}

TEST_F(LatencyDistributionTest, EveryResultGetBuildsANewSnapshotAndReleasesTheOneBefore) {
    API::LatencyDistribution* trigger = NewOwner();
    const std::string id = Id(*trigger);
    Map first;
    first[Counter::PacketCount] = 4;
    // PacketCount 4 with the two buckets {1, 3}, at refresh timestamp 1.
    Answer("Latency.Tracker.GetCounters", Tracker::Result(1, first, {1, 3}));
    API::LatencyDistributionResultSnapshot* old = trigger->ResultGet();
    // The proxy turns null when the snapshot is released, which shows when ResultGet lets go of
    // it.
    proxy::Proxy<API::LatencyDistributionResultSnapshot> watchOld(old);
    // Fetched once here; the same object is expected after the new snapshot.
    API::LatencyDistributionResultHistory* history = trigger->ResultHistoryGet();

    // A failing fill keeps the snapshot held.
    Sim().inject("Latency.Tracker.GetCounters", Fault::error({"TechnicalError"}, "busy"), 1);
    // The failed GetCounters leaves the old snapshot in place with its values.
    EXPECT_THROW(trigger->ResultGet(), API::TechnicalError);
    EXPECT_EQ(watchOld.get(), old);
    EXPECT_EQ(old->PacketCountBucketsGet(), (Buckets{1, 3}));

    // The reset goes to the server only: what is held keeps its values.
    Sim().clearJournal();
    // Only Reset is sent; the snapshot held keeps PacketCount 4 until a new one is fetched.
    trigger->ResultClear();
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Tracker.Reset", {id})}));
    EXPECT_EQ(old->PacketCountGet(), 4);

    // This ResultGet builds a new snapshot and releases the old one, so watchOld turns null.
    API::LatencyDistributionResultSnapshot* renewed = trigger->ResultGet();
    EXPECT_EQ(watchOld.get(), nullptr);
    EXPECT_EQ(renewed->PacketCountGet(), 0);
    // After the reset the sim reports zero packets over its default 1000 buckets.
    EXPECT_EQ(renewed->PacketCountBucketsGet(), Buckets(1000, 0));
    // The history is neither replaced nor refreshed by the new snapshot.
    EXPECT_EQ(trigger->ResultHistoryGet(), history);
    EXPECT_EQ(Sim().requests("Latency.Tracker.GetHistoryCounters").size(), 0u);
    // Only the new snapshot remains a child of the trigger.
    EXPECT_EQ(trigger->GetChildrenByType<API::LatencyDistributionResultSnapshot>(),
              (std::vector<API::LatencyDistributionResultSnapshot*>{renewed}));
}

TEST_F(LatencyDistributionTest, ReleasingTheTriggerDestroysItFirstThenTheTagThenTheHistoryThenTheSnapshot) {
    API::LatencyDistribution* trigger = NewOwner();
    const std::string id = Id(*trigger);
    trigger->ResultGet();
    trigger->ResultHistoryGet();
    trigger->FrameTagGet();
    Sim().clearJournal();
    // Captures TRACE lines so the order in which the children are finalized can be read back.
    servertest::LogCapture log(Morvanta::Logging::TRACE);
    fPort->RxLatencyDistributionRemove(*trigger);
    // Removal sends the single Destroy and nothing else.
    ASSERT_TRUE(WaitUntil([&] { return Calls(Sim()).size() == 1; }));
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{Request("Latency.Tracker.Destroy", {id})}));
    std::vector<std::string> released;
    // Rebuilt from all captured lines on each poll and true once all three children are seen, so
    // the wait ends only when the whole teardown is logged.
    const auto results = [&] {
        released.clear();
        for (const std::string& line : log.lines("TRACE")) {
            // The results go with the destructor, after Finalize released the receive tag.
            for (const char* child :
                 {"LatencyDistributionResultHistory", "LatencyDistributionResultSnapshot", "FrameTagRx"}) {
                // Matches the exact trace line written for each child's ChildObject.
                if (line == std::string("TRACE Finalizing API::ChildObject<API::") + child + ">*") {
                    released.push_back(child);
                }
            }
        }
        return released.size() == 3;
    };
    ASSERT_TRUE(WaitUntil(results)) << released.size();  // the logger may hand lines on later
    EXPECT_EQ(released, (std::vector<std::string>{"FrameTagRx", "LatencyDistributionResultHistory",
                                                  "LatencyDistributionResultSnapshot"}));
    // The sim's tracker is gone as well.
    EXPECT_TRUE(Trackers().trackers().empty());
}

TEST_F(LatencyDistributionTest, ABatchAnsweredWithAnErrorChangesNoSnapshot) {
    API::LatencyDistribution* a = NewOwner();
    API::LatencyDistribution* b = NewOwner();
    Map map;
    map[Counter::PacketCount] = 1;
    // Two answers, one per ResultGet, each with refresh timestamp 3 and buckets {1}.
    Answer("Latency.Tracker.GetCounters", Tracker::Result(3, map, {1}), 2);
    API::LatencyDistributionResultSnapshot* first = a->ResultGet();
    API::LatencyDistributionResultSnapshot* second = b->ResultGet();
    Sim().clearJournal();
    Sim().inject("Latency.Tracker.GetCounters/Batch",
                 Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "no"), 1);
    // Both snapshots are refreshed by a single batch request.
    EXPECT_THROW(Root().ResultsRefresh({first, second}), API::PrivateExceptions::InvalidConfig);
    EXPECT_EQ(Calls(Sim()), (std::vector<std::string>{"Latency.Tracker.GetCounters/Batch " + IdArgs({a, b})}));
    // The error leaves each snapshot at its previous timestamp and buckets; neither is partly
    // updated.
    for (API::LatencyDistributionResultSnapshot* snapshot : {first, second}) {
        EXPECT_EQ(snapshot->RefreshTimestampGet(), 3);
        EXPECT_EQ(snapshot->PacketCountBucketsGet(), (Buckets{1}));
    }
}

TEST_F(LatencyDistributionTest, TheTrackersOfADestroyedPortGoOnBothSides) {
    API::LatencyDistribution* trigger = NewOwner();
    // A second tracker on the same port, so destroying the port must remove both.
    NewOwner();
    proxy::Proxy<API::LatencyDistribution> watchTrigger(trigger);
    proxy::Proxy<API::LatencyDistributionResultHistory> watchHistory(trigger->ResultHistoryGet());
    EXPECT_EQ(Trackers().trackers().size(), 2u);
    // Destroying the port releases its triggers and their results on the client at once, as the
    // null proxies show.
    Server()->PortDestroy(*fPort);
    fPort = nullptr;
    EXPECT_EQ(watchTrigger.get(), nullptr);
    EXPECT_EQ(watchHistory.get(), nullptr);
    // The sim's trackers may go later, hence the wait.
    ASSERT_TRUE(WaitUntil([&] { return Trackers().trackers().empty(); }));
}

TEST_F(LatencyDistributionTest, ReleasingATriggerWhoseConnectionIsLostRaisesNothing) {
    API::LatencyDistribution* trigger = NewOwner();
    trigger->ResultGet();
    // The fault closes the connection at this request, so it cannot be answered.
    Sim().inject("Latency.Tracker.GetBucketWidth", Fault::closeConnection(), 1);
    EXPECT_THROW(trigger->BucketWidthGet(), std::exception);
    // Removal still succeeds and drops the trigger from the port's list without raising for the
    // lost connection.
    EXPECT_NO_THROW(fPort->RxLatencyDistributionRemove(*trigger));
    EXPECT_TRUE(fPort->RxLatencyDistributionGet().empty());
}

// What the snapshot reads of a record: zero defaults, valid counts, 32-bit getters, buckets.
TEST_F(LatencyDistributionTest, SnapshotCountersAbsentValidAndLow32) {
    struct Case {
        const char* what;
        std::vector<std::pair<Counter, long long>> counters;
        long long invalid, below, above;
        std::string valid;  // the valid count, or "raises"
    };
    // One above 2^32: the getters below keep only its low 32 bits, so the bucket count reads 1.
    const long long wide = (1LL << 32) + 1;
    // Invalid, below-minimum and above-maximum counts default to 0 when absent; the valid count is
    // PacketCount minus PacketCountInvalid, e.g. 10 - 3 = 7 and 2 - 5 = -3, and raises when
    // PacketCount is absent. For the extremes, LLONG_MIN minus 1 is expected as LLONG_MAX, the
    // 64-bit wrapped difference.
    const std::vector<Case> cases = {
        {"no invalid, below or above counts", {{Counter::PacketCount, 10}}, 0, 0, 0, "10"},
        {"invalid counted", {{Counter::PacketCount, 10}, {Counter::PacketCountInvalid, 3}}, 3, 0, 0, "7"},
        {"more invalid than packets", {{Counter::PacketCount, 2}, {Counter::PacketCountInvalid, 5}}, 5, 0, 0, "-3"},
        {"no packet count", {{Counter::PacketCountInvalid, 5}}, 5, 0, 0, "raises"},
        {"extremes",
         {{Counter::PacketCount, std::numeric_limits<long long>::min()}, {Counter::PacketCountInvalid, 1}},
         1,
         0,
         0,
         std::to_string(std::numeric_limits<long long>::max())},
        {"below and above",
         {{Counter::PacketCount, 9}, {Counter::PacketCountBelowMinimum, 2}, {Counter::PacketCountAboveMaximum, 3}},
         0,
         2,
         3,
         "9"},
    };
    API::LatencyDistribution* trigger = NewOwner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map map;
        for (const auto& counter : c.counters) map[counter.first] = counter.second;
        // Refresh timestamp 7 and no buckets; each ResultGet replaces the snapshot, so every case
        // reads a fresh one.
        Answer("Latency.Tracker.GetCounters", Tracker::Result(7, map, {}));
        API::LatencyDistributionResultSnapshot* snapshot = trigger->ResultGet();
        EXPECT_EQ(snapshot->PacketCountInvalidGet(), c.invalid);
        EXPECT_EQ(snapshot->PacketCountBelowMinimumGet(), c.below);
        EXPECT_EQ(snapshot->PacketCountAboveMaximumGet(), c.above);
        if (c.valid == "raises") {
            try {
                snapshot->PacketCountValidGet();
                ADD_FAILURE() << "no error";
            } catch (const API::PrivateExceptions::CounterUnavailable& e) {
                // The error names the absent counter.
                EXPECT_NE(std::string(e.what()).find("PacketCount"), std::string::npos) << e.what();
            }
        } else {
            EXPECT_EQ(std::to_string(snapshot->PacketCountValidGet()), c.valid);
        }
        // Jitter has no zero default and is absent in every case.
        EXPECT_THROW(snapshot->JitterGet(), API::PrivateExceptions::CounterUnavailable);
    }

    Map map;
    map[Counter::BucketCount] = wide;
    // 2^32 + 64 reads as 64.
    map[Counter::FramesizeMinimum] = wide + 63;
    // 2^32 - 1 has all low 32 bits set and reads as the signed value -1.
    map[Counter::FramesizeMaximum] = (1LL << 32) - 1;
    Answer("Latency.Tracker.GetCounters", Tracker::Result(7, map, {4, 5, 6}));
    API::LatencyDistributionResultSnapshot* snapshot = trigger->ResultGet();
    EXPECT_EQ(snapshot->BucketCountGet(), 1);
    EXPECT_EQ(snapshot->FramesizeMinimumGet(), 64);
    EXPECT_EQ(snapshot->FramesizeMaximumGet(), -1);
    EXPECT_EQ(snapshot->PacketCountBucketsGet(), (Buckets{4, 5, 6}));  // compared with nothing

    // Through the counter interface.
    const API::ResultLatencyDistribution& counters = *snapshot;
    // The base counter interface returns the same values as the snapshot.
    EXPECT_EQ(counters.BucketCountGet(), 1);
    EXPECT_EQ(counters.PacketCountBucketsGet(), (Buckets{4, 5, 6}));

    // Clear empties the snapshot on the client: timestamp 0, no buckets, the zero-default counters
    // back to 0, the other counters absent again.
    snapshot->Clear();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_TRUE(snapshot->PacketCountBucketsGet().empty());
    EXPECT_EQ(snapshot->PacketCountAboveMaximumGet(), 0);
    EXPECT_THROW(snapshot->PacketCountValidGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(snapshot->BucketCountGet(), API::PrivateExceptions::CounterUnavailable);
}

// The description lines of `text` that start with two spaces, in order.
std::vector<std::string> Attributes(const std::string& text) {
    // Only lines with exactly two leading spaces are kept, deeper ones skipped; e.g. "  A: 1\n
    // x\n  B: 2" gives {"A: 1", "B: 2"}, and an empty text gives an empty list.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("  ", 0) == 0 && line.rfind("   ", 0) != 0) lines.push_back(line.substr(2));
        // A last line without a newline is still read, and the loop ends after it.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

TEST_F(LatencyDistributionTest, DescriptionsOfTheSnapshotAndTheEntries) {
    API::LatencyDistribution* trigger = NewOwner();
    Map map;
    map[Counter::PacketCount] = 10;
    map[Counter::ByteCount] = 1500;
    map[Counter::Timestamp] = 2 * kSecond;
    // 2^32 + 64 and 2^32 - 1 show in the descriptions as 64 and -1, through the 32-bit getters.
    map[Counter::FramesizeMinimum] = (1LL << 32) + 64;
    map[Counter::FramesizeMaximum] = 0xFFFFFFFFLL;
    map[Counter::MinimumLatency] = 3 * kUs;
    map[Counter::AverageLatency] = 4 * kUs;
    map[Counter::MaximumLatency] = 5 * kUs;
    map[Counter::Jitter] = 0;
    map[Counter::RangeMinimum] = 0;
    map[Counter::RangeMaximum] = kSecond;
    map[Counter::BucketWidth] = kMs;
    map[Counter::BucketCount] = 1000;
    map[Counter::IntervalDuration] = kSecond;
    map[Counter::Resolution] = 10;
    // Expected texts come from the library's own formatter, so only which attributes appear and
    // their values are checked.
    const auto size = [](long long bytes) { return API::Detail::AttributeText(API::TextForm::DataSize, bytes); };
    const auto time = [](long long ns) { return API::Detail::AttributeText(API::TextForm::Duration, ns); };

    Answer("Latency.Tracker.GetCounters", Tracker::Result(5, map, {1, 2}), 2);  // the fill and the description's
    // Attributes come sorted by name; bucket width and count, resolution and interval duration are
    // in the map but not listed, the refresh timestamp 5 shows as a duration, and the absent first
    // and last timestamps show as (unavailable).
    EXPECT_EQ(Attributes(trigger->ResultGet()->DescriptionGet()), (std::vector<std::string>{
                                                                      "ByteCount: " + size(1500),
                                                                      "Framesize.Maximum: " + size(-1),
                                                                      "Framesize.Minimum: " + size(64),
                                                                      "Jitter: " + time(0),
                                                                      "Latency.Average: " + time(4 * kUs),
                                                                      "Latency.Maximum: " + time(5 * kUs),
                                                                      "Latency.Minimum: " + time(3 * kUs),
                                                                      "PacketCount: 10",
                                                                      "PacketCount.AboveMaximum: 0",
                                                                      "PacketCount.BelowMinimum: 0",
                                                                      "PacketCount.Invalid: 0",
                                                                      "PacketCount.Valid: 10",
                                                                      "Range.Maximum: " + time(kSecond),
                                                                      "Range.Minimum: " + time(0),
                                                                      "Refresh.Timestamp: " + time(5),
                                                                      "Timestamp: " + time(2 * kSecond),
                                                                      "Timestamp.First: (unavailable)",
                                                                      "Timestamp.Last: (unavailable)",
                                                                  }));

    Map sample;  // without the interval duration
    sample[Counter::PacketCount] = 10;
    sample[Counter::Timestamp] = 2 * kSecond;
    // The interval list holds the sample without a duration, the cumulative list the full map,
    // each with one bucket list.
    Answer("Latency.Tracker.GetHistoryCounters", Tracker::ResultHistory(5, {sample}, {map}, {{1}}, {{2}}));
    API::LatencyDistributionResultHistory* history = trigger->ResultHistoryGet();
    // An entry adds Interval.Duration and Snapshot.Type, lists no range, and shows the counters
    // the snapshot defaults to 0 as (unavailable), since its map lacks them.
    const std::vector<std::string> entry = Attributes(history->CumulativeGetByIndex(0)->DescriptionGet());
    EXPECT_EQ(entry, (std::vector<std::string>{
                         "ByteCount: " + size(1500),
                         "Framesize.Maximum: " + size(-1),
                         "Framesize.Minimum: " + size(64),
                         "Interval.Duration: " + time(kSecond),
                         "Jitter: " + time(0),
                         "Latency.Average: " + time(4 * kUs),
                         "Latency.Maximum: " + time(5 * kUs),
                         "Latency.Minimum: " + time(3 * kUs),
                         "PacketCount: 10",
                         "PacketCount.AboveMaximum: (unavailable)",
                         "PacketCount.BelowMinimum: (unavailable)",
                         "PacketCount.Invalid: (unavailable)",
                         "PacketCount.Valid: (unavailable)",
                         "Snapshot.Type: Cumulative",
                         "Timestamp: " + time(2 * kSecond),
                         "Timestamp.First: (unavailable)",
                         "Timestamp.Last: (unavailable)",
                     }));
    // An interval entry without the interval duration: the history's is not taken.
    API::LatencyDistributionResultData* interval = history->IntervalGetByIndex(0);
    EXPECT_NE(interval->DescriptionGet().find("  Interval.Duration: (unavailable)\n"), std::string::npos);
    EXPECT_NE(interval->DescriptionGet().find("  Snapshot.Type: Interval\n"), std::string::npos);
    EXPECT_THROW(interval->IntervalDurationGet(), API::PrivateExceptions::CounterUnavailable);
    // Entries are children of the history.
    EXPECT_EQ(interval->ParentGet(), history);
}

// Replies the snapshot and the history cannot take: refused whole, the results as they were.
TEST_F(LatencyDistributionTest, MalformedRepliesChangeNothing) {
    // list wraps nodes into a list; ids(n) packs n copies of 100 as ids and values(n) n copies of
    // 7, so the two halves of a map can be made to disagree in length.
    const auto list = [](std::vector<Tree> nodes) { return Tree(std::move(nodes)); };
    const auto ids = [](int n) { return Morvanta::RPC::Pack(std::vector<int>(static_cast<std::size_t>(n), 100)); };
    const auto values = [](int n) {
        return Morvanta::RPC::Pack(std::vector<long long>(static_cast<std::size_t>(n), 7));
    };
    // A counters reply is [timestamp, [ids, values], buckets]; a history reply is [timestamp,
    // interval maps, cumulative maps, interval buckets, cumulative buckets], as the cases below
    // build them.
    const Tree time = Morvanta::RPC::Pack(std::vector<long long>{99});
    const Tree buckets = Morvanta::RPC::Pack(Buckets{1});
    const Tree goodMap = list({ids(1), values(1)});
    struct Case {
        const char* what;
        const char* command;
        Tree reply;
    };
    // Each case breaks one rule: a map of 29 pairs, ids and values of different lengths, buckets
    // that are not a number list, a reply that is not a list, maps and bucket lists of different
    // counts, or a three-element history that still carries a map.
    const std::vector<Case> cases = {
        {"counters: 29 counters", "Latency.Tracker.GetCounters", list({time, list({ids(29), values(29)}), buckets})},
        {"counters: unpaired map", "Latency.Tracker.GetCounters", list({time, list({ids(2), values(1)}), buckets})},
        {"counters: buckets not a number list", "Latency.Tracker.GetCounters", list({time, goodMap, list({buckets})})},
        {"counters: not a list", "Latency.Tracker.GetCounters", time},
        {"history: a map without its buckets", "Latency.Tracker.GetHistoryCounters",
         list({time, list({goodMap}), list({}), list({}), list({})})},
        {"history: buckets without a map", "Latency.Tracker.GetHistoryCounters",
         list({time, list({}), list({goodMap}), list({}), list({buckets, buckets})})},
        {"history: three elements with a map", "Latency.Tracker.GetHistoryCounters",
         list({time, list({goodMap}), list({})})},
        {"history: 29 counters", "Latency.Tracker.GetHistoryCounters",
         list({time, list({list({ids(29), values(29)})}), list({}), list({buckets}), list({})})},
    };
    API::LatencyDistribution* trigger = NewOwner();
    Map map;
    map[Counter::PacketCount] = 3;
    map[Counter::Timestamp] = 1;
    Answer("Latency.Tracker.GetCounters", Tracker::Result(1, map, {3}));
    API::LatencyDistributionResultSnapshot* snapshot = trigger->ResultGet();
    Answer("Latency.Tracker.GetHistoryCounters", Tracker::ResultHistory(1, {map}, {map}, {{3}}, {{3}}));
    API::LatencyDistributionResultHistory* history = trigger->ResultHistoryGet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The malformed tree comes with the success code, so only its shape makes it fail.
        Sim().inject(c.command, Fault::resultCode(100, c.reply), 1);
        if (std::string(c.command) == "Latency.Tracker.GetCounters") {
            EXPECT_THROW(snapshot->Refresh(), std::exception);
        } else {
            EXPECT_THROW(history->Refresh(), std::exception);
        }
        // Nothing changed, refresh timestamps included: no part of a refused reply is taken.
        EXPECT_EQ(snapshot->PacketCountGet(), 3);
        EXPECT_EQ(snapshot->PacketCountBucketsGet(), (Buckets{3}));
        EXPECT_EQ(snapshot->RefreshTimestampGet(), 1);
        EXPECT_EQ(history->RefreshTimestampGet(), 1);
        EXPECT_EQ(history->IntervalLengthGet(), 1u);
        EXPECT_EQ(history->CumulativeLengthGet(), 1u);
    }

    // Short records are read as far as they go.
    Sim().inject("Latency.Tracker.GetCounters", Fault::resultCode(100, list({time, goodMap})), 1);
    snapshot->Refresh();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 99);
    EXPECT_TRUE(snapshot->PacketCountBucketsGet().empty());
    // An empty record sets the timestamp to 0 and leaves PacketCount absent.
    Sim().inject("Latency.Tracker.GetCounters", Fault::resultCode(100, list({})), 1);
    snapshot->Refresh();
    EXPECT_EQ(snapshot->RefreshTimestampGet(), 0);
    EXPECT_THROW(snapshot->PacketCountGet(), API::PrivateExceptions::CounterUnavailable);
    // A three-element history with no maps is accepted: the timestamp becomes 99 and the existing
    // entry stays, as nothing is merged.
    Sim().inject("Latency.Tracker.GetHistoryCounters", Fault::resultCode(100, list({time, list({}), list({})})), 1);
    history->Refresh();
    EXPECT_EQ(history->RefreshTimestampGet(), 99);
    EXPECT_EQ(history->IntervalLengthGet(), 1u);
}

TEST_F(LatencyDistributionTest, HistoryEntriesKeepTheBucketsOfTheirSample) {
    API::LatencyDistribution* trigger = NewOwner();
    const long long t1 = 10 * kSecond, t2 = t1 + kSecond;
    const auto at = [](long long t, long long packets) {
        Map map;
        map[Counter::Timestamp] = t;
        map[Counter::PacketCount] = packets;
        return map;
    };
    // One running interval sample at t1 with buckets {1, 0}, and a cumulative one alike.
    Answer("Latency.Tracker.GetHistoryCounters",
           Tracker::ResultHistory(t1, {at(t1, 1)}, {at(t1, 1)}, {{1, 0}}, {{1, 0}}));
    API::LatencyDistributionResultHistory* history = trigger->ResultHistoryGet();
    API::LatencyDistributionResultData* running = history->IntervalGetByIndex(0);
    // A copy of the bucket list, compared after the refresh.
    const Buckets before = running->PacketCountBucketsGet();
    // The only entries are still running, so none is completed.
    EXPECT_TRUE(history->IntervalCompletedGet().empty());
    EXPECT_TRUE(history->CumulativeCompletedGet().empty());

    // The running sample again, now closed, and a new one: updated in place, then appended.
    Answer(
        "Latency.Tracker.GetHistoryCounters",
        Tracker::ResultHistory(t2, {at(t1, 4), at(t2, 2)}, {at(t1, 4), at(t2, 6)}, {{3, 1}, {0, 2}}, {{3, 1}, {3, 3}}));
    // Interval t1 now has 4 packets and buckets {3, 1}, t2 follows with {0, 2}; cumulative t2
    // holds {3, 3}.
    history->Refresh();
    // The t1 entry is the same object, updated in place with the new counts.
    EXPECT_EQ(history->IntervalGetByIndex(0), running);
    EXPECT_EQ(running->PacketCountBucketsGet(), (Buckets{3, 1}));
    EXPECT_EQ(before, (Buckets{1, 0}));  // a list handed out earlier keeps its counts
    // Once t2 follows it, t1 counts as completed.
    EXPECT_EQ(history->IntervalCompletedGet(), (std::vector<API::LatencyDistributionResultData*>{running}));
    EXPECT_EQ(history->CumulativeCompletedGet(),
              (std::vector<API::LatencyDistributionResultData*>{history->CumulativeGetByIndex(0)}));
    // The cumulative latest is the newest entry, running t2 included, while IntervalLatestGet
    // below still returns the completed t1.
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountBucketsGet(), (Buckets{3, 3}));
    EXPECT_EQ(history->IntervalLatestGet(), running);

    // The entries raise for every absent counter, the zero-default ones included.
    EXPECT_THROW(running->PacketCountInvalidGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(running->PacketCountAboveMaximumGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_THROW(running->PacketCountValidGet(), API::PrivateExceptions::CounterUnavailable);

    // A sample without its timestamp once the list holds entries ends the merge:
    // the refresh timestamp and the samples before it are taken, the rest is dropped.
    Map untimed;
    untimed[Counter::PacketCount] = 9;
    const long long t3 = t2 + kSecond, t4 = t3 + kSecond;
    // The reply's cumulative list is empty, so the cumulative entries stay at 2.
    Answer("Latency.Tracker.GetHistoryCounters",
           Tracker::ResultHistory(t3, {at(t3, 5), untimed, at(t4, 6)}, {}, {{5}, {9}, {6}}, {}));
    try {
        history->Refresh();
        ADD_FAILURE() << "merged";
    } catch (const API::PrivateExceptions::CounterUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("Timestamp"), std::string::npos) << e.what();
    }
    // The refresh timestamp and the t3 sample were taken before the untimed sample stopped the
    // merge.
    EXPECT_EQ(history->RefreshTimestampGet(), t3);
    EXPECT_EQ(history->IntervalLengthGet(), 3u);
    EXPECT_EQ(history->IntervalLatestGet()->PacketCountBucketsGet(), (Buckets{0, 2}));  // t2 is now closed
    EXPECT_EQ(history->IntervalGetByTime(t3)->PacketCountBucketsGet(), (Buckets{5}));
    // t4 came after the untimed sample and was dropped.
    EXPECT_THROW(history->IntervalGetByTime(t4), API::PrivateExceptions::OutOfRange);
    EXPECT_EQ(history->CumulativeLengthGet(), 2u);
}

TEST_F(LatencyDistributionTest, AnEntryStoredWithoutTimestampComparesAsZero) {
    API::LatencyDistribution* trigger = NewOwner();
    Map untimed;
    untimed[Counter::PacketCount] = 1;
    // The only interval sample has no timestamp; into an empty list it is stored anyway.
    Answer("Latency.Tracker.GetHistoryCounters", Tracker::ResultHistory(5, {untimed}, {}, {{1}}, {}));
    API::LatencyDistributionResultHistory* history = trigger->ResultHistoryGet();  // stored as it came
    API::LatencyDistributionResultData* first = history->IntervalGetByIndex(0);
    EXPECT_THROW(first->TimestampGet(), API::PrivateExceptions::CounterUnavailable);

    Map timed;
    timed[Counter::PacketCount] = 2;
    timed[Counter::Timestamp] = 7;
    for (int refresh = 0; refresh < 2; ++refresh) {  // not refused, and not on the next refresh either
        Answer("Latency.Tracker.GetHistoryCounters", Tracker::ResultHistory(8, {timed}, {}, {{2}}, {}));
        EXPECT_NO_THROW(history->Refresh());
    }
    // The timed sample at 7 is appended once and updated in place on the second refresh, so two
    // entries.
    EXPECT_EQ(history->IntervalLengthGet(), 2u);
    // The untimed entry is found by time 0.
    EXPECT_EQ(history->IntervalGetByTime(0), first);
    EXPECT_EQ(history->IntervalGetByTime(7)->PacketCountBucketsGet(), (Buckets{2}));
}

// ---- measuring the traffic --------------------------------------------------------------------------

class LatencyDistributionTrafficTest : public LatencyFixture {
protected:
    // On another port: a stream of a time-tagged unicast frame of 100 bytes
    // and an untagged broadcast frame of 200, one frame per millisecond,
    // `frames` in all.
    API::Stream* SendingStream(long long frames) { return TaggedStream(frames, true, false, true); }
    // Sets the delay the sim's traffic adds to each frame, applied on the sim's loop.
    void LinkDelay(long long delay) {
        Sim().onLoop([&] { SimAreas().traffic.setLinkDelay(delay); });
    }
};

TEST_F(LatencyDistributionTrafficTest, TaggedFramesMeasureTheLinkDelayInOneBucket) {
    // Each measured latency is 250 us, inside the first 1 ms bucket of the default range.
    LinkDelay(250 * kUs);
    API::LatencyDistribution* all = NewOwner();
    API::LatencyDistribution* unicast = NewOwner();
    // Three triggers on the same traffic: all frames, the unicast ones, and a destination that
    // matches none of the frames.
    unicast->FilterSet("not ether broadcast");
    API::LatencyDistribution* none = NewOwner();
    none->FilterSet("ether dst 00:00:00:00:00:01");
    // 10 frames: 5 tagged unicast of 100 bytes and 5 untagged broadcast of 200.
    API::Stream* stream = SendingStream(10);
    const long long start = Now();
    stream->Start();
    // One simulated second covers all 10 frames at one per millisecond.
    Sim().clock().advance(kSecond);

    API::LatencyDistributionResultSnapshot* measured = unicast->ResultGet();
    EXPECT_EQ(measured->PacketCountGet(), 5);
    // 5 unicast frames of 100 bytes: 500 bytes.
    EXPECT_EQ(measured->ByteCountGet(), 500);
    EXPECT_EQ(measured->PacketCountInvalidGet(), 0);
    EXPECT_EQ(measured->LatencyMinimumGet(), 250 * kUs);
    EXPECT_EQ(measured->LatencyAverageGet(), 250 * kUs);
    EXPECT_EQ(measured->LatencyMaximumGet(), 250 * kUs);
    EXPECT_EQ(measured->JitterGet(), 0);
    // The clock stands still until advanced, so the expected first timestamp is the reading taken
    // before Start.
    EXPECT_EQ(measured->TimestampFirstGet(), start);
    EXPECT_EQ(measured->RangeMinimumGet(), 0);
    EXPECT_EQ(measured->RangeMaximumGet(), kSecond);
    EXPECT_EQ(measured->BucketWidthGet(), kMs);
    EXPECT_EQ(measured->BucketCountGet(), 1000);
    Buckets expected(1000, 0);
    expected[0] = 5;  // 250 us in the first bucket of 1 ms
    EXPECT_EQ(measured->PacketCountBucketsGet(), expected);

    // The untagged frames count as invalid.
    API::LatencyDistributionResultSnapshot* everything = all->ResultGet();
    // All 10 are counted, the 5 untagged broadcast ones as invalid; only the 5 tagged ones fill
    // the buckets.
    EXPECT_EQ(everything->PacketCountGet(), 10);
    EXPECT_EQ(everything->PacketCountInvalidGet(), 5);
    EXPECT_EQ(everything->PacketCountValidGet(), 5);
    EXPECT_EQ(everything->PacketCountBucketsGet(), expected);

    API::LatencyDistributionResultSnapshot* nothing = none->ResultGet();
    EXPECT_EQ(nothing->PacketCountGet(), 0);
    // With no packets the average latency is absent, yet the bucket list is there, all zero.
    EXPECT_THROW(nothing->LatencyAverageGet(), API::PrivateExceptions::CounterUnavailable);
    EXPECT_EQ(nothing->PacketCountBucketsGet(), Buckets(1000, 0));

    // A finer range puts the delay in another bucket; one that ends below it, or starts above, counts apart.
    struct Range {
        long long minimum, maximum;
        long long bucket;  // -1: below, -2: above
    };
    // For 200 to 300 us the span is 100000 ns and the width 100 ns, so 250 us lands in bucket
    // (250000 - 200000) / 100 = 500; a maximum of exactly 250 us already counts the delay as
    // above, a minimum of 251 us counts it as below.
    for (const Range& r : {Range{200 * kUs, 300 * kUs, 500}, Range{0, 250 * kUs, -2}, Range{251 * kUs, kMs, -1}}) {
        unicast->RangeSet(r.minimum, r.maximum);  // the counting restarts
        // Another 10 frames, 5 of them unicast, counted from zero after the range change.
        stream->Start();
        Sim().clock().advance(kSecond);
        measured = unicast->ResultGet();
        EXPECT_EQ(measured->PacketCountGet(), 5);
        EXPECT_EQ(measured->PacketCountBelowMinimumGet(), r.bucket == -1 ? 5 : 0);
        EXPECT_EQ(measured->PacketCountAboveMaximumGet(), r.bucket == -2 ? 5 : 0);
        // The expected list is sized by the snapshot's own bucket count for the new range.
        Buckets buckets(static_cast<std::size_t>(measured->BucketCountGet()), 0);
        if (r.bucket >= 0) buckets[static_cast<std::size_t>(r.bucket)] = 5;
        EXPECT_EQ(measured->PacketCountBucketsGet(), buckets);
    }
    // The snapshot's width agrees with the one the trigger asks from the server.
    EXPECT_EQ(measured->BucketWidthGet(), unicast->BucketWidthGet());
}

TEST_F(LatencyDistributionTrafficTest, TheHistorySamplesCarryTheirBuckets) {
    // 1.5 ms falls in bucket 1 at the default width of 1 ms.
    LinkDelay(1500 * kUs);
    API::LatencyDistribution* trigger = NewOwner();
    trigger->FilterSet("not ether broadcast");
    API::LatencyDistributionResultHistory* history = trigger->ResultHistoryGet();
    API::Stream* stream = SendingStream(-1);           // until stopped: 500 tagged frames a second
    // If Now() reads 3.2 s this advances 0.8 s; on a whole second it advances a full second.
    Sim().clock().advance(kSecond - Now() % kSecond);  // at the start of an interval
    stream->Start();
    // Two and a half seconds: two closed intervals of 500 tagged frames and half of a third.
    Sim().clock().advance(2 * kSecond + kSecond / 2);
    history->Refresh();

    // IntervalLatestGet is the last closed interval, not the running one at the back of the list.
    API::LatencyDistributionResultData* closed = history->IntervalLatestGet();
    EXPECT_EQ(closed->PacketCountGet(), 500);
    EXPECT_EQ(closed->LatencyMaximumGet(), 1500 * kUs);
    EXPECT_EQ(closed->IntervalDurationGet(), kSecond);
    Buckets expected(1000, 0);
    expected[1] = 500;
    EXPECT_EQ(closed->PacketCountBucketsGet(), expected);
    // Cumulative: 500 + 500 + 250 = 1250 in bucket 1.
    expected[1] = 1250;
    EXPECT_EQ(history->CumulativeLatestGet()->PacketCountBucketsGet(), expected);
    // The running interval holds the last half second: 250.
    expected[1] = 250;
    EXPECT_EQ(history->IntervalGet().back()->PacketCountBucketsGet(), expected);
}

// ---- faults -----------------------------------------------------------------------------------------

using namespace areatest;

// Takes the port's first tracker and expects the port to hold one, which the setup lambda of each
// suite below adds.
API::LatencyDistribution& FirstTracker(API::LoadspringPort& p) { return *p.RxLatencyDistributionGet().front(); }

// Every tracker needs "Latency.Tracker.SetFilter" to be made: a server
// without it refuses the tracker itself (the create cases).
INSTANTIATE_TEST_SUITE_P(LatencyDistributionFilter, AreaFaultTest,
                         ::testing::ValuesIn(WithoutMissingCommand(
                             AreaFaultCases([](API::LoadspringPort& p) { p.RxLatencyDistributionAdd(); },
                                            {{"FilterSet", "Latency.Tracker.SetFilter",
                                              [](API::LoadspringPort& p) { FirstTracker(p).FilterSet("ip"); }}}))),
                         AreaFaultName);

// Each case names the tracker method, the command it sends and the call that sends it; the first
// lambda adds the tracker that call works on.
INSTANTIATE_TEST_SUITE_P(
    LatencyDistribution, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(
        [](API::LoadspringPort& p) { p.RxLatencyDistributionAdd(); },
        {
            {"RangeSet", "Latency.Tracker.SetRange", [](API::LoadspringPort& p) { FirstTracker(p).RangeSet(0, 10); }},
            {"BucketWidthGet", "Latency.Tracker.GetBucketWidth",
             [](API::LoadspringPort& p) { FirstTracker(p).BucketWidthGet(); }},
            {"BucketCountGet", "Latency.Tracker.GetBucketCount",
             [](API::LoadspringPort& p) { FirstTracker(p).BucketCountGet(); }},
            {"ResultClear", "Latency.Tracker.Reset", [](API::LoadspringPort& p) { FirstTracker(p).ResultClear(); }},
            {"ResultGet", "Latency.Tracker.GetCounters", [](API::LoadspringPort& p) { FirstTracker(p).ResultGet(); }},
            {"ResultHistoryGet", "Latency.Tracker.GetHistoryCounters",
             [](API::LoadspringPort& p) { FirstTracker(p).ResultHistoryGet(); }},
            {"TagPositionGet", "Latency.Tracker.GetTagPosition",
             [](API::LoadspringPort& p) { FirstTracker(p).FrameTagGet()->PositionGet(); }},
        })),
    AreaFaultName);

// No setup here: each case breaks one of the three creation requests while the add itself runs.
INSTANTIATE_TEST_SUITE_P(
    LatencyDistributionCreate, AreaFaultTest,
    ::testing::ValuesIn(AreaFaultCases(nullptr, {{"RxLatencyDistributionAdd", "Latency.Tracker.Create",
                                                  [](API::LoadspringPort& p) { p.RxLatencyDistributionAdd(); }},
                                                 {"RxLatencyDistributionAddGetRange", "Latency.Tracker.GetRange",
                                                  [](API::LoadspringPort& p) { p.RxLatencyDistributionAdd(); }},
                                                 {"RxLatencyDistributionAddSetFilter", "Latency.Tracker.SetFilter",
                                                  [](API::LoadspringPort& p) { p.RxLatencyDistributionAdd(); }}})),
    AreaFaultName);

}  // namespace
