/*
 * Simulates the sending side on a Segment: each started stream becomes a run on the segment, built
 * from its settings and frames, and counts, received contents and frames are read back over time
 * windows. Traffic is a handle over a shared State, while the Medium holding the segment, port
 * numbering and link delay may be shared by two Traffic objects, so every segment use takes its
 * mutex. Stream settings must be provided before startStream; frame lists and stations are
 * optional. Counts are cut at the clock's now and at each stream's and frame's last clear, and
 * drops and swaps are remembered per stream across runs.
 */
#include "sim/stream/Traffic.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

using RemoteId = Traffic::RemoteId;

// The segment with what goes with it. The traffic of two servers may share
// one (a meeting server's devices are stations of a test server's segment),
// each on its own loop: every use of the segment holds the lock.
struct Traffic::Medium {
    // Guards segment and nextPort; linkDelay is atomic and read without it.
    std::mutex mutex;
    Segment segment;
    // Port ids start at 1 and go back to 1 on reset.
    Segment::PortId nextPort = 1;
    std::atomic<std::int64_t> linkDelay{0};

    // f(segment) under the lock.
    template <class F>
    auto with(F&& f) -> decltype(f(segment)) {
        // Each call holds the lock for the whole of `f`, so a run's send and its impairments
        // happen as one step.
        const std::lock_guard<std::mutex> lock(mutex);
        return f(segment);
    }
    Segment::PortId newPort() {
        const std::lock_guard<std::mutex> lock(mutex);
        return nextPort++;
    }
    void reset() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            segment = Segment();
            nextPort = 1;
        }
        linkDelay = 0;
    }
};

struct Traffic::State {
    State(SimClock& clock, std::shared_ptr<Medium> medium) : clock(clock), medium(std::move(medium)) {}

    struct Port {
        Segment::PortId id;
        // received counts from here, so a reset port starts counting afresh.
        std::int64_t countFrom;  // creation or last reset
    };
    // A stream's latest run: its frames in the run's order.
    struct Run {
        // The id Segment::send returned, used to stop, impair and query the run.
        std::size_t run;
        RemoteId port;
        // In the order the frames were provided, so a frame's index here is the frame number in
        // the run's contents.
        std::vector<RemoteId> frames;
    };
    struct FrameInRun {
        RemoteId stream;
        // Compared with Content::frame when counting one frame.
        std::size_t index;
    };

    SimClock& clock;
    std::shared_ptr<Medium> medium;
    SettingsOf settingsOf;
    FramesOf framesOf;
    // When set, segmentId and receiving ask it instead of portIds and ports.
    StationOf stationOf;  // set: the owners are stations kept elsewhere

    struct Stream {
        std::optional<Run> run;               // the latest
        // kSince until the first run or clear, so everything counts.
        std::int64_t clearedAt = kSince;      // its counters count from here
        // Kept across runs and applied to each new run by startStream.
        std::set<std::int64_t> drops, swaps;  // the receive path's impairments: frame numbers of every run
    };

    // Never emptied by removePort, so a port added again keeps its segment id.
    ObjectStore<Segment::PortId> portIds{"port"};  // every port ever named
    ObjectStore<Port> ports{"port"};               // live ports
    ObjectStore<Stream> streams{"stream"};
    ObjectStore<FrameInRun> frames{"frame"};  // the frames of the streams' latest runs, on their stream
    // Per-frame clear times; a frame without an entry counts from kSince.
    ObjectStore<std::int64_t> frameClears{"frame"};

    Segment::PortId segmentId(const RemoteId& port) {
        // With stations, an owner without one is refused rather than given a new id.
        if (stationOf) {
            const std::optional<Segment::PortId> station = stationOf(port);
            if (!station) throw std::invalid_argument("no station of the segment: " + port.toString());
            return *station;
        }
        if (const Segment::PortId* found = portIds.find(port)) return *found;
        // The first use of a port takes the next number from the medium.
        return portIds.insert(port, medium->newPort());
    }
    // Where the port (or station) receives; none for an unknown one.
    std::optional<Segment::PortId> receiving(const RemoteId& port) const {
        // The station lookup answers for every owner, live port or not.
        if (stationOf) return stationOf(port);
        const Port* found = ports.find(port);
        if (!found) return std::nullopt;
        return found->id;
    }
    // The stream's latest run; nullptr when it has none.
    const Run* runOf(const RemoteId& stream) const {
        const Stream* found = streams.find(stream);
        return found && found->run ? &*found->run : nullptr;
    }
    std::int64_t clearedAt(const RemoteId& stream) const {
        const Stream* found = streams.find(stream);
        return found ? found->clearedAt : kSince;
    }
    void stop(const RemoteId& stream, std::int64_t now) {
        // A stream without a run has nothing to stop.
        if (const Run* run = runOf(stream)) medium->with([&](Segment& segment) { segment.stop(run->run, now); });
    }
};

