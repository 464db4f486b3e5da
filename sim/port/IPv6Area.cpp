/*
 * Simulates one IPv6 protocol per port: which addresses it holds, which routers it hears, how
 * neighbours are resolved and how a source address is chosen, all served to the simulated server's
 * commands. The shared State keeps the protocols in an ObjectStore under their ports, along with
 * the routers and neighbours the test set. Handlers go through State: bringUp and listen copy the
 * routers into a protocol, own assembles its addresses, and solicit answers resolution requests.
 * The test controls run their work through sim.onLoop, like the handlers.
 */
#include "sim/port/IPv6Area.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "types/IPv6Address.h"
#include "types/IPv6Commands.h"
#include "types/MACAddress.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = IPv6Area::RemoteId;
using Address = Morvanta::IPv6Address;
using Bytes = Address::Bytes;
namespace Errors = Morvanta::Communication;
namespace IPv6 = Morvanta::Communication::IPv6;

namespace {

// An address with its prefix length.
struct Entry {
    // Compared by value throughout; duplicates are detected by this field only, never by prefix.
    Address address;
    int prefix;
    std::string text() const { return address.toString() + "/" + std::to_string(prefix); }
};

// Address::assign can either return false or throw ParseError; both outcomes become the same
// BadIPv6Address carrying the original text.
Address ParseAddress(const std::string& text) {
    Address address;
    bool valid = false;
    try {
        valid = address.assign(text);
    } catch (const Address::ParseError&) {
        valid = false;
    }
    if (!valid) throw Errors::BadIPv6Address(text);
    return address;
}

// "address/prefix"; without a prefix: `fallback`.
Entry ParseEntry(const std::string& text, int fallback) {
    // Callers pass fallback 64 for router prefixes and 128 for DHCP addresses, so "2001:db8::5"
    // from DHCP becomes a /128 entry.
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return Entry{ParseAddress(text), fallback};
    return Entry{ParseAddress(text.substr(0, slash)), std::stoi(text.substr(slash + 1))};
}

using Mac = Morvanta::MACAddress::Bytes;

// The modified EUI-64 interface id of a MAC address.
std::array<std::uint8_t, 8> InterfaceId(const Mac& mac) {
    // Flips the 0x02 bit of the first byte and puts ff:fe in the middle, e.g. MAC
    // 00:11:22:33:44:55 gives 02:11:22:ff:fe:33:44:55.
    return {static_cast<std::uint8_t>(mac[0] ^ 0x02), mac[1], mac[2], 0xff, 0xfe, mac[3], mac[4], mac[5]};
}

// The first 64 bits of `prefix` followed by the interface id of `mac`.
Address WithInterfaceId(const Bytes& prefix, const Mac& mac) {
    Bytes bytes = prefix;
    const auto id = InterfaceId(mac);
    // Overwrites bytes 8..15, so only the first 64 bits of `prefix` survive, whatever the
    // advertised prefix length says.
    std::copy(id.begin(), id.end(), bytes.begin() + 8);
    return Address(bytes);
}

// fe80:: plus the interface id, e.g. MAC 00:11:22:33:44:55 gives fe80::211:22ff:fe33:4455.
Address LinkLocal(const Mac& mac) {
    Bytes prefix{};
    prefix[0] = 0xfe;
    prefix[1] = 0x80;
    return WithInterfaceId(prefix, mac);
}

// RFC 4291 scopes as RFC 6724 compares them.
int Scope(const Address& address) {
    const Bytes& b = address.bytes();
    // For multicast the scope is the low nibble of the second byte, e.g. ff02::1 gives 2.
    if (b[0] == 0xff) return b[1] & 0x0f;
    // fe80::/10: the top two bits of the second byte are 10, so fe80 to febf give link-local scope
    // 2.
    if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return 2;
    Bytes loopback{};
    loopback[15] = 1;
    if (b == loopback) return 2;
    // Every remaining unicast address counts as global (0x0e), so link-local (2) always ranks
    // below it.
    return 0x0e;
}

int CommonPrefixLength(const Address& a, const Address& b) {
    int length = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t differ = a.bytes()[i] ^ b.bytes()[i];
        if (differ == 0) {
            length += 8;
            continue;
        }
        // Counts the equal leading bits of the first differing byte, e.g. differ 0x10 adds 3;
        // bytes 0 and 1 equal plus this gives 19.
        for (int bit = 7; bit >= 0 && !(differ & (1u << bit)); --bit) ++length;
        break;
    }
    return length;
}

