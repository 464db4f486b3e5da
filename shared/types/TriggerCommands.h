#pragma once
// The commands of the receive triggers of ports ("Trigger." on the wire).
// Every command but "Trigger.CreateBasic" carries the trigger's remote id
// first. A filter is a BPF filter text for Ethernet frames; the empty text
// takes every frame.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace Trigger {

// Creates a basic trigger on its owner (a port) and answers its remote id.
LS_COMMAND(CreateBasic, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Installs the filter; a text the server cannot compile: BadFilter.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
// The trigger counts afresh from now on.
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// Receive results: the cumulative counters and the history (both also
// "/Batch"), and the sampling settings.
LS_RESULT_COMMANDS(GetCounters, Result, History, GetIntervalBufferLength, SetIntervalBufferLength);

}  // namespace Trigger

// Every command of this file (see rpc/Command.h).
using TriggerCommands =
    RPC::CommandList<Trigger::CreateBasic, Trigger::Destroy, Trigger::SetFilter, Trigger::ClearCounters,
                     Trigger::GetCounters, Trigger::GetHistoryCounters, Trigger::GetIntervalDuration,
                     Trigger::SetIntervalDuration, Trigger::GetIntervalBufferLength, Trigger::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
