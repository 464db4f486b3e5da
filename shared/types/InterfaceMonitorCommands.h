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

#define LS_INTERFACE_MONITOR_COMMANDS(X, C)                                                         \
    /* Creates a monitor on a test interface and answers its remote id. */                          \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                                      \
    /* Counting from now on, or no longer; ClearCounters counts afresh. */                          \
    X(C, Start, void, RPC::RemoteId)                                                                \
    X(C, Stop, void, RPC::RemoteId)                                                                 \
    X(C, ClearCounters, void, RPC::RemoteId)                                                        \
    /* Both filters at once, or one direction's; a text the server cannot compile: BadFilter. */    \
    X(C, SetFilter, void, RPC::RemoteId, std::string)                                               \
    X(C, SetRxFilter, void, RPC::RemoteId, std::string)                                             \
    X(C, SetTxFilter, void, RPC::RemoteId, std::string)                                             \
    /* Whether a direction is counted at all. */                                                    \
    X(C, SetRxEnabled, void, RPC::RemoteId, bool)                                                   \
    X(C, SetTxEnabled, void, RPC::RemoteId, bool)                                                   \
    /* The counters and the history (both also "/Batch"), and the sampling settings. */             \
    LS_RESULT_COMMANDS(X, C, GetCounters, InterfaceMonitorResult, History, GetIntervalBufferLength, \
                       SetIntervalBufferLength)

LS_COMMANDS(InterfaceMonitorCommands, LS_INTERFACE_MONITOR_COMMANDS, InterfaceMonitor);

}  // namespace Communication
}  // namespace Morvanta
