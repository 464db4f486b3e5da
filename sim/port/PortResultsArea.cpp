/*
 * Serves each port's receive results on the simulated server. Each port has a PortState, kept by
 * port in an ObjectStore, that HandleSampledResults reads for the counters and samples; Received
 * computes these from the shared Traffic for as long as no test has set them. The constructor
 * installs the handlers and then hooks the port area's create, destroy and reset-counters events,
 * so that traffic counting and sample closing follow each port's life. The test-control methods
 * run on the server loop and go through live, which rejects an unknown port with
 * std::invalid_argument instead of InvalidConfig.
 */
#include "sim/port/PortResultsArea.h"

#include <stdexcept>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/port/PortLinks.h"
#include "sim/stream/TransmitCounts.h"
#include "types/PortCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = PortResultsArea::RemoteId;
using Snapshot = PortResultsArea::Snapshot;
using Morvanta::Communication::Trigger::CounterMap;

namespace {

// Every port state starts with the default interval duration and count; the client can change both
// later through the Set commands.
struct PortState : SampledState<Snapshot> {
    PortState() : SampledState(PortResultsArea::kDefaultIntervalDuration, PortResultsArea::kDefaultIntervalCount) {}
    // stateOf writes this on each lookup, so Received can ask the traffic for this port's frames.
    RemoteId port;
};

// Both maps carry the same timestamp and interval duration; they differ only in which frames were
// counted.
Snapshot SnapshotOf(const Traffic::Received& received, long long timestamp, long long intervalDuration) {
    return Snapshot(CounterMapOf<CounterMap>(received.unicast, timestamp, intervalDuration),
                    CounterMapOf<CounterMap>(received.broadcast, timestamp, intervalDuration));
}

// What a port received on the segment (SampledResults' defaults): cumulative
// counters since its creation or last reset, and one sample per interval.
struct Received {
    // Read by SampledResults: with this set, the samples of this source close on the clock.
    static constexpr bool closesOnClock = true;
    Traffic traffic;

    // The cumulative counters are everything the port received from kSince (its creation or last
    // reset) up to now, stamped with now.
    Snapshot counters(const PortState& s, long long now, long long intervalDuration) const {
        return SnapshotOf(traffic.received(s.port, TransmitCounts::kSince, now), now, intervalDuration);
    }
    // Both halves are stamped with the interval's start. For example, a start of 3000000000 with a
    // duration of 1000000000 counts the frames up to 4000000000, and the cumulative counters up to
    // that same end.
    std::pair<Snapshot, Snapshot> running(const PortState& s, long long start, long long intervalDuration) const {
        const long long end = start + intervalDuration;
        return {SnapshotOf(traffic.received(s.port, start, end), start, intervalDuration),
                SnapshotOf(traffic.received(s.port, TransmitCounts::kSince, end), start, intervalDuration)};
    }
};

}  // namespace

// Shared by every copy of the area and by the handler lambdas, which hold it through shared_ptr.
struct PortResultsArea::State : PortTrafficLinks {
    using PortTrafficLinks::PortTrafficLinks;

    // An entry leaves with its port through the cascade in the constructor, and all entries are
    // cleared on a server reset.
    ObjectStore<PortState> states{"port results"};  // by port

    PortState& stateOf(const RemoteId& port) {
        PortState& state = states.at(port, port);
        state.port = port;
        return state;
    }

    // For the handlers: InvalidConfig for an unknown port.
    PortState& of(const RemoteId& port) {
        ports.require(port);
        return stateOf(port);
    }

    // For the test controls.
    PortState& live(const RemoteId& port) {
        // Test code gets std::invalid_argument here, not a server error, so a wrong test setup is
        // not confused with a client failure.
        if (!ports.exists(port)) throw std::invalid_argument("PortResultsArea: no live port " + port.toString());
        return stateOf(port);
    }
};

namespace {

// The area's test controls on the control endpoint: counters ID SNAPSHOT, sample ID INTERVAL CUMULATIVE, running ID
// INTERVAL CUMULATIVE, running ID none
void InstallControls(SimServer& sim, PortResultsArea area) {
    // Parses one control text tree into a Snapshot.
    const auto snapshotOf = [](const std::string& text) {
        Snapshot snapshot;
        Unpack(control::ParseTree(text), snapshot);
        return snapshot;
    };
    // Builds one handler per control word and captures the word by value, so each handler knows
    // which control it serves. It is mutable because the area's control methods are not const.
    const auto verb = [area, snapshotOf](const std::string& request) {
        return [area, snapshotOf, request](control::Words& words) mutable {
            const RemoteId port = control::IdOf(words.next("port id"));
            const std::string rest = words.rest();
            if (request == "counters") {
                area.setCounters(port, snapshotOf(rest));
            } else if (request == "running" && rest == "none") {
                area.clearRunningSample(port);
            } else {
                // The rest holds two trees: the interval sample first, then the cumulative one.
                const auto trees = control::SplitTrees(rest);
                const Snapshot interval = snapshotOf(trees.first);
                const Snapshot cumulative = snapshotOf(trees.second);
                if (request == "sample") {
                    area.addClosedSample(port, interval, cumulative);
                } else {
                    area.setRunningSample(port, interval, cumulative);
                }
            }
            // The controls reply with an empty text on success.
            return std::string();
        };
    };
    for (const char* request : {"counters", "sample", "running"}) sim.addControlVerb(request, verb(request));
}

}  // namespace

PortResultsArea::PortResultsArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    // Lets HandleSampledResults check that a port exists; this check fails with the port area's
    // error for an unknown port.
    const SimServer::IdCheck livePort = [state](const RemoteId& port) { state->ports.require(port); };
    HandleSampledResults<Morvanta::Communication::Port::ResultCommands>(
        sim, [state](const RemoteId& port) -> PortState& { return state->of(port); }, Received{state->traffic},
        livePort);

    // Held weakly: the port area's listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    // On creation, the traffic starts counting for the port and sample closing starts at the
    // current clock time.
    state->ports.onCreated([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            alive->traffic.addPort(port);
            alive->stateOf(port).samples.startAt(alive->sim.clock().now());
        }
    });
    // Only the traffic forgets the port here; the port's state entry goes through the cascade
    // below.
    state->ports.onDestroyed([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) alive->traffic.removePort(port);
    });
    // A reset of the counters restarts both the traffic count and the samples at now, so old
    // frames are neither counted nor sampled.
    state->ports.onResetCounters([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            alive->traffic.resetPort(port);
            alive->stateOf(port).restart(alive->sim.clock().now());
        }
    });
    state->ports.cascadeTo(Held(state, &State::states));
    sim.clearOnReset(state, &State::states);
    // The controls are installed last, once fState is set, because each one captures a copy of
    // this area.
    InstallControls(sim, *this);
}

// Each control makes its change on the server loop, where the handlers also read the state.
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
