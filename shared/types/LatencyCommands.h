#pragma once
// The commands of the latency receivers of ports ("Latency.<kind>." on the
// wire), one namespace per kind. Every command but the create command
// carries the receiver's remote id first. A filter is a BPF filter text for
// Ethernet frames; the empty text takes every frame. The frame tag settings
// are the nine commands of types/TagCommandSet.h in the kind's namespace.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"
#include "types/TagCommandSet.h"

namespace Morvanta {
namespace Communication {
namespace Latency {

// ---- Latency.Basic: minimum, average and maximum latency and jitter ----------------------------------

namespace Basic {

// Creates a basic latency receiver on its owner (a port) and answers its remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Installs the filter; a text the server cannot compile: BadFilter.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
// The receiver counts afresh from now on.
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// Where and how the receiver reads the time tag.
LS_TAG_COMMANDS();

// Results: the cumulative counters and the history (both also "/Batch"),
// and the sampling settings.
LS_RESULT_COMMANDS(GetCounters, Result, History, GetIntervalBufferLength, SetIntervalBufferLength);

}  // namespace Basic

}  // namespace Latency

// Every command of this file (see rpc/Command.h), kind by kind.
using LatencyCommands = RPC::CommandList<
    // Latency.Basic
    Latency::Basic::Create, Latency::Basic::Destroy, Latency::Basic::SetFilter, Latency::Basic::ClearCounters,
    Latency::Basic::SetTagFormat, Latency::Basic::SetTagMetrics, Latency::Basic::SetTagPosition,
    Latency::Basic::SetDefaultTagFormat, Latency::Basic::SetDefaultTagMetrics, Latency::Basic::SetDefaultTagPosition,
    Latency::Basic::GetTagFormat, Latency::Basic::GetTagMetrics, Latency::Basic::GetTagPosition,
    Latency::Basic::GetCounters, Latency::Basic::GetHistoryCounters, Latency::Basic::GetIntervalDuration,
    Latency::Basic::SetIntervalDuration, Latency::Basic::GetIntervalBufferLength,
    Latency::Basic::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
