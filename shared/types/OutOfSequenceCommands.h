#pragma once
// The commands of the out-of-sequence checkers of ports ("OutOfSequence." on
// the wire). Every command but "OutOfSequence.Create" carries the checker's
// remote id first. A filter is a BPF filter text for Ethernet frames; the
// empty text takes every frame. The checker reads the sequence tag of the
// frames its filter takes, configured by the nine tag commands.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ReceiverCommandSet.h"
#include "types/ResultRecords.h"
#include "types/TagCommandSet.h"

namespace Morvanta {
namespace Communication {

#define LS_OUT_OF_SEQUENCE_COMMANDS(X, C)                                    \
    /* The checker's commands: "OutOfSequence.Create" [port id], Destroy, */ \
    /* SetFilter, ClearCounters and the results (both also "/Batch"). */     \
    LS_RECEIVER_COMMANDS(X, C, Create, Result, History)                      \
    /* Where and how the sequence tag sits in a frame. */                    \
    LS_TAG_COMMANDS(X, C)

LS_COMMANDS(OutOfSequenceCommands, LS_OUT_OF_SEQUENCE_COMMANDS, OutOfSequence);

}  // namespace Communication
}  // namespace Morvanta
