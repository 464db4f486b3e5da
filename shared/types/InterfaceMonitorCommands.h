#pragma once
// The commands of the interface monitors of test interfaces
// ("InterfaceMonitor." on the wire). Every command but "InterfaceMonitor.Create"
// carries the monitor's remote id first. A filter is a BPF filter text for
// Ethernet frames; the empty text takes every frame. A monitor has no destroy
// command: it goes with its interface.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace InterfaceMonitor {

// Creates a monitor on a test interface and answers its remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);

// Counting from now on, or no longer; ClearCounters counts afresh.
LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// Both filters at once, or one direction's; a text the server cannot compile: BadFilter.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
LS_COMMAND(SetRxFilter, void, RPC::RemoteId, std::string);
LS_COMMAND(SetTxFilter, void, RPC::RemoteId, std::string);
// Whether a direction is counted at all.
LS_COMMAND(SetRxEnabled, void, RPC::RemoteId, bool);
LS_COMMAND(SetTxEnabled, void, RPC::RemoteId, bool);

// The counters and the history (both also "/Batch"), and the sampling settings.
LS_RESULT_COMMANDS(GetCounters, InterfaceMonitorResult, History, GetIntervalBufferLength, SetIntervalBufferLength);

}  // namespace InterfaceMonitor

// Every command of this file (see rpc/Command.h).
using InterfaceMonitorCommands =
    RPC::CommandList<InterfaceMonitor::Create, InterfaceMonitor::Start, InterfaceMonitor::Stop,
                     InterfaceMonitor::ClearCounters, InterfaceMonitor::SetFilter, InterfaceMonitor::SetRxFilter,
                     InterfaceMonitor::SetTxFilter, InterfaceMonitor::SetRxEnabled, InterfaceMonitor::SetTxEnabled,
                     InterfaceMonitor::GetCounters, InterfaceMonitor::GetHistoryCounters,
                     InterfaceMonitor::GetIntervalDuration, InterfaceMonitor::SetIntervalDuration,
                     InterfaceMonitor::GetIntervalBufferLength, InterfaceMonitor::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
