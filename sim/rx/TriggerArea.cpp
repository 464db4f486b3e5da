#include "sim/rx/TriggerArea.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/rx/ReceiveFilter.h"
#include "types/TriggerCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = TriggerArea::RemoteId;
namespace Commands = Morvanta::Communication::Trigger;
using CounterMap = Commands::CounterMap;

namespace {

struct TriggerState : SampledState<CounterMap> {
    TriggerState(RemoteId port, long long now)
        : SampledState<CounterMap>(TriggerArea::kDefaultIntervalDuration, TriggerArea::kDefaultBufferLength),
          port(std::move(port)),
          countFrom(now) {
        samples.startAt(now);
    }

    RemoteId port;
    ReceiveFilter filter;
    long long countFrom;  // creation or last clear

    // What the filter matched of what the port received in [t0, t1).
    TxCount received(const Traffic& traffic, long long t0, long long t1) const {
        return filter.count(traffic.contents(port, std::max(t0, countFrom), t1));
    }
};

// What a trigger reports (SampledResults' defaults): counted from the traffic.
struct FromTraffic {
    SimServer* sim;
    Traffic traffic;

    CounterMap counters(const TriggerState& state, long long now, long long duration) const {
        return CounterMapOf<CounterMap>(state.received(traffic, state.countFrom, now), now, duration);
    }
    // The interval that starts at `start`, as far as it has run.
    std::pair<CounterMap, CounterMap> running(const TriggerState& state, long long start, long long duration) const {
        const long long end = std::min<long long>(start + duration, sim->clock().now());
        return {CounterMapOf<CounterMap>(state.received(traffic, start, end), start, duration),
                CounterMapOf<CounterMap>(state.received(traffic, state.countFrom, end), start, duration)};
    }
    static constexpr bool closesOnClock = true;
};

}  // namespace

struct TriggerArea::State {
    State(SimServer& sim, PortArea ports, Traffic traffic)
        : sim(sim), ports(std::move(ports)), traffic(std::move(traffic)) {}

    SimServer& sim;
    PortArea ports;
    Traffic traffic;
    ObjectStore<TriggerState> triggers{"trigger"};  // by trigger, hanging on its port

    const TriggerState& live(const RemoteId& trigger) const {
        const TriggerState* state = triggers.find(trigger);
        if (state == nullptr) throw std::invalid_argument("TriggerArea: no live trigger " + trigger.toString());
        return *state;
    }
};

TriggerArea::TriggerArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;

    HandleCreateDestroy<Commands::CreateBasic, Commands::Destroy>(
        sim, state, &State::triggers, [state](const RemoteId& port) { state->ports.require(port); },
        [state](const RemoteId&, const RemoteId& port) { return TriggerState(port, state->sim.clock().now()); });

    sim.handle<Commands::SetFilter>([state](SimServer::Call&, const RemoteId& id, const std::string& text) {
        TriggerState& trigger = state->triggers.require(id);
        trigger.filter = ReceiveFilter(text);  // compiled first: a refused text changes nothing
    });
    sim.handle<Commands::ClearCounters>([state](SimServer::Call& call, const RemoteId& id) {
        TriggerState& trigger = state->triggers.require(id);
        const long long now = call.sim.clock().now();
        trigger.restart(now);
        trigger.countFrom = now;
    });

    HandleSampledResults<Commands::ResultCommands>(
        sim, [state](const RemoteId& id) -> TriggerState& { return state->triggers.require(id); },
        FromTraffic{&sim, state->traffic}, [state](const RemoteId& id) { state->triggers.require(id); });

    state->ports.cascadeTo(Held(state, &State::triggers));
}

std::string TriggerArea::filter(const RemoteId& trigger) const {
    return fState->sim.onLoop([&] { return fState->live(trigger).filter.expression(); });
}

std::vector<RemoteId> TriggerArea::triggers() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->triggers.forEach([&](const RemoteId& id, const TriggerState&) { ids.push_back(id); });
        return ids;
    });
}

}  // namespace sim
}  // namespace loadspring
