// The simulated server's segment: closed-form traffic over hand-computed
// schedules, checked against frames materialized one by one; the BPF filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "sim/core/BpfFilter.h"
#include "sim/core/Segment.h"

namespace {

using loadspring::sim::BpfFilter;
using loadspring::sim::Content;
using loadspring::sim::Segment;
using loadspring::sim::SizeSequence;
using loadspring::sim::TxFrame;
using loadspring::sim::TxSchedule;

// Serves both as the open upper end of a query window, so that 0 to kNever covers every frame, and
// as a schedule setting that is never reached, as the wait in the clock-range test shows.
constexpr std::int64_t kNever = TxSchedule::kNever;
// Port ids are plain numbers. A run sent from a port that never joined still reaches the joined
// ports, while a port's own runs never come back to it.
constexpr Segment::PortId kSender = 1, kReceiver = 2;

using Mac = std::array<std::uint8_t, 6>;
// The unicast destination; the ether dst filter and the unicast side of the broadcast split are
// checked against it.
constexpr Mac kUnicast{0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
// The all-ones address, the one destination the segment counts as broadcast.
constexpr Mac kBroadcast{0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

// An IPv4 frame to the destination, tagged in its last header byte so that
// contents differ.
std::vector<std::uint8_t> EthernetFrame(const Mac& destination, std::uint8_t tag = 0) {
    // Each template frame is 60 zero bytes before the fields below are written. Schedules may send
    // it at other sizes, and longer sends are padded with zeros, as the materialize test checks at
    // byte 63.
    std::vector<std::uint8_t> bytes(60, 0);
    std::copy(destination.begin(), destination.end(), bytes.begin());
    // Bytes 6 to 11 hold a fixed source address with 0x02 in each byte.
    for (int i = 6; i < 12; ++i) bytes[i] = 0x02;
    // Bytes 12 and 13 hold EtherType 0x0800 (IPv4), which is why the filter test's "ip" matches
    // both frames and "arp" matches neither.
    bytes[12] = 0x08;
    bytes[13] = 0x00;
    // Byte 14, the first after the 14-byte Ethernet header, carries the tag, so frames of one
    // schedule differ in content.
    bytes[14] = tag;
    return bytes;
}
// To the broadcast address or to 00:11:22:33:44:55.
std::vector<std::uint8_t> EthernetFrame(bool broadcast, std::uint8_t tag = 0) {
    return EthernetFrame(broadcast ? kBroadcast : kUnicast, tag);
}

// Builds a schedule whose frames are sent in turn, gap apart, count times. A count of -1 sets no
// count limit, so such runs end only at a stop time or the window's end; -2 is refused.
TxSchedule Schedule(std::vector<TxFrame> frames, std::int64_t gap, std::int64_t count) {
    TxSchedule s;
    s.frames = std::move(frames);
    s.gap = gap;
    s.count = count;
    return s;
}

// Every send of this frame has the same length, which may differ from the 60-byte template.
TxFrame Fixed(std::int64_t length, bool broadcast = false, std::uint8_t tag = 0) {
    return TxFrame{EthernetFrame(broadcast, tag), SizeSequence::Fixed(length)};
}

// (frame, size) -> (count, first, last)
using Summary = std::map<std::tuple<std::size_t, std::int64_t>, std::tuple<std::int64_t, std::int64_t, std::int64_t>>;
// Keys by the frame's index in the schedule and its size. If two contents share a key, the later
// one overwrites the earlier and only its figures remain.
Summary Summarize(const std::vector<Content>& contents) {
    Summary s;
    for (const Content& c : contents) s[{c.frame, c.size}] = {c.count, c.first, c.last};
    return s;
}

// The same summary from frames materialized one by one.
Summary Counted(const Segment& segment, Segment::PortId port, std::int64_t t0, std::int64_t t1) {
    Summary s;
    // The largest size_t as the limit means no cap on frames. first and last come out right only
    // because materialize yields frames in time order.
    for (const auto& f : segment.materialize(port, t0, t1, std::numeric_limits<std::size_t>::max())) {
        // A new key starts at count 0 with first and last at this frame's time; the increment
        // below makes the count 1.
        auto [it, fresh] = s.try_emplace({f.frame, static_cast<std::int64_t>(f.data.size())}, 0, f.time, f.time);
        auto& [count, first, last] = it->second;
        ++count;
        // Later frames of the same key move only the last time.
        if (!fresh) last = f.time;
    }
    return s;
}

// Windows are half-open, with t0 included and t1 excluded: 1500 to 1900 gives 1500..1800, four
// frames, and 1501 to 1901 gives 1600..1900.
TEST(Segment, CountsFramesAtTheWindowEdges) {
    Segment segment;
    segment.join(kSender, 0);
    segment.join(kReceiver, 0);
    TxSchedule s = Schedule({Fixed(64)}, 100, 5);
    s.start = 1000;
    // The first frame leaves at start plus wait, 1000 + 500 = 1500, and the other four follow 100
    // apart.
    s.wait = 500;  // frames at 1500, 1600, 1700, 1800, 1900
    // The returned run index is what sent() takes to read the sender's side of the same traffic.
    const std::size_t run = segment.send(kSender, s);

    struct Case {
        std::int64_t t0, t1, count, first, last;
    };
    for (const Case& c : {Case{0, kNever, 5, 1500, 1900}, Case{1500, 1900, 4, 1500, 1800},
                          Case{1501, 1901, 4, 1600, 1900}, Case{1700, 1701, 1, 1700, 1700}}) {
        SCOPED_TRACE(std::to_string(c.t0) + ".." + std::to_string(c.t1));
        // Only frame 0 at size 64 is ever sent, so each expected summary has that single key.
        const Summary expected{{{0, 64}, {c.count, c.first, c.last}}};
        EXPECT_EQ(Summarize(segment.received(kReceiver, c.t0, c.t1)), expected);
        // With nothing dropped, the sender's view of the run equals the receiver's.
        EXPECT_EQ(Summarize(segment.sent(run, c.t0, c.t1)), expected);
    }
    // These are the spans before the first frame, after the last, and between 1601 and 1700, where
    // the frame at 1700 is cut off by the half-open end.
    for (const auto& [t0, t1] : {std::pair<std::int64_t, std::int64_t>{0, 1500}, {1901, kNever}, {1601, 1700}})
        EXPECT_TRUE(segment.received(kReceiver, t0, t1).empty()) << t0 << ".." << t1;
    // kSender joined as well, but its own run never reaches it.
    EXPECT_TRUE(segment.received(kSender, 0, kNever).empty());
    // byteCount is count times size: 5 × 64 = 320.
    EXPECT_EQ(segment.received(kReceiver, 0, kNever).front().byteCount(), 5 * 64);
}

TEST(Segment, SendsFramesInTurnInBurstsAndSplitsBroadcastFromUnicast) {
    Segment segment;
    segment.join(kReceiver, 0);
    // Bursts of 3 frames 10 apart, 50 from a burst's last frame to the next
    // one's first: k = 0..6 at 0, 10, 20, 70, 80, 90, 140; frame 0 on even k.
    TxSchedule s = Schedule({Fixed(60, false), Fixed(100, true)}, 10, 7);
    // With burstSize 3, the gap of 10 applies inside a burst and interBurstGap 50 applies after
    // each burst's third frame.
    s.burstSize = 3;
    s.interBurstGap = 50;
    const std::size_t run = segment.send(kSender, s);

    // Frame 0 goes at k = 0, 2, 4, 6, at times 0, 20, 80, 140. Frame 1 goes at k = 1, 3, 5, at
    // times 10, 70, 90.
    EXPECT_EQ(Summarize(segment.received(kReceiver, 0, kNever)),
              (Summary{{{0, 60}, {4, 0, 140}}, {{1, 100}, {3, 10, 90}}}));
    // 15 to 85 takes k = 2 at 20, k = 3 at 70 and k = 4 at 80: two of frame 0 and one of frame 1.
    EXPECT_EQ(Summarize(segment.received(kReceiver, 15, 85)),
              (Summary{{{0, 60}, {2, 20, 80}}, {{1, 100}, {1, 70, 70}}}));
    EXPECT_EQ(Summarize(segment.received(kReceiver, 20, 71)),  // from a burst's last frame
              (Summary{{{0, 60}, {1, 20, 20}}, {{1, 100}, {1, 70, 70}}}));
    // 21 to 70 lies wholly in the pause between the first burst's last frame at 20 and the next
    // burst at 70.
    EXPECT_TRUE(segment.received(kReceiver, 21, 70).empty());
    // This is the pause between 90 and 140, with 140 itself excluded.
    EXPECT_TRUE(segment.received(kReceiver, 91, 140).empty());

    // Sum splits contents into unicast and broadcast totals: 2 frames of 60 make 120 bytes, and 1
    // broadcast frame makes 100.
    const auto totals = Segment::Sum(segment.received(kReceiver, 15, 85));
    EXPECT_EQ(totals.unicast.frames, 2);
    EXPECT_EQ(totals.unicast.bytes, 120);
    EXPECT_EQ(totals.broadcast.frames, 1);
    EXPECT_EQ(totals.broadcast.bytes, 100);
    // The run's own broadcast count is frame 1's three sends at k = 1, 3, 5.
    EXPECT_EQ(Segment::Sum(segment.sent(run, 0, kNever)).broadcast.frames, 3);
}

TEST(Segment, OnlyTheAllOnesDestinationCountsAsBroadcast) {
    // Group addresses have the lowest bit of the first byte set, as the
    // broadcast address does, but count with the unicast frames.
    struct Case {
        const char* name;
        Mac destination;
        bool broadcast;
    };
    const std::vector<Case> cases = {
        {"unicast", kUnicast, false},
        {"broadcast", kBroadcast, true},
        {"IPv4 multicast", {0x01, 0x00, 0x5e, 0x00, 0x00, 0x16}, false},
        {"IPv6 multicast", {0x33, 0x33, 0x00, 0x00, 0x00, 0x16}, false},
        {"all ones but the last bit", {0xff, 0xff, 0xff, 0xff, 0xff, 0xfe}, false},
    };
    Segment segment;
    segment.join(kReceiver, 0);
    // Each destination is one run of 3 frames of its own size.
    std::int64_t unicastBytes = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Sizes run 60, 61, 62, ... one per case, so the broadcast case, second in the list, is
        // the only traffic of size 61; hence 3 × 61 below.
        const std::int64_t size = 60 + static_cast<std::int64_t>(i);
        // Each destination gets its own run from the same unjoined sender port, and its frames
        // still reach the receiver.
        const std::size_t run =
            segment.send(kSender, Schedule({TxFrame{EthernetFrame(c.destination), SizeSequence::Fixed(size)}}, 10, 3));
        const auto sent = Segment::Sum(segment.sent(run, 0, kNever));
        EXPECT_EQ(sent.broadcast.frames, c.broadcast ? 3 : 0) << c.name;
        EXPECT_EQ(sent.broadcast.bytes, c.broadcast ? 3 * size : 0) << c.name;
        EXPECT_EQ(sent.unicast.frames, c.broadcast ? 0 : 3) << c.name;
        EXPECT_EQ(sent.unicast.bytes, c.broadcast ? 0 : 3 * size) << c.name;
        if (!c.broadcast) unicastBytes += 3 * size;
    }
    // Across all five runs, the four non-broadcast destinations give the receiver 4 × 3 = 12
    // unicast frames.
    const auto received = Segment::Sum(segment.received(kReceiver, 0, kNever));
    EXPECT_EQ(received.unicast.frames, 12);
    EXPECT_EQ(received.unicast.bytes, unicastBytes);
    EXPECT_EQ(received.broadcast.frames, 3);
    EXPECT_EQ(received.broadcast.bytes, 3 * 61);
}

TEST(Segment, GrowingSizesAdvanceWithEachSendOfTheirFrame) {
    Segment segment;
    segment.join(kReceiver, 0);
    // 60, 60, 63, 63, 66, 66, then again (69 would pass the maximum 67).
    segment.send(kSender, Schedule({TxFrame{EthernetFrame(false), SizeSequence::Growing(60, 67, 3, 2)}}, 1, 10));
    // With gap 1, the ten frames leave at 0..9 with sizes 60, 60, 63, 63, 66, 66, 60, 60, 63, 63.
    // So size 60 falls at 0, 1, 6, 7 and size 63 at 2, 3, 8, 9.
    EXPECT_EQ(Summarize(segment.received(kReceiver, 0, kNever)),
              (Summary{{{0, 60}, {4, 0, 7}}, {{0, 63}, {4, 2, 9}}, {{0, 66}, {2, 4, 5}}}));
    // From 3 to 8: 63 at 3, 66 at 4 and 5, and 60 at 6 and 7.
    EXPECT_EQ(Summarize(segment.received(kReceiver, 3, 8)),
              (Summary{{{0, 60}, {2, 6, 7}}, {{0, 63}, {1, 3, 3}}, {{0, 66}, {2, 4, 5}}}));

    // In turn with a fixed frame, the growing frame moves on only when it is sent.
    Segment turns;
    turns.join(kReceiver, 0);
    // The fixed frame goes at 0, 2, 4 and the growing one at 1, 3, 5 with sizes 60, 61, 60; its
    // size position advances per own send, not per slot.
    turns.send(kSender,
               Schedule({Fixed(70), TxFrame{EthernetFrame(false), SizeSequence::Growing(60, 61, 1, 1)}}, 1, 6));
    EXPECT_EQ(Summarize(turns.received(kReceiver, 0, kNever)),
              (Summary{{{0, 70}, {3, 0, 4}}, {{1, 60}, {2, 1, 5}}, {{1, 61}, {1, 3, 3}}}));
}

TEST(Segment, ClosedFormAgreesWithFramesCountedOneByOne) {
    // Three frames with fixed, random and growing sizes, in bursts of 4 with start and wait
    // offsets, so the closed form must handle every size kind and burst boundary together.
    TxSchedule burst = Schedule({Fixed(60, false, 1), TxFrame{EthernetFrame(true, 2), SizeSequence::Random(60, 90)},
                                 TxFrame{EthernetFrame(false, 3), SizeSequence::Growing(60, 200, 7, 3)}},
                                13, 2000);
    burst.burstSize = 4;
    burst.interBurstGap = 31;
    burst.start = 5;
    burst.wait = 17;
    // An endless run with random sizes, ended only by the stop at 9000.
    TxSchedule plain = Schedule({TxFrame{EthernetFrame(false), SizeSequence::Random(64, 1514)}}, 7, -1);
    plain.stop = 9000;

    for (const TxSchedule& s : {burst, plain}) {
        Segment segment;
        segment.join(kReceiver, 0);
        segment.send(kSender, s);
        // The windows include the whole range, one-unit windows and spans that cut through bursts.
        for (const auto& [t0, t1] : {std::pair<std::int64_t, std::int64_t>{0, kNever},
                                     {22, 23},
                                     {100, 7777},
                                     {4321, 15000},
                                     {35, 36},
                                     {61, 62}}) {
            SCOPED_TRACE(std::to_string(t0) + ".." + std::to_string(t1));
            // The two sides must agree on random sizes too, since the size is part of each key.
            EXPECT_EQ(Summarize(segment.received(kReceiver, t0, t1)), Counted(segment, kReceiver, t0, t1));
        }
    }
}

TEST(Segment, RandomSizesAreAFixedSequenceWithinTheRange) {
    // Builds a fresh segment on each call, so equal results mean the random sizes depend only on
    // the schedule, not on state kept between segments.
    auto sizes = [] {
        Segment segment;
        segment.join(kReceiver, 0);
        segment.send(kSender, Schedule({TxFrame{EthernetFrame(false), SizeSequence::Random(100, 110)}}, 1, 1000));
        std::vector<std::int64_t> out;
        // The cap of 1000 matches the run's count.
        for (const auto& f : segment.materialize(kReceiver, 0, kNever, 1000))
            out.push_back(static_cast<std::int64_t>(f.data.size()));
        return out;
    };
    const auto first = sizes();
    ASSERT_EQ(first.size(), 1000u);
    EXPECT_EQ(first, sizes());
    std::map<std::int64_t, int> seen;
    for (std::int64_t size : first) ++seen[size];
    // Both 100 and 110 appear, so the range is inclusive at both ends, and all 11 sizes occur
    // within 1000 frames.
    EXPECT_EQ(seen.begin()->first, 100);
    EXPECT_EQ(seen.rbegin()->first, 110);
    EXPECT_EQ(seen.size(), 11u);
}

TEST(Segment, StopsAtTheStopTimeAndKeepsTheEarliestStop) {
    Segment segment;
    segment.join(kReceiver, 0);
    // With count -1 the run is endless: 0 to 1000000 holds 10000 frames, the last at 999900.
    const std::size_t run = segment.send(kSender, Schedule({Fixed(60)}, 100, -1));
    EXPECT_EQ(Summarize(segment.received(kReceiver, 0, 1000000)), (Summary{{{0, 60}, {10000, 0, 999900}}}));

    segment.stop(run, 400);  // the frame due at 400 is not sent
    // This later stop does not undo the earlier one; the earliest stop time is kept.
    segment.stop(run, 1000);
    // Even with the window open up to kNever, only 0, 100, 200 and 300 were sent.
    EXPECT_EQ(Summarize(segment.received(kReceiver, 0, kNever)), (Summary{{{0, 60}, {4, 0, 300}}}));

    TxSchedule counted = Schedule({Fixed(60)}, 100, 3);
    // The stop at 150 comes before the count of 3 runs out, so the frames at 0 and 100 are sent
    // and the one at 200 is not.
    counted.stop = 150;
    EXPECT_EQ(Summarize(segment.sent(segment.send(kSender, counted), 0, kNever)), (Summary{{{0, 60}, {2, 0, 100}}}));
}

TEST(Segment, ReachesOnlyPortsLiveAtSendTime) {
    Segment segment;
    const Segment::PortId late = 3, away = 4;
    // Joining at 250 makes the frame at 300 this port's first.
    segment.join(late, 250);
    segment.join(away, 0);
    segment.leave(away, 200);  // the frame at 200 no longer reaches it
    // After rejoining at 600, the port again gets frames from 600 on.
    segment.join(away, 600);
    segment.send(kSender, Schedule({Fixed(60)}, 100, 10));  // 0, 100, ..., 900

    // 300 through 900 is seven frames.
    EXPECT_EQ(Summarize(segment.received(late, 0, kNever)), (Summary{{{0, 60}, {7, 300, 900}}}));
    // The away port gets 0 and 100, misses 200 through 500, then gets 600 through 900: six frames.
    EXPECT_EQ(Summarize(segment.received(away, 0, kNever)), (Summary{{{0, 60}, {6, 0, 900}}}));
    // Within 50 to 700, only 100 and 600 were sent while the port was joined.
    EXPECT_EQ(Summarize(segment.received(away, 50, 700)), (Summary{{{0, 60}, {2, 100, 600}}}));
    // Port 5 never joined, so it gets nothing.
    EXPECT_TRUE(segment.received(5, 0, kNever).empty());
}

TEST(Segment, MaterializesTheFirstFramesOfAllSendersInSendOrder) {
    Segment segment;
    const Segment::PortId other = 3;
    segment.join(kReceiver, 0);
    segment.join(other, 0);
    TxSchedule a = Schedule({Fixed(60, false, 1)}, 100, 3);  // 0, 100, 200
    TxSchedule b = Schedule({Fixed(64, true, 2)}, 50, -1);   // 50, 100, 150, ...
    b.wait = 50;
    const std::size_t runA = segment.send(kSender, a);
    const std::size_t runB = segment.send(other, b);
    // The receiver also sends a, but that run never shows up in what the receiver gets.
    const std::size_t runOwn = segment.send(kReceiver, a);

    // The limit of 5 stops after the first five frames in time order.
    const auto frames = segment.materialize(kReceiver, 0, kNever, 5);
    std::vector<std::tuple<std::int64_t, std::size_t>> order;
    for (const auto& f : frames) order.emplace_back(f.time, f.run);
    // At 100 both runA and runB are due; runA, registered first, comes first.
    EXPECT_EQ(order, (std::vector<std::tuple<std::int64_t, std::size_t>>{
                         {0, runA}, {50, runB}, {100, runA}, {100, runB}, {150, runB}}));
    // frames[1] is b's first frame: 64 bytes long, broadcast destination, tag 2 in byte 14, and
    // zero padding after the 60-byte template.
    EXPECT_EQ(frames[1].data.size(), 64u);
    EXPECT_EQ(frames[1].data[0], 0xff);
    EXPECT_EQ(frames[1].data[14], 2);
    EXPECT_EQ(frames[1].data[63], 0);  // padded beyond the frame's 60 bytes

    // Frames due at the same time come in the order the runs were registered.
    order.clear();
    // Port other sees runA and runOwn, both due at 0, in registration order; its own runB is left
    // out.
    for (const auto& f : segment.materialize(other, 0, kNever, 2)) order.emplace_back(f.time, f.run);
    EXPECT_EQ(order, (std::vector<std::tuple<std::int64_t, std::size_t>>{{0, runA}, {0, runOwn}}));
}

TEST(Segment, AWindowAfterABillionFramesIsAnsweredInClosedForm) {
    Segment segment;
    segment.join(kReceiver, 0);
    // One frame per microsecond, a fixed frame and a growing one in turn:
    // 1455 sizes from 60 to 1514, each three times.
    segment.send(kSender,
                 Schedule({Fixed(60), TxFrame{EthernetFrame(false), SizeSequence::Growing(60, 1514, 1, 3)}}, 1000, -1));
    // 10^9 sends, 1000 apart, put frame 10^9 at 10^12.
    const std::int64_t t = 1000000000LL * 1000;  // frame 10^9 leaves here

    // Frames 10^9 .. 10^9 + 9; the growing frame's occurrences 5 * 10^8 ..
    // 5 * 10^8 + 4 sit at positions 2345 .. 2349 of its 4365-long period.
    EXPECT_EQ(Summarize(segment.received(kReceiver, t, t + 10 * 1000)), (Summary{{{0, 60}, {5, t, t + 8000}},
                                                                                 {{1, 841}, {1, t + 1000, t + 1000}},
                                                                                 {{1, 842}, {3, t + 3000, t + 7000}},
                                                                                 {{1, 843}, {1, t + 9000, t + 9000}}}));

    // Up to t, the growing frame's 5 × 10^8 sends pass through all 1455 sizes, giving one content
    // for the fixed frame plus one per size.
    const auto all = segment.received(kReceiver, 0, t);
    EXPECT_EQ(all.size(), 1u + 1455u);
    const auto totals = Segment::Sum(all);
    EXPECT_EQ(totals.unicast.frames, 1000000000LL);
    // Fixed: 5 × 10^8 × 60 = 3 × 10^10. Growing: a period is 3 × 1455 × 787 = 3435255 bytes, and
    // 114547 periods give 393498154485. The 2345 leftover positions, sizes 60..840 three times and
    // 841 twice, add 1056032. The total is 423499210517.
    EXPECT_EQ(totals.unicast.bytes, 423499210517LL);
    EXPECT_EQ(totals.broadcast.frames, 0);
}

TEST(Segment, SettingsThatReachPastTheClocksRangeStayWithinIt) {
    Segment segment;
    segment.join(kReceiver, 0);
    // start lies far into the clock's range, so adding the large settings below to it would pass
    // the range's end.
    constexpr std::int64_t start = 1000000000LL * 1700000000;
    auto from = [](TxSchedule s) {
        s.start = start;
        return s;
    };
    TxSchedule endlessWait = from(Schedule({Fixed(60)}, 100, -1));
    // A wait of kNever puts the first frame beyond the range.
    endlessWait.wait = kNever;
    // Two frames of the first burst fit before the end of the range; a second burst never comes.
    TxSchedule hugeBursts = from(Schedule({Fixed(60)}, kNever / 2, -1));
    hugeBursts.burstSize = 3;
    hugeBursts.interBurstGap = 1;
    // A repeat count of kNever keeps the sequence on its first size.
    TxSchedule longSizes =
        from(Schedule({TxFrame{EthernetFrame(false), SizeSequence::Growing(60, 62, 1, kNever)}}, 1, 5));
    const std::size_t waiting = segment.send(kSender, endlessWait);
    const std::size_t bursts = segment.send(kSender, hugeBursts);
    const std::size_t sizes = segment.send(kSender, longSizes);

    // Nothing is sent, yet the run still reports transmitting just before kNever.
    EXPECT_TRUE(segment.sent(waiting, 0, kNever).empty());
    EXPECT_TRUE(segment.transmitting(waiting, kNever - 1));
    // The frames are at start and start + kNever / 2; the next would pass the clock's range.
    EXPECT_EQ(Summarize(segment.sent(bursts, 0, kNever)), (Summary{{{0, 60}, {2, start, start + kNever / 2}}}));
    // All five frames keep size 60 and leave one unit apart.
    EXPECT_EQ(Summarize(segment.sent(sizes, 0, kNever)), (Summary{{{0, 60}, {5, start, start + 4}}}));
}

// A frame sent every 10 ns, numbered k = 0, 1, ... (sizes alternate 60, 61
// with a growing sequence); drops and swaps change what arrives, not what was sent.
TEST(Segment, DropsAndSwapsImpairOnlyTheReceivePath) {
    Segment segment;
    segment.join(kReceiver, 0);
    TxFrame frame{EthernetFrame(false), SizeSequence::Growing(60, 61, 1, 1)};
    // sequenceTag marks the frame so that received contents report missing, out-of-sequence and
    // gap figures.
    frame.sequenceTag = true;
    const std::size_t run = segment.send(kSender, Schedule({frame}, 10, 20));
    // Frames are numbered by send order k within the run; k = 0, 4, 6 have size 60 and k = 5, 9
    // size 61.
    for (std::int64_t k : {0, 4, 5, 6, 9}) segment.drop(run, k);
    segment.swap(run, 2);   // 3 arrives before 2
    segment.swap(run, 8);   // 9 is dropped: no swap
    segment.swap(run, 12);  // 13 lies outside the window below
    // Dropping k = 4 a second time leaves everything as after the first drop.
    segment.drop(run, 4);   // again: nothing changes

    // The window from 0 to 130, with 130 excluded, holds k = 0 .. 12, giving one content per size
    // with size 60 first.
    const std::vector<Content> got = segment.received(kReceiver, 0, 130);  // k = 0 .. 12
    ASSERT_EQ(got.size(), 2u);
    // Size 60 at even k: 0, 4, 6 dropped; 2, 8, 10, 12 arrive; 2 late. Gaps
    // start at 0 (1 long) and at 4 (4..6, 3 long).
    EXPECT_EQ(got[0].size, 60);
    EXPECT_EQ(got[0].count, 4);
    EXPECT_EQ(got[0].missing, 3);
    EXPECT_EQ(got[0].outOfSequence, 1);
    EXPECT_EQ(got[0].biggestGap, 3);
    EXPECT_EQ(got[0].first, 20);  // frame 0 never arrived
    EXPECT_EQ(got[0].last, 120);
    EXPECT_TRUE(got[0].sequenceTag);
    EXPECT_FALSE(got[0].timeTag);
    // Size 61 at odd k: 5, 9 dropped; 1, 3, 7, 11 arrive. The gap of 9 is one long.
    EXPECT_EQ(got[1].count, 4);
    EXPECT_EQ(got[1].missing, 2);
    EXPECT_EQ(got[1].outOfSequence, 0);
    EXPECT_EQ(got[1].biggestGap, 1);
    EXPECT_EQ(got[1].last, 110);

    // Split into windows, the same totals.
    std::int64_t count = 0, missing = 0, late = 0;
    // Counts from two windows split at 45 add up to the single-window figures, so each frame's
    // arrival, loss and lateness is booked exactly once.
    for (const auto& [t0, t1] : {std::pair<std::int64_t, std::int64_t>{0, 45}, {45, 130}}) {
        for (const Content& c : segment.received(kReceiver, t0, t1)) {
            count += c.count;
            missing += c.missing;
            late += c.outOfSequence;
        }
    }
    // This is 4 + 4 arrived, 3 + 2 missing and one late, as in the single window above.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(missing, 5);
    EXPECT_EQ(late, 1);

    // The sender's side counts every frame; a capture sees none that was dropped.
    std::int64_t sent = 0;
    for (const Content& c : segment.sent(run, 0, 130)) sent += c.count;
    // Thirteen sends, k = 0 .. 12, dropped ones included.
    EXPECT_EQ(sent, 13);
    std::vector<std::int64_t> arrived;
    for (const auto& f : segment.materialize(kReceiver, 0, 130, 100)) arrived.push_back(f.time);
    // The times left are those of k = 1, 2, 3, 7, 8, 10, 11, 12; dropped frames never appear in a
    // capture.
    EXPECT_EQ(arrived, (std::vector<std::int64_t>{10, 20, 30, 70, 80, 100, 110, 120}));
}

TEST(Segment, RefusesInconsistentSchedules) {
    // Each bad schedule starts from a valid one and changes one setting, so each throw traces to
    // that setting.
    auto with = [](auto change) {
        TxSchedule s = Schedule({Fixed(60)}, 100, 10);
        change(s);
        return s;
    };
    const std::vector<TxSchedule> bad = {
        with([](TxSchedule& s) { s.gap = 0; }),
        with([](TxSchedule& s) { s.wait = -1; }),
        with([](TxSchedule& s) { s.count = -2; }),
        with([](TxSchedule& s) { s.burstSize = 1; }),  // one-frame bursts without a gap between them
        with([](TxSchedule& s) { s.frames[0].sizes = SizeSequence::Fixed(59); }),
        with([](TxSchedule& s) { s.frames[0].sizes = SizeSequence::Random(100, 99); }),
        with([](TxSchedule& s) { s.frames[0].sizes = SizeSequence::Growing(60, 100, 0, 1); }),
        with([](TxSchedule& s) { s.frames[0].sizes = SizeSequence::Growing(60, 100, 1, 0); }),
    };
    Segment segment;
    // Every case is refused with invalid_argument at send, before any run is registered.
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(segment.send(kSender, bad[i]), std::invalid_argument) << "case " << i;
    // No run was ever sent, so run index 0 is out of range for both sent and stop.
    EXPECT_THROW(segment.sent(0, 0, kNever), std::out_of_range);
    EXPECT_THROW(segment.stop(0, 0), std::out_of_range);
}

TEST(BpfFilter, MatchesAFrameContentOnce) {
    // The two contents differ in destination and in their third field, 100 against 60, which the
    // len test below tells apart even though both templates are 60 bytes.
    const Content broadcast{0, 0, 100, std::make_shared<const std::vector<std::uint8_t>>(EthernetFrame(true)), 7, 0, 0};
    const Content unicast{0, 1, 60, std::make_shared<const std::vector<std::uint8_t>>(EthernetFrame(false)), 3, 0, 0};
    struct Case {
        std::string expression;
        bool broadcast, unicast;
    };
    // An empty expression matches every frame. arp matches neither, since both frames carry
    // EtherType IPv4.
    for (const Case& c :
         {Case{"", true, true}, Case{"ether broadcast", true, false}, Case{"ether dst 00:11:22:33:44:55", false, true},
          Case{"ip", true, true}, Case{"arp", false, false}, Case{"len >= 100", true, false}}) {
        const BpfFilter filter(c.expression);
        EXPECT_EQ(filter.matches(broadcast.data()), c.broadcast) << c.expression;
        EXPECT_EQ(filter.matches(unicast.data()), c.unicast) << c.expression;
    }
    EXPECT_TRUE(broadcast.broadcast());
    EXPECT_FALSE(unicast.broadcast());

    try {
        // A malformed expression throws from the constructor; the message must contain the quoted
        // expression followed by a colon.
        BpfFilter("ether dst nonsense(");
        // This is reached only if no exception was thrown.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid filter expression \"ether dst nonsense(\": "), std::string::npos)
            << e.what();
    }
}

}  // namespace