// RFC 6724 section 5, rules 1, 2 and 8: true when `a` is the better source towards `d`.
bool Prefer(const Entry& a, const Entry& b, const Address& d) {
    // Rule 1: an address equal to the destination wins outright. Ties elsewhere return false, so
    // the caller keeps the earlier candidate.
    if (a.address == d) return true;
    if (b.address == d) return false;
    const int sa = Scope(a.address), sb = Scope(b.address), sd = Scope(d);
    // Rule 2: a has the smaller scope; prefer it only if that scope still reaches the
    // destination's. E.g. fe80 (2) against global (14) towards a global destination: 2 < 14, so
    // the global one wins.
    if (sa < sb) return !(sa < sd);
    if (sb < sa) return sb < sd;
    // Rule 8: the matching prefix is capped at the candidate's own prefix length, so a /64
    // matching 100 bits counts 64.
    return std::min(CommonPrefixLength(a.address, d), a.prefix) > std::min(CommonPrefixLength(b.address, d), b.prefix);
}

std::vector<std::string> Texts(const std::vector<Entry>& entries) {
    std::vector<std::string> texts;
    for (const Entry& e : entries) texts.push_back(e.text());
    return texts;
}

// One per port. The up flag stays set once raised; the router and prefix lists are a snapshot
// refreshed only by listen.
struct Protocol {
    RemoteId id;
    RemoteId port;
    bool up = false;
    bool autoconfigured = false;
    std::vector<Entry> manual;
    std::vector<Entry> dhcp;
    std::vector<Address> routers;    // heard at the last listen
    std::vector<Entry> prefixes;     // advertised at the last listen
    std::optional<Address> gateway;  // set manually
    // Keyed by address bytes; written only by a successful solicitation and read by
    // "IPv6.Resolve".
    std::map<Bytes, std::string> neighborCache;
    // Counts every solicitation, including those that end in AddressResolutionFailed.
    std::size_t solicitations = 0;
};

struct ParsedRouter {
    Address address;
    std::vector<Entry> prefixes;
};

}  // namespace

// Inherits ports and sim from PortLinks. routers and neighbors are segment-wide, shared by every
// protocol.
struct IPv6Area::State : PortLinks {
    using PortLinks::PortLinks;

    // Each protocol is inserted with its port as parent, which is what onPort's firstChildOf
    // relies on.
    ObjectStore<Protocol> protocols{"IPv6 protocol"};  // parent: the port
    std::vector<ParsedRouter> routers;
    std::map<Bytes, std::string> neighbors;

    Protocol* onPort(const RemoteId& port) { return protocols.firstChildOf(port); }

    Mac macOf(const Protocol& protocol) const {
        const std::optional<PortArea::Port> port = ports.find(protocol.port);
        Morvanta::MACAddress mac;
        try {
            if (port && !port->mac.empty() && mac.assign(port->mac)) return mac.bytes();
        } catch (const std::exception&) {
        }
        // 02:00:00 and three bytes of a hash of the port id.
        std::uint32_t hash = 2166136261u;
        // Mixes each character of the port id into the hash; the low three bytes become the last
        // three MAC bytes, so a port keeps the same fallback MAC across calls.
        for (char c : protocol.port.toString()) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return Mac{0x02,
                   0x00,
                   0x00,
                   static_cast<std::uint8_t>(hash >> 16),
                   static_cast<std::uint8_t>(hash >> 8),
                   static_cast<std::uint8_t>(hash)};
    }

    // Router advertisements heard on the segment now.
    void listen(Protocol& protocol) {
        // A protocol that is down keeps its old snapshot; bringUp calls this after raising the
        // flag.
        if (!protocol.up) return;
        protocol.routers.clear();
        protocol.prefixes.clear();
        for (const ParsedRouter& router : routers) {
            protocol.routers.push_back(router.address);
            // Prefixes of all routers are concatenated in router order; a prefix two routers
            // advertise appears twice, and stateless drops the repeat.
            protocol.prefixes.insert(protocol.prefixes.end(), router.prefixes.begin(), router.prefixes.end());
        }
    }

