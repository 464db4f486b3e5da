#pragma once
// The simulated test server's size distribution triggers of ports:
//
//   "SizeDistribution.Create"         [port] -> new trigger id; the trigger
//                                     counts from now on, with the empty filter
//   "SizeDistribution.Destroy"        [trigger]
//   "SizeDistribution.SetFilter"      [trigger, text]: a BPF filter for
//                                     Ethernet frames (empty: every frame);
//                                     the trigger counts afresh from now on
//                                     with it. A text libpcap refuses, or one
//                                     with a NUL byte: BadFilter with libpcap's
//                                     message, and filter and counts stay
//   "SizeDistribution.ClearCounters"  [trigger]: counts afresh from now on
//   "SizeDistribution.GetCounters"    [trigger] -> [now, counters, [sizes,
//                                     counts]]; also as "/Batch"
//
// Counters follow the traffic of the segment: the frames the trigger's port
// received since the trigger was made, cleared or given a filter, whose
// content its filter matches (ReceiveFilter: once per distinct content,
// closed-form). PacketCount, ByteCount, Timestamp (now),
// PacketCountBelowMinimum and PacketCountAboveMaximum always;
// TimestampFirst, TimestampLast (send times), FramesizeMinimum and
// FramesizeMaximum once a frame counted. The per-size counts hold the sizes
// within the trigger's size range; a frame shorter than its minimum counts
// below it, one longer than its maximum above it (both in PacketCount too).
// The range is [60, 1514] bytes, the Ethernet frames without CRC, unless a
// test sets another.
//
// A command naming an unknown trigger (or "SizeDistribution.Create" an
// unknown port) fails with InvalidConfig and changes nothing; a "/Batch"
// naming one fails as a whole. A destroyed port's triggers go with it.
//
// Test controls (run on the server loop; a trigger that does not live:
// std::invalid_argument):
//   filter(trigger)                  the filter text the server holds
//   triggers()                       the live triggers' ids, in creation order
//   setSizeRange(trigger, min, max)  the sizes counted one by one (min <= max)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

class SizeDistributionArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    static constexpr std::int64_t kDefaultMinimumSize = 60;
    static constexpr std::int64_t kDefaultMaximumSize = 1514;

    // Installs the handlers on `sim`; triggers hang on the ports of `ports`
    // and count what they receive on `traffic` (copies share their state).
    SizeDistributionArea(SimServer& sim, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& trigger) const;
    std::vector<RemoteId> triggers() const;
    void setSizeRange(const RemoteId& trigger, std::int64_t minimum, std::int64_t maximum);

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
