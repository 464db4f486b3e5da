#pragma once
// The commands of the out-of-sequence checkers of ports ("OutOfSequence." on
// the wire). Every command but "OutOfSequence.Create" carries the checker's
// remote id first. A filter is a BPF filter text for Ethernet frames; the
// empty text takes every frame. The checker reads the sequence tag of the
// frames its filter takes, configured by the nine tag commands.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"
#include "types/TagCommandSet.h"

namespace Morvanta {
namespace Communication {
namespace OutOfSequence {

// Creates a checker on its owner (a port) and answers its remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Installs the filter; a text the server cannot compile: BadFilter.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
// The checker counts afresh from now on.
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// Where and how the sequence tag sits in a frame.
LS_TAG_COMMANDS();

// Results: the cumulative counters and the history (both also "/Batch"), and
// the sampling settings.
LS_RESULT_COMMANDS(GetCounters, Result, History, GetIntervalBufferLength, SetIntervalBufferLength);

}  // namespace OutOfSequence

// Every command of this file (see rpc/Command.h).
using OutOfSequenceCommands = RPC::CommandList<
    OutOfSequence::Create, OutOfSequence::Destroy, OutOfSequence::SetFilter, OutOfSequence::ClearCounters,
    OutOfSequence::SetTagFormat, OutOfSequence::SetTagMetrics, OutOfSequence::SetTagPosition,
    OutOfSequence::SetDefaultTagFormat, OutOfSequence::SetDefaultTagMetrics, OutOfSequence::SetDefaultTagPosition,
    OutOfSequence::GetTagFormat, OutOfSequence::GetTagMetrics, OutOfSequence::GetTagPosition,
    OutOfSequence::GetCounters, OutOfSequence::GetHistoryCounters, OutOfSequence::GetIntervalDuration,
    OutOfSequence::SetIntervalDuration, OutOfSequence::GetIntervalBufferLength, OutOfSequence::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
