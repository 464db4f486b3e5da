#pragma once
// The commands of the latency receivers of ports ("Latency.<kind>." on the
// wire), one namespace per kind. Every command but the create command
// carries the receiver's remote id first. A filter is a BPF filter text for
// Ethernet frames; the empty text takes every frame. The frame tag settings
// are the nine commands of types/TagCommandSet.h in the kind's namespace.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ReceiverCommandSet.h"
#include "types/ResultRecords.h"
#include "types/TagCommandSet.h"

namespace Morvanta {
namespace Communication {
// Latency.Basic: minimum, average and maximum latency and jitter.
#define LS_LATENCY_COMMANDS(X, C)                                             \
    /* The receiver's commands: "Latency.Basic.Create" [port id], Destroy, */ \
    /* SetFilter, ClearCounters and the results (both also "/Batch"). */      \
    LS_RECEIVER_COMMANDS(X, C, Create, Result, History)                       \
    /* Where and how the receiver reads the time tag. */                      \
    LS_TAG_COMMANDS(X, C)

LS_COMMANDS(LatencyCommands, LS_LATENCY_COMMANDS, Latency::Basic);

}  // namespace Communication
}  // namespace Morvanta
