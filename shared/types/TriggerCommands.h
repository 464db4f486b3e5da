#pragma once
// The commands of the receive triggers of ports ("Trigger." on the wire).
// Every command but "Trigger.CreateBasic" carries the trigger's remote id
// first. A filter is a BPF filter text for Ethernet frames; the empty text
// takes every frame.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ReceiverCommandSet.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

#define LS_TRIGGER_COMMANDS(X, C)                                                \
    /* The trigger's commands: "Trigger.CreateBasic" [port id], Destroy, */      \
    /* SetFilter, ClearCounters and the receive results (both also "/Batch"). */ \
    LS_RECEIVER_COMMANDS(X, C, CreateBasic, Result, History)

LS_COMMANDS(TriggerCommands, LS_TRIGGER_COMMANDS, Trigger);

}  // namespace Communication
}  // namespace Morvanta
