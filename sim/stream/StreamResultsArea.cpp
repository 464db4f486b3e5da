/*
 * Serves the transmit results of streams and frames, and the test controls that override them.
 * Each stream or frame gets a TxState, made by Keyed on first use with its sampling starting at
 * that moment. HandleSampledResults answers from the state, falling back to FromTraffic, which
 * asks TransmitCounts what was sent. One State is shared by the handlers, the control verbs and
 * the test controls. Clears from the stream and frame areas restart the states through weak
 * listeners, while the areas' cascades and the server reset drop them. Each test control makes its
 * edit on the server loop through onLoop.
 */
#include "sim/stream/StreamResultsArea.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "types/FrameCommands.h"
#include "types/StreamCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = StreamResultsArea::RemoteId;
using StreamCounters = StreamResultsArea::StreamCounters;
using FrameCounters = StreamResultsArea::FrameCounters;
namespace Frames = Morvanta::Communication::Frame;

namespace {

// The results of one stream or frame.
template <class Map>
struct TxState : SampledState<Map> {
    // The sampling starts with the area's defaults, 1000000000 ns intervals and 10 closed samples
    // kept, until a client sets others.
    TxState()
        : SampledState<Map>(StreamResultsArea::kDefaultIntervalDuration, StreamResultsArea::kDefaultBufferLength) {}

    // Set once by Keyed when the state is made, so FromTraffic can ask the traffic about this
    // owner.
    RemoteId id;
    // Set by the leaveOutIntervalDuration control; while true, Interval gives no duration and the
    // maps built from the traffic lack that counter.
    bool leaveOutIntervalDuration = false;
};

// What the traffic sent: (owner, t0, t1) -> TxCount.
using CountQuery = std::function<TxCount(const RemoteId&, std::int64_t, std::int64_t)>;

// What an owner reports while no test set its counters (SampledResults' defaults).
template <class Map>
struct FromTraffic {
    // Gives running the clock of the server the handlers are installed on.
    SimServer* sim;
    // TransmitCounts::stream for streams, TransmitCounts::frame for frames.
    CountQuery sent;

    // A nullopt tells CounterMapOf to leave the interval duration out of the map.
    static std::optional<long long> Interval(const TxState<Map>& state, long long duration) {
        if (state.leaveOutIntervalDuration) return std::nullopt;
        return duration;
    }
    // Asks from kSince to now; the traffic itself cuts the count at the owner's last clear, so the
    // result is what was sent since that clear.
    Map counters(const TxState<Map>& state, long long now, long long duration) const {
        return CounterMapOf<Map>(sent(state.id, TransmitCounts::kSince, now), now, Interval(state, duration));
    }
    // The interval that starts at `start`, as far as it has run.
    std::pair<Map, Map> running(const TxState<Map>& state, long long start, long long duration) const {
        // The interval is cut at the clock: one starting at 2 s with a 1 s duration, asked at 2.4
        // s, covers only 2 s to 2.4 s. Both parts carry `start` as their timestamp; the second
        // counts from kSince to that same end.
        const long long end = std::min<long long>(start + duration, sim->clock().now());
        return {CounterMapOf<Map>(sent(state.id, start, end), start, Interval(state, duration)),
                CounterMapOf<Map>(sent(state.id, TransmitCounts::kSince, end), start, Interval(state, duration))};
    }
    // Intervals close on the clock, each with what was sent in it.
    static constexpr bool closesOnClock = true;
};

}  // namespace

// Held by shared_ptr in every handler and control; its stream and frame areas are copies sharing
// state with the server's own.
struct StreamResultsArea::State {
    State(SimServer& sim, StreamArea streams, FrameArea frames)
        : sim(sim), streams(std::move(streams)), frames(std::move(frames)) {}

    SimServer& sim;
    StreamArea streams;
    FrameArea frames;
    // Entries appear on first use through Keyed and are dropped with their owner through
    // cascadeTo.
    ObjectStore<TxState<StreamCounters>> streamStates{"stream results"};  // by stream
    ObjectStore<TxState<FrameCounters>> frameStates{"frame results"};     // by frame
    // What "Frame.GetFrameSizeModifierResult" answers, once a test set it.
    ObjectStore<Frames::FrameSizeModifierResult> sizeResults{"size modifier results"};  // by frame

