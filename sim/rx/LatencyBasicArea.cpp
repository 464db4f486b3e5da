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
    using ReceiverState::ReceiverState;

    TagSettings tag{packet::TagType::TimeStamp};

    // See the header for the mapping.
    CounterMap counted(const std::vector<Content>& received, long long timestamp, long long duration,
                       const Traffic& traffic) const {
        TxCount all;
        TxCount tagged;
        for (const Content& c : received) {
            if (!filter.matches(c)) continue;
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

struct LatencyBasicArea::State : Receivers<LatencyState> {
    using Receivers::Receivers;
};

LatencyBasicArea::LatencyBasicArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic), "latency receiver")) {
    const std::shared_ptr<State> state = fState;
    HandleReceivers<Commands::Create, Commands::Destroy, Commands::SetFilter, Commands::ClearCounters,
                    Commands::ResultCommands>(std::shared_ptr<Receivers<LatencyState>>(state));
    HandleTagSettings(sim, Commands::TagCommandList(),
                      [state](const RemoteId& id) -> TagSettings& { return state->objects.require(id).tag; });
}

std::string LatencyBasicArea::filter(const RemoteId& receiver) const { return fState->filter(receiver); }

TagSettings LatencyBasicArea::tag(const RemoteId& receiver) const {
    return fState->sim.onLoop([&] {
        const LatencyState* state = fState->objects.find(receiver);
        if (state == nullptr) throw std::invalid_argument("no live receive object " + receiver.toString());
        return state->tag;
    });
}

std::vector<RemoteId> LatencyBasicArea::receivers() const { return fState->ids(); }

}  // namespace sim
}  // namespace loadspring
