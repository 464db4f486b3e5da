#include "sim/port/IPv6Area.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "rpc/Pack.h"
#include "types/IPv6Address.h"
#include "types/MACAddress.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::Pack;
using RemoteId = IPv6Area::RemoteId;
using Tree = SimServer::Tree;
using Address = Morvanta::IPv6Address;
using Bytes = Address::Bytes;
namespace Errors = Morvanta::Communication;

namespace {

// An address with its prefix length.
struct Entry {
    Address address;
    int prefix;
    std::string text() const { return address.toString() + "/" + std::to_string(prefix); }
};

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
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return Entry{ParseAddress(text), fallback};
    return Entry{ParseAddress(text.substr(0, slash)), std::stoi(text.substr(slash + 1))};
}

using Mac = Morvanta::MACAddress::Bytes;

// The modified EUI-64 interface id of a MAC address.
std::array<std::uint8_t, 8> InterfaceId(const Mac& mac) {
    return {static_cast<std::uint8_t>(mac[0] ^ 0x02), mac[1], mac[2], 0xff, 0xfe, mac[3], mac[4], mac[5]};
}

// The first 64 bits of `prefix` followed by the interface id of `mac`.
Address WithInterfaceId(const Bytes& prefix, const Mac& mac) {
    Bytes bytes = prefix;
    const auto id = InterfaceId(mac);
    std::copy(id.begin(), id.end(), bytes.begin() + 8);
    return Address(bytes);
}

Address LinkLocal(const Mac& mac) {
    Bytes prefix{};
    prefix[0] = 0xfe;
    prefix[1] = 0x80;
    return WithInterfaceId(prefix, mac);
}

// RFC 4291 scopes as RFC 6724 compares them.
int Scope(const Address& address) {
    const Bytes& b = address.bytes();
    if (b[0] == 0xff) return b[1] & 0x0f;
    if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return 2;
    Bytes loopback{};
    loopback[15] = 1;
    if (b == loopback) return 2;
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
        for (int bit = 7; bit >= 0 && !(differ & (1u << bit)); --bit) ++length;
        break;
    }
    return length;
}

// RFC 6724 section 5, rules 1, 2 and 8: true when `a` is the better source towards `d`.
bool Prefer(const Entry& a, const Entry& b, const Address& d) {
    if (a.address == d) return true;
    if (b.address == d) return false;
    const int sa = Scope(a.address), sb = Scope(b.address), sd = Scope(d);
    if (sa < sb) return !(sa < sd);
    if (sb < sa) return sb < sd;
    return std::min(CommonPrefixLength(a.address, d), a.prefix) > std::min(CommonPrefixLength(b.address, d), b.prefix);
}

std::vector<std::string> Texts(const std::vector<Entry>& entries) {
    std::vector<std::string> texts;
    for (const Entry& e : entries) texts.push_back(e.text());
    return texts;
}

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
    std::map<Bytes, std::string> neighborCache;
    std::size_t solicitations = 0;
};

struct ParsedRouter {
    Address address;
    std::vector<Entry> prefixes;
};

const Tree kEmpty = Tree(std::vector<Tree>());

template <class T>
T Argument(const Tree& args, std::size_t index) {
    T value{};
    Morvanta::RPC::Unpack(args.require<Tree>().at(index), value);
    return value;
}

}  // namespace

struct IPv6Area::State {
    explicit State(PortArea ports) : ports(std::move(ports)) {}

    PortArea ports;
    mutable std::mutex mutex;
    std::vector<Protocol> protocols;  // creation order
    std::vector<ParsedRouter> routers;
    std::map<Bytes, std::string> neighbors;

    // ---- with the mutex held ----------------------------------------------------------------------
    Protocol& require(const RemoteId& id) {
        for (Protocol& p : protocols)
            if (p.id == id) return p;
        throw Errors::InvalidConfig("Unknown IPv6 protocol: " + id.toString());
    }
    Protocol* onPort(const RemoteId& port) {
        for (Protocol& p : protocols)
            if (p.port == port) return &p;
        return nullptr;
    }

