#pragma once
// The transmit results of a port stream as a result family (see
// api/core/ResultFamily.h and TransmitResultFamily.h): the stream's
// cumulative counters ("Stream.GetCounters"), its history
// ("Stream.GetHistoryCounters", "Stream.Get/SetIntervalDuration",
// "Stream.Get/SetIntervalBufferLength") and the history's entries.
//
// A snapshot lacking the interval duration asks its stream's history; an
// endpoint device's stream (StreamMobile) has constructors of its own here
// and is no HistoryOwner, so its snapshot gets none.

#include "api/stream/TransmitResultFamily.h"
#include "types/CounterIds.h"
#include "types/StreamCommands.h"

namespace API {

class Stream;
class StreamMobile;
class StreamResultData;
class StreamResultHistory;
class StreamResultSnapshot;

struct StreamResultFamily : TransmitResultFamily<Morvanta::Communication::Stream::CounterId>,
                            Morvanta::Communication::Stream::ResultCommands {
    using Snapshot = StreamResultSnapshot;
    using History = StreamResultHistory;
    using Data = StreamResultData;
    using HistoryOwner = Stream;
    static constexpr const char* kSnapshotName = "StreamResultSnapshot";
    static constexpr const char* kHistoryName = "StreamResultHistory";
    static constexpr const char* kDataName = "StreamResultData";
};

}  // namespace API
