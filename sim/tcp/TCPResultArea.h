#pragma once
// The simulated test server's TCP session results: "TCP.SessionInfo.GetCumulativeSnapshot",
// "GetCombinedSnapshotHistory" (both also "/Batch"), "GetIntervalDuration",
// "SetIntervalDuration", "GetBufferLength" and "SetIntervalBufferLength" of a
// session information id (sim/core/RegisteredResults.h; 1 s and 10 samples
// at first). The area that makes the session information registers its id
// with a function that yields its counters at a time; the samples are
// stamped with their creation time and interval duration. An unknown id: InvalidConfig.

#include "sim/core/RegisteredResults.h"
#include "types/TCPResultCommands.h"

namespace loadspring {
namespace sim {

struct TCPResultTraits {
    using Commands = Morvanta::Communication::TCP::SessionInfo::ResultCommands;
    using CounterMap = Morvanta::Communication::TCP::SessionInfo::CounterMap;
    using Id = Morvanta::Communication::TCP::SessionInfo::CounterId;
    static constexpr Id kTimestamp = Id::TimeSnapshotCreated;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr Id kCounts[] = {Id::RxSegments,
                                     Id::RxOutOfOrder,
                                     Id::TxSegments,
                                     Id::RxHeaderBytes,
                                     Id::RxPayloadBytes,
                                     Id::TxHeaderBytes,
                                     Id::TxPayloadBytes,
                                     Id::RxtFast,
                                     Id::RxtExpired,
                                     Id::LocalCongestionNotifications,
                                     Id::RemoteCongestionNotifications};
    static constexpr const char* kKind = "tcp session information";
};

class TCPResultArea : public RegisteredResults<TCPResultTraits> {
public:
    using RegisteredResults::RegisteredResults;
};

}  // namespace sim
}  // namespace loadspring