    void bringUp(Protocol& protocol) {
        if (protocol.up) return;
        protocol.up = true;
        listen(protocol);
    }

    std::vector<Entry> stateless(const Protocol& protocol) const {
        std::vector<Entry> entries;
        if (!protocol.autoconfigured) return entries;
        const Mac mac = macOf(protocol);
        for (const Entry& prefix : protocol.prefixes) {
            // Only /64 prefixes yield an address, since the interface id fills the other 64 bits.
            if (prefix.prefix != 64) continue;
            const Entry entry{WithInterfaceId(prefix.address.bytes(), mac), 64};
            // Dedup by address, so two routers advertising 2001:db8:1::/64 give one
            // 2001:db8:1::<id>/64 entry.
            const bool known = std::any_of(entries.begin(), entries.end(),
                                           [&entry](const Entry& e) { return e.address == entry.address; });
            if (!known) entries.push_back(entry);
        }
        return entries;
    }

    // Every address of the protocol, link-local first; none while it is down.
    std::vector<Entry> own(const Protocol& protocol) const {
        std::vector<Entry> all;
        if (!protocol.up) return all;
        // The link-local address is always first, then manual, stateless and DHCP entries.
        // SelectSourceAddress keeps the earlier one on ties, so this order decides them.
        all.push_back(Entry{LinkLocal(macOf(protocol)), 64});
        all.insert(all.end(), protocol.manual.begin(), protocol.manual.end());
        const std::vector<Entry> autoconfigured = stateless(protocol);
        all.insert(all.end(), autoconfigured.begin(), autoconfigured.end());
        all.insert(all.end(), protocol.dhcp.begin(), protocol.dhcp.end());
        return all;
    }

    static bool Contains(const std::vector<Entry>& entries, const Address& address) {
        return std::any_of(entries.begin(), entries.end(), [&address](const Entry& e) { return e.address == address; });
    }

    // A neighbour solicitation for `target`: the MAC of whoever answers.
    std::string solicit(Protocol& protocol, const Address& target) {
        // Counted before any lookup, so a failing solicitation still raises the count.
        ++protocol.solicitations;
        std::optional<std::string> answer;
        // Neighbours the test set are checked first and beat a protocol holding the same address.
        const auto neighbor = neighbors.find(target.bytes());
        if (neighbor != neighbors.end()) answer = neighbor->second;
        protocols.forEach([&](const RemoteId&, const Protocol& other) {
            // The asking protocol's own port is skipped, and only the first matching protocol in
            // store order answers.
            if (answer || other.port == protocol.port || !Contains(own(other), target)) return;
            answer = Morvanta::MACAddress(macOf(other)).toString();
        });
        // On failure the cache is left untouched, so a later Resolve solicits again.
        if (!answer) throw Errors::AddressResolutionFailed(target.toString());
        protocol.neighborCache[target.bytes()] = *answer;
        return *answer;
    }
};

namespace {

using State = IPv6Area::State;
using Call = SimServer::Call;

}  // namespace

