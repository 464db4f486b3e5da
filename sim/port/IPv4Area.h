#pragma once
// The simulated test server's IPv4 protocols, one or more per port:
//
//   "IPv4.AddIPv4Protocol"   [port id] -> new protocol id
//   "IPv4.SetIP", "IPv4.SetGateway"   [id, text]; a text that is no IPv4
//                            address: server error BadIPAddress. Stored and
//                            answered in dotted form ("10.1.1.02" reads back
//                            as "10.1.1.2")
//   "IPv4.SetNetmask"        [id, text]; no IPv4 address: BadIPAddress; one
//                            whose bits are not a run of ones followed by
//                            zeros: InvalidConfig
//   "IPv4.GetIP", "IPv4.GetNetmask", "IPv4.GetGateway"   [id] -> dotted text
//                            ("0.0.0.0" until set)
//   "IPv4.ResolveIP"         [id, address, INT32 use cache] -> MAC text. With 1
//                            an unexpired entry of the protocol's resolve cache
//                            answers without an ARP request; otherwise the
//                            protocol sends an ARP request (counted) and the
//                            segment answers: the ARP table the test filled,
//                            else another port's IPv4 protocol holding that
//                            address on a port with a MAC address. An answer
//                            enters the cache for kCacheLifetime on the sim's
//                            clock; no answer: server error
//                            AddressResolutionFailed "<address>"
//   "IPv4.SendGratuitousARPRequest", "IPv4.SendGratuitousARPReply"   [id]; counted
//
// A command naming an unknown protocol fails with InvalidConfig and changes
// nothing; "IPv4.AddIPv4Protocol" checks the port through the port area.
// Protocols go with their port ("Port.Destroy").
//
// The state is shared by the handlers and every copy of the area; it is used
// on the server loop only (the test controls below run there).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class IPv4Area {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // How long a resolved address stays in a protocol's cache, in nanoseconds.
    static constexpr std::int64_t kCacheLifetime = 120LL * 1000000000LL;

    struct CacheEntry {
        std::string mac;
        std::int64_t expires = 0;  // sim clock
    };

    struct Protocol {
        RemoteId id;
        RemoteId port;
        std::string ip = "0.0.0.0";
        std::string netmask = "0.0.0.0";
        std::string gateway = "0.0.0.0";
        std::map<std::string, CacheEntry> cache;  // by dotted address
        int arpRequests = 0;                      // sent by "IPv4.ResolveIP"
        int gratuitousRequests = 0;
        int gratuitousReplies = 0;
    };

    // Installs the handlers on `sim` (before or after it started), after the
    // port area `ports` (a copy shares its state).
    IPv4Area(SimServer& sim, PortArea ports);

    // ---- test controls ----------------------------------------------------------------------------
    // The segment's ARP answers: `address` (any IPv4 text) is at `mac` (text as answered).
    void setArpEntry(const std::string& address, const std::string& mac);
    void removeArpEntry(const std::string& address);
    // A copy of one protocol; nothing when it does not exist.
    std::optional<Protocol> find(const RemoteId& id) const;
    // The live protocols, in creation order.
    std::vector<Protocol> protocols() const;

    // ---- for other areas (on the server's thread) ------------------------------------------------
    // Runs `edit` on the first IPv4 protocol of the port (a DHCP lease sets its
    // address); false when the port has none.
    bool editProtocolOf(const RemoteId& port, const std::function<void(Protocol&)>& edit);
    // The port whose IPv4 protocol holds `address` (any IPv4 text); nothing
    // when no port does or the text is no IPv4 address.
    std::optional<RemoteId> portWithAddress(const std::string& address) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
