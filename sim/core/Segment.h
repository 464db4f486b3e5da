#pragma once
// The Ethernet segment that the ports of one simulated server share.
//
// A port that transmits registers a run (a TxSchedule) with the segment; every
// frame of the run reaches each other port that is live at the frame's send
// time. Nothing is pumped: the send times follow from the schedule and the
// sim clock, and every query answers in closed form what was sent in a window
// [t0, t1) as distinct frame contents (run, frame, size) with their counts and
// first and last send times. A query therefore costs the same after 10^9
// frames as after 10: it loops over runs, frames and distinct sizes, never
// over frames sent. A receiver evaluates its filter once per content.
//
// Schedule of a run: the first frame leaves at start + wait, then one frame
// per gap, the frames of the run in turn (frame f sends its n-th time as the
// run's frame n * frames + f). With bursts, a burst holds burstSize frames one
// gap apart and the next burst's first frame leaves interBurstGap after the
// previous burst's last one. A normally distributed timing sends at its mean,
// which is the gap. The run ends after count frames (-1: never) or at its
// stop time: a frame due at the stop time or later is not sent.
//
// Frame sizes: a fixed length, or a frame's size sequence, advanced each time
// that frame is sent: growing (minimum, minimum + step, ... up to the
// maximum, each size iteration times, then again) or a fixed pseudo-random
// sequence between minimum and maximum that repeats after 256 sizes. A frame sent at a size longer than
// its bytes is padded with zeros, a shorter one cuts them.
//
// Not locked: the area that holds it serializes the access.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace loadspring {
namespace sim {

// The sizes a frame is sent at, one after the other.
struct SizeSequence {
    enum class Kind { Fixed, Growing, Random };
    Kind kind = Kind::Fixed;
    std::int64_t minimum = 60;  // the length of a Fixed sequence
    std::int64_t maximum = 60;
    std::int64_t step = 1;
    std::int64_t iteration = 1;

    static SizeSequence Fixed(std::int64_t length) { return {Kind::Fixed, length, length, 1, 1}; }
    static SizeSequence Growing(std::int64_t minimum, std::int64_t maximum, std::int64_t step, std::int64_t iteration) {
        return {Kind::Growing, minimum, maximum, step, iteration};
    }
    static SizeSequence Random(std::int64_t minimum, std::int64_t maximum) {
        return {Kind::Random, minimum, maximum, 1, 1};
    }
};

struct TxFrame {
    std::vector<std::uint8_t> bytes;
    SizeSequence sizes;
    // The tags the frame carries. A sequence tag numbers the frame's own
    // sends in its run from 0; a time tag holds the send time.
    bool timeTag = false;
    bool sequenceTag = false;
};

// What a transmitting port registers; times and gaps in nanoseconds on the
// sim clock.
struct TxSchedule {
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    std::int64_t start = 0;
    std::int64_t wait = 0;
    std::vector<TxFrame> frames;
    std::int64_t gap = 10000000;
    std::int64_t burstSize = 0;  // 0: no bursts
    std::int64_t interBurstGap = 0;
    std::int64_t count = 100;  // -1: until stopped
    std::int64_t stop = kNever;
};

// One distinct frame content sent in a window, and how often.
struct Content {
    std::size_t run = 0;
    std::size_t frame = 0;  // index in the run's frames
    std::int64_t size = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> frameBytes;
    std::int64_t count = 0;
    std::int64_t first = 0;  // send time of the first and the last of them
    std::int64_t last = 0;
    bool timeTag = false;  // the frame's tags (TxFrame)
    bool sequenceTag = false;
    // On the receive path only (Segment::received), the frame's impairments
    // in the window: its sends of this size that were dropped (not counted
    // above; a content may thus count 0 and miss some), those that arrived
    // after the frame's next send (swapped), and the longest run of the
    // frame's consecutive sends dropped that starts at this size.
    std::int64_t missing = 0;
    std::int64_t outOfSequence = 0;
    std::int64_t biggestGap = 0;

