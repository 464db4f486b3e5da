#pragma once
// The simulated test server's transmit results of streams and frames
// (HandleSampledResults over Stream::ResultCommands and Frame::ResultCommands,
// a SampledState per stream and per frame), and the results of a frame's
// size modifier:
//
//   "Stream.GetCounters"          [stream] -> [now, counters]: the stream's
//                                 cumulative counters
//   "Stream.GetHistoryCounters"   [stream] -> [now, [interval samples...],
//                                 [cumulative samples...]]: the samples closed
//                                 since the previous fetch, oldest first, then
//                                 the running sample again with its same
//                                 timestamp; the closed samples are then
//                                 dropped (each stream's SampleBuffer)
//   both also as "<command>/Batch"  [INT64[stream, ...]] -> one record per
//                                 stream, in order
//   "Stream.GetIntervalDuration"  [stream] -> INT64, nanoseconds (1000000000 at first)
//   "Stream.SetIntervalDuration"  [stream, INT64]; 0 or less: InvalidConfig
//                                 (the value as text); drops the closed samples
//   "Stream.GetIntervalBufferLength" [stream] -> INT64 (10 at first): the most
//                                 closed samples kept; beyond it the oldest goes
//   "Stream.SetIntervalBufferLength" [stream, INT64]; below 1: InvalidConfig
//                                 (the value as text)
//   "Frame.GetCumulativeSnapshot", "Frame.GetHistoryCounters" (both also
//   "/Batch"), "Frame.Get/SetIntervalDuration", "Frame.Get/SetIntervalBufferLength":
//                                 the same for a frame
//   "Frame.GetFrameSizeModifierResult" [frame] -> [now, counters, [INT32[sizes],
//                                 INT64[packets]]]: the frame's cumulative
//                                 counters and the frames it sent per size;
//                                 also "/Batch"
//
// Until a test sets them, an owner reports what the traffic (TransmitCounts)
// says it sent since its last clear: PacketCount, ByteCount, Timestamp (now
// for the counters, the start of the current interval for the running
// sample) and IntervalDuration always; TimestampFirst, TimestampLast,
// FramesizeMinimum and FramesizeMaximum only once it sent a frame. The
// running sample's interval part counts from the start of the current
// interval (now rounded down to a multiple of the interval duration), its
// cumulative part since the last clear.
//
// "Stream.ClearCounters" (the stream area's) brings the stream and its
// frames back to that state, "Frame.ClearCounters" the frame: no counters or
// size result set by a test, the default running sample, no closed samples;
// the sampling settings stay.
//
// A command naming an unknown stream or frame fails with InvalidConfig and
// changes nothing; a batch naming one fails before any buffer is drained. A
// destroyed stream's or frame's state is dropped (with its port or stream).
//
// Test controls (run on the server loop; an owner that does not live:
// std::invalid_argument). The map type says whether a stream or a frame is meant:
//   setCounters(owner, map)                        what the counters command answers
//   addClosedSample(owner, interval, cumulative)   one sample closes (oldest first)
//   setRunningSample(owner, interval, cumulative)  the running sample
//   clearRunningSample(owner)                      no running sample
//   setSizeModifierResult(frame, counters, sizes)  what "Frame.GetFrameSizeModifierResult" answers
//   setCountersOf(owner, ids, values)              setCounters for either kind
//   leaveOutIntervalDuration(owner)                the owner's reports from the
//                                                  traffic lack counter 170
//   intervalDuration(owner), bufferLength(owner)   as set by the client

#include <map>
#include <memory>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/TransmitCounts.h"
#include "types/CounterIds.h"

namespace loadspring {
namespace sim {

class StreamResultsArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    using StreamCounters = Morvanta::Communication::Stream::CounterMap;
    using FrameCounters = Morvanta::Communication::Frame::CounterMap;

    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultBufferLength = 10;

    // Installs the handlers on `sim`; streams and frames are looked up in
    // `streams` and `frames` (copies share their state), what they sent in
    // `counts` (held as long as the handlers are).
    StreamResultsArea(SimServer& sim, StreamArea streams, FrameArea frames,
                      std::shared_ptr<const TransmitCounts> counts);

    // ---- test controls ----------------------------------------------------------------------------
    void setCounters(const RemoteId& stream, StreamCounters counters);
    void setCounters(const RemoteId& frame, FrameCounters counters);
    void addClosedSample(const RemoteId& stream, StreamCounters interval, StreamCounters cumulative);
    void addClosedSample(const RemoteId& frame, FrameCounters interval, FrameCounters cumulative);
    void setRunningSample(const RemoteId& stream, StreamCounters interval, StreamCounters cumulative);
    void setRunningSample(const RemoteId& frame, FrameCounters interval, FrameCounters cumulative);
    void clearRunningSample(const RemoteId& owner);
    void setSizeModifierResult(const RemoteId& frame, FrameCounters counters, std::map<int, long long> sizes);
    void leaveOutIntervalDuration(const RemoteId& owner, bool leaveOut = true);
    // setCounters for a stream or a frame, whichever `owner` is, from paired
    // ids and values (std::runtime_error when they do not pair up or exceed 16).
    void setCountersOf(const RemoteId& owner, const std::vector<int>& ids, const std::vector<long long>& values);
    long long intervalDuration(const RemoteId& owner) const;
    long long bufferLength(const RemoteId& owner) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
