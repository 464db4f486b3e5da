#pragma once
// The commands every filtered receive object of a port answers (the basic
// trigger, the basic latency receiver, the out-of-sequence checker),
// declared in the receiver's own command namespace (so "Trigger.SetFilter",
// "Latency.Basic.SetFilter", ...):
//
//   #define LS_OUT_OF_SEQUENCE_COMMANDS(X, C) LS_RECEIVER_COMMANDS(X, C, Create, Result, History) ...
//
// The arguments after the list's are the name of the create command and the records the
// counters and history commands answer:
//   <Create>        [port id] -> the receiver's id
//   Destroy         [id]
//   SetFilter       [id, text]: a BPF filter for Ethernet frames (empty: every
//                   frame); a text the server cannot compile: BadFilter
//   ClearCounters   [id]: the receiver counts afresh from now on
//   the six result commands of types/ResultCommandTable.h, the sample count
//   as GetIntervalBufferLength and SetIntervalBufferLength
// and ReceiverCommands names them for the server end (sim/rx/Receivers.h).

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"

namespace Morvanta {
namespace Communication {

template <class ResultCommandTable, class CreateCommand, class DestroyCommand, class SetFilterCommand,
          class ClearCountersCommand>
struct ReceiverCommandTable {
    using Create = CreateCommand;                // [port id] -> id
    using Destroy = DestroyCommand;              // [id] -> nothing
    using SetFilter = SetFilterCommand;          // [id, text] -> nothing
    using ClearCounters = ClearCountersCommand;  // [id] -> nothing
    using ResultCommands = ResultCommandTable;
};

}  // namespace Communication
}  // namespace Morvanta

#define LS_RECEIVER_ROWS(X, C, CreateName)                                 \
    X(C, CreateName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId) \
    X(C, Destroy, void, ::Morvanta::RPC::RemoteId)                         \
    X(C, SetFilter, void, ::Morvanta::RPC::RemoteId, ::std::string)        \
    X(C, ClearCounters, void, ::Morvanta::RPC::RemoteId)

#define LS_RECEIVER_COMMANDS(X, C, CreateName, CountersRecord, HistoryRecord)                     \
    LS_RECEIVER_ROWS(X, C, CreateName)                                                            \
    LS_RESULT_COMMANDS(X, C, GetCounters, CountersRecord, HistoryRecord, GetIntervalBufferLength, \
                       SetIntervalBufferLength)                                                   \
    X##_EXTRA(                                                                                    \
        C, using ReceiverCommands =                                                               \
               ::Morvanta::RPC::ApplyCommands< ::Morvanta::Communication::ReceiverCommandTable,   \
                                               LS_COMMAND_LIST_OF(LS_RECEIVER_ROWS, C, CreateName), ResultCommands>;)