    std::int64_t byteCount() const { return count * size; }
    // The bytes on the wire: the frame's bytes cut or zero-padded to size.
    std::vector<std::uint8_t> data() const;
    // Destination ff:ff:ff:ff:ff:ff; any other destination is unicast.
    bool broadcast() const;
};

// One frame in send order, for captures.
struct SentFrame {
    std::int64_t time = 0;
    std::size_t run = 0;
    std::size_t frame = 0;
    std::vector<std::uint8_t> data;
};

struct TrafficCount {
    std::int64_t frames = 0;
    std::int64_t bytes = 0;
};
struct TrafficTotals {
    TrafficCount unicast;
    TrafficCount broadcast;
};

class Segment {
public:
    using PortId = std::uint64_t;

    // A port receives from its join time on, up to the time it leaves.
    // Joining while live and leaving while not live change nothing.
    void join(PortId port, std::int64_t time);
    void leave(PortId port, std::int64_t time);

    // Registers a run; returns its id. An inconsistent schedule (gap or burst
    // size below 1, negative wait or inter-burst gap, count below -1, a size
    // below 60 or a sequence out of order) raises std::invalid_argument. A
    // wait, burst period or size sequence that reaches past the clock's
    // range is cut to what the range holds.
    std::size_t send(PortId sender, TxSchedule schedule);
    // No frame of the run leaves at this time or later (an earlier stop stays).
    void stop(std::size_t run, std::int64_t time);
    // Impairments of the receive path, by the run's frame number k (the
    // run's frames in turn, from 0): frame k does not arrive anywhere
    // (drop), or arrives after the next send of the same frame, frame
    // k + frames (swap). Setting one twice changes nothing.
    void drop(std::size_t run, std::int64_t k);
    void swap(std::size_t run, std::int64_t k);
    // Whether the run still has frames to send at `time`: it has frames, is
    // not stopped and has not sent its count before `time` (while it waits
    // for its first frame it transmits).
    bool transmitting(std::size_t run, std::int64_t time) const;

    // What a port received in [t0, t1), per distinct content.
    std::vector<Content> received(PortId port, std::int64_t t0, std::int64_t t1) const;
    // What a run sent in [t0, t1), per frame and size.
    std::vector<Content> sent(std::size_t run, std::int64_t t0, std::int64_t t1) const;
    enum class Direction { Received, Sent };
    // The first frames (at most limit) a port received (those of the other
    // ports' runs that reached it while live, dropped ones not) or sent (those
    // of its own runs) in [t0, t1), in send order.
    std::vector<SentFrame> materialize(PortId port, std::int64_t t0, std::int64_t t1, std::size_t limit,
                                       Direction direction = Direction::Received) const;

    static TrafficTotals Sum(const std::vector<Content>& contents);

private:
    struct SizeRun {
        std::int64_t size;
        std::int64_t from, to;  // positions [from, to) in the sequence's period
    };
    struct Frame {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::int64_t period;
        std::vector<SizeRun> sizes;
        bool timeTag = false, sequenceTag = false;
        std::int64_t sizeAt(std::int64_t occurrence) const;
    };
    struct Run {
        PortId sender;
        TxSchedule schedule;  // without its frames
        std::vector<Frame> frames;
        std::set<std::int64_t> dropped, swapped;  // frame numbers k
        std::int64_t timeOf(std::int64_t k) const;
        std::int64_t firstAtOrAfter(std::int64_t time) const;
        // The run's frame numbers [first, second) sent in [t0, t1).
        std::pair<std::int64_t, std::int64_t> indices(std::int64_t t0, std::int64_t t1) const;
    };
    struct Live {
        PortId port;
        std::int64_t from, to;
    };

    const Run& runAt(std::size_t run) const;
    // With `receiving`, the run's impairments apply (Content::missing, ...).
    void collect(std::size_t run, std::int64_t t0, std::int64_t t1, bool receiving, std::vector<Content>& out) const;
    // The windows within [t0, t1) in which the port was live.
    std::vector<std::pair<std::int64_t, std::int64_t>> liveWindows(PortId port, std::int64_t t0, std::int64_t t1) const;

    std::vector<Run> fRuns;
    std::vector<Live> fLive;
};

}  // namespace sim
}  // namespace loadspring
