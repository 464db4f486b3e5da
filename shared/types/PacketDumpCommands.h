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

#define LS_PACKET_DUMP_COMMANDS(X, C)                                                 \
    /* Creates a dump on a test interface and answers its remote id. */               \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                        \
    X(C, Destroy, void, RPC::RemoteId)                                                \
    /* A BPF filter text (empty: every packet) and the most bytes kept per packet. */ \
    X(C, GetFilter, std::string, RPC::RemoteId)                                       \
    X(C, SetFilter, void, RPC::RemoteId, std::string)                                 \
    X(C, GetSnapshotLength, int, RPC::RemoteId)                                       \
    X(C, SetSnapshotLength, void, RPC::RemoteId, int)                                 \
    /* Start begins a new pcap stream; Stop ends the dumping. */                      \
    X(C, Start, void, RPC::RemoteId)                                                  \
    X(C, Stop, void, RPC::RemoteId)                                                   \
    /* [dump, offset, maximum]: the stream's bytes from `offset` on, at most */       \
    /* `maximum` of them; empty while there is nothing newer. */                      \
    X(C, DownloadPart, std::string, RPC::RemoteId, long long, int)

LS_COMMANDS(PacketDumpCommands, LS_PACKET_DUMP_COMMANDS, PacketDump);

}  // namespace Communication
}  // namespace Morvanta
