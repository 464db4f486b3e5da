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
namespace IPv6 {

// Adds the IPv6 protocol on a port: [port remote id] → its remote id.
LS_COMMAND(AddIPv6Protocol, RPC::RemoteId, RPC::RemoteId);

// [id, address without prefix, prefix length].
LS_COMMAND(AddManualIP, void, RPC::RemoteId, std::string, int);
// [id, address without prefix]; an address not added manually is ignored.
LS_COMMAND(RemoveManualIP, void, RPC::RemoteId, std::string);
LS_COMMAND(ClearManualIPs, void, RPC::RemoteId);

// The address lists ("address/prefix") and the link-local address (no prefix).
LS_COMMAND(GetManualIPs, std::vector<std::string>, RPC::RemoteId);
LS_COMMAND(GetStatelessIPs, std::vector<std::string>, RPC::RemoteId);
LS_COMMAND(GetDHCPIPs, std::vector<std::string>, RPC::RemoteId);
LS_COMMAND(GetLinkLocalIP, std::string, RPC::RemoteId);

// The manual gateway: [id, address]; the reply of GetGateway is empty text
// when the port has no gateway.
LS_COMMAND(SetGateway, void, RPC::RemoteId, std::string);
LS_COMMAND(GetGateway, std::string, RPC::RemoteId);
// The routers learned from router advertisements.
LS_COMMAND(GetRouters, std::vector<std::string>, RPC::RemoteId);

// Stateless address autoconfiguration from the advertised prefixes.
LS_COMMAND(StatelessAutoconfiguration, void, RPC::RemoteId);

// [id, address] → MAC address text. NeighborDiscovery always solicits;
// Resolve looks in the neighbour cache first.
LS_COMMAND(NeighborDiscovery, std::string, RPC::RemoteId, std::string);
LS_COMMAND(Resolve, std::string, RPC::RemoteId, std::string);
// [id, destination] → the source address the port would use towards it.
LS_COMMAND(SelectSourceAddress, std::string, RPC::RemoteId, std::string);

}  // namespace IPv6

// Every command of this file (see rpc/Command.h).
using IPv6Commands =
    RPC::CommandList<IPv6::AddIPv6Protocol, IPv6::AddManualIP, IPv6::RemoveManualIP, IPv6::ClearManualIPs,
                     IPv6::GetManualIPs, IPv6::GetStatelessIPs, IPv6::GetDHCPIPs, IPv6::GetLinkLocalIP,
                     IPv6::SetGateway, IPv6::GetGateway, IPv6::GetRouters, IPv6::StatelessAutoconfiguration,
                     IPv6::NeighborDiscovery, IPv6::Resolve, IPv6::SelectSourceAddress>;

}  // namespace Communication
}  // namespace Morvanta
