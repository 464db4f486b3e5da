#pragma once
// The transmit results of a port stream as a result family (see
// api/core/ResultFamily.h and TransmitResultFamily.h): the stream's
// cumulative counters ("Stream.GetCounters"), its history
// ("Stream.GetHistoryCounters", "Stream.Get/SetIntervalDuration",
// "Stream.Get/SetIntervalBufferLength") and the history's entries.
//
// The classes are built by their owner (a port's stream, an endpoint
// device's stream) with its client and remote id. A snapshot lacking the
// interval duration asks the interval source its owner hands in: a port's
// stream hands in its history's, an endpoint device's stream none.

#include "api/stream/TransmitResultFamily.h"
#include "types/CounterIds.h"
#include "types/StreamCommands.h"

namespace API {

class StreamResultData;
class StreamResultHistory;
class StreamResultSnapshot;

struct StreamResultFamily : TransmitResultFamily<Morvanta::Communication::Stream::CounterId>,
                            Morvanta::Communication::Stream::ResultCommands {
    using Snapshot = StreamResultSnapshot;
    using History = StreamResultHistory;
    using Data = StreamResultData;
    static constexpr const char* kSnapshotName = "StreamResultSnapshot";
    static constexpr const char* kHistoryName = "StreamResultHistory";
    static constexpr const char* kDataName = "StreamResultData";
};

}  // namespace API
