#include "sim/rx/LatencyBasicArea.h"

#include <stdexcept>
#include <utility>

#include "sim/rx/Receivers.h"
#include "types/LatencyCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = LatencyBasicArea::RemoteId;
namespace Commands = Morvanta::Communication::Latency::Basic;
using CounterMap = Commands::CounterMap;
using Id = Commands::CounterId;

namespace {

struct LatencyState : ReceiverState<CounterMap> {
    LatencyState(RemoteId port, long long now)
        : ReceiverState(std::move(port), now, LatencyBasicArea::kDefaultIntervalDuration,
                        LatencyBasicArea::kDefaultBufferLength) {}

    TagSettings tag{packet::TagType::TimeStamp};
};

// What a receiver reports of the frames its filter matched (see the header).
struct LatencyCounters {
    Traffic traffic;

    CounterMap operator()(const LatencyState&, const std::vector<Content>& matched, long long timestamp,
                          long long duration) const {
        TxCount all;
        TxCount tagged;
        for (const Content& c : matched) {
            AddTo(all, c);
            if (c.timeTag) AddTo(tagged, c);
        }
        CounterMap map = CounterMapOf<CounterMap>(all, timestamp, duration);
        map[Id::PacketCountInvalid] = all.packets - tagged.packets;
        if (tagged.packets > 0) {
            const long long delay = traffic.linkDelay();
            map[Id::MinimumLatency] = delay;
            map[Id::AverageLatency] = delay;
            map[Id::MaximumLatency] = delay;
            map[Id::Jitter] = 0;
        }
        return map;
    }
};

}  // namespace

struct LatencyBasicArea::State {
    State(SimServer& sim, PortArea ports, Traffic traffic)
        : sim(sim), ports(std::move(ports)), traffic(std::move(traffic)) {}

    SimServer& sim;
    PortArea ports;
    Traffic traffic;
    ObjectStore<LatencyState> receivers{"latency receiver"};  // by receiver, hanging on its port

    const LatencyState& live(const RemoteId& receiver) const {
        const LatencyState* state = receivers.find(receiver);
        if (state == nullptr) {
            throw std::invalid_argument("LatencyBasicArea: no live receiver " + receiver.toString());
        }
        return *state;
    }
};

LatencyBasicArea::LatencyBasicArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    const auto find = [state](const RemoteId& id) -> LatencyState& { return state->receivers.require(id); };

    HandleReceivers<Commands::Create, Commands::Destroy, Commands::SetFilter, Commands::ClearCounters>(
        sim, state, &State::receivers, state->ports,
        [](const RemoteId& port, long long now) { return LatencyState(port, now); });
    HandleTagSettings(sim, Commands::TagCommandList(),
                      [find](const RemoteId& id) -> TagSettings& { return find(id).tag; });
    HandleSampledResults<Commands::ResultCommands>(
        sim, find, CountedFromTraffic<LatencyState, LatencyCounters>{&sim, state->traffic, {state->traffic}},
        [find](const RemoteId& id) { find(id); });
}

std::string LatencyBasicArea::filter(const RemoteId& receiver) const {
    return fState->sim.onLoop([&] { return fState->live(receiver).filter.expression(); });
}

TagSettings LatencyBasicArea::tag(const RemoteId& receiver) const {
    return fState->sim.onLoop([&] { return fState->live(receiver).tag; });
}

std::vector<RemoteId> LatencyBasicArea::receivers() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->receivers.forEach([&](const RemoteId& id, const LatencyState&) { ids.push_back(id); });
        return ids;
    });
}

}  // namespace sim
}  // namespace loadspring