    // For the handlers: InvalidConfig for an unknown owner.
    TxState<StreamCounters>& of(const RemoteId& stream) {
        // The stream area throws InvalidConfig before any state is made, so a command naming an
        // unknown stream creates nothing.
        streams.require(stream);
        return Keyed(streamStates, stream);
    }
    TxState<FrameCounters>& frameOf(const RemoteId& frame) {
        frames.require(frame);
        return Keyed(frameStates, frame);
    }

    // For the test controls.
    TxState<StreamCounters>& live(const RemoteId& stream, const StreamCounters*) {
        // Test controls report a missing owner as std::invalid_argument rather than as the RPC
        // error the handlers give.
        if (!streams.find(stream))
            throw std::invalid_argument("StreamResultsArea: no live stream " + stream.toString());
        return Keyed(streamStates, stream);
    }
    TxState<FrameCounters>& live(const RemoteId& frame, const FrameCounters*) {
        if (!frames.find(frame)) throw std::invalid_argument("StreamResultsArea: no live frame " + frame.toString());
        return Keyed(frameStates, frame);
    }
    // The sample buffer of a live stream or frame.
    template <class F>
    auto withOwner(const RemoteId& owner, F&& f) {
        // The null pointer is only a tag picking the stream or frame overload of live; the stream
        // area is asked first.
        if (streams.find(owner)) return f(live(owner, static_cast<const StreamCounters*>(nullptr)));
        if (frames.find(owner)) return f(live(owner, static_cast<const FrameCounters*>(nullptr)));
        throw std::invalid_argument("StreamResultsArea: no live stream or frame " + owner.toString());
    }

    // A clear (or the start of a run): the owner counts afresh from now on.
    void clearStream(const RemoteId& stream) {
        // The stream restarts with now as its new origin; every frame whose stream is this one,
        // found by scanning all frames, is cleared as well.
        Keyed(streamStates, stream).restart(sim.clock().now());
        for (const FrameArea::Frame& frame : frames.frames()) {
            if (frame.stream == stream) clearFrame(frame.id);
        }
    }
    void clearFrame(const RemoteId& frame) {
        Keyed(frameStates, frame).restart(sim.clock().now());
        // Without a stored result, "Frame.GetFrameSizeModifierResult" falls back to the traffic's
        // counts.
        sizeResults.remove(frame);
    }

    // The owner's state, made on first use with its intervals starting then.
    template <class Map>
    TxState<Map>& Keyed(ObjectStore<TxState<Map>>& store, const RemoteId& id) {
        // Checked before `at`, since after that call the entry exists whether or not it was new.
        const bool known = store.find(id) != nullptr;
        TxState<Map>& state = store.at(id, id);
        if (!known) {
            state.id = id;
            // A new owner's first interval starts now, so its samples never cover time before it
            // was first used.
            state.samples.startAt(sim.clock().now());
        }
        return state;
    }
};

namespace {

// The area's test controls on the control endpoint: tx-counters ID MAP, tx-sizes ID MAP SIZES, tx-no-interval ID
void InstallControls(SimServer& sim, StreamResultsArea area) {
    // "tx-counters ID" followed by id/value pairs; PairsOf splits them into a list of ids and a
    // list of values.
    sim.addControlVerb("tx-counters", [area](control::Words& words) mutable {
        const RemoteId owner = control::IdOf(words.next("stream or frame id"));
        const auto map = control::PairsOf<int, long long>(words.rest());
        area.setCountersOf(owner, std::get<0>(map), std::get<1>(map));
        return std::string();
    });
    sim.addControlVerb("tx-sizes", [area](control::Words& words) mutable {
        const RemoteId owner = control::IdOf(words.next("stream or frame id"));
        // Two bracketed trees: the frame counters first, then the map of frame size to packet
        // count.
        const auto trees = control::SplitTrees(words.rest());
        FrameCounters counters;
        Unpack(control::ParseTree(trees.first), counters);
        std::map<int, long long> sizes;
        Morvanta::RPC::Unpack(control::ParseTree(trees.second), sizes);
        area.setSizeModifierResult(owner, std::move(counters), std::move(sizes));
        return std::string();
    });
    sim.addControlVerb("tx-no-interval", [area](control::Words& words) mutable {
        const RemoteId owner = control::IdOf(words.next("stream or frame id"));
        // Refuses any word after the id.
        words.end();
        area.leaveOutIntervalDuration(owner);
        return std::string();
    });
}

}  // namespace

