#pragma once
// The simulated test server's receive triggers of ports, receive objects as
// sim/rx/Receivers.h describes them:
//
//   "Trigger.CreateBasic", "Trigger.Destroy", "Trigger.SetFilter",
//   "Trigger.ClearCounters", "Trigger.GetCounters",
//   "Trigger.GetHistoryCounters" (both also "/Batch"),
//   "Trigger.Get/SetIntervalDuration", "Trigger.Get/SetIntervalBufferLength"
//
// Counters follow the traffic of the segment: the frames the trigger's port
// received since the trigger was made or last cleared whose content its
// filter matches (ReceiveFilter: once per distinct content, closed-form):
// PacketCount, ByteCount, Timestamp (now for the counters, the interval's
// start for a sample) and IntervalDuration always; TimestampFirst,
// TimestampLast (send times), FramesizeMinimum and FramesizeMaximum once a
// frame counted.
//
// Test controls (run on the server loop; a trigger that does not live:
// std::invalid_argument):
//   filter(trigger)          the filter text the server holds
//   triggers()               the live triggers' ids, in creation order

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/core/OwnerTable.h"
#include "sim/rx/EndpointFilter.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class TriggerArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // Installs the handlers on `sim`; triggers hang on the ports of `ports`
    // and count what they receive on `traffic` (copies share their state).
    TriggerArea(SimServer& sim, OwnerTable ports, Traffic traffic);
    // On a meeting server: the triggers of endpoint devices (`devices`), which
    // also answer the endpoint filter commands (sim/rx/EndpointFilter.h); a
    // duration never set answers scenarioDurationOf(device). With `filterOf`,
    // each selects the frames it composes from its settings (EndpointFilterOf).
    using DurationOf = std::function<long long(const RemoteId& device)>;
    TriggerArea(SimServer& sim, OwnerTable devices, Traffic traffic, DurationOf scenarioDurationOf,
                EndpointFilterOf filterOf = {});

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& trigger) const;
    std::vector<RemoteId> triggers() const;

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
