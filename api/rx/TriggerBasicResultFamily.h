#pragma once
// The receive results of a port's basic trigger as a result family (see
// api/core/ResultFamily.h): the trigger's cumulative counters
// ("Trigger.GetCounters"), its history ("Trigger.GetHistoryCounters",
// "Trigger.Get/SetIntervalDuration", "Trigger.Get/SetIntervalBufferLength")
// and the history's entries, all named by the trigger's remote id.
//
// Where it differs from the transmit families:
//   - the snapshot and its entries are both "TriggerBasicResult" in
//     descriptions;
//   - the frame sizes keep all 64 bits of their counters;
//   - an entry lacking the interval duration takes it from its history once,
//     when it is built (OnAccept), and the snapshot's Clear() completes its
//     empty sample from the trigger's history the same way, creating that
//     history when there is none yet.

#include "api/core/ResultFamily.h"
#include "api/core/TrafficCounters.h"
#include "types/CounterIds.h"
#include "types/TriggerCommands.h"

namespace API {

class TriggerBasic;
class TriggerBasicResultData;
class TriggerBasicResultHistory;
class TriggerBasicResultSnapshot;

struct TriggerBasicResultFamily : Morvanta::Communication::Trigger::ResultCommands {
    using Id = Morvanta::Communication::Trigger::CounterId;
    using Snapshot = TriggerBasicResultSnapshot;
    using History = TriggerBasicResultHistory;
    using Data = TriggerBasicResultData;
    using Counters = TrafficCounters<Id>;
    using HistoryOwner = TriggerBasic;
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "TriggerBasicResult";
    static constexpr const char* kHistoryName = "TriggerBasicResultHistory";
    static constexpr const char* kDataName = "TriggerBasicResult";
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        {"PacketCount", Id::PacketCount},
        {"ByteCount", Id::ByteCount, TextForm::DataSize},
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"Timestamp.First", Id::TimestampFirst, TextForm::Duration},
        {"Timestamp.Last", Id::TimestampLast, TextForm::Duration},
        {"Framesize.Minimum", Id::FramesizeMinimum, TextForm::DataSize},
        {"Framesize.Maximum", Id::FramesizeMaximum, TextForm::DataSize},
        {"Interval.Duration", Id::IntervalDuration, TextForm::Duration},
    };
    static constexpr TextForm kTimeForm = TextForm::Duration;
    static constexpr HistoryMerge kMerge = HistoryMerge::ReplaceLast;
    static constexpr bool kSamplingCached = true;
    static constexpr IntervalFill kEntryInterval = IntervalFill::OnAccept;
    static constexpr bool kClearFillsInterval = true;
};

}  // namespace API
