/*
 * Builds the trigger area on the shared Receivers machinery. TriggerState supplies only how the
 * received contents become a counter map, and MakeReceivers installs the receiver commands under
 * the object name "trigger". The endpoint constructor runs the port constructor first, then adds
 * the endpoint filter commands over the same state. The test controls forward to Receivers.
 */
#include "sim/rx/TriggerArea.h"

#include <utility>

#include "sim/rx/Receivers.h"
#include "sim/stream/TransmitCounts.h"
#include "types/EndpointReceiverCommands.h"
#include "types/TriggerCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = TriggerArea::RemoteId;
namespace Commands = Morvanta::Communication::Trigger;
using CounterMap = Commands::CounterMap;

namespace {

struct TriggerState : ReceiverState<CounterMap> {
    using ReceiverState::ReceiverState;

    CounterMap counted(const std::vector<Content>& received, long long timestamp, long long duration,
                       const Traffic&) const {
        // The Traffic argument is unused here: the counters come only from the filter's count of
        // the contents, plus the given timestamp and duration.
        return CounterMapOf<CounterMap>(filter.count(received), timestamp, duration);
    }
};

}  // namespace

struct TriggerArea::State : Receivers<TriggerState> {
    using Receivers::Receivers;
};

TriggerArea::TriggerArea(SimServer& sim, OwnerTable ports, Traffic traffic)
    : fState(MakeReceivers<State, Commands::ReceiverCommands>(sim, std::move(ports), std::move(traffic), "trigger")) {}

TriggerArea::TriggerArea(SimServer& sim, OwnerTable devices, Traffic traffic, DurationOf scenarioDurationOf,
                         EndpointFilterOf filterOf)
    : TriggerArea(sim, std::move(devices), std::move(traffic)) {
    // The converted pointer shares ownership with fState, so the endpoint handlers act on the same
    // triggers that the receiver commands serve.
    HandleEndpointReceivers<Commands::EndpointFilterCommands>(std::shared_ptr<Receivers<TriggerState>>(fState),
                                                              std::move(scenarioDurationOf), std::move(filterOf));
}

std::string TriggerArea::filter(const RemoteId& trigger) const { return fState->filter(trigger); }

std::vector<RemoteId> TriggerArea::triggers() const { return fState->ids(); }

}  // namespace sim
}  // namespace loadspring
