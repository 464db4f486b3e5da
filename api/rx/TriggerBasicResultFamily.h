#pragma once
// The receive results of a port's basic trigger as a result family (see
// api/core/ResultFamily.h): the trigger's cumulative counters
// ("Trigger.GetCounters"), its history ("Trigger.GetHistoryCounters",
// "Trigger.Get/SetIntervalDuration", "Trigger.Get/SetIntervalBufferLength")
// and the history's entries, all named by the trigger's remote id.
//
// The traffic counters of api/core/TrafficResultFamily.h; where it differs
// from the transmit families:
//   - the snapshot and its entries are both "TriggerBasicResult" in
//     descriptions;
//   - the frame sizes keep all 64 bits of their counters;
//   - an entry lacking the interval duration takes it from its history once,
//     when it is built (OnBuild; a newer report of its sample is kept as
//     sent), and the snapshot's Clear() completes its empty sample the same
//     way from the interval source its trigger (a port's or an endpoint
//     device's) hands in: the trigger's history's, creating that history
//     when there is none yet.

#include "api/core/TrafficResultFamily.h"
#include "types/CounterIds.h"
#include "types/TriggerCommands.h"

namespace API {

class TriggerBasicResultData;
class TriggerBasicResultHistory;
class TriggerBasicResultSnapshot;

struct TriggerBasicResultFamily : TrafficResultFamily<Morvanta::Communication::Trigger::CounterId, false>,
                                  Morvanta::Communication::Trigger::ResultCommands {
    using Snapshot = TriggerBasicResultSnapshot;
    using History = TriggerBasicResultHistory;
    using Data = TriggerBasicResultData;
    static constexpr const char* kSnapshotName = "TriggerBasicResult";
    static constexpr const char* kHistoryName = "TriggerBasicResultHistory";
    static constexpr const char* kDataName = "TriggerBasicResult";
    static constexpr IntervalFill kEntryInterval = IntervalFill::OnBuild;
    static constexpr bool kClearFillsInterval = true;
};

}  // namespace API
