/*
 * Implements the IPv4 commands on the simulated server: protocols are created under a port and
 * keep their address, netmask and gateway in dotted form, and resolution tries the protocol's own
 * cache, then the test's ARP table, then other ports' protocols. The handlers, test controls and
 * area helpers share one State, which holds the protocol store and the ARP table. Removing a port
 * removes its protocols through the cascade, and a sim reset empties both containers. Test
 * controls and helpers do their work inside sim.onLoop.
 */
#include "sim/port/IPv4Area.h"

#include <utility>

#include "sim/core/ObjectStore.h"
#include "sim/core/Property.h"
#include "sim/port/PortLinks.h"
#include "types/IPv4Address.h"
#include "types/IPv4Commands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = IPv4Area::RemoteId;
using Protocol = IPv4Area::Protocol;
namespace Errors = Morvanta::Communication;
namespace IPv4 = Morvanta::Communication::IPv4;

struct IPv4Area::State : PortLinks {
    using PortLinks::PortLinks;

    ObjectStore<Protocol> protocols{"IPv4 protocol"};  // parent: the port
    std::map<std::string, std::string> arp;            // dotted address -> MAC text

    // Who on the segment answers an ARP request for `address` sent by
    // `asker`; nothing when nobody does.
    std::optional<std::string> answer(const Protocol& asker, const std::string& address) const {
        // An entry the test set takes precedence over any protocol that holds the same address.
        const auto entry = arp.find(address);
        if (entry != arp.end()) return entry->second;
        std::optional<std::string> found;
        protocols.forEach([&](const RemoteId&, const Protocol& other) {
            // Protocols on the asker's own port never answer, and the first match the store visits
            // wins.
            if (found || other.port == asker.port || other.ip != address) return;
            const std::optional<PortArea::Port> port = ports.find(other.port);
            // A matching protocol whose port has no MAC stays silent, and the search goes on.
            if (port && !port->mac.empty()) found = port->mac;
        });
        return found;
    }
};

namespace {

using State = IPv4Area::State;
using Call = SimServer::Call;

// The dotted form of an IPv4 text; BadIPAddress when it is none.
std::string Dotted(const Protocol&, const std::string& text) {
    Morvanta::IPv4Address address;
    if (!address.assign(text)) throw Errors::BadIPAddress(text);
    return address.toString();
}

// A netmask: an address whose bits are ones, then zeros.
std::string Netmask(const Protocol& protocol, const std::string& text) {
    // The text is parsed twice: first to get the dotted form that is stored, then to read its
    // bytes.
    const std::string dotted = Dotted(protocol, text);
    Morvanta::IPv4Address address;
    address.assign(dotted);
    std::uint32_t mask = 0;
    for (std::uint8_t byte : address.bytes()) mask = (mask << 8) | byte;
    const std::uint32_t hostBits = ~mask;
    if ((hostBits & (hostBits + 1u)) != 0) throw Errors::InvalidConfig("Invalid netmask: " + text);
    return dotted;
}

}  // namespace

IPv4Area::IPv4Area(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    const auto protocol = [state](const RemoteId& id) -> Protocol& { return state->protocols.require(id); };

    sim.handle<IPv4::AddIPv4Protocol>([state](Call& call, const RemoteId& port) {
        // An unknown port fails here, before an id is drawn or anything is inserted.
        state->ports.require(port);
        Protocol added;
        added.port = port;
        added.id = call.sim.newId();
        // The port is recorded as the parent so that the cascade below can find the protocol.
        state->protocols.insert(added.id, added, port);
        return added.id;
    });
    state->ports.cascadeTo(Held(state, &State::protocols));

    HandleProperty<IPv4::GetIP, IPv4::SetIP>(sim, protocol, &Protocol::ip, Dotted);
    HandleProperty<IPv4::GetNetmask, IPv4::SetNetmask>(sim, protocol, &Protocol::netmask, Netmask);
    HandleProperty<IPv4::GetGateway, IPv4::SetGateway>(sim, protocol, &Protocol::gateway, Dotted);

    sim.handle<IPv4::ResolveIP>(
        [state, protocol](Call& call, const RemoteId& id, const std::string& text, int useCache) {
            Protocol& asker = protocol(id);
            const std::string address = Dotted(asker, text);
            const std::int64_t now = call.sim.clock().now();
            if (useCache != 0) {
                const auto cached = asker.cache.find(address);
                // An entry is stale when now equals its expiry: resolved at 0 s, it sends a new
                // request at 120 s.
                if (cached != asker.cache.end() && cached->second.expires > now) return cached->second.mac;
            }
            // The request is counted before any answer, so a failed resolution still counts.
            ++asker.arpRequests;
            const std::optional<std::string> mac = state->answer(asker, address);
            if (!mac) throw Errors::AddressResolutionFailed(address);
            // A fresh answer replaces any older entry, even when the cache was not consulted.
            asker.cache[address] = CacheEntry{*mac, now + kCacheLifetime};
            return *mac;
        });

    sim.handle<IPv4::SendGratuitousARPRequest>(
        [protocol](Call&, const RemoteId& id) { ++protocol(id).gratuitousRequests; });
    sim.handle<IPv4::SendGratuitousARPReply>(
        [protocol](Call&, const RemoteId& id) { ++protocol(id).gratuitousReplies; });
    sim.onReset([state] {
        state->protocols.clear();
        state->arp.clear();
    });
}

namespace {

// Parseable text is keyed in dotted form so that it matches the dotted addresses ResolveIP looks
// up; other text is kept verbatim.
std::string ArpKey(const std::string& address) {
    Morvanta::IPv4Address parsed;
    return parsed.assign(address) ? parsed.toString() : address;
}

}  // namespace

void IPv4Area::setArpEntry(const std::string& address, const std::string& mac) {
    fState->sim.onLoop([&] { fState->arp[ArpKey(address)] = mac; });
}

void IPv4Area::removeArpEntry(const std::string& address) {
    fState->sim.onLoop([&] { fState->arp.erase(ArpKey(address)); });
}

std::optional<Protocol> IPv4Area::find(const RemoteId& id) const {
    return fState->sim.onLoop([&]() -> std::optional<Protocol> {
        const Protocol* found = fState->protocols.find(id);
        if (found == nullptr) return std::nullopt;
        return *found;
    });
}

bool IPv4Area::editProtocolOf(const RemoteId& port, const std::function<void(Protocol&)>& edit) {
    return fState->sim.onLoop([&] {
        // Only the port's first protocol is edited, even when the port has several.
        Protocol* protocol = fState->protocols.firstChildOf(port);
        if (protocol == nullptr) return false;
        edit(*protocol);
        return true;
    });
}

std::optional<RemoteId> IPv4Area::portWithAddress(const std::string& address) const {
    Morvanta::IPv4Address parsed;
    try {
        // A parse that throws is treated the same as one that returns false.
        if (!parsed.assign(address)) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::string dotted = parsed.toString();
    return fState->sim.onLoop([&]() -> std::optional<RemoteId> {
        std::optional<RemoteId> found;
        fState->protocols.forEach([&](const RemoteId&, const Protocol& protocol) {
            // When several protocols share the address, the first one visited gives the port.
            if (!found && protocol.ip == dotted) found = protocol.port;
        });
        return found;
    });
}

std::vector<Protocol> IPv4Area::protocols() const {
    return fState->sim.onLoop([this] { return fState->protocols.values(); });
}

}  // namespace sim
}  // namespace loadspring