IPv6Area::IPv6Area(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    // require throws InvalidConfig for an unknown protocol id, before any handler changes state.
    const auto protocol = [state](const RemoteId& id) -> Protocol& { return state->protocols.require(id); };

    sim.handle<IPv6::AddIPv6Protocol>([state](Call& call, const RemoteId& port) {
        state->ports.require(port);
        // The port is checked first, so an unknown port fails with InvalidConfig rather than
        // ProtocolInUse.
        if (state->onPort(port) != nullptr) throw Errors::ProtocolInUse("IPv6");
        Protocol added;
        added.id = call.sim.newId();
        added.port = port;
        state->protocols.insert(added.id, added, port);
        return added.id;
    });
    // A destroyed port takes its protocol with it through the store's parent link.
    state->ports.cascadeTo(Held(state, &State::protocols));

    sim.handle<IPv6::AddManualIP>([state, protocol](Call&, const RemoteId& id, const std::string& text, int prefix) {
        Protocol& p = protocol(id);
        // The address is parsed before the prefix is range-checked, so a bad text gives
        // BadIPv6Address even with prefix 200.
        const Address address = ParseAddress(text);
        if (prefix < 0 || prefix > 128) throw Errors::InvalidConfig(prefix);
        const auto found =
            std::find_if(p.manual.begin(), p.manual.end(), [&address](const Entry& e) { return e.address == address; });
        if (found != p.manual.end()) {
            found->prefix = prefix;
        } else {
            p.manual.push_back(Entry{address, prefix});
        }
        // Adding a manual address is one of the three ways a protocol comes up; removing or
        // clearing addresses never takes it down.
        state->bringUp(p);
    });
    sim.handle<IPv6::RemoveManualIP>([protocol](Call&, const RemoteId& id, const std::string& text) {
        Protocol& p = protocol(id);
        const Address address = ParseAddress(text);
        p.manual.erase(std::remove_if(p.manual.begin(), p.manual.end(),
                                      [&address](const Entry& e) { return e.address == address; }),
                       p.manual.end());
    });
    sim.handle<IPv6::ClearManualIPs>([protocol](Call&, const RemoteId& id) { protocol(id).manual.clear(); });

    sim.handle<IPv6::GetManualIPs>([state, protocol](Call&, const RemoteId& id) {
        Protocol& p = protocol(id);
        // Refreshing here lets a router change made with setRouters show in the stateless list
        // without a new autoconfiguration.
        state->listen(p);
        return Texts(p.manual);
    });
    sim.handle<IPv6::GetStatelessIPs>([state, protocol](Call&, const RemoteId& id) {
        Protocol& p = protocol(id);
        state->listen(p);
        return Texts(state->stateless(p));
    });
    sim.handle<IPv6::GetDHCPIPs>([state, protocol](Call&, const RemoteId& id) {
        Protocol& p = protocol(id);
        state->listen(p);
        return Texts(p.dhcp);
    });
    // Does not listen; it only needs the MAC, which comes from the port or its id.
    sim.handle<IPv6::GetLinkLocalIP>([state, protocol](Call&, const RemoteId& id) {
        const Protocol& p = protocol(id);
        return p.up ? LinkLocal(state->macOf(p)).toString() : std::string();
    });

    sim.handle<IPv6::SetGateway>([state, protocol](Call&, const RemoteId& id, const std::string& text) {
        Protocol& p = protocol(id);
        const Address gateway = ParseAddress(text);
        // While the protocol is down own is empty, so any gateway is accepted then.
        if (State::Contains(state->own(p), gateway)) {
            throw Errors::InvalidConfig("Gateway " + text + " is an address of the port");
        }
        p.gateway = gateway;
    });
    sim.handle<IPv6::GetGateway>([state, protocol](Call&, const RemoteId& id) {
        Protocol& p = protocol(id);
        state->listen(p);
        // A manual gateway hides the routers; otherwise the first router in setRouters order
        // answers.
        if (p.gateway) return p.gateway->toString();
        return p.routers.empty() ? std::string() : p.routers.front().toString();
    });
    sim.handle<IPv6::GetRouters>([state, protocol](Call&, const RemoteId& id) {
        Protocol& p = protocol(id);
        state->listen(p);
        std::vector<std::string> texts;
        for (const Address& router : p.routers) texts.push_back(router.toString());
        return texts;
    });

    sim.handle<IPv6::StatelessAutoconfiguration>([state, protocol](Call&, const RemoteId& id) {
        Protocol& p = protocol(id);
        // bringUp listens only when the protocol was down; the explicit listen refreshes an
        // already-up protocol too.
        state->bringUp(p);
        state->listen(p);
        // On failure the protocol stays up but not autoconfigured.
        if (p.routers.empty()) throw Errors::RouterSolicitationFailed("No router advertisement received");
        p.autoconfigured = true;
    });

    sim.handle<IPv6::NeighborDiscovery>([state, protocol](Call&, const RemoteId& id, const std::string& text) {
        Protocol& p = protocol(id);
        return state->solicit(p, ParseAddress(text));
    });
    sim.handle<IPv6::Resolve>([state, protocol](Call&, const RemoteId& id, const std::string& text) {
        Protocol& p = protocol(id);
        const Address target = ParseAddress(text);
        // A cached answer neither solicits nor counts; NeighborDiscovery above always does both.
        const auto cached = p.neighborCache.find(target.bytes());
        if (cached != p.neighborCache.end()) return cached->second;
        return state->solicit(p, target);
    });
    sim.handle<IPv6::SelectSourceAddress>([state, protocol](Call&, const RemoteId& id, const std::string& text) {
        Protocol& p = protocol(id);
        const Address destination = ParseAddress(text);
        const std::vector<Entry> candidates = state->own(p);
        if (candidates.empty()) {
            throw Errors::InvalidDestination("No source address for " + destination.toString());
        }
        // The front is compared with itself first; Prefer returns true only when it equals the
        // destination, which leaves best unchanged.
        const Entry* best = &candidates.front();
        for (const Entry& candidate : candidates) {
            if (Prefer(candidate, *best, destination)) best = &candidate;
        }
        return best->address.toString();
    });
    // Clears the segment's routers and neighbours as well as the protocols.
    sim.onReset([state] {
        state->protocols.clear();
        state->routers.clear();
        state->neighbors.clear();
    });
}