    Mac macOf(const Protocol& protocol) const {
        const std::optional<PortArea::Port> port = ports.find(protocol.port);
        Morvanta::MACAddress mac;
        try {
            if (port && !port->mac.empty() && mac.assign(port->mac)) return mac.bytes();
        } catch (const std::exception&) {
        }
        // 02:00:00 and three bytes of a hash of the port id.
        std::uint32_t hash = 2166136261u;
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
        if (!protocol.up) return;
        protocol.routers.clear();
        protocol.prefixes.clear();
        for (const ParsedRouter& router : routers) {
            protocol.routers.push_back(router.address);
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
            if (prefix.prefix != 64) continue;
            const Entry entry{WithInterfaceId(prefix.address.bytes(), mac), 64};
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
        ++protocol.solicitations;
        std::optional<std::string> answer;
        const auto neighbor = neighbors.find(target.bytes());
        if (neighbor != neighbors.end()) answer = neighbor->second;
        for (const Protocol& other : protocols) {
            if (answer) break;
            if (other.port == protocol.port || !Contains(own(other), target)) continue;
            answer = Morvanta::MACAddress(macOf(other)).toString();
        }
        if (!answer) throw Errors::AddressResolutionFailed(target.toString());
        protocol.neighborCache[target.bytes()] = *answer;
        return *answer;
    }
};

namespace {

using State = IPv6Area::State;

// A handler on one protocol (element 0 of the arguments), run with the area's lock held.
SimServer::Handler OnProtocol(std::shared_ptr<State> state, std::function<Tree(State&, Protocol&, const Tree&)> act) {
    return [state, act](SimServer::Call& call) {
        const RemoteId id = Argument<RemoteId>(call.args, 0);
        std::lock_guard<std::mutex> lock(state->mutex);
        return act(*state, state->require(id), call.args);
    };
}

}  // namespace

IPv6Area::IPv6Area(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(ports)) {
    const std::shared_ptr<State> state = fState;

    sim.on("IPv6.AddIPv6Protocol", [state](SimServer::Call& call) {
        const RemoteId port = state->ports.portArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->onPort(port) != nullptr) throw Errors::ProtocolInUse("IPv6");
        Protocol protocol;
        protocol.id = call.sim.newId();
        protocol.port = port;
        state->protocols.push_back(protocol);
        return Pack(protocol.id);
    });

    sim.on("IPv6.AddManualIP", OnProtocol(state, [](State& s, Protocol& p, const Tree& args) {
               const Address address = ParseAddress(Argument<std::string>(args, 1));
               const int prefix = Argument<int>(args, 2);
               if (prefix < 0 || prefix > 128) throw Errors::InvalidConfig(prefix);
               const auto found = std::find_if(p.manual.begin(), p.manual.end(),
                                               [&address](const Entry& e) { return e.address == address; });
               if (found != p.manual.end()) {
                   found->prefix = prefix;
               } else {
                   p.manual.push_back(Entry{address, prefix});
               }
               s.bringUp(p);
               return kEmpty;
           }));
    sim.on("IPv6.RemoveManualIP", OnProtocol(state, [](State&, Protocol& p, const Tree& args) {
               const Address address = ParseAddress(Argument<std::string>(args, 1));
               p.manual.erase(std::remove_if(p.manual.begin(), p.manual.end(),
                                             [&address](const Entry& e) { return e.address == address; }),
                              p.manual.end());
               return kEmpty;
           }));
    sim.on("IPv6.ClearManualIPs", OnProtocol(state, [](State&, Protocol& p, const Tree&) {
               p.manual.clear();
               return kEmpty;
           }));

