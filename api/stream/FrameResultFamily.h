#pragma once
// The transmit results of a frame of a port stream as result families (see
// api/core/ResultFamily.h and TransmitResultFamily.h).
//
// FrameResultFamily: the frame's cumulative counters
// ("Frame.GetCumulativeSnapshot"), its history ("Frame.GetHistoryCounters",
// "Frame.Get/SetIntervalDuration", "Frame.Get/SetIntervalBufferLength") and
// the history's entries, built by their owner (a port stream's frame, a
// frame of an endpoint device's stream) with its client and remote id; a
// snapshot lacking the interval duration asks the interval source its owner
// hands in (a port stream's frame: its history's; an endpoint's: none).
//
// FrameSizeModifierResultFamily, a snapshot only: the frame's counters with
// the packets sent per frame size ("Frame.GetFrameSizeModifierResult" with
// the frame's remote id), hanging on the frame's size modifier. Where it
// differs from the frame's snapshot:
//   - its record carries the size map beside the counters (SizeMapView);
//   - a missing interval comes from the history of the modifier's frame,
//     not of its parent (the modifier hands in its frame's);
//   - its description block is "FrameSizeModifierResult";
//   - the counts below the minimum and above the maximum size are always 0.

#include "api/core/SizeMapView.h"
#include "api/stream/TransmitResultFamily.h"
#include "types/CounterIds.h"
#include "types/FrameCommands.h"

namespace API {

class FrameResultData;
class FrameResultHistory;
class FrameResultSnapshot;
class FrameSizeModifierResultSnapshot;

struct FrameResultFamily : TransmitResultFamily<Morvanta::Communication::Frame::CounterId>,
                           Morvanta::Communication::Frame::ResultCommands {
    using Snapshot = FrameResultSnapshot;
    using History = FrameResultHistory;
    using Data = FrameResultData;
    static constexpr const char* kSnapshotName = "FrameResultSnapshot";
    static constexpr const char* kHistoryName = "FrameResultHistory";
    static constexpr const char* kDataName = "FrameResultData";
};

// The size distribution's getters that a size modifier does not count.
template <class Id>
class SizeModifierCounters : public TrafficCounters<Id, ResultCountersSizeDistribution, true> {
public:
    using TrafficCounters<Id, ResultCountersSizeDistribution, true>::PacketCountGet;
    long long PacketCountBelowMinimumGet() const override { return 0; }
    long long PacketCountAboveMaximumGet() const override { return 0; }
};

struct FrameSizeModifierResultFamily : TransmitResultFamily<Morvanta::Communication::Frame::CounterId> {
    using Snapshot = FrameSizeModifierResultSnapshot;
    using Counters = SizeModifierCounters<Id>;
    using View = SizeMapView<FrameSizeModifierResultFamily>;
    using GetCounters = Morvanta::Communication::Frame::GetFrameSizeModifierResult;
    static constexpr const char* kSnapshotName = "FrameSizeModifierResult";
};

}  // namespace API
