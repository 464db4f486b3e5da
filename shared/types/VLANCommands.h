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

// ---- stacked tags: [port, index, ...] --------------------------------------------------------

// ---- the single tag of an older server: [port, ...] ------------------------------------------

}  // namespace VLAN

#define LS_VLAN_COMMANDS(X, C)                                                        \
    /* Adds one tag on top of the port's stack; no reply value. The server refuses */ \
    /* a tag beyond its limit ("MaxVLANCountExceeded"). */                            \
    X(C, AddVLANTag, void, RPC::RemoteId)                                             \
    /* The number of tags on the port, the one just added included. */                \
    X(C, GetCount, int, RPC::RemoteId)                                                \
    X(C, GetIdByIndex, int, RPC::RemoteId, int)                                       \
    X(C, SetIdByIndex, void, RPC::RemoteId, int, int)                                 \
    X(C, GetPriorityByIndex, int, RPC::RemoteId, int)                                 \
    X(C, SetPriorityByIndex, void, RPC::RemoteId, int, int)                           \
    X(C, GetDropEligibleByIndex, bool, RPC::RemoteId, int)                            \
    X(C, SetDropEligibleByIndex, void, RPC::RemoteId, int, bool)                      \
    X(C, GetProtocolIdByIndex, int, RPC::RemoteId, int)                               \
    X(C, SetProtocolIdByIndex, void, RPC::RemoteId, int, int)                         \
    X(C, GetId, int, RPC::RemoteId)                                                   \
    X(C, SetId, void, RPC::RemoteId, int)                                             \
    X(C, GetPriority, int, RPC::RemoteId)                                             \
    X(C, SetPriority, void, RPC::RemoteId, int)                                       \
    X(C, GetDropEligible, bool, RPC::RemoteId)                                        \
    X(C, SetDropEligible, void, RPC::RemoteId, bool)

LS_COMMANDS(VLANCommands, LS_VLAN_COMMANDS, VLAN);

}  // namespace Communication
}  // namespace Morvanta
