#pragma once
// The simulated test server's basic latency receivers of ports
// ("Latency.Basic."):
//
//   Create, Destroy, SetFilter, ClearCounters
//                             as every receive object's (sim/rx/Receivers.h)
//   the nine tag commands     the time tag's settings (sim/rx/TagSettings.h)
//   GetCounters, GetHistoryCounters (both also "/Batch"),
//   Get/SetIntervalDuration, Get/SetIntervalBufferLength
//                             the results, as the triggers' (1 s and 10
//                             samples at first; sim/core/SampledResults.h)
//
// Counters follow the traffic of the segment: the frames the receiver's port
// received since it was made or last cleared whose content its filter
// matches. Of those, a frame that carries a time tag is measured: its
// latency is the segment's link delay (Traffic::linkDelay), so the minimum,
// average and maximum latency are that delay and the jitter is 0. A frame
// without a time tag has no latency to measure and counts as invalid.
//   PacketCount, ByteCount    every matched frame
//   PacketCountInvalid        the matched frames without a time tag
//   Timestamp                 now for the counters, the interval's start for a sample
//   IntervalDuration          always
//   TimestampFirst, TimestampLast, FramesizeMinimum, FramesizeMaximum
//                             once a frame counted (send times)
//   MinimumLatency, AverageLatency, MaximumLatency, Jitter
//                             once a time-tagged frame counted
// The link delay is read when the counters are asked for.
//
// Test controls (run on the server loop; a receiver that does not live:
// std::invalid_argument):
//   filter(receiver)          the filter text the server holds
//   tag(receiver)             its tag settings
//   receivers()               the live receivers' ids, in creation order

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/core/OwnerTable.h"
#include "sim/rx/EndpointFilter.h"
#include "sim/rx/TagSettings.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class LatencyBasicArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // Installs the handlers on `sim`; receivers hang on the ports of `ports`
    // and count what they receive on `traffic` (copies share their state).
    LatencyBasicArea(SimServer& sim, OwnerTable ports, Traffic traffic);
    // On a meeting server: the receivers of endpoint devices (`devices`), which
    // also answer the endpoint filter commands (sim/rx/EndpointFilter.h); a
    // duration never set answers scenarioDurationOf(device). With `filterOf`,
    // each selects the frames it composes from its settings (EndpointFilterOf).
    using DurationOf = std::function<long long(const RemoteId& device)>;
    LatencyBasicArea(SimServer& sim, OwnerTable devices, Traffic traffic, DurationOf scenarioDurationOf,
                     EndpointFilterOf filterOf = {});

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& receiver) const;
    TagSettings tag(const RemoteId& receiver) const;
    std::vector<RemoteId> receivers() const;

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
