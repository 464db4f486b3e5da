#include "sim/port/PortResultsArea.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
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
    return PackRecord(Records::Result(now, port.counters.value_or(Empty(now, port.intervalDuration))));
}

// Drains the closed samples.
Tree FetchHistory(PortState& port, SimServer::Call& call) {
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
    return PackRecord(history);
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
    sim.on("Port.GetIntervalDuration",
           OnPort(state, [](PortState& port, SimServer::Call&) { return Morvanta::RPC::Pack(port.intervalDuration); }));
    sim.on("Port.SetIntervalDuration", OnPort(state, [](PortState& port, SimServer::Call& call) {
               const long long duration = ValueArgument(call.args);
               if (duration <= 0) throw Errors::InvalidConfig(duration);
               port.intervalDuration = duration;
               port.closed.clear();
               return kEmpty;
           }));
    sim.on("Port.GetIntervalCount",
           OnPort(state, [](PortState& port, SimServer::Call&) { return Morvanta::RPC::Pack(port.intervalCount); }));
    sim.on("Port.SetIntervalCount", OnPort(state, [](PortState& port, SimServer::Call& call) {
               const long long count = ValueArgument(call.args);
               if (count < 1) throw Errors::InvalidConfig(count);
               port.intervalCount = count;
               port.trim();
               return kEmpty;
           }));

    std::weak_ptr<State> weak = state;
    state->ports.onResetCounters([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            std::lock_guard<std::mutex> lock(alive->mutex);
            PortState& results = alive->of(port);
            results.counters.reset();
            results.closed.clear();
            results.defaultRunning = true;
            results.running.reset();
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
    PortState& state = fState->live(port);
    state.closed.push_back(Sample{std::move(interval), std::move(cumulative)});
    state.trim();
}

void PortResultsArea::setRunningSample(const RemoteId& port, Snapshot interval, Snapshot cumulative) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    PortState& state = fState->live(port);
    state.defaultRunning = false;
    state.running = Sample{std::move(interval), std::move(cumulative)};
}

void PortResultsArea::clearRunningSample(const RemoteId& port) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    PortState& state = fState->live(port);
    state.defaultRunning = false;
    state.running.reset();
}

long long PortResultsArea::intervalDuration(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->live(port).intervalDuration;
}

long long PortResultsArea::intervalCount(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->live(port).intervalCount;
}

}  // namespace sim
}  // namespace loadspring
