#include "sim/port/PortResultsArea.h"

#include <stdexcept>
#include <utility>

#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "types/PortCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = PortResultsArea::RemoteId;
using Snapshot = PortResultsArea::Snapshot;
using Morvanta::Communication::Trigger::CounterId;
using Morvanta::Communication::Trigger::CounterMap;

namespace {

struct PortState : SampledState<Snapshot> {
    PortState() : SampledState(PortResultsArea::kDefaultIntervalDuration, PortResultsArea::kDefaultIntervalCount) {}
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

// What a port that received nothing reports (SampledResults' defaults).
struct NothingReceived {
    Snapshot counters(const PortState&, long long now, long long intervalDuration) const {
        return Empty(now, intervalDuration);
    }
    std::pair<Snapshot, Snapshot> running(const PortState&, long long start, long long intervalDuration) const {
        const Snapshot empty = Empty(start, intervalDuration);
        return {empty, empty};
    }
};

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

PortResultsArea::PortResultsArea(SimServer& sim, PortArea ports)
    : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    const SimServer::IdCheck livePort = [state](const RemoteId& port) { state->ports.require(port); };
    HandleSampledResults<Morvanta::Communication::Port::ResultCommands>(
        sim, [state](const RemoteId& port) -> PortState& { return state->of(port); }, NothingReceived(), livePort);

    // Held weakly: the port area's listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    state->ports.onResetCounters([weak](const RemoteId& port) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        alive->states.at(port, port).reset();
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
