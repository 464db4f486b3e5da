#include "sim/rx/TriggerArea.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sim/rx/Receivers.h"
#include "types/TriggerCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = TriggerArea::RemoteId;
namespace Commands = Morvanta::Communication::Trigger;
using CounterMap = Commands::CounterMap;

namespace {

using TriggerState = ReceiverState<CounterMap>;

// What a trigger reports: the traffic counters of what its filter matched.
struct TrafficCounters {
    CounterMap operator()(const TriggerState&, const std::vector<Content>& matched, long long timestamp,
                          long long duration) const {
        TxCount total;
        for (const Content& c : matched) AddTo(total, c);
        return CounterMapOf<CounterMap>(total, timestamp, duration);
    }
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

    HandleReceivers<Commands::CreateBasic, Commands::Destroy, Commands::SetFilter, Commands::ClearCounters>(
        sim, state, &State::triggers, state->ports, [](const RemoteId& port, long long now) {
            return TriggerState(port, now, kDefaultIntervalDuration, kDefaultBufferLength);
        });
    HandleSampledResults<Commands::ResultCommands>(
        sim, [state](const RemoteId& id) -> TriggerState& { return state->triggers.require(id); },
        CountedFromTraffic<TriggerState, TrafficCounters>{&sim, state->traffic, {}},
        [state](const RemoteId& id) { state->triggers.require(id); });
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
