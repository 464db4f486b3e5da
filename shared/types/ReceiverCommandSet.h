#pragma once
// The commands every filtered receive object of a port answers (the basic
// trigger, the basic latency receiver, the out-of-sequence checker),
// declared in the receiver's own command namespace (so "Trigger.SetFilter",
// "Latency.Basic.SetFilter", ...):
//
//   namespace Morvanta::Communication::OutOfSequence {
//   LS_RECEIVER_COMMANDS(Create, Result, History);
//   }
//
// The arguments are the name of the create command and the records the
// counters and history commands answer:
//   <Create>        [port id] -> the receiver's id
//   Destroy         [id]
//   SetFilter       [id, text]: a BPF filter for Ethernet frames (empty: every
//                   frame); a text the server cannot compile: BadFilter
//   ClearCounters   [id]: the receiver counts afresh from now on
//   the six result commands of types/ResultCommandTable.h, the sample count
//   as GetIntervalBufferLength and SetIntervalBufferLength
// and ReceiverCommands names them for the server end (sim/rx/Receivers.h).
//
// The area's command list names them with LS_RECEIVER_LIST(Namespace,
// Create); cmake/CommandLists.cmake counts the ten as declared by the file
// that uses the macro, and as listed by the list that uses the other.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"

namespace Morvanta {
namespace Communication {

template <class CreateCommand, class DestroyCommand, class SetFilterCommand, class ClearCountersCommand,
          class ResultCommandTable>
struct ReceiverCommandTable {
    using Create = CreateCommand;                // [port id] -> id
    using Destroy = DestroyCommand;              // [id] -> nothing
    using SetFilter = SetFilterCommand;          // [id, text] -> nothing
    using ClearCounters = ClearCountersCommand;  // [id] -> nothing
    using ResultCommands = ResultCommandTable;
};

}  // namespace Communication
}  // namespace Morvanta

#define LS_RECEIVER_COMMANDS(CreateName, CountersRecord, HistoryRecord)                                               \
    LS_COMMAND(CreateName, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId);                                     \
    LS_COMMAND(Destroy, void, ::Morvanta::RPC::RemoteId);                                                             \
    LS_COMMAND(SetFilter, void, ::Morvanta::RPC::RemoteId, ::std::string);                                            \
    LS_COMMAND(ClearCounters, void, ::Morvanta::RPC::RemoteId);                                                       \
    LS_RESULT_COMMANDS(GetCounters, CountersRecord, HistoryRecord, GetIntervalBufferLength, SetIntervalBufferLength); \
    using ReceiverCommands =                                                                                          \
        ::Morvanta::Communication::ReceiverCommandTable<CreateName, Destroy, SetFilter, ClearCounters, ResultCommands>

// The ten for the area's command list.
#define LS_RECEIVER_LIST(Namespace, CreateName)                                                                        \
    Namespace::CreateName, Namespace::Destroy, Namespace::SetFilter, Namespace::ClearCounters, Namespace::GetCounters, \
        Namespace::GetHistoryCounters, Namespace::GetIntervalDuration, Namespace::SetIntervalDuration,                 \
        Namespace::GetIntervalBufferLength, Namespace::SetIntervalBufferLength
