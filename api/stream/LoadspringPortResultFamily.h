#pragma once
// The receive results of a test port as a result family (see
// api/core/ResultFamily.h): the port's cumulative receive counters
// ("Port.GetCounters"), its history ("Port.GetHistoryCounters") and the
// history's entries, each sample split into unicast, broadcast and
// all-traffic counter sets (PortReceiveSets).
//
// Where the port differs from the transmit families:
//   - a history merges its interval samples first and places each by its
//     timestamp, dropping with a warning what falls before or between
//     stored samples (HistoryMerge::InOrder);
//   - the sampling settings ("Port.GetIntervalDuration", "Port.GetIntervalCount")
//     are asked of the server on every call;
//   - an entry derives its all-traffic set when it is stored, asking its
//     history for the sampling interval when neither map holds one, and its
//     own IntervalDurationGet() reads the unicast set only;
//   - times show as durations.

#include "api/core/ResultFamily.h"
#include "api/stream/PortReceiveSets.h"
#include "types/CounterIds.h"
#include "types/PortCommands.h"

namespace API {

class LoadspringPortResultData;
class LoadspringPortResultHistory;
class LoadspringPortResultSnapshot;

// The commands come from the table the simulated server uses too.
struct LoadspringPortResultFamily : Morvanta::Communication::Port::ResultCommands, OrderedHistory {
    using Id = Morvanta::Communication::Trigger::CounterId;
    using Snapshot = LoadspringPortResultSnapshot;
    using History = LoadspringPortResultHistory;
    using Data = LoadspringPortResultData;
    using View = Detail::PortReceiveSets;
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "LoadspringPortResultSnapshot";
    static constexpr const char* kHistoryName = "LoadspringPortResultHistory";
    static constexpr const char* kDataName = "LoadspringPortResultData";
    static constexpr const char* kHistoryLogName = "LoadspringPort History";
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {{"Timestamp", Id::Timestamp, TextForm::Duration}};
};

}  // namespace API