// Adds one content record; the first nonempty one sets first, last and the sizes, later ones widen
// them. 10 frames of 64 bytes then 5 of 128 give 15 packets, min 64, max 128, sizes {64: 10, 128:
// 5}.
void AddTo(TxCount& total, const Content& c) {
    // Skipped so an empty record never sets first, last or the size range.
    if (c.count == 0) return;
    if (total.packets == 0) {
        total.first = c.first;
        total.last = c.last;
        total.minSize = total.maxSize = c.size;
    } else {
        total.first = std::min(total.first, c.first);
        total.last = std::max(total.last, c.last);
        total.minSize = std::min(total.minSize, c.size);
        total.maxSize = std::max(total.maxSize, c.size);
    }
    total.packets += c.count;
    total.bytes += c.byteCount();
    total.sizes[c.size] += c.count;
}

// Clock only: no reset handler or control verbs, and a medium of its own.
Traffic::Traffic(SimClock& clock) : fState(std::make_shared<State>(clock, std::make_shared<Medium>())) {}

Traffic::Traffic(SimServer& sim) : Traffic(sim, std::make_shared<Medium>()) {}

// Shares segmentOf's medium, so both servers' traffic meets on one segment.
Traffic::Traffic(SimServer& sim, const Traffic& segmentOf) : Traffic(sim, segmentOf.fState->medium) {}

Traffic::Traffic(SimServer& sim, std::shared_ptr<Medium> medium)
    : fState(std::make_shared<State>(sim.clock(), std::move(medium))) {
    // A reset empties the medium too, which a second server may share.
    sim.onReset([state = fState] {
        state->medium->reset();
        state->portIds.clear();
        state->ports.clear();
        state->streams.clear();
        state->frames.clear();
        state->frameClears.clear();
    });
    // The value is checked on the control thread and set on the server loop.
    sim.addControlVerb("link-delay", [&sim, traffic = *this](control::Words& words) mutable {
        const long long delay = control::Integer(words.next("nanoseconds"), "the nanoseconds");
        if (delay < 0) throw std::invalid_argument("a link delay is not negative");
        words.end();
        sim.onLoop([&] { traffic.setLinkDelay(delay); });
        return std::string();
    });
    // drop and swap share one body; the flag picks the call.
    for (const char* request : {"drop", "swap"}) {
        const bool drop = std::string(request) == "drop";
        sim.addControlVerb(request, [&sim, traffic = *this, drop](control::Words& words) mutable {
            const RemoteId stream = control::IdOf(words.next("stream id"));
            const long long k = control::Integer(words.next("frame number"), "the frame number");
            if (k < 0) throw std::invalid_argument("frame numbers start at 0");
            words.end();
            // Recorded for the stream even with no run, so the next run gets it.
            sim.onLoop([&] { drop ? traffic.dropFrame(stream, k) : traffic.swapFrames(stream, k); });
            return std::string();
        });
    }
}

void Traffic::provideStreams(SettingsOf settingsOf) { fState->settingsOf = std::move(settingsOf); }

void Traffic::provideFrames(FramesOf framesOf) { fState->framesOf = std::move(framesOf); }

void Traffic::provideStations(StationOf stationOf) { fState->stationOf = std::move(stationOf); }

// A station has no RemoteId; the caller keeps the returned id.
Segment::PortId Traffic::addStation(std::int64_t from) {
    const Segment::PortId id = fState->medium->newPort();
    fState->medium->with([&](Segment& segment) { segment.join(id, from); });
    return id;
}

void Traffic::addPort(const RemoteId& port) {
    const std::int64_t now = fState->clock.now();
    // Reuses the id from portIds when the port existed before.
    const Segment::PortId id = fState->segmentId(port);
    fState->medium->with([&](Segment& segment) { segment.join(id, now); });
    fState->ports.insert(port, State::Port{id, now});
}

void Traffic::resetPort(const RemoteId& port) {
    // An unknown port is ignored.
    if (State::Port* found = fState->ports.find(port)) found->countFrom = fState->clock.now();
}

