#pragma once
// The simulated test server's HTTP session results: "HTTP.SessionInfo.GetCumulativeSnapshot",
// "GetCombinedSnapshotHistory" (both also "/Batch"), "GetIntervalDuration",
// "SetIntervalDuration", "GetBufferLength" and "SetIntervalBufferLength" of a
// session information id (sim/core/RegisteredResults.h; 1 s and 10 samples
// at first). The area that makes the session information registers its id
// with a function that yields its counters at a time; the samples are
// stamped with their creation time and interval duration. An unknown id: InvalidConfig.

#include "sim/core/RegisteredResults.h"
#include "types/HTTPResultCommands.h"

namespace loadspring {
namespace sim {

struct HTTPResultTraits {
    using Commands = Morvanta::Communication::HTTP::SessionInfo::ResultCommands;
    using CounterMap = Morvanta::Communication::HTTP::SessionInfo::CounterMap;
    using Id = Morvanta::Communication::HTTP::SessionInfo::CounterId;
    static constexpr Id kTimestamp = Id::TimeSnapshotCreated;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr Id kCounts[] = {Id::RxHeaderBytes,    Id::RxPayloadBytes, Id::TxHeaderBytes,
                                     Id::TxPayloadBytes,   Id::LatencySamples, Id::SessionsStarted,
                                     Id::SessionsFinished, Id::SessionsErrored};
    static constexpr const char* kKind = "http session information";
};

class HTTPResultArea : public RegisteredResults<HTTPResultTraits> {
public:
    using RegisteredResults::RegisteredResults;
};

}  // namespace sim
}  // namespace loadspring