void IPv6Area::setRouters(std::vector<Router> routers) {
    std::vector<ParsedRouter> parsed;
    for (const Router& router : routers) {
        // Everything is parsed before the loop, so one bad address throws with the old routers
        // still in place.
        ParsedRouter entry{ParseAddress(router.address), {}};
        for (const std::string& prefix : router.prefixes) entry.prefixes.push_back(ParseEntry(prefix, 64));
        parsed.push_back(std::move(entry));
    }
    // Protocols see the new routers only at their next listen.
    fState->sim.onLoop([&] { fState->routers = std::move(parsed); });
}

bool IPv6Area::setDhcpAddresses(const RemoteId& port, const std::vector<std::string>& addresses) {
    std::vector<Entry> entries;
    for (const std::string& text : addresses) entries.push_back(ParseEntry(text, 128));
    return fState->sim.onLoop([&] {
        Protocol* protocol = fState->onPort(port);
        // Without a protocol nothing is stored and the addresses are discarded.
        if (protocol == nullptr) return false;
        protocol->dhcp = std::move(entries);
        fState->bringUp(*protocol);
        return true;
    });
}

void IPv6Area::setNeighbor(const std::string& address, const std::string& mac) {
    const Address parsed = ParseAddress(address);
    // The MAC text is stored as given and returned verbatim by solicitations.
    fState->sim.onLoop([&] { fState->neighbors[parsed.bytes()] = mac; });
}

void IPv6Area::removeNeighbor(const std::string& address) {
    const Address parsed = ParseAddress(address);
    fState->sim.onLoop([&] { fState->neighbors.erase(parsed.bytes()); });
}

std::optional<RemoteId> IPv6Area::protocolOf(const RemoteId& port) const {
    return fState->sim.onLoop([&]() -> std::optional<RemoteId> {
        if (const Protocol* protocol = fState->onPort(port)) return protocol->id;
        return std::nullopt;
    });
}

std::optional<RemoteId> IPv6Area::portWithAddress(const std::string& address) const {
    Address parsed;
    try {
        parsed = ParseAddress(address);
    } catch (const std::exception&) {
        // Parse errors are swallowed here, unlike in the handlers.
        return std::nullopt;
    }
    return fState->sim.onLoop([&]() -> std::optional<RemoteId> {
        std::optional<RemoteId> found;
        fState->protocols.forEach([&](const RemoteId&, const Protocol& protocol) {
            // Uses own, so a protocol that is down matches no address; the first in store order
            // wins.
            if (!found && State::Contains(fState->own(protocol), parsed)) found = protocol.port;
        });
        return found;
    });
}

std::optional<RemoteId> IPv6Area::portOf(const RemoteId& protocol) const {
    return fState->sim.onLoop([&]() -> std::optional<RemoteId> {
        if (const Protocol* found = fState->protocols.find(protocol)) return found->port;
        return std::nullopt;
    });
}

std::size_t IPv6Area::solicitations(const RemoteId& port) const {
    return fState->sim.onLoop([&]() -> std::size_t {
        if (const Protocol* protocol = fState->onPort(port)) return protocol->solicitations;
        // A port without an IPv6 protocol reports 0, the same as one that never solicited.
        return 0;
    });
}

}  // namespace sim
}  // namespace loadspring