void Traffic::removePort(const RemoteId& port) {
    const std::int64_t now = fState->clock.now();
    const State::Port* found = fState->ports.find(port);
    if (!found) return;
    fState->medium->with([&](Segment& segment) {
        segment.leave(found->id, now);
        // Runs sending from the port stop at the same instant the port leaves.
        fState->streams.forEach([&](const RemoteId&, const State::Stream& stream) {
            if (stream.run && stream.run->port == port) segment.stop(stream.run->run, now);
        });
    });
    fState->ports.remove(port);
}

void Traffic::startStream(const RemoteId& stream, std::optional<std::int64_t> at) {
    State& s = *fState;
    // Without settings no run can be built, so the call throws before changing anything.
    if (!s.settingsOf) throw std::logic_error("Traffic: no stream settings provided");
    const std::int64_t now = s.clock.now();
    // A later `at` delays sending; the counters are still cleared at now.
    const std::int64_t start = at ? *at : now;
    StreamSettings settings = s.settingsOf(stream);
    std::vector<FrameSettings> frames;
    if (s.framesOf) frames = s.framesOf(stream);

    std::optional<State::Run> run;
    // Without frames no run is made: the old run is still stopped below and the stream then counts
    // nothing.
    if (!frames.empty()) {
        // start, frames and stop are replaced; stop is never, so the run ends only when it is
        // stopped.
        TxSchedule schedule = std::move(settings.timing);
        schedule.start = start;
        schedule.frames.clear();
        schedule.stop = TxSchedule::kNever;
        std::vector<RemoteId> ids;
        for (FrameSettings& f : frames) {
            ids.push_back(f.id);
            schedule.frames.push_back(std::move(f.frame));
        }
        // Registered first: a configuration the segment refuses changes nothing.
        const Segment::PortId sender = s.segmentId(settings.port);
        // The stream's drops and swaps go onto the new run under the same lock.
        const State::Stream& impaired = s.streams.at(stream);
        const std::size_t id = s.medium->with([&](Segment& segment) {
            const std::size_t added = segment.send(sender, std::move(schedule));
            for (std::int64_t k : impaired.drops) segment.drop(added, k);
            for (std::int64_t k : impaired.swaps) segment.swap(added, k);
            return added;
        });
        run = State::Run{id, settings.port, ids};
    }
    // The previous run stops at now, only after the new one was accepted.
    s.stop(stream, now);
    // The old run's frames are dropped before the new run's are recorded.
    s.frames.removeChildrenOf(stream);
    State::Stream& state = s.streams.at(stream);
    if (run) {
        for (std::size_t i = 0; i < run->frames.size(); ++i) {
            s.frames.insert(run->frames[i], State::FrameInRun{stream, i}, stream);
        }
    }
    state.run = std::move(run);
    // Cleared at the run's start itself: a clock that moves on its own must
    // not cut off a frame sent at that moment.
    state.clearedAt = now;
}

void Traffic::stopStream(const RemoteId& stream) { fState->stop(stream, fState->clock.now()); }

// Stop first, then the frames, then the stream itself.
void Traffic::removeStream(const RemoteId& stream) {
    fState->stop(stream, fState->clock.now());
    fState->frames.removeChildrenOf(stream);
    fState->streams.remove(stream);
}

void Traffic::clearStream(const RemoteId& stream) { fState->streams.at(stream).clearedAt = fState->clock.now(); }

void Traffic::clearFrame(const RemoteId& frame) { fState->frameClears.at(frame) = fState->clock.now(); }

void Traffic::dropFrame(const RemoteId& stream, std::int64_t k) {
    // Remembered for later runs and applied to the current run, if any.
    fState->streams.at(stream).drops.insert(k);
    if (const State::Run* run = fState->runOf(stream)) {
        fState->medium->with([&](Segment& segment) { segment.drop(run->run, k); });
    }
}

void Traffic::swapFrames(const RemoteId& stream, std::int64_t k) {
    fState->streams.at(stream).swaps.insert(k);
    if (const State::Run* run = fState->runOf(stream)) {
        fState->medium->with([&](Segment& segment) { segment.swap(run->run, k); });
    }
}

void Traffic::setLinkDelay(std::int64_t delay) { fState->medium->linkDelay = delay; }

std::int64_t Traffic::linkDelay() const { return fState->medium->linkDelay; }

// False for a stream without a run.
bool Traffic::transmitting(const RemoteId& stream) const {
    const State::Run* run = fState->runOf(stream);
    const std::int64_t now = fState->clock.now();
    return run && fState->medium->with([&](Segment& segment) { return segment.transmitting(run->run, now); });
}