// Installs the stream results first, then the frame results, the size modifier result, the clear
// listeners, the cascades, the reset and the control verbs.
StreamResultsArea::StreamResultsArea(SimServer& sim, StreamArea streams, FrameArea frames,
                                     std::shared_ptr<const TransmitCounts> sent)
    : fState(std::make_shared<State>(sim, std::move(streams), std::move(frames))) {
    // Every handler lambda captures this pointer, so the state lives as long as the handlers do.
    const std::shared_ptr<State> state = fState;

    // The last argument refuses an unknown stream id on its own, without making or touching its
    // state.
    HandleSampledResults<Morvanta::Communication::Stream::ResultCommands>(
        sim, [state](const RemoteId& id) -> TxState<StreamCounters>& { return state->of(id); },
        FromTraffic<StreamCounters>{
            &sim, [sent](const RemoteId& id, std::int64_t t0, std::int64_t t1) { return sent->stream(id, t0, t1); }},
        [state](const RemoteId& id) { state->streams.require(id); });

    // Shared by the frame result handlers and the size modifier handler.
    const CountQuery frameSent = [sent](const RemoteId& id, std::int64_t t0, std::int64_t t1) {
        return sent->frame(id, t0, t1);
    };
    const SimServer::IdCheck liveFrame = [state](const RemoteId& id) { state->frames.require(id); };
    HandleSampledResults<Frames::ResultCommands>(
        sim, [state](const RemoteId& id) -> TxState<FrameCounters>& { return state->frameOf(id); },
        FromTraffic<FrameCounters>{&sim, frameSent}, liveFrame);

    // A result a test stored is answered as stored, restamped with the current time; otherwise it
    // is built from the traffic's cumulative count for the frame.
    sim.handleBatched<Frames::GetFrameSizeModifierResult>(
        [state, frameSent](SimServer::Call& call, const RemoteId& id) {
            const TxState<FrameCounters>& frame = state->frameOf(id);
            const long long now = call.sim.clock().now();
            // The stored record carries timestamp 0 (setSizeModifierResult); only its counters and
            // per-size counts are used.
            if (const Frames::FrameSizeModifierResult* set = state->sizeResults.find(id)) {
                return Frames::FrameSizeModifierResult(now, set->counters, set->packetCountPerSize);
            }
            const TxCount count = frameSent(id, TransmitCounts::kSince, now);
            std::map<int, long long> sizes;
            // Only the key type changes: traffic sizes {64: 10, 128: 5} give the same two pairs
            // with int keys.
            for (const auto& size : count.sizes) sizes[static_cast<int>(size.first)] = size.second;
            return Frames::FrameSizeModifierResult(
                now,
                CounterMapOf<FrameCounters>(
                    count, now, FromTraffic<FrameCounters>::Interval(frame, frame.samples.intervalDuration())),
                std::move(sizes));
        },
        liveFrame);

    // A clear brings the owners back to what the traffic says (a stream's
    // clear also its frames'); the sampling settings stay. Held weakly: the
    // stream and frame areas' listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    // The listener only acts while the state is still alive; once the area's state is gone the
    // call does nothing.
    state->streams.onClearCounters([weak](const RemoteId& stream) {
        if (const std::shared_ptr<State> alive = weak.lock()) alive->clearStream(stream);
    });
    state->frames.onClearCounters([weak](const RemoteId& frame) {
        if (const std::shared_ptr<State> alive = weak.lock()) alive->clearFrame(frame);
    });
    // The states, and the stored size results of frames, are removed when their stream or frame is
    // destroyed.
    state->streams.cascadeTo(Held(state, &State::streamStates));
    state->frames.cascadeTo(Held(state, &State::frameStates));
    state->frames.cascadeTo(Held(state, &State::sizeResults));
    // A server reset empties all three stores.
    sim.clearOnReset(state, &State::streamStates, &State::frameStates, &State::sizeResults);
    // The verbs capture a copy of this area, which shares fState with it.
    InstallControls(sim, *this);
}

