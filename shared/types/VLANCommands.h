#pragma once
// The commands of a port's VLAN tags ("VLAN." on the wire). A tag has no
// remote id of its own: every command carries the port's remote id first.
//
// Two server generations: one that lists "VLAN.GetCount" stacks tags and
// addresses each by its index on the port (the "...ByIndex" commands); an
// older one holds one tag per port, addressed by the port alone, and has no
// protocol id command. Integers travel as INT32, booleans as INT32 0 or 1.

#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace VLAN {

// Adds one tag on top of the port's stack; no reply value. The server refuses
// a tag beyond its limit ("MaxVLANCountExceeded").
LS_COMMAND(AddVLANTag, void, RPC::RemoteId);

// The number of tags on the port, the one just added included.
LS_COMMAND(GetCount, int, RPC::RemoteId);

// ---- stacked tags: [port, index, ...] --------------------------------------------------------
LS_COMMAND(GetIdByIndex, int, RPC::RemoteId, int);
LS_COMMAND(SetIdByIndex, void, RPC::RemoteId, int, int);
LS_COMMAND(GetPriorityByIndex, int, RPC::RemoteId, int);
LS_COMMAND(SetPriorityByIndex, void, RPC::RemoteId, int, int);
LS_COMMAND(GetDropEligibleByIndex, bool, RPC::RemoteId, int);
LS_COMMAND(SetDropEligibleByIndex, void, RPC::RemoteId, int, bool);
LS_COMMAND(GetProtocolIdByIndex, int, RPC::RemoteId, int);
LS_COMMAND(SetProtocolIdByIndex, void, RPC::RemoteId, int, int);

// ---- the single tag of an older server: [port, ...] ------------------------------------------
LS_COMMAND(GetId, int, RPC::RemoteId);
LS_COMMAND(SetId, void, RPC::RemoteId, int);
LS_COMMAND(GetPriority, int, RPC::RemoteId);
LS_COMMAND(SetPriority, void, RPC::RemoteId, int);
LS_COMMAND(GetDropEligible, bool, RPC::RemoteId);
LS_COMMAND(SetDropEligible, void, RPC::RemoteId, bool);

}  // namespace VLAN

// Every command of this file (see rpc/Command.h).
using VLANCommands =
    RPC::CommandList<VLAN::AddVLANTag, VLAN::GetCount, VLAN::GetIdByIndex, VLAN::SetIdByIndex, VLAN::GetPriorityByIndex,
                     VLAN::SetPriorityByIndex, VLAN::GetDropEligibleByIndex, VLAN::SetDropEligibleByIndex,
                     VLAN::GetProtocolIdByIndex, VLAN::SetProtocolIdByIndex, VLAN::GetId, VLAN::SetId,
                     VLAN::GetPriority, VLAN::SetPriority, VLAN::GetDropEligible, VLAN::SetDropEligible>;

}  // namespace Communication
}  // namespace Morvanta
