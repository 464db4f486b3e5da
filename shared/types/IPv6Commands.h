#pragma once
// The commands of a port's IPv6 protocol ("IPv6." on the wire). Every command
// but the add carries the remote id of the IPv6 protocol first. Addresses
// travel as text: the server answers in the full form of eight groups of four
// hexadecimal digits, list entries with "/" and the prefix length.

#include <string>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

#define LS_IPV6_COMMANDS(X, C)                                                         \
    /* Adds the IPv6 protocol on a port: [port remote id] → its remote id. */        \
    X(C, AddIPv6Protocol, RPC::RemoteId, RPC::RemoteId)                                \
    /* [id, address without prefix, prefix length]. */                                 \
    X(C, AddManualIP, void, RPC::RemoteId, std::string, int)                           \
    /* [id, address without prefix]; an address not added manually is ignored. */      \
    X(C, RemoveManualIP, void, RPC::RemoteId, std::string)                             \
    X(C, ClearManualIPs, void, RPC::RemoteId)                                          \
    /* The address lists ("address/prefix") and the link-local address (no prefix). */ \
    X(C, GetManualIPs, std::vector<std::string>, RPC::RemoteId)                        \
    X(C, GetStatelessIPs, std::vector<std::string>, RPC::RemoteId)                     \
    X(C, GetDHCPIPs, std::vector<std::string>, RPC::RemoteId)                          \
    X(C, GetLinkLocalIP, std::string, RPC::RemoteId)                                   \
    /* The manual gateway: [id, address]; the reply of GetGateway is empty text */     \
    /* when the port has no gateway. */                                                \
    X(C, SetGateway, void, RPC::RemoteId, std::string)                                 \
    X(C, GetGateway, std::string, RPC::RemoteId)                                       \
    /* The routers learned from router advertisements. */                              \
    X(C, GetRouters, std::vector<std::string>, RPC::RemoteId)                          \
    /* Stateless address autoconfiguration from the advertised prefixes. */            \
    X(C, StatelessAutoconfiguration, void, RPC::RemoteId)                              \
    /* [id, address] → MAC address text. NeighborDiscovery always solicits; */       \
    /* Resolve looks in the neighbour cache first. */                                  \
    X(C, NeighborDiscovery, std::string, RPC::RemoteId, std::string)                   \
    X(C, Resolve, std::string, RPC::RemoteId, std::string)                             \
    /* [id, destination] → the source address the port would use towards it. */      \
    X(C, SelectSourceAddress, std::string, RPC::RemoteId, std::string)

LS_COMMANDS(IPv6Commands, LS_IPV6_COMMANDS, IPv6);

}  // namespace Communication
}  // namespace Morvanta
