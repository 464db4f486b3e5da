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
namespace Trigger {

// The trigger's commands: "Trigger.CreateBasic" [port id], Destroy,
// SetFilter, ClearCounters and the receive results (both also "/Batch").
LS_RECEIVER_COMMANDS(CreateBasic, Result, History);

}  // namespace Trigger

// Every command of this file (see rpc/Command.h).
using TriggerCommands = RPC::CommandList<LS_RECEIVER_LIST(Trigger, CreateBasic)>;

}  // namespace Communication
}  // namespace Morvanta
