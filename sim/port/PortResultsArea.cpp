#include "sim/port/PortResultsArea.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/ObjectStore.h"
#include "types/PortCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = PortResultsArea::RemoteId;
using Snapshot = PortResultsArea::Snapshot;
using Morvanta::Communication::Trigger::CounterId;
using Morvanta::Communication::Trigger::CounterMap;
namespace Errors = Morvanta::Communication;
namespace Records = Morvanta::Communication::Port;

namespace {

struct Sample {
    Snapshot interval;
    Snapshot cumulative;
};

struct PortState {
    std::optional<Snapshot> counters;  // unset: a port that received nothing
    std::deque<Sample> closed;         // not fetched yet, oldest first
    bool defaultRunning = true;        // the running sample of a port that received nothing
    std::optional<Sample> running;     // otherwise this one
    long long intervalDuration = PortResultsArea::kDefaultIntervalDuration;
    long long intervalCount = PortResultsArea::kDefaultIntervalCount;

    void trim() {
        while (static_cast<long long>(closed.size()) > intervalCount) closed.pop_front();
    }
};

// Both maps of a port that received nothing.
Snapshot Empty(long long timestamp, long long intervalDuration) {
    CounterMap map;
    map[CounterId::PacketCount] = 0;
    map[CounterId::ByteCount] = 0;
    map[CounterId::Timestamp] = timestamp;
    map[CounterId::IntervalDuration] = intervalDuration;
    return Snapshot(map, map);
}

long long IntervalStart(long long now, long long duration) {
    const long long offset = ((now % duration) + duration) % duration;
    return now - offset;
}

}  // namespace

struct PortResultsArea::State {
    State(SimServer& sim, PortArea ports) : sim(sim), ports(std::move(ports)) {}

    SimServer& sim;
    PortArea ports;
    ObjectStore<PortState> states{"port results"};  // by port

    // For the handlers: InvalidConfig for an unknown port.
    PortState& of(const RemoteId& port) {
        ports.require(port);
        return states.at(port, port);
    }

    // For the test controls.
    PortState& live(const RemoteId& port) {
        if (!ports.exists(port)) throw std::invalid_argument("PortResultsArea: no live port " + port.toString());
        return states.at(port, port);
    }
};

namespace {

using State = PortResultsArea::State;
using Call = SimServer::Call;

Records::Result CurrentCounters(PortState& port, Call& call) {
    const long long now = call.sim.clock().now();
    return Records::Result(now, port.counters.value_or(Empty(now, port.intervalDuration)));
}

// Drains the closed samples.
Records::History FetchHistory(PortState& port, Call& call) {
    const long long now = call.sim.clock().now();
    Records::History history;
    history.timestamp = now;
    for (const Sample& sample : port.closed) {
        history.interval.push_back(sample.interval);
        history.cumulative.push_back(sample.cumulative);
    }
    port.closed.clear();
    if (port.defaultRunning) {
        const Snapshot empty = Empty(IntervalStart(now, port.intervalDuration), port.intervalDuration);
        history.interval.push_back(empty);
        history.cumulative.push_back(empty);
    } else if (port.running) {
        history.interval.push_back(port.running->interval);
        history.cumulative.push_back(port.running->cumulative);
    }
    return history;
}

}  // namespace

PortResultsArea::PortResultsArea(SimServer& sim, PortArea ports)
    : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    const SimServer::IdCheck livePort = [state](const RemoteId& port) { state->ports.require(port); };
    namespace Port = Morvanta::Communication::Port;

    sim.handleBatched<Port::GetCounters>(
        [state](Call& call, const RemoteId& port) { return CurrentCounters(state->of(port), call); }, livePort);
    sim.handleBatched<Port::GetHistoryCounters>(
        [state](Call& call, const RemoteId& port) { return FetchHistory(state->of(port), call); }, livePort);
    sim.handle<Port::GetIntervalDuration>(
        [state](Call&, const RemoteId& port) { return state->of(port).intervalDuration; });
    sim.handle<Port::SetIntervalDuration>([state](Call&, const RemoteId& id, long long duration) {
        PortState& port = state->of(id);
        if (duration <= 0) throw Errors::InvalidConfig(duration);
        port.intervalDuration = duration;
        port.closed.clear();
    });
    sim.handle<Port::GetIntervalCount>([state](Call&, const RemoteId& port) { return state->of(port).intervalCount; });
    sim.handle<Port::SetIntervalCount>([state](Call&, const RemoteId& id, long long count) {
        PortState& port = state->of(id);
        if (count < 1) throw Errors::InvalidConfig(count);
        port.intervalCount = count;
        port.trim();
    });

    // Held weakly: the port area's listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    state->ports.onResetCounters([weak](const RemoteId& port) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        PortState& results = alive->states.at(port, port);
        results.counters.reset();
        results.closed.clear();
        results.defaultRunning = true;
        results.running.reset();
    });
    state->ports.cascadeTo(Held(state, &State::states));
}

void PortResultsArea::setCounters(const RemoteId& port, Snapshot counters) {
    fState->sim.onLoop([&] { fState->live(port).counters = std::move(counters); });
}

void PortResultsArea::addClosedSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    fState->sim.onLoop([&] {
        PortState& state = fState->live(port);
        state.closed.push_back(Sample{std::move(interval), std::move(cumulative)});
        state.trim();
    });
}

void PortResultsArea::setRunningSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    fState->sim.onLoop([&] {
        PortState& state = fState->live(port);
        state.defaultRunning = false;
        state.running = Sample{std::move(interval), std::move(cumulative)};
    });
}

void PortResultsArea::clearRunningSample(const RemoteId& port) {
    fState->sim.onLoop([&] {
        PortState& state = fState->live(port);
        state.defaultRunning = false;
        state.running.reset();
    });
}

long long PortResultsArea::intervalDuration(const RemoteId& port) const {
    return fState->sim.onLoop([&] { return fState->live(port).intervalDuration; });
}

long long PortResultsArea::intervalCount(const RemoteId& port) const {
    return fState->sim.onLoop([&] { return fState->live(port).intervalCount; });
}

}  // namespace sim
}  // namespace loadspring
