/*
 * Checks that each result record kind converts to and from the nested list tree built by the
 * support helpers, and pins the layout of that tree. A record is written as a list that starts
 * with the timestamp as longs. Counter maps follow as a pair of key ints and value longs, and
 * histories hold interval and cumulative lists of such maps. Reads tolerate missing or extra
 * trailing members. A counter map over capacity, or with unequal key and value counts, fails the
 * whole record with a runtime error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "ValueTypesTestSupport.h"
#include "types/ResultRecords.h"

namespace {

using namespace ValueTypesTest;
namespace C = Morvanta::Communication;

// Builds a record's counter map from plain number pairs, casting each key to the map's key type; a
// repeated key keeps its last value because assignment goes through operator[].
template <class Map>
Map Counters(std::initializer_list<std::pair<long long, long long>> entries) {
    Map map;
    for (const auto& e : entries) map[static_cast<typename Map::key_type>(e.first)] = e.second;
    return map;
}

template <class T>
void ExpectRoundTrip(const T& value) {
    // On a mismatch the written tree is printed, so a failing kind shows what it serialized to.
    EXPECT_EQ(RoundTrip(value), value) << Write(value).toString();
}

TEST(ResultRecords, EveryKindRoundTrips) {
    using FrameMap = C::Frame::CounterMap;
    // The large value and the -1 in b check that counter values keep their full 64-bit range and
    // sign through the trip.
    const FrameMap a = Counters<FrameMap>({{100, 5}, {120, 1700000000000000000LL}});
    const FrameMap b = Counters<FrameMap>({{110, -1}});

    ExpectRoundTrip(C::Frame::Result(42, a));
    ExpectRoundTrip(C::Frame::History(43, {a}, {a, b}));
    ExpectRoundTrip(C::Frame::FrameSizeModifierResult(44, b, {{64, 10}, {1518, 20}}));
    ExpectRoundTrip(C::Stream::StreamResult(45, Counters<C::Stream::CounterMap>({{170, 1000}})));
    // Empty interval lists here and the empty frame bytes below cover the zero-length case of each
    // list member.
    ExpectRoundTrip(C::Stream::History(46, {}, {Counters<C::Stream::CounterMap>({{100, 1}})}));
    ExpectRoundTrip(C::Trigger::Result(47, Counters<C::Trigger::CounterMap>({{100, 9}})));
    ExpectRoundTrip(C::Trigger::History(48, {Counters<C::Trigger::CounterMap>({{100, 9}})}, {}));
    ExpectRoundTrip(C::SizeDistribution::SizeDistributionCounters(
        49, Counters<C::SizeDistribution::CounterMap>({{170, 3}, {180, 4}}), {{60, 1}}));
    ExpectRoundTrip(C::OutOfSequence::Result(50, Counters<C::OutOfSequence::CounterMap>({{210, 7}})));
    ExpectRoundTrip(C::OutOfSequence::History(51, {C::OutOfSequence::CounterMap()}, {}));
    ExpectRoundTrip(C::Latency::Basic::Result(52, Counters<C::Latency::Basic::CounterMap>({{200, 12}})));
    ExpectRoundTrip(C::Latency::Basic::History(53, {}, {}));
    ExpectRoundTrip(C::Latency::Tracker::Result(54, Counters<C::Latency::Tracker::CounterMap>({{250, 3}}), {1, 2, 3}));
    ExpectRoundTrip(C::Latency::Tracker::ResultHistory(55, {Counters<C::Latency::Tracker::CounterMap>({{250, 2}})},
                                                       {C::Latency::Tracker::CounterMap()}, {{4, 5}}, {{}}));
    ExpectRoundTrip(C::InterfaceMonitor::InterfaceMonitorResult(
        56, Counters<C::InterfaceMonitor::CounterMap>({{200, 1}, {300, 2}})));
    ExpectRoundTrip(C::InterfaceMonitor::History(57, {}, {Counters<C::InterfaceMonitor::CounterMap>({{100, 0}})}));
    ExpectRoundTrip(C::HTTP::MultiClient::History(58, {Counters<C::HTTP::MultiClient::CounterMap>({{605, 1}})}, {}));
    ExpectRoundTrip(
        C::Capture::CaptureResult(59, {C::Capture::FrameInfo(60, {0x00, 0xff, 0x10}), C::Capture::FrameInfo(61, {})}));
    ExpectRoundTrip(C::Stream::RuntimeStatusResult(62, {{C::Stream::RuntimeStatusId::TransmitStatus, 2},
                                                        {C::Stream::RuntimeStatusId::TransmitErrorStatus, 1},
                                                        {C::Stream::RuntimeStatusId::TransmitErrorSource, 3}}));
}

TEST(ResultRecords, MembersTravelInOrder) {
    const C::Frame::FrameSizeModifierResult record(7, Counters<C::Frame::CounterMap>({{100, 1}}), {{64, 2}});
    // Expected order: timestamp 7 first, then the counter map as its keys then its values, then
    // the frame size map 64→2 in the same key/value layout.
    EXPECT_EQ(Write(record), List({Longs({7}), List({Ints({100}), Longs({1})}), List({Ints({64}), Longs({2})})}));

    const C::Capture::CaptureResult capture(8, {C::Capture::FrameInfo(9, {0x41, 0x00})});
    // Frame bytes travel as text; building the string with an explicit length of 2 keeps the 0x00
    // byte, which a plain char-pointer string would cut off.
    EXPECT_EQ(Write(capture), List({Longs({8}), List({List({Longs({9}), Texts({std::string("A\0", 2)})})})}));
}

TEST(ResultRecords, HistoryListsAreIntervalThenCumulative) {
    const Tree mapA = List({Ints({100}), Longs({1})});
    const Tree mapB = List({Ints({100}), Longs({2})});
    const Tree mapC = List({Ints({100}), Longs({3})});
    // The second member becomes interval (one map) and the third becomes cumulative (two maps);
    // key 100 reads back as PacketCount, so cumulative[1] holds mapC's 3.
    const auto history = Read<C::Frame::History>(List({Longs({5}), List({mapA}), List({mapB, mapC})}));
    ASSERT_EQ(history.interval.size(), 1u);
    ASSERT_EQ(history.cumulative.size(), 2u);
    EXPECT_EQ(*history.interval[0].find(C::Frame::CounterId::PacketCount), 1);
    EXPECT_EQ(*history.cumulative[1].find(C::Frame::CounterId::PacketCount), 3);
}

// A missing member keeps its default; a counter map that cannot be read
// fails the whole record, wherever it sits.
TEST(ResultRecords, ShortRepliesAndUnreadableMaps) {
    const Tree goodMap = List({Ints({100}), Longs({1})});
    const Tree mismatched = List({Ints({100, 110}), Longs({1})});
    // over(n) builds a well-formed map with keys 100 to 100+n-1 and values 0 to n-1, used to probe
    // each kind's fixed map capacity.
    auto over = [](int keys) {
        std::vector<int> ids;
        std::vector<long long> values;
        for (int i = 0; i < keys; ++i) {
            ids.push_back(100 + i);
            values.push_back(i);
        }
        return List({Ints(ids), Longs(values)});
    };
    const std::string capacity = "StaticVector::assign: given range exceeds capacity.";
    const std::string mismatch = "Deserialization failed for counter map: number of keys != number of values.";

    struct Case {
        const char* what;
        std::function<void()> read;
        std::string error;  // empty: reads
    };
    const Case cases[] = {
        {"tracker result with 28 counters",
         [&] {
             // 28 counters fit a tracker map but 29 do not, so 28 is that kind's read limit; a
             // frame map already rejects 17.
             Read<C::Latency::Tracker::Result>(List({Longs({1}), over(28)}));
         },
         ""},
        {"tracker result with 29 counters",
         [&] {
             Read<C::Latency::Tracker::Result>(List({Longs({1}), over(29)}));
         },
         capacity},
        {"frame result with 17 counters",
         [&] {
             Read<C::Frame::Result>(List({Longs({1}), over(17)}));
         },
         capacity},
        {"over-capacity map in a cumulative list",
         [&] {
             // The good first map does not save the record: the 21-counter map later in the
             // cumulative list still fails the read.
             Read<C::OutOfSequence::History>(List({Longs({1}), List({}), List({goodMap, over(21)})}));
         },
         capacity},
        {"mismatched map in a result",
         [&] {
             // mismatched carries two keys but one value, and fails the same way whether it sits
             // in a result or inside a history list.
             Read<C::Trigger::Result>(List({Longs({1}), mismatched}));
         },
         mismatch},
        {"mismatched map in a growable history",
         [&] {
             Read<C::InterfaceMonitor::History>(List({Longs({1}), List({mismatched})}));
         },
         mismatch},
        {"record without its map", [&] { Read<C::Frame::Result>(List({Longs({1})})); }, ""},
        {"empty record", [&] { Read<C::Latency::Tracker::ResultHistory>(List({})); }, ""},
        {"longer record",
         [&] {
             // A trailing member beyond the known ones is ignored.
             Read<C::Frame::Result>(List({Longs({1}), goodMap, Texts({"extra"})}));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error.empty()) {
            EXPECT_NO_THROW(c.read());
        } else {
            // Error cases compare the exact message text, so rewording either message breaks these
            // cases.
            EXPECT_EQ(ThrownText<std::runtime_error>(c.read), c.error);
        }
    }

    // With only the timestamp present, both maps stay empty, so the result equals a record built
    // with empty maps.
    const auto partial = Read<C::Frame::FrameSizeModifierResult>(List({Longs({3})}));
    EXPECT_EQ(partial, C::Frame::FrameSizeModifierResult(3, {}, {}));
}

TEST(ResultRecords, TimestampOfTheWrongShape) {
    // An empty long list leaves the timestamp at 0, while ints where longs are expected throw
    // bad_cast rather than a runtime error.
    EXPECT_EQ(Read<C::Frame::Result>(List({Longs({})})).timestamp, 0);
    EXPECT_THROW(Read<C::Frame::Result>(List({Ints({1})})), std::bad_cast);
}

TEST(ResultRecords, CaptureWithoutFrames) {
    const auto capture = Read<C::Capture::CaptureResult>(List({Longs({77}), List({})}));
    EXPECT_EQ(capture.timestamp, 77);
    EXPECT_TRUE(capture.frames.empty());
}

TEST(ResultRecords, RuntimeStatus) {
    using Id = C::Stream::RuntimeStatusId;
    // Nanoseconds since the epoch; the default timestamp must lie within 5e9 ns, that is 5
    // seconds, of this.
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    C::Stream::RuntimeStatusResult status;
    EXPECT_NEAR(static_cast<double>(status.timestamp), static_cast<double>(now), 5e9);
    EXPECT_EQ(status.status,
              (std::map<Id, int>{{Id::TransmitStatus, 1}, {Id::TransmitErrorStatus, 0}, {Id::TransmitErrorSource, 0}}));

    // setActive writes 2 for true and 1 for false into TransmitStatus.
    status.setActive(true);
    EXPECT_EQ(status.status[Id::TransmitStatus], 2);
    status.setActive(false);
    EXPECT_EQ(status.status[Id::TransmitStatus], 1);

    C::Stream::RuntimeStatusResult bare(0, {});
    // On a map without TransmitStatus, setError adds only the two error entries: the cast value 3
    // is stored as given and SchedulingConflict is stored as 2.
    bare.setError(static_cast<C::Stream::TransmitErrorStatus>(3), C::Stream::TransmitErrorSource::SchedulingConflict);
    EXPECT_EQ(bare.status, (std::map<Id, int>{{Id::TransmitErrorStatus, 3}, {Id::TransmitErrorSource, 2}}));

    // A reply that names only the transmit status keeps the other defaults.
    const auto read = Read<C::Stream::RuntimeStatusResult>(List({Longs({9}), List({Ints({1}), Ints({2})})}));
    // Key 1 is read as TransmitStatus with value 2.
    EXPECT_EQ(read, C::Stream::RuntimeStatusResult(
                        9, {{Id::TransmitStatus, 2}, {Id::TransmitErrorStatus, 0}, {Id::TransmitErrorSource, 0}}));
}

}  // namespace