TxCount Traffic::stream(const RemoteId& stream, std::int64_t t0, std::int64_t t1) const {
    const State& s = *fState;
    TxCount total;
    const State::Run* run = s.runOf(stream);
    if (!run) return total;
    // Cleared at 5 s and asked for 0 to 10 s at 8 s, only 5 s to 8 s counts.
    const std::int64_t from = std::max(t0, s.clearedAt(stream));
    const std::int64_t to = std::min(t1, s.clock.now());
    if (from >= to) return total;
    for (const Content& c : s.medium->with([&](Segment& segment) { return segment.sent(run->run, from, to); })) {
        AddTo(total, c);
    }
    return total;
}

TxCount Traffic::frame(const RemoteId& frame, std::int64_t t0, std::int64_t t1) const {
    const State& s = *fState;
    TxCount total;
    const State::FrameInRun* in = s.frames.find(frame);
    if (!in) return total;
    // frames holds only frames of their stream's latest run, so the run is there.
    const State::Run& run = *s.runOf(in->stream);
    const std::int64_t* frameCleared = s.frameClears.find(frame);
    // The latest of the window's start, the frame's clear and its stream's clear.
    const std::int64_t from = std::max({t0, frameCleared ? *frameCleared : kSince, s.clearedAt(in->stream)});
    const std::int64_t to = std::min(t1, s.clock.now());
    if (from >= to) return total;
    for (const Content& c : s.medium->with([&](Segment& segment) { return segment.sent(run.run, from, to); })) {
        // Keeps only the contents of this frame's index in the run.
        if (c.frame == in->index) AddTo(total, c);
    }
    return total;
}

Traffic::Received Traffic::received(const RemoteId& port, std::int64_t t0, std::int64_t t1) const {
    Received total;
    const State::Port* found = fState->ports.find(port);
    if (!found) return total;
    // The port's counters count from its creation or last reset on.
    for (const Content& c : contents(port, std::max(t0, found->countFrom), t1)) {
        // Broadcast and unicast contents are counted apart.
        AddTo(c.broadcast() ? total.broadcast : total.unicast, c);
    }
    return total;
}

std::vector<Content> Traffic::contents(const RemoteId& port, std::int64_t t0, std::int64_t t1) const {
    const State& s = *fState;
    const std::optional<Segment::PortId> id = s.receiving(port);
    const std::int64_t to = std::min(t1, s.clock.now());
    // Nothing for an unknown receiver or an empty window.
    if (!id || t0 >= to) return {};
    return s.medium->with([&](Segment& segment) { return segment.received(*id, t0, to); });
}

std::vector<Content> Traffic::sent(const RemoteId& port, std::int64_t t0, std::int64_t t1) const {
    const State& s = *fState;
    const std::int64_t to = std::min(t1, s.clock.now());
    std::vector<Content> all;
    if (t0 >= to) return all;
    // Sums the latest run of every stream sending from the port, not cut at clears; earlier runs
    // are not included.
    s.streams.forEach([&](const RemoteId&, const State::Stream& stream) {
        if (!stream.run || stream.run->port != port) return;
        for (Content& c : s.medium->with([&](Segment& segment) { return segment.sent(stream.run->run, t0, to); })) {
            all.push_back(std::move(c));
        }
    });
    return all;
}

namespace {

std::vector<SentFrame> Materialize(const Traffic::State& s, const RemoteId& port, std::int64_t t0, std::int64_t t1,
                                   std::size_t limit, Segment::Direction direction) {
    const std::optional<Segment::PortId> id = s.receiving(port);
    const std::int64_t to = std::min(t1, s.clock.now());
    // A zero limit returns nothing without taking the lock.
    if (!id || t0 >= to || limit == 0) return {};
    return s.medium->with([&](Segment& segment) { return segment.materialize(*id, t0, to, limit, direction); });
}

}  // namespace

std::vector<SentFrame> Traffic::frames(const RemoteId& port, std::int64_t t0, std::int64_t t1,
                                       std::size_t limit) const {
    return Materialize(*fState, port, t0, t1, limit, Segment::Direction::Received);
}

std::vector<SentFrame> Traffic::sentFrames(const RemoteId& port, std::int64_t t0, std::int64_t t1,
                                           std::size_t limit) const {
    return Materialize(*fState, port, t0, t1, limit, Segment::Direction::Sent);
}

}  // namespace sim
}  // namespace loadspring
