#pragma once
// The commands of the latency trackers of ports ("Latency.Tracker." on the
// wire): a tracker measures the latency of the received frames that match
// its filter and carry a time tag, and counts each in one of the equal
// buckets of its range [minimum, maximum[ (nanoseconds), or below or above
// it. Every command but "Latency.Tracker.Create" carries the tracker's
// remote id first.

#include <string>
#include <utility>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"
#include "types/TagCommandSet.h"

namespace Morvanta {
namespace Communication {
namespace Latency {
namespace Tracker {

// The range [minimum, maximum[ in nanoseconds; a minimum not below the
// maximum: InvalidRangeBoundaries. The server divides it into its buckets.
using Range = std::pair<long long, long long>;

}  // namespace Tracker
}  // namespace Latency

#define LS_LATENCY_TRACKER_COMMANDS(X, C)                                            \
    /* Creates a tracker on its owner (a port) and answers its remote id. */         \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                       \
    X(C, Destroy, void, RPC::RemoteId)                                               \
    /* Installs the filter; a text the server cannot compile: BadFilter. A new */    \
    /* filter starts the counting afresh. */                                         \
    X(C, SetFilter, void, RPC::RemoteId, std::string)                                \
    /* The tracker counts afresh from now on. */                                     \
    X(C, Reset, void, RPC::RemoteId)                                                 \
    X(C, GetRange, Range, RPC::RemoteId)                                             \
    X(C, SetRange, void, RPC::RemoteId, long long, long long)                        \
    X(C, GetBucketWidth, long long, RPC::RemoteId)                                   \
    X(C, GetBucketCount, int, RPC::RemoteId)                                         \
    /* Where and how the tracker reads the time tag. */                              \
    LS_TAG_COMMANDS(X, C)                                                            \
    /* Results: the cumulative counters with the packet count of every bucket and */ \
    /* the history (both also "/Batch"), and the sampling settings. */               \
    LS_RESULT_COMMANDS(X, C, GetCounters, Result, ResultHistory, GetIntervalBufferLength, SetIntervalBufferLength)

LS_COMMANDS(LatencyTrackerCommands, LS_LATENCY_TRACKER_COMMANDS, Latency::Tracker);

}  // namespace Communication
}  // namespace Morvanta
