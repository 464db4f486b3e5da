#pragma once
// The results of a port's basic latency receiver as a result family (see
// api/core/ResultFamily.h): its cumulative counters
// ("Latency.Basic.GetCounters"), its history
// ("Latency.Basic.GetHistoryCounters", "Latency.Basic.Get/SetIntervalDuration",
// "Latency.Basic.Get/SetIntervalBufferLength") and the history's entries, all
// named by the receiver's remote id.
//
// The traffic and latency counters of api/rx/LatencyResultFamily.h; where
// the interval duration comes from:
//   - the snapshot shows what the server sent and nothing else (a report
//     without it leaves IntervalDurationGet() raising CounterUnavailable);
//   - an entry without it asks its history's sampling interval each time it
//     is read (OnRead).

#include "api/rx/LatencyResultFamily.h"
#include "types/CounterIds.h"
#include "types/LatencyCommands.h"

namespace API {

class LatencyBasicResultData;
class LatencyBasicResultHistory;
class LatencyBasicResultSnapshot;

struct LatencyBasicResultFamily : LatencyResultFamily<Morvanta::Communication::Latency::Basic::CounterId>,
                                  Morvanta::Communication::Latency::Basic::ResultCommands {
    using Snapshot = LatencyBasicResultSnapshot;
    using History = LatencyBasicResultHistory;
    using Data = LatencyBasicResultData;
    static constexpr const char* kSnapshotName = "LatencyBasicResultSnapshot";
    static constexpr const char* kHistoryName = "LatencyBasicResultHistory";
    static constexpr const char* kDataName = "LatencyBasicResult";
};

}  // namespace API
