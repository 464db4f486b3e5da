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
namespace Capture {

// Creates a capture on its owner (a port) and answers its remote id.
LS_COMMAND(Add, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Installs the filter; a text the server cannot compile: BadFilter.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
// Records the matching frames the port receives from now on, or no longer.
LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);
// Forgets the frames recorded so far.
LS_COMMAND(Clear, void, RPC::RemoteId);

// The status counters: PacketCount, ByteCount, ErrorCount, Duration, State.
LS_COMMAND(GetStatus, StatusInfoMap, RPC::RemoteId);
// [capture, offset, count]: the recorded frames from `offset` on, at most
// `count` of them, with the time of the answer. Also "/Batch", with one array
// per argument: [ids, offsets, counts].
LS_COMMAND(GetFrames, CaptureResult, RPC::RemoteId, long long, long long);

}  // namespace Capture

// Every command of this file (see rpc/Command.h).
using CaptureCommands = RPC::CommandList<Capture::Add, Capture::Destroy, Capture::SetFilter, Capture::Start,
                                         Capture::Stop, Capture::Clear, Capture::GetStatus, Capture::GetFrames>;

}  // namespace Communication
}  // namespace Morvanta
