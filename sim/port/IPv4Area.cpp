#include "sim/port/IPv4Area.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>

#include "rpc/Pack.h"
#include "types/IPv4Address.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::Pack;
using RemoteId = IPv4Area::RemoteId;
using Protocol = IPv4Area::Protocol;
using Tree = SimServer::Tree;
namespace Errors = Morvanta::Communication;

struct IPv4Area::State {
    State(SimServer& sim, PortArea ports) : sim(sim), ports(std::move(ports)) {}

    SimServer& sim;
    PortArea ports;

    mutable std::mutex mutex;
    std::vector<Protocol> protocols;         // creation order
    std::map<std::string, std::string> arp;  // dotted address -> MAC text

    // With the mutex held.
    Protocol& require(const RemoteId& id) {
        const auto found =
            std::find_if(protocols.begin(), protocols.end(), [&id](const Protocol& p) { return p.id == id; });
        if (found == protocols.end()) throw Errors::InvalidConfig("Unknown IPv4 protocol: " + id.toString());
        return *found;
    }

    // With the mutex held: who on the segment answers an ARP request for
    // `address` sent by `asker`; nothing when nobody does.
    std::optional<std::string> answer(const Protocol& asker, const std::string& address) const {
        const auto entry = arp.find(address);
        if (entry != arp.end()) return entry->second;
        for (const Protocol& other : protocols) {
            if (other.port == asker.port || other.ip != address) continue;
            const std::optional<PortArea::Port> port = ports.find(other.port);
            if (port && !port->mac.empty()) return port->mac;
        }
        return std::nullopt;
    }
};

namespace {

using State = IPv4Area::State;

const Tree kEmpty = Tree(std::vector<Tree>());

const Tree& Element(const Tree& args, std::size_t index) {
    const std::vector<Tree>& elements = args.require<Tree>();
    if (index >= elements.size()) throw Errors::InvalidConfig("Missing argument " + std::to_string(index));
    return elements[index];
}

template <class T>
T ValueOf(const Tree& args, std::size_t index) {
    T value{};
    Morvanta::RPC::Unpack(Element(args, index), value);
    return value;
}

// The dotted form of an IPv4 text; BadIPAddress when it is none.
std::string Dotted(const std::string& text) {
    Morvanta::IPv4Address address;
    if (!address.assign(text)) throw Errors::BadIPAddress(text);
    return address.toString();
}

// A netmask: an address whose bits are ones, then zeros.
std::string Netmask(const std::string& text) {
    Morvanta::IPv4Address address;
    if (!address.assign(text)) throw Errors::BadIPAddress(text);
    std::uint32_t mask = 0;
    for (std::uint8_t byte : address.bytes()) mask = (mask << 8) | byte;
    const std::uint32_t hostBits = ~mask;
    if ((hostBits & (hostBits + 1u)) != 0) throw Errors::InvalidConfig("Invalid netmask: " + text);
    return address.toString();
}

// A handler for a command on one protocol: `act` runs with the lock held.
SimServer::Handler OnProtocol(std::shared_ptr<State> state, std::function<Tree(State&, Protocol&, const Tree&)> act) {
    return [state, act](SimServer::Call& call) {
        const RemoteId id = ValueOf<RemoteId>(call.args, 0);
        std::lock_guard<std::mutex> lock(state->mutex);
        return act(*state, state->require(id), call.args);
    };
}

// "IPv4.Set<field>": the text, checked and converted by `convert`, is stored.
SimServer::Handler Setter(std::shared_ptr<State> state, std::string Protocol::*field,
                          std::string (*convert)(const std::string&)) {
    return OnProtocol(std::move(state), [field, convert](State&, Protocol& protocol, const Tree& args) {
        protocol.*field = convert(ValueOf<std::string>(args, 1));
        return kEmpty;
    });
}

SimServer::Handler Getter(std::shared_ptr<State> state, std::string Protocol::*field) {
    return OnProtocol(std::move(state),
                      [field](State&, Protocol& protocol, const Tree&) { return Pack(protocol.*field); });
}

SimServer::Handler Counter(std::shared_ptr<State> state, int Protocol::*field) {
    return OnProtocol(std::move(state), [field](State&, Protocol& protocol, const Tree&) {
        ++(protocol.*field);
        return kEmpty;
    });
}

}  // namespace

IPv4Area::IPv4Area(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;

    sim.on("IPv4.AddIPv4Protocol", [state](SimServer::Call& call) {
        Protocol protocol;
        protocol.port = state->ports.portArgument(call.args);
        protocol.id = call.sim.newId();
        std::lock_guard<std::mutex> lock(state->mutex);
        state->protocols.push_back(protocol);
        return Pack(protocol.id);
    });
    // Held weakly: the port area's listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    state->ports.onDestroy([weak](const RemoteId& port) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        std::lock_guard<std::mutex> lock(alive->mutex);
        auto& list = alive->protocols;
        list.erase(std::remove_if(list.begin(), list.end(), [&port](const Protocol& p) { return p.port == port; }),
                   list.end());
    });

    sim.on("IPv4.SetIP", Setter(state, &Protocol::ip, &Dotted));
    sim.on("IPv4.GetIP", Getter(state, &Protocol::ip));
    sim.on("IPv4.SetNetmask", Setter(state, &Protocol::netmask, &Netmask));
    sim.on("IPv4.GetNetmask", Getter(state, &Protocol::netmask));
    sim.on("IPv4.SetGateway", Setter(state, &Protocol::gateway, &Dotted));
    sim.on("IPv4.GetGateway", Getter(state, &Protocol::gateway));

    sim.on("IPv4.ResolveIP", OnProtocol(state, [](State& s, Protocol& protocol, const Tree& args) {
               const std::string address = Dotted(ValueOf<std::string>(args, 1));
               const bool useCache = ValueOf<int>(args, 2) != 0;
               const std::int64_t now = s.sim.clock().now();
               if (useCache) {
                   const auto cached = protocol.cache.find(address);
                   if (cached != protocol.cache.end() && cached->second.expires > now) return Pack(cached->second.mac);
               }
               ++protocol.arpRequests;
               const std::optional<std::string> mac = s.answer(protocol, address);
               if (!mac) throw Errors::AddressResolutionFailed("Unable to resolve " + address);
               protocol.cache[address] = CacheEntry{*mac, now + kCacheLifetime};
               return Pack(*mac);
           }));

    sim.on("IPv4.SendGratuitousARPRequest", Counter(state, &Protocol::gratuitousRequests));
    sim.on("IPv4.SendGratuitousARPReply", Counter(state, &Protocol::gratuitousReplies));
}

void IPv4Area::setArpEntry(const std::string& address, const std::string& mac) {
    Morvanta::IPv4Address parsed;
    const std::string key = parsed.assign(address) ? parsed.toString() : address;
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->arp[key] = mac;
}

void IPv4Area::removeArpEntry(const std::string& address) {
    Morvanta::IPv4Address parsed;
    const std::string key = parsed.assign(address) ? parsed.toString() : address;
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->arp.erase(key);
}

std::optional<Protocol> IPv4Area::find(const RemoteId& id) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    for (const Protocol& protocol : fState->protocols)
        if (protocol.id == id) return protocol;
    return std::nullopt;
}

std::vector<Protocol> IPv4Area::protocols() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->protocols;
}

}  // namespace sim
}  // namespace loadspring
