#pragma once
// The commands of a port's VLAN tags ("VLAN." on the wire). A tag has no
// remote id of its own: every command carries the port's remote id first.
//
// Two server generations: one that lists "VLAN.GetCount" stacks tags and
// addresses each by its index on the port (the "...ByIndex" commands); an
// older one holds one tag per port, addressed by the port alone, and has no
// protocol id command. Integers travel as INT32, booleans as INT32 0 or 1.

#include <tuple>

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace VLAN {

// Adds one tag on top of the port's stack; no reply value. The server refuses
// a tag beyond its limit ("MaxVLANCountExceeded").
struct AddVLANTag {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

// The number of tags on the port, the one just added included.
struct GetCount {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = int;
};

// ---- stacked tags: [port, index, ...] --------------------------------------------------------
struct GetIdByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = int;
};
struct SetIdByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int, int>;
    using result_type = void;
};
struct GetPriorityByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = int;
};
struct SetPriorityByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int, int>;
    using result_type = void;
};
struct GetDropEligibleByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = bool;
};
struct SetDropEligibleByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int, bool>;
    using result_type = void;
};
struct GetProtocolIdByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = int;
};
struct SetProtocolIdByIndex {
    using argument_type = std::tuple<RPC::RemoteId, int, int>;
    using result_type = void;
};

// ---- the single tag of an older server: [port, ...] ------------------------------------------
struct GetId {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = int;
};
struct SetId {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = void;
};
struct GetPriority {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = int;
};
struct SetPriority {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = void;
};
struct GetDropEligible {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = bool;
};
struct SetDropEligible {
    using argument_type = std::tuple<RPC::RemoteId, bool>;
    using result_type = void;
};

}  // namespace VLAN
}  // namespace Communication
}  // namespace Morvanta
