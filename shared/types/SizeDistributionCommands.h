#pragma once
// The commands of the size distribution triggers of ports
// ("SizeDistribution." on the wire). Every command but
// "SizeDistribution.Create" carries the trigger's remote id first. A filter
// is a BPF filter text for Ethernet frames; the empty text takes every frame.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

#define LS_SIZE_DISTRIBUTION_COMMANDS(X, C)                                                    \
    /* Creates a size distribution trigger on its owner (a port) and answers its remote id. */ \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                                 \
    X(C, Destroy, void, RPC::RemoteId)                                                         \
    /* Installs the filter; a text the server cannot compile: BadFilter. */                    \
    X(C, SetFilter, void, RPC::RemoteId, std::string)                                          \
    /* The trigger counts afresh from now on. */                                               \
    X(C, ClearCounters, void, RPC::RemoteId)                                                   \
    /* The cumulative counters with the frames counted per size (also "/Batch"). */            \
    X(C, GetCounters, SizeDistributionCounters, RPC::RemoteId)

LS_COMMANDS(SizeDistributionCommands, LS_SIZE_DISTRIBUTION_COMMANDS, SizeDistribution);

}  // namespace Communication
}  // namespace Morvanta
