/*
 * Implements the basic latency receivers on top of the shared receiver machinery: LatencyState
 * adds time-tag settings and the mapping from matched frames to counters, State is the receiver
 * collection that MakeReceivers builds and installs handlers for, and the second constructor adds
 * the endpoint filter commands over the first. Latency figures come from the segment's link delay
 * at the moment counters are asked for.
 */
#include "sim/rx/LatencyBasicArea.h"

#include <utility>

#include "sim/rx/Receivers.h"
#include "types/EndpointReceiverCommands.h"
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
        // A matched frame without a time tag is invalid, so invalid is the difference; for
        // example, 10 matched frames of which 7 are tagged give 3.
        map[Id::PacketCountInvalid] = all.packets - tagged.packets;
        // Without a tagged frame the four latency counters are left out of the map rather than set
        // to 0.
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

LatencyBasicArea::LatencyBasicArea(SimServer& sim, OwnerTable ports, Traffic traffic)
    : fState(MakeReceivers<State, Commands::ReceiverCommands>(sim, std::move(ports), std::move(traffic),
                                                              "latency receiver", Commands::TagCommandList())) {}

LatencyBasicArea::LatencyBasicArea(SimServer& sim, OwnerTable devices, Traffic traffic, DurationOf scenarioDurationOf,
                                   EndpointFilterOf filterOf)
    : LatencyBasicArea(sim, std::move(devices), std::move(traffic)) {
    // Hands the endpoint handlers the area's own state through its Receivers base, so both sets of
    // handlers share the same receivers.
    HandleEndpointReceivers<Commands::EndpointFilterCommands>(std::shared_ptr<Receivers<LatencyState>>(fState),
                                                              std::move(scenarioDurationOf), std::move(filterOf));
}

std::string LatencyBasicArea::filter(const RemoteId& receiver) const { return fState->filter(receiver); }

TagSettings LatencyBasicArea::tag(const RemoteId& receiver) const {
    return fState->read(receiver, [](const LatencyState& state) { return state.tag; });
}

std::vector<RemoteId> LatencyBasicArea::receivers() const { return fState->ids(); }

}  // namespace sim
}  // namespace loadspring
