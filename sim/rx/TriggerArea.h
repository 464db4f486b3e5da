#pragma once
// The simulated test server's receive triggers of ports:
//
//   "Trigger.CreateBasic"     [port] -> new trigger id; the trigger counts
//                             from now on, with the empty filter
//   "Trigger.Destroy"         [trigger]
//   "Trigger.SetFilter"       [trigger, text]: a BPF filter for Ethernet
//                             frames (empty: every frame); a text libpcap
//                             refuses, or one with a NUL byte: BadFilter with
//                             libpcap's message, and the filter stays
//   "Trigger.ClearCounters"   [trigger]: counts afresh from now on, no closed
//                             samples; the sampling settings stay
//   "Trigger.GetCounters", "Trigger.GetHistoryCounters" (both also "/Batch"),
//   "Trigger.Get/SetIntervalDuration", "Trigger.Get/SetIntervalBufferLength":
//                             the results, as the transmit results' (see
//                             sim/core/SampledResults.h; 1 s and 10 samples at first)
//
// Counters follow the traffic of the segment: the frames the trigger's port
// received since the trigger was made or last cleared whose content its
// filter matches (ReceiveFilter: once per distinct content, closed-form):
// PacketCount, ByteCount, Timestamp (now for the counters, the interval's
// start for a sample) and IntervalDuration always; TimestampFirst,
// TimestampLast (send times), FramesizeMinimum and FramesizeMaximum once a
// frame counted. History intervals close on the clock from the trigger's
// creation, its clear or a new interval duration on.
//
// A command naming an unknown trigger (or "Trigger.CreateBasic" an unknown
// port) fails with InvalidConfig and changes nothing. A destroyed port's
// triggers go with it.
//
// Test controls (run on the server loop; a trigger that does not live:
// std::invalid_argument):
//   filter(trigger)          the filter text the server holds
//   triggers()               the live triggers' ids, in creation order

#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class TriggerArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultBufferLength = 10;

    // Installs the handlers on `sim`; triggers hang on the ports of `ports`
    // and count what they receive on `traffic` (copies share their state).
    TriggerArea(SimServer& sim, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& trigger) const;
    std::vector<RemoteId> triggers() const;

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
