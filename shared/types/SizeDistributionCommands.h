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
namespace SizeDistribution {

// Creates a size distribution trigger on its owner (a port) and answers its remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Installs the filter; a text the server cannot compile: BadFilter.
LS_COMMAND(SetFilter, void, RPC::RemoteId, std::string);
// The trigger counts afresh from now on.
LS_COMMAND(ClearCounters, void, RPC::RemoteId);

// The cumulative counters with the frames counted per size (also "/Batch").
LS_COMMAND(GetCounters, SizeDistributionCounters, RPC::RemoteId);

}  // namespace SizeDistribution

// Every command of this file (see rpc/Command.h).
using SizeDistributionCommands =
    RPC::CommandList<SizeDistribution::Create, SizeDistribution::Destroy, SizeDistribution::SetFilter,
                     SizeDistribution::ClearCounters, SizeDistribution::GetCounters>;

}  // namespace Communication
}  // namespace Morvanta
