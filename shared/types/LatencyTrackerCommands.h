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

// Creates a tracker on its owner (a port) and answers its remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Installs the filter; a text the server cannot compile: BadFilter. A new
// filter starts the counting afresh.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
// The tracker counts afresh from now on.
LS_COMMAND(Reset, void, RPC::RemoteId);

// The range [minimum, maximum[ in nanoseconds; a minimum not below the
// maximum: InvalidRangeBoundaries. The server divides it into its buckets.
using Range = std::pair<long long, long long>;
LS_COMMAND(GetRange, Range, RPC::RemoteId);
LS_COMMAND(SetRange, void, RPC::RemoteId, long long, long long);
LS_COMMAND(GetBucketWidth, long long, RPC::RemoteId);
LS_COMMAND(GetBucketCount, int, RPC::RemoteId);

// Where and how the tracker reads the time tag.
LS_TAG_COMMANDS();

// Results: the cumulative counters with the packet count of every bucket and
// the history (both also "/Batch"), and the sampling settings.
LS_RESULT_COMMANDS(GetCounters, Result, ResultHistory, GetIntervalBufferLength, SetIntervalBufferLength);

}  // namespace Tracker
}  // namespace Latency

// Every command of this file (see rpc/Command.h).
using LatencyTrackerCommands =
    RPC::CommandList<Latency::Tracker::Create, Latency::Tracker::Destroy, Latency::Tracker::SetFilter,
                     Latency::Tracker::Reset, Latency::Tracker::GetRange, Latency::Tracker::SetRange,
                     Latency::Tracker::GetBucketWidth, Latency::Tracker::GetBucketCount LS_TAG_LIST(Latency::Tracker),
                     Latency::Tracker::GetCounters, Latency::Tracker::GetHistoryCounters,
                     Latency::Tracker::GetIntervalDuration, Latency::Tracker::SetIntervalDuration,
                     Latency::Tracker::GetIntervalBufferLength, Latency::Tracker::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
