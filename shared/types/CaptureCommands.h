#pragma once
// The commands of the raw packet captures of ports ("Capture." on the wire).
// Every command but "Capture.Add" carries the capture's remote id first. A
// filter is a BPF filter text for Ethernet frames; the empty text takes every
// frame.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/CounterIds.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

#define LS_CAPTURE_COMMANDS(X, C)                                                     \
    /* Creates a capture on its owner (a port) and answers its remote id. */          \
    X(C, Add, RPC::RemoteId, RPC::RemoteId)                                           \
    X(C, Destroy, void, RPC::RemoteId)                                                \
    /* Installs the filter; a text the server cannot compile: BadFilter. */           \
    X(C, SetFilter, void, RPC::RemoteId, std::string)                                 \
    /* Records the matching frames the port receives from now on, or no longer. */    \
    X(C, Start, void, RPC::RemoteId)                                                  \
    X(C, Stop, void, RPC::RemoteId)                                                   \
    /* Forgets the frames recorded so far. */                                         \
    X(C, Clear, void, RPC::RemoteId)                                                  \
    /* The status counters: PacketCount, ByteCount, ErrorCount, Duration, State. */   \
    X(C, GetStatus, StatusInfoMap, RPC::RemoteId)                                     \
    /* [capture, offset, count]: the recorded frames from `offset` on, at most */     \
    /* `count` of them, with the time of the answer. Also "/Batch", with one array */ \
    /* per argument: [ids, offsets, counts]. */                                       \
    X(C, GetFrames, CaptureResult, RPC::RemoteId, long long, long long)

LS_COMMANDS(CaptureCommands, LS_CAPTURE_COMMANDS, Capture);

}  // namespace Communication
}  // namespace Morvanta
