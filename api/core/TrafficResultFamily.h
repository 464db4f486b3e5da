#pragma once
// What the result families of frame traffic counters share (see
// api/core/ResultFamily.h): the transmit results of streams, frames and frame
// size modifiers, and the receive results of the triggers. The traffic
// counters of one counter-id enumeration with the interval duration (170),
// shown as
//   "PacketCount" decimal, "ByteCount" a data size, "Timestamp",
//   "Timestamp.First", "Timestamp.Last" durations, "Framesize.Minimum",
//   "Framesize.Maximum" data sizes, "Interval.Duration" a duration;
// with kFramesize32 the frame sizes are the low 32 bits of their counters,
// read as signed, in the getters and the descriptions; the rules of
// ReplacingHistory.
//
// A family table derives from it and from its area's command table, and adds
// its class and description names, its history owner and, when it differs
// from the policy, when an entry lacking the interval duration asks its
// history (kEntryInterval).

#include "api/core/ResultFamily.h"
#include "api/core/TrafficCounters.h"

namespace API {

// The attributes of the traffic counters, the frame sizes in `kFramesizeForm`
// (a family with more counters joins its own to them: JoinAttributes).
template <class Id, TextForm kFramesizeForm>
inline constexpr CounterAttribute<Id> kTrafficAttributes[] = {
    {"PacketCount", Id::PacketCount},
    {"ByteCount", Id::ByteCount, TextForm::DataSize},
    {"Timestamp", Id::Timestamp, TextForm::Duration},
    {"Timestamp.First", Id::TimestampFirst, TextForm::Duration},
    {"Timestamp.Last", Id::TimestampLast, TextForm::Duration},
    {"Framesize.Minimum", Id::FramesizeMinimum, kFramesizeForm},
    {"Framesize.Maximum", Id::FramesizeMaximum, kFramesizeForm},
};

template <class CounterId, bool kFramesize32>
struct TrafficResultFamily : ReplacingHistory {
    using Id = CounterId;
    using Counters = TrafficCounters<Id, ResultCounters, kFramesize32>;
    static constexpr TextForm kFramesizeForm = kFramesize32 ? TextForm::DataSize32 : TextForm::DataSize;
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr auto kCounterAttributes = JoinAttributes(
        kTrafficAttributes<Id, kFramesizeForm>, {{"Interval.Duration", Id::IntervalDuration, TextForm::Duration}});
};

}  // namespace API