void StreamResultsArea::setCounters(const RemoteId& stream, StreamCounters counters) {
    // The pointer argument only picks the stream overload of live, which throws
    // std::invalid_argument for a stream that does not live.
    fState->sim.onLoop([&] { fState->live(stream, &counters).counters = std::move(counters); });
}
void StreamResultsArea::setCounters(const RemoteId& frame, FrameCounters counters) {
    fState->sim.onLoop([&] { fState->live(frame, &counters).counters = std::move(counters); });
}

// The sample joins the closed samples the next "GetHistoryCounters" returns.
void StreamResultsArea::addClosedSample(const RemoteId& stream, StreamCounters interval, StreamCounters cumulative) {
    fState->sim.onLoop(
        [&] { fState->live(stream, &interval).samples.close(std::move(interval), std::move(cumulative)); });
}
void StreamResultsArea::addClosedSample(const RemoteId& frame, FrameCounters interval, FrameCounters cumulative) {
    fState->sim.onLoop(
        [&] { fState->live(frame, &interval).samples.close(std::move(interval), std::move(cumulative)); });
}

// The running sample then comes from the test rather than from the traffic.
void StreamResultsArea::setRunningSample(const RemoteId& stream, StreamCounters interval, StreamCounters cumulative) {
    fState->sim.onLoop(
        [&] { fState->live(stream, &interval).samples.setRunning(std::move(interval), std::move(cumulative)); });
}
void StreamResultsArea::setRunningSample(const RemoteId& frame, FrameCounters interval, FrameCounters cumulative) {
    fState->sim.onLoop(
        [&] { fState->live(frame, &interval).samples.setRunning(std::move(interval), std::move(cumulative)); });
}

// withOwner decides at run time whether the id is a stream or a frame.
void StreamResultsArea::clearRunningSample(const RemoteId& owner) {
    fState->sim.onLoop([&] { fState->withOwner(owner, [](auto& state) { state.samples.clearRunning(); }); });
}

void StreamResultsArea::setSizeModifierResult(const RemoteId& frame, FrameCounters counters,
                                              std::map<int, long long> sizes) {
    fState->sim.onLoop([&] {
        // Called only for its check: a frame that does not live throws before anything is stored.
        fState->live(frame, &counters);
        fState->sizeResults.insert(frame, Frames::FrameSizeModifierResult(0, std::move(counters), std::move(sizes)),
                                   frame);
    });
}

// Read by FromTraffic::Interval on every report built from the traffic.
void StreamResultsArea::leaveOutIntervalDuration(const RemoteId& owner, bool leaveOut) {
    fState->sim.onLoop(
        [&] { fState->withOwner(owner, [leaveOut](auto& state) { state.leaveOutIntervalDuration = leaveOut; }); });
}

void StreamResultsArea::setCountersOf(const RemoteId& owner, const std::vector<int>& ids,
                                      const std::vector<long long>& values) {
    fState->sim.onLoop([&] {
        fState->withOwner(owner, [&](auto& state) {
            using Map = typename std::decay_t<decltype(state.counters)>::value_type;
            std::vector<typename Map::key_type> keys;
            // The int ids are cast to the map's own counter id type.
            for (int id : ids) keys.push_back(static_cast<typename Map::key_type>(id));
            state.counters = Map(keys, values);
        });
    });
}

long long StreamResultsArea::intervalDuration(const RemoteId& owner) const {
    // The value is read on the server loop and returned through onLoop.
    return fState->sim.onLoop(
        [&] { return fState->withOwner(owner, [](auto& state) { return state.samples.intervalDuration(); }); });
}

long long StreamResultsArea::bufferLength(const RemoteId& owner) const {
    // The most closed samples kept, as the client last set it.
    return fState->sim.onLoop(
        [&] { return fState->withOwner(owner, [](auto& state) { return state.samples.length(); }); });
}

}  // namespace sim
}  // namespace loadspring
