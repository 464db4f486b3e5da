#include "sim/port/PortResultsArea.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/ObjectStore.h"
#include "sim/core/SampleBuffer.h"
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

struct PortState {
    std::optional<Snapshot> counters;  // unset: a port that received nothing
    SampleBuffer<Snapshot> samples{PortResultsArea::kDefaultIntervalDuration, PortResultsArea::kDefaultIntervalCount};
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

// The running sample of a port that received nothing, as interval and cumulative sample.
std::pair<Snapshot, Snapshot> EmptyRunning(long long start, long long intervalDuration) {
    const Snapshot empty = Empty(start, intervalDuration);
    return {empty, empty};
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
    return Records::Result(now, port.counters.value_or(Empty(now, port.samples.intervalDuration())));
}

// Drains the closed samples.
Records::History FetchHistory(PortState& port, Call& call) {
    return port.samples.fetch<Records::History>(call.sim.clock().now(), EmptyRunning);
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
        [state](Call&, const RemoteId& port) { return state->of(port).samples.intervalDuration(); });
    sim.handle<Port::SetIntervalDuration>([state](Call&, const RemoteId& port, long long duration) {
        state->of(port).samples.setIntervalDuration(duration);
    });
    sim.handle<Port::GetIntervalCount>(
        [state](Call&, const RemoteId& port) { return state->of(port).samples.length(); });
    sim.handle<Port::SetIntervalCount>(
        [state](Call&, const RemoteId& port, long long count) { state->of(port).samples.setLength(count); });

    // Held weakly: the port area's listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    state->ports.onResetCounters([weak](const RemoteId& port) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        PortState& results = alive->states.at(port, port);
        results.counters.reset();
        results.samples.reset();
    });
    state->ports.cascadeTo(Held(state, &State::states));
}

void PortResultsArea::setCounters(const RemoteId& port, Snapshot counters) {
    fState->sim.onLoop([&] { fState->live(port).counters = std::move(counters); });
}

void PortResultsArea::addClosedSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    fState->sim.onLoop([&] { fState->live(port).samples.close(std::move(interval), std::move(cumulative)); });
}

void PortResultsArea::setRunningSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    fState->sim.onLoop([&] { fState->live(port).samples.setRunning(std::move(interval), std::move(cumulative)); });
}

void PortResultsArea::clearRunningSample(const RemoteId& port) {
    fState->sim.onLoop([&] { fState->live(port).samples.clearRunning(); });
}

long long PortResultsArea::intervalDuration(const RemoteId& port) const {
    return fState->sim.onLoop([&] { return fState->live(port).samples.intervalDuration(); });
}

long long PortResultsArea::intervalCount(const RemoteId& port) const {
    return fState->sim.onLoop([&] { return fState->live(port).samples.length(); });
}

}  // namespace sim
}  // namespace loadspring
