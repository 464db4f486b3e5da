#include "sim/port/PortResultsArea.h"

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "sim/core/SampleBuffer.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = PortResultsArea::RemoteId;
using Snapshot = PortResultsArea::Snapshot;
using Tree = SimServer::Tree;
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

long long ValueArgument(const Tree& args) {
    long long value = 0;
    Morvanta::RPC::Unpack(args.require<Tree>().at(1), value);
    return value;
}

template <class Record>
Tree PackRecord(const Record& record) {
    using Morvanta::RPC::Pack;
    return Pack(record);
}

const Tree kEmpty = Tree(std::vector<Tree>());

}  // namespace

struct PortResultsArea::State {
    explicit State(PortArea ports) : ports(std::move(ports)) {}

    PortArea ports;
    mutable std::mutex mutex;
    std::map<RemoteId, PortState> states;

    // With the mutex held; for the handlers, after portArgument checked the port.
    PortState& of(const RemoteId& port) { return states[port]; }

    // With the mutex held; for the test controls. The port area's lock is
    // taken inside this area's, never the other way round.
    PortState& live(const RemoteId& port) {
        if (!ports.exists(port)) throw std::invalid_argument("PortResultsArea: no live port " + port.toString());
        return states[port];
    }
};

namespace {

using State = PortResultsArea::State;

// A handler on one port's results: `act` runs with the area's lock held.
SimServer::Handler OnPort(const std::shared_ptr<State>& state, std::function<Tree(PortState&, SimServer::Call&)> act) {
    return [state, act](SimServer::Call& call) {
        const RemoteId port = state->ports.portArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        return act(state->of(port), call);
    };
}

Tree CurrentCounters(PortState& port, SimServer::Call& call) {
    const long long now = call.sim.clock().now();
    return PackRecord(Records::Result(now, port.counters.value_or(Empty(now, port.samples.intervalDuration()))));
}

Tree FetchHistory(PortState& port, SimServer::Call& call) {
    return PackRecord(port.samples.fetch<Records::History>(call.sim.clock().now(), EmptyRunning));
}

}  // namespace

PortResultsArea::PortResultsArea(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    const PortArea portsOnly = state->ports;
    const SimServer::IdCheck livePort = [portsOnly](const RemoteId& port) {
        if (!portsOnly.exists(port)) throw Errors::InvalidConfig("Unknown port: " + port.toString());
    };

    sim.onBatched("Port.GetCounters", OnPort(state, CurrentCounters), livePort);
    sim.onBatched("Port.GetHistoryCounters", OnPort(state, FetchHistory), livePort);
    sim.on("Port.GetIntervalDuration", OnPort(state, [](PortState& port, SimServer::Call&) {
               return Morvanta::RPC::Pack(port.samples.intervalDuration());
           }));
    sim.on("Port.SetIntervalDuration", OnPort(state, [](PortState& port, SimServer::Call& call) {
               port.samples.setIntervalDuration(ValueArgument(call.args));
               return kEmpty;
           }));
    sim.on("Port.GetIntervalCount",
           OnPort(state, [](PortState& port, SimServer::Call&) { return Morvanta::RPC::Pack(port.samples.length()); }));
    sim.on("Port.SetIntervalCount", OnPort(state, [](PortState& port, SimServer::Call& call) {
               port.samples.setLength(ValueArgument(call.args));
               return kEmpty;
           }));

    std::weak_ptr<State> weak = state;
    state->ports.onResetCounters([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            std::lock_guard<std::mutex> lock(alive->mutex);
            PortState& results = alive->of(port);
            results.counters.reset();
            results.samples.reset();
        }
    });
    state->ports.onDestroy([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            std::lock_guard<std::mutex> lock(alive->mutex);
            alive->states.erase(port);
        }
    });
}

void PortResultsArea::setCounters(const RemoteId& port, Snapshot counters) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->live(port).counters = std::move(counters);
}

void PortResultsArea::addClosedSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->live(port).samples.close(std::move(interval), std::move(cumulative));
}

void PortResultsArea::setRunningSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->live(port).samples.setRunning(std::move(interval), std::move(cumulative));
}

void PortResultsArea::clearRunningSample(const RemoteId& port) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->live(port).samples.clearRunning();
}

long long PortResultsArea::intervalDuration(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->live(port).samples.intervalDuration();
}

long long PortResultsArea::intervalCount(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->live(port).samples.length();
}

}  // namespace sim
}  // namespace loadspring
