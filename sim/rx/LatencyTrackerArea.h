#pragma once
// The simulated test server's latency trackers of ports:
//
//   "Latency.Tracker.Create"      [port] -> new tracker id; the tracker counts
//                                 from now on, with the empty filter, the
//                                 range [0, 1 s[ and the default time tag
//   "Latency.Tracker.Destroy"     [tracker]
//   "Latency.Tracker.SetFilter"   [tracker, text]: a BPF filter for Ethernet
//                                 frames (empty: every frame); a text libpcap
//                                 refuses, or one with a NUL byte: BadFilter
//                                 with libpcap's message, and the filter
//                                 stays; an accepted one restarts the counting
//   "Latency.Tracker.Reset"       [tracker]: counts afresh from now on, no
//                                 closed samples; the settings stay
//   "Latency.Tracker.GetRange"    [tracker] -> [minimum, maximum] in ns
//   "Latency.Tracker.SetRange"    [tracker, minimum, maximum]: a minimum not
//                                 below the maximum: InvalidRangeBoundaries,
//                                 nothing changes; otherwise the counting
//                                 restarts with the new buckets
//   "Latency.Tracker.GetBucketWidth", "Latency.Tracker.GetBucketCount":
//                                 the range in at most 1000 buckets of equal
//                                 width, at least 1 ns: width = the span / 1000
//                                 rounded up, count = the span / width rounded
//                                 up (1 s: 1000 buckets of 1 ms; 500 ns: 500 of 1 ns)
//   the nine tag commands         the time tag settings (sim/rx/TagSettings.h)
//   "Latency.Tracker.GetCounters", "Latency.Tracker.GetHistoryCounters" (both
//   also "/Batch"), "Latency.Tracker.Get/SetIntervalDuration",
//   "Latency.Tracker.Get/SetIntervalBufferLength":
//                                 the results, as the triggers' (see
//                                 sim/core/SampledResults.h; 1 s and 10 samples at first)
//
// Counters follow the traffic of the segment: the frames the tracker's port
// received since the tracker was made or its counting restarted whose
// content its filter matches (ReceiveFilter: once per distinct content,
// closed-form), by send time:
//   PacketCount, ByteCount, TimestampFirst, TimestampLast, FramesizeMinimum,
//   FramesizeMaximum  all matching frames, as the triggers count them (the
//                     times and sizes once a frame counted)
//   PacketCountInvalid  matching frames without a time tag
//   MinimumLatency, AverageLatency, MaximumLatency, Jitter
//                     once a time-tagged frame counted: each such frame's
//                     latency is the link delay (Traffic::linkDelay()), so
//                     minimum = average = maximum = the delay, jitter 0
//   the buckets       the time-tagged frames in the bucket of the link delay,
//                     or PacketCountBelowMinimum / PacketCountAboveMaximum
//                     when the delay lies below / not below the range's ends
//   RangeMinimum, RangeMaximum, BucketWidth, BucketCount, Timestamp (now for
//   the counters, the interval's start for a sample) and IntervalDuration
//                     always
// History intervals close on the clock from the tracker's creation or its
// counting's restart on, each sample with its bucket counts.
//
// A command naming an unknown tracker (or "Latency.Tracker.Create" an
// unknown port) fails with InvalidConfig and changes nothing. A destroyed
// port's trackers go with it.
//
// Test controls (run on the server loop; a tracker that does not live:
// std::invalid_argument):
//   filter(tracker)          the filter text the server holds
//   trackers()               the live trackers' ids, in creation order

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

class LatencyTrackerArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultBufferLength = 10;
    static constexpr long long kDefaultRangeMaximum = 1000000000LL;
    static constexpr long long kMaximumBucketCount = 1000;

    // Installs the handlers on `sim`; trackers hang on the ports of `ports`
    // and count what they receive on `traffic` (copies share their state).
    LatencyTrackerArea(SimServer& sim, OwnerTable ports, Traffic traffic);
    // On a meeting server: the trackers of endpoint devices (`devices`), which
    // also answer the endpoint filter commands (sim/rx/EndpointFilter.h); a
    // duration never set answers scenarioDurationOf(device). With `filterOf`,
    // each selects the frames it composes from its settings (EndpointFilterOf).
    using DurationOf = std::function<long long(const RemoteId& device)>;
    LatencyTrackerArea(SimServer& sim, OwnerTable devices, Traffic traffic, DurationOf scenarioDurationOf,
                       EndpointFilterOf filterOf = {});

    // ---- test controls ----------------------------------------------------------------------------
    std::string filter(const RemoteId& tracker) const;
    std::vector<RemoteId> trackers() const;

private:
    struct State;
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
