/*
 * Tests how counter maps are written to and read from RPC trees, and how counter ids are named. A
 * map travels as a LIST of two arrays: an INT32 array of ids and an INT64 array of values, paired
 * by position. Map types with a fixed capacity refuse more entries than they hold, both when
 * reading and when indexing. Every malformed tree raises a runtime_error with a fixed text and
 * leaves the target map as it was. Each area turns an id into its name, or into its own fallback
 * text with the number, and no name table repeats an id or a name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ValueTypesTestSupport.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"

namespace {

using namespace ValueTypesTest;
namespace C = Morvanta::Communication;

// A map holding `count` counters: ids 100, 110, ... with values id * 2.
template <class Map>
Map Filled(int count) {
    using Id = typename Map::key_type;
    // Keys are cast to the map's key type; e.g. Filled(3) gives {100: 200, 110: 220, 120: 240}.
    Map map;
    for (int i = 0; i < count; ++i) map[static_cast<Id>(100 + 10 * i)] = 2LL * (100 + 10 * i);
    return map;
}

// [INT32[ids...], INT64[values...]] with `keys` ids and `values` values.
Tree CounterTree(int keys, int values) {
    // Ids and values are counted separately so that mismatched arrays can be built on purpose,
    // e.g. CounterTree(2, 1) is [INT32[100, 110], INT64[0]].
    std::vector<int> ids;
    std::vector<long long> counts;
    for (int i = 0; i < keys; ++i) ids.push_back(100 + 10 * i);
    for (int i = 0; i < values; ++i) counts.push_back(i);
    return List({Ints(ids), Longs(counts)});
}

TEST(CounterMap, TravelsAsIdArrayAndValueArray) {
    // PacketCount and ByteCount are written as ids 100 and 110, and each value sits at the same
    // position as its id.
    C::Frame::CounterMap map{{C::Frame::CounterId::PacketCount, 5}, {C::Frame::CounterId::ByteCount, -7}};
    EXPECT_EQ(Write(map), List({Ints({100, 110}), Longs({5, -7})}));
    EXPECT_EQ(Write(C::Frame::CounterMap()), List({Ints({}), Longs({})}));
}

TEST(CounterMap, RoundTripsUpToCapacity) {
    // 16 and 28 are the capacities of these two map types as the refusal cases check; the HTTP map
    // has no capacity, so 100 entries fit.
    const auto frame = Filled<C::Frame::CounterMap>(16);
    const auto tracker = Filled<C::Latency::Tracker::CounterMap>(28);
    const auto http = Filled<C::HTTP::MultiClient::CounterMap>(100);  // no capacity
    EXPECT_EQ(RoundTrip(frame), frame);
    EXPECT_EQ(RoundTrip(tracker), tracker);
    EXPECT_EQ(RoundTrip(http), http);
    EXPECT_EQ(RoundTrip(C::Frame::CounterMap()), C::Frame::CounterMap());
}

// Every refusal is a std::runtime_error (never std::out_of_range, which a
// record reader would absorb) and leaves the map as it was.
TEST(CounterMap, MalformedRepliesAreRefused) {
    const std::string capacity = "StaticVector::assign: given range exceeds capacity.";
    const std::string mismatch = "Deserialization failed for counter map: number of keys != number of values.";
    const std::string shape = "Deserialization failed for counter map: expected a LIST of keys and values.";
    struct Case {
        const char* what;
        Tree tree;
        std::string error;
    };
    // The capacity check comes before the pairing check: 17 values against 16 ids gives the
    // capacity text, not the mismatch text.
    const Case cases[] = {
        {"17 counters in a map of 16", CounterTree(17, 17), capacity},
        {"17 values for 16 ids", CounterTree(16, 17), capacity},
        {"more ids than values", CounterTree(2, 1), mismatch},
        {"more values than ids", CounterTree(1, 2), mismatch},
        {"ids without values", CounterTree(0, 3), mismatch},
        {"only the id array", List({Ints({100})}), shape},
        {"empty LIST", List({}), shape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = Filled<C::Frame::CounterMap>(2);
        EXPECT_EQ(ThrownText<std::runtime_error>([&] { Read<C::Frame::CounterMap>(c.tree); }), c.error);
        EXPECT_EQ(ThrownText<std::runtime_error>([&] { Morvanta::Communication::Unpack(c.tree, frame); }), c.error);
        EXPECT_EQ(frame, Filled<C::Frame::CounterMap>(2));
        // Only the map with a capacity can raise the capacity error, so the HTTP map is checked
        // only with the other cases.
        if (c.error != capacity) {
            auto http = Filled<C::HTTP::MultiClient::CounterMap>(2);
            EXPECT_EQ(ThrownText<std::runtime_error>([&] { Morvanta::Communication::Unpack(c.tree, http); }), c.error);
            EXPECT_EQ(http, Filled<C::HTTP::MultiClient::CounterMap>(2));
        }
    }
    // An INT64 id array where INT32 is expected throws std::bad_cast, not a runtime_error.
    EXPECT_THROW(Read<C::Frame::CounterMap>(List({Longs({100}), Longs({1})})), std::bad_cast);
}

TEST(CounterMap, IndexingAFullMap) {
    auto map = Filled<C::Frame::CounterMap>(16);
    EXPECT_EQ(map[C::Frame::CounterId::PacketCount], 200);
    map[C::Frame::CounterId::PacketCount] = 1;
    EXPECT_EQ(*map.find(C::Frame::CounterId::PacketCount), 1);

    // In a full map, indexing an absent id throws instead of appending, the size stays 16 and find
    // returns nullptr.
    const auto absent = static_cast<C::Frame::CounterId>(999);
    EXPECT_EQ(ThrownText<std::runtime_error>([&] { map[absent]; }), "StaticVector Capacity exceeded.");
    EXPECT_EQ(map.size(), 16u);
    EXPECT_EQ(map.values().size(), 16u);
    EXPECT_EQ(map.find(absent), nullptr);
}

TEST(CounterMap, IndexingAppendsAZeroValue) {
    // Indexing an absent id appends it with value 0, and writing keeps the order of insertion: 310
    // before 100, not sorted.
    C::InterfaceMonitor::CounterMap map;
    map[C::InterfaceMonitor::CounterId::TxByteCount] += 3;
    map[C::InterfaceMonitor::CounterId::Timestamp];
    EXPECT_EQ(Write(map), List({Ints({310, 100}), Longs({3, 0})}));
}

// ---- counter-id names ---------------------------------------------------------------

template <class Id>
std::string Streamed(Id id) {
    std::ostringstream os;
    os << id;
    return os.str();
}

template <class Id>
Id As(long long number) {
    // Going through int32_t keeps the low 32 bits, so 4294967295 becomes -1, as in
    // "Frame.CounterId(-1)".
    return static_cast<Id>(static_cast<std::int32_t>(number));
}

TEST(CounterIdNames, NamesAndUnknownTextsOfEveryArea) {
    using namespace Morvanta::Communication;
    struct Case {
        std::function<std::string()> name;
        const char* expected;
    };
    // Each area has its own fallback text for an unknown id, with differing prefixes, and Stream
    // uses "UNKNOWN"; the same number can name different counters, e.g. 190 is IntervalDuration in
    // OutOfSequence but unknown in SizeDistribution.
    const Case cases[] = {
        {[] { return Capture::ConvertStatusInfoId(As<Capture::StatusInfoId>(140)); }, "State"},
        {[] { return Capture::ConvertStatusInfoId(As<Capture::StatusInfoId>(150)); }, "StatusInfoId(150)"},
        {[] { return Streamed(As<Capture::StatusInfoId>(7)); }, "StatusInfoId(7)"},
        {[] { return Frame::ConvertCounterId(As<Frame::CounterId>(150)); }, "FramesizeMinimum"},
        {[] { return Frame::ConvertCounterId(As<Frame::CounterId>(175)); }, "Frame.CounterId(175)"},
        {[] { return Frame::ConvertCounterId(As<Frame::CounterId>(4294967295LL)); }, "Frame.CounterId(-1)"},
        {[] { return Streamed(As<Frame::CounterId>(170)); }, "IntervalDuration"},
        {[] { return Stream::ConvertCounterId(As<Stream::CounterId>(100)); }, "PacketCount"},
        {[] { return Stream::ConvertCounterId(As<Stream::CounterId>(180)); }, "UNKNOWN"},
        {[] { return Streamed(As<Stream::CounterId>(180)); }, "UNKNOWN"},
        {[] { return Trigger::ConvertTriggerCounterId(As<Trigger::CounterId>(140)); }, "TimestampLast"},
        {[] { return Trigger::ConvertTriggerCounterId(As<Trigger::CounterId>(5)); }, "Trigger::CounterId(5)"},
        {[] { return Streamed(As<Trigger::CounterId>(5)); }, "Trigger::CounterId(5)"},
        {[] { return SizeDistribution::ConvertCounterId(As<SizeDistribution::CounterId>(180)); },
         "PacketCountAboveMaximum"},
        {[] { return Streamed(As<SizeDistribution::CounterId>(190)); }, "CounterId(190)"},
        {[] { return OutOfSequence::ConvertCounterId(As<OutOfSequence::CounterId>(190)); }, "IntervalDuration"},
        {[] { return OutOfSequence::ConvertCounterId(As<OutOfSequence::CounterId>(220)); }, "CounterId(220)"},
        {[] { return Latency::Basic::ConvertCounterId(As<Latency::Basic::CounterId>(210)); }, "PacketCountInvalid"},
        {[] { return Streamed(As<Latency::Basic::CounterId>(230)); }, "CounterId(230)"},
        {[] { return Latency::Tracker::ConvertCounterId(As<Latency::Tracker::CounterId>(210)); }, "Resolution"},
        {[] { return Latency::Tracker::ConvertCounterId(As<Latency::Tracker::CounterId>(200)); }, "Jitter"},
        {[] { return Streamed(As<Latency::Tracker::CounterId>(-3)); }, "CounterId(-3)"},
        {[] { return InterfaceMonitor::ConvertCounterId(As<InterfaceMonitor::CounterId>(240)); }, "RxFramesizeMinimum"},
        {[] { return InterfaceMonitor::ConvertCounterId(As<InterfaceMonitor::CounterId>(120)); }, "CounterId(120)"},
        {[] { return Streamed(As<HTTP::MultiClient::CounterId>(605)); }, "State_FinWait1"},
        {[] { return Streamed(As<HTTP::MultiClient::CounterId>(700)); }, "ConnectionTableSize"},
        {[] { return Streamed(As<HTTP::MultiClient::CounterId>(611)); }, "CounterId(611)"},
        {[] { return Streamed(As<TCP::SessionInfo::CounterId>(232)); }, "CurrentFlightSize"},
        {[] { return Streamed(As<TCP::SessionInfo::CounterId>(440)); }, "RemoteCongestionNotifications"},
        {[] { return Streamed(As<TCP::SessionInfo::CounterId>(233)); }, "CounterId(233)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name(), c.expected);
}

// A mistyped number in an id list would give two names one id.
template <class Id>
void ExpectDistinctRows() {
    // insert(...).second is false for a value that is already in the set, so a repeated id or name
    // fails with that row's name.
    std::set<std::int32_t> ids;
    std::set<std::string> names;
    for (const auto& row : Morvanta::Communication::CounterIdNames<Id>()) {
        EXPECT_TRUE(ids.insert(static_cast<std::int32_t>(row.id)).second) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
}

TEST(CounterIdNames, NoIdHasTwoRows) {
    using namespace Morvanta::Communication;
    ExpectDistinctRows<Capture::StatusInfoId>();
    ExpectDistinctRows<Frame::CounterId>();
    ExpectDistinctRows<SizeDistribution::CounterId>();
    ExpectDistinctRows<OutOfSequence::CounterId>();
    ExpectDistinctRows<Latency::Basic::CounterId>();
    ExpectDistinctRows<Latency::Tracker::CounterId>();
    ExpectDistinctRows<InterfaceMonitor::CounterId>();
    ExpectDistinctRows<HTTP::MultiClient::CounterId>();
    ExpectDistinctRows<TCP::SessionInfo::CounterId>();
}

}  // namespace