    sim.on("IPv6.GetManualIPs", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               s.listen(p);
               return Pack(Texts(p.manual));
           }));
    sim.on("IPv6.GetStatelessIPs", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               s.listen(p);
               return Pack(Texts(s.stateless(p)));
           }));
    sim.on("IPv6.GetDHCPIPs", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               s.listen(p);
               return Pack(Texts(p.dhcp));
           }));
    sim.on("IPv6.GetLinkLocalIP", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               return Pack(p.up ? LinkLocal(s.macOf(p)).toString() : std::string());
           }));

    sim.on("IPv6.SetGateway", OnProtocol(state, [](State& s, Protocol& p, const Tree& args) {
               const std::string text = Argument<std::string>(args, 1);
               const Address gateway = ParseAddress(text);
               if (State::Contains(s.own(p), gateway)) {
                   throw Errors::InvalidConfig("Gateway " + text + " is an address of the port");
               }
               p.gateway = gateway;
               return kEmpty;
           }));
    sim.on("IPv6.GetGateway", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               s.listen(p);
               if (p.gateway) return Pack(p.gateway->toString());
               return Pack(p.routers.empty() ? std::string() : p.routers.front().toString());
           }));
    sim.on("IPv6.GetRouters", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               s.listen(p);
               std::vector<std::string> texts;
               for (const Address& router : p.routers) texts.push_back(router.toString());
               return Pack(texts);
           }));

    sim.on("IPv6.StatelessAutoconfiguration", OnProtocol(state, [](State& s, Protocol& p, const Tree&) {
               s.bringUp(p);
               s.listen(p);
               if (p.routers.empty()) throw Errors::RouterSolicitationFailed("No router advertisement received");
               p.autoconfigured = true;
               return kEmpty;
           }));

    sim.on("IPv6.NeighborDiscovery", OnProtocol(state, [](State& s, Protocol& p, const Tree& args) {
               return Pack(s.solicit(p, ParseAddress(Argument<std::string>(args, 1))));
           }));
    sim.on("IPv6.Resolve", OnProtocol(state, [](State& s, Protocol& p, const Tree& args) {
               const Address target = ParseAddress(Argument<std::string>(args, 1));
               const auto cached = p.neighborCache.find(target.bytes());
               if (cached != p.neighborCache.end()) return Pack(cached->second);
               return Pack(s.solicit(p, target));
           }));
    sim.on("IPv6.SelectSourceAddress", OnProtocol(state, [](State& s, Protocol& p, const Tree& args) {
               const Address destination = ParseAddress(Argument<std::string>(args, 1));
               const std::vector<Entry> candidates = s.own(p);
               if (candidates.empty()) {
                   throw Errors::InvalidDestination("No source address for " + destination.toString());
               }
               const Entry* best = &candidates.front();
               for (const Entry& candidate : candidates) {
                   if (Prefer(candidate, *best, destination)) best = &candidate;
               }
               return Pack(best->address.toString());
           }));

    std::weak_ptr<State> weak = state;
    fState->ports.onDestroy([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            std::lock_guard<std::mutex> lock(alive->mutex);
            auto& list = alive->protocols;
            list.erase(std::remove_if(list.begin(), list.end(), [&port](const Protocol& p) { return p.port == port; }),
                       list.end());
        }
    });
}

void IPv6Area::setRouters(std::vector<Router> routers) {
    std::vector<ParsedRouter> parsed;
    for (const Router& router : routers) {
        ParsedRouter entry{ParseAddress(router.address), {}};
        for (const std::string& prefix : router.prefixes) entry.prefixes.push_back(ParseEntry(prefix, 64));
        parsed.push_back(std::move(entry));
    }
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->routers = std::move(parsed);
}

bool IPv6Area::setDhcpAddresses(const RemoteId& port, const std::vector<std::string>& addresses) {
    std::vector<Entry> entries;
    for (const std::string& text : addresses) entries.push_back(ParseEntry(text, 128));
    std::lock_guard<std::mutex> lock(fState->mutex);
    Protocol* protocol = fState->onPort(port);
    if (protocol == nullptr) return false;
    protocol->dhcp = std::move(entries);
    fState->bringUp(*protocol);
    return true;
}

void IPv6Area::setNeighbor(const std::string& address, const std::string& mac) {
    const Address parsed = ParseAddress(address);
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->neighbors[parsed.bytes()] = mac;
}

void IPv6Area::removeNeighbor(const std::string& address) {
    const Address parsed = ParseAddress(address);
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->neighbors.erase(parsed.bytes());
}

std::optional<RemoteId> IPv6Area::protocolOf(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    if (const Protocol* protocol = fState->onPort(port)) return protocol->id;
    return std::nullopt;
}

std::size_t IPv6Area::solicitations(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    if (const Protocol* protocol = fState->onPort(port)) return protocol->solicitations;
    return 0;
}

}  // namespace sim
}  // namespace loadspring
