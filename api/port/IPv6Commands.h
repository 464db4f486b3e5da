#pragma once
// The commands of a port's IPv6 protocol ("IPv6." on the wire). Every command
// but the add carries the remote id of the IPv6 protocol first. Addresses
// travel as text: the server answers in the full form of eight groups of four
// hexadecimal digits, list entries with "/" and the prefix length.

#include <string>
#include <tuple>
#include <vector>

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace IPv6 {

// Adds the IPv6 protocol on a port: [port remote id] → its remote id.
struct AddIPv6Protocol {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = RPC::RemoteId;
};

// [id, address without prefix, prefix length].
struct AddManualIP {
    using argument_type = std::tuple<RPC::RemoteId, std::string, int>;
    using result_type = void;
};
// [id, address without prefix]; an address not added manually is ignored.
struct RemoveManualIP {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = void;
};
struct ClearManualIPs {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

// The address lists ("address/prefix") and the link-local address (no prefix).
struct GetManualIPs {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::vector<std::string>;
};
struct GetStatelessIPs {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::vector<std::string>;
};
struct GetDHCPIPs {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::vector<std::string>;
};
struct GetLinkLocalIP {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::string;
};

// The manual gateway: [id, address]; the reply of GetGateway is empty text
// when the port has no gateway.
struct SetGateway {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = void;
};
struct GetGateway {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::string;
};
// The routers learned from router advertisements.
struct GetRouters {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::vector<std::string>;
};

// Stateless address autoconfiguration from the advertised prefixes.
struct StatelessAutoconfiguration {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

// [id, address] → MAC address text. NeighborDiscovery always solicits;
// Resolve looks in the neighbour cache first.
struct NeighborDiscovery {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = std::string;
};
struct Resolve {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = std::string;
};
// [id, destination] → the source address the port would use towards it.
struct SelectSourceAddress {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = std::string;
};

}  // namespace IPv6
}  // namespace Communication
}  // namespace Morvanta
