#pragma once
// The simulated test server's IPv6 protocols, one per port:
//
//   "IPv6.AddIPv6Protocol"   [port] -> protocol id; a second one on a port:
//                            server error ProtocolInUse
//   "IPv6.AddManualIP"       [id, address, prefix length 0..128]; again for an
//                            address already there: the new prefix length
//   "IPv6.RemoveManualIP"    [id, address]; one not added manually: nothing
//   "IPv6.ClearManualIPs"    [id]
//   "IPv6.GetManualIPs", "IPv6.GetStatelessIPs", "IPv6.GetDHCPIPs"
//                            [id] -> texts "address/prefix"
//   "IPv6.GetLinkLocalIP"    [id] -> fe80::/64 with the modified EUI-64 of the
//                            port's MAC; empty text while the protocol is down
//   "IPv6.SetGateway"        [id, address]; one of the port's own addresses:
//                            InvalidConfig
//   "IPv6.GetGateway"        [id] -> the manual gateway, else the first
//                            advertised router, else empty text
//   "IPv6.GetRouters"        [id] -> the routers heard from
//   "IPv6.StatelessAutoconfiguration"  [id]; no router on the segment:
//                            RouterSolicitationFailed; else an address from
//                            every advertised /64 prefix and the port's EUI-64
//   "IPv6.NeighborDiscovery" [id, address] -> MAC text, soliciting every time
//   "IPv6.Resolve"           [id, address] -> MAC text, from the port's
//                            neighbour cache when it has the address
//   "IPv6.SelectSourceAddress" [id, destination] -> the source address by
//                            RFC 6724 (same address, scope, longest prefix);
//                            no address at all: InvalidDestination
//
// Addresses are answered in full form (eight groups of four lower-case hex
// digits); a text that is no IPv6 address is refused with BadIPv6Address. The
// protocol comes up with its first manual address, autoconfiguration or DHCP
// addresses; while it is up every address-list getter and "IPv6.GetRouters"
// listen for router advertisements again, so a change of the routers shows.
// A neighbour solicitation is answered by the neighbours the test set and by
// the addresses of the other ports' IPv6 protocols (with their MACs); nobody:
// AddressResolutionFailed. A port without a MAC uses 02:00:00 and three
// bytes derived from its id. An unknown protocol id: InvalidConfig; a
// destroyed port's protocol is dropped.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class IPv6Area {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // A router on the segment: its address and the prefixes it advertises
    // ("2001:db8:1::/64"; only /64 prefixes give stateless addresses).
    struct Router {
        std::string address;
        std::vector<std::string> prefixes;
    };

    // Installs the handlers on `sim`; ports are looked up in `ports` (a copy shares its state).
    IPv6Area(SimServer& sim, PortArea ports);

    // ---- test controls ----------------------------------------------------------------------------
    // The routers that advertise on the segment (none at first).
    void setRouters(std::vector<Router> routers);
    // The addresses ("address/prefix") a DHCPv6 exchange gave the port's
    // protocol; brings it up. False when the port has no IPv6 protocol.
    bool setDhcpAddresses(const RemoteId& port, const std::vector<std::string>& addresses);
    // A host on the segment that answers solicitations for `address`.
    void setNeighbor(const std::string& address, const std::string& mac);
    void removeNeighbor(const std::string& address);
    // The id of the port's IPv6 protocol.
    std::optional<RemoteId> protocolOf(const RemoteId& port) const;
    // The port of the IPv6 protocol `protocol`; nothing when it does not exist.
    std::optional<RemoteId> portOf(const RemoteId& protocol) const;
    // The port whose IPv6 protocol holds `address` (any IPv6 text); nothing
    // when no port does or the text is no IPv6 address.
    std::optional<RemoteId> portWithAddress(const std::string& address) const;
    // Neighbour solicitations the port's protocol sent so far.
    std::size_t solicitations(const RemoteId& port) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
