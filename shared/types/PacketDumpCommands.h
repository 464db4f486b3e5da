#pragma once
// The commands of the packet dumps of test interfaces ("PacketDump." on the
// wire). The server dumps the traffic in and out of one test interface as a
// pcap stream; the client fetches it part by part. Every command but
// "PacketDump.Create" carries the dump's remote id first.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace PacketDump {

// Creates a dump on a test interface and answers its remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// A BPF filter text (empty: every packet) and the most bytes kept per packet.
LS_COMMAND(GetFilter, std::string, RPC::RemoteId);
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
LS_COMMAND(GetSnapshotLength, int, RPC::RemoteId);
LS_COMMAND(SetSnapshotLength, void, RPC::RemoteId, int);

// Start begins a new pcap stream; Stop ends the dumping.
LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);
// [dump, offset, maximum]: the stream's bytes from `offset` on, at most
// `maximum` of them; empty while there is nothing newer.
LS_COMMAND(DownloadPart, std::string, RPC::RemoteId, long long, int);

}  // namespace PacketDump

// Every command of this file (see rpc/Command.h).
using PacketDumpCommands =
    RPC::CommandList<PacketDump::Create, PacketDump::Destroy, PacketDump::GetFilter, PacketDump::SetFilter,
                     PacketDump::GetSnapshotLength, PacketDump::SetSnapshotLength, PacketDump::Start, PacketDump::Stop,
                     PacketDump::DownloadPart>;

}  // namespace Communication
}  // namespace Morvanta
