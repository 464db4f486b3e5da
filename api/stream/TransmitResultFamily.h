#pragma once
// What the transmit result families of streams, frames and frame size
// modifiers share (see api/core/ResultFamily.h): the traffic counters of
// one counter-id enumeration with the interval duration (170), shown as
//   "PacketCount" decimal, "ByteCount" a data size, "Timestamp",
//   "Timestamp.First", "Timestamp.Last" durations, "Framesize.Minimum",
//   "Framesize.Maximum" data sizes, "Interval.Duration" a duration; the
//   frame sizes are the low 32 bits of the counters, read as signed;
// times as durations; a history merges by replacing its last entry
// (ReplaceLast), keeps its sampling settings once known, and an entry
// lacking the interval asks its history when it is read (OnRead).
//
// A family table derives from it and from its area's command table, and
// adds its class and description names and its history owner.

#include "api/core/ResultFamily.h"
#include "api/core/TrafficCounters.h"

namespace API {

template <class CounterId>
struct TransmitResultFamily {
    using Id = CounterId;
    using Counters = TrafficCounters<Id, ResultCounters, true>;  // frame sizes in 32 bits
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        {"PacketCount", Id::PacketCount},
        {"ByteCount", Id::ByteCount, TextForm::DataSize},
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"Timestamp.First", Id::TimestampFirst, TextForm::Duration},
        {"Timestamp.Last", Id::TimestampLast, TextForm::Duration},
        {"Framesize.Minimum", Id::FramesizeMinimum, TextForm::DataSize32},
        {"Framesize.Maximum", Id::FramesizeMaximum, TextForm::DataSize32},
        {"Interval.Duration", Id::IntervalDuration, TextForm::Duration},
    };
    static constexpr TextForm kTimeForm = TextForm::Duration;
    static constexpr HistoryMerge kMerge = HistoryMerge::ReplaceLast;
    static constexpr bool kSamplingCached = true;
    static constexpr IntervalFill kEntryInterval = IntervalFill::OnRead;
};

}  // namespace API
