/*
 * Simulates the server-level state: the interface descriptors, per-interface speed and switch
 * overrides, the users per interface, the service texts, and a record of the StartPorts and
 * StopPorts calls. The command handlers and the test controls share one State, and the test
 * controls run on the server loop. Construction builds a default inventory of four descriptors
 * with fresh ids. A reset gives the server a new id, clears settings, users, texts and port
 * history, and rebuilds the inventory with new ids, while the ports listeners stay.
 */
#include "sim/server/ServerArea.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "sim/core/Listeners.h"
#include "sim/core/ObjectStore.h"
#include "types/ServerCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = ServerArea::RemoteId;
namespace Commands = Morvanta::Communication;

namespace {

// What a test set for one test interface; unset: the defaults.
struct InterfaceSettings {
    // When unset, both GetSpeed and speed() answer 1000000000.
    std::optional<std::int64_t> speed;
    // When unset, GetSwitchId answers defaultSwitchId.
    std::optional<std::int64_t> switchId;
};

}  // namespace

struct ServerArea::State {
    // serverId is drawn at construction, before resetInventory runs, so every descriptor carries
    // it.
    explicit State(SimServer& sim) : sim(sim), serverId(sim.newId()) {}

    SimServer& sim;
    RemoteId serverId;

    std::vector<Descriptor> interfaces;
    ObjectStore<InterfaceSettings> settings{"interface"};
    Commands::Server::UserMap users;
    ServiceTexts texts;
    Listeners<bool, std::vector<RemoteId>> portsListeners;
    // Each call appends one entry with its ids as sent. They are not checked against the
    // interfaces.
    std::vector<std::vector<RemoteId>> started;
    std::vector<std::vector<RemoteId>> stopped;

    bool knows(const RemoteId& id) const {
        // A linear scan over every descriptor's id list.
        return std::any_of(interfaces.begin(), interfaces.end(), [&id](const Descriptor& d) {
            const auto& ids = d.getInterfaceIds();
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        });
    }
    void requireKnown(const RemoteId& id) const {
        if (!knows(id)) throw Commands::InvalidConfig("Unknown interface: " + id.toString());
    }

    // The n-th trunk (from 1) is on switch n; everything else on switch 1.
    std::int64_t defaultSwitchId(const RemoteId& id) const {
        // Example with the default inventory (trunk with 4 ids, nontrunk, nontrunk, trunk with 2
        // ids): an id of the last descriptor returns 2, and an id of the first returns 1. A
        // nontrunk id or an unknown id falls through to 1.
        std::int64_t trunk = 0;
        for (const Descriptor& d : interfaces) {
            if (d.getInterfaceType() != "trunk") continue;
            ++trunk;
            const auto& ids = d.getInterfaceIds();
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) return trunk;
        }
        return 1;
    }

    // "Server.StartPorts" and "Server.StopPorts".
    void ports(bool start, const std::vector<RemoteId>& ids) {
        (start ? started : stopped).push_back(ids);
        // The call is recorded before the listeners run, so a listener already sees it in
        // startedPorts() or stoppedPorts().
        portsListeners.tell(start, ids);
    }
};

namespace {

// Only the last octet varies, at characters 12 and 13, and it takes the low 8 bits of index.
// MacOf(4) gives "02:00:00:00:00:04", MacOf(26) gives "...:1a", and 256 wraps back to "...:00".
std::string MacOf(std::size_t index) {
    static const char digits[] = "0123456789abcdef";
    std::string mac = "02:00:00:00:00:00";
    mac[12] = digits[(index >> 4) & 0xf];
    mac[13] = digits[index & 0xf];
    return mac;
}

using State = ServerArea::State;
using Call = SimServer::Call;

// A service text command: the field of the texts.
template <class Cmd>
void Text(SimServer& sim, const std::shared_ptr<State>& state, std::string ServerArea::ServiceTexts::*field) {
    // The field is read when the command arrives, so setServiceTexts changes later answers.
    sim.handle<Cmd>([state, field](Call&) { return state->texts.*field; });
}

}  // namespace

ServerArea::ServerArea(SimServer& sim) : fState(std::make_shared<State>(sim)) {
    resetInventory();
    const std::shared_ptr<State> state = fState;
    namespace Server = Commands::Server;
    namespace Interface = Commands::Interface;

    sim.handle<Server::GetInterfaces>([state](Call&) { return state->interfaces; });
    sim.handle<Server::GetUsers>([state](Call&) { return state->users; });
    // The sim clock, as a long long.
    sim.handle<Server::GetCurrentTimestamp>([](Call& call) { return static_cast<long long>(call.sim.clock().now()); });
    // Start and stop accept any ids and never fail.
    sim.handle<Server::StartPorts>([state](Call&, const std::vector<RemoteId>& ids) { state->ports(true, ids); });
    sim.handle<Server::StopPorts>([state](Call&, const std::vector<RemoteId>& ids) { state->ports(false, ids); });

    Text<Server::GetVersion>(sim, state, &ServiceTexts::version);
    Text<Server::GetMachineId>(sim, state, &ServiceTexts::machineId);
    Text<Server::GetServiceID>(sim, state, &ServiceTexts::serviceId);
    Text<Server::GetServiceType>(sim, state, &ServiceTexts::serviceType);
    Text<Server::GetSeries>(sim, state, &ServiceTexts::series);
    Text<Server::GetType>(sim, state, &ServiceTexts::type);

    sim.handle<Interface::GetSpeed>([state](Call&, const RemoteId& id) -> long long {
        state->requireKnown(id);
        const InterfaceSettings* set = state->settings.find(id);
        // An unknown interface fails with InvalidConfig. A known one answers its override, or
        // 1000000000.
        return set && set->speed ? *set->speed : 1000000000LL;
    });
    sim.handle<Interface::GetSwitchId>([state](Call&, const RemoteId& id) -> long long {
        state->requireKnown(id);
        const InterfaceSettings* set = state->settings.find(id);
        return set && set->switchId ? *set->switchId : state->defaultSwitchId(id);
    });

    // The lambda holds a copy of the area that shares fState, so the reset handler can call
    // resetInventory for as long as the sim keeps it.
    sim.onReset([area = *this]() mutable {
        State& fresh = *area.fState;
        // The new server id is drawn before resetInventory, so the rebuilt descriptors carry it.
        // Every interface id from before the reset becomes unknown.
        fresh.serverId = fresh.sim.newId();
        fresh.settings.clear();
        fresh.users.clear();
        fresh.texts = ServiceTexts();
        fresh.started.clear();
        fresh.stopped.clear();
        area.resetInventory();
    });
}

void ServerArea::resetInventory() {
    std::vector<Descriptor> inventory;
    // Eight interface ids in all. The two trunks are on switches 1 and 2 by default.
    inventory.push_back(makeDescriptor("trunk", 4, MacOf(1)));
    inventory.push_back(makeDescriptor("nontrunk", 1, MacOf(2)));
    inventory.push_back(makeDescriptor("nontrunk", 1, MacOf(3)));
    inventory.push_back(makeDescriptor("trunk", 2, MacOf(4)));
    setInterfaces(std::move(inventory));
}

void ServerArea::setInterfaces(std::vector<Descriptor> interfaces) {
    fState->sim.onLoop([this, &interfaces] { fState->interfaces = std::move(interfaces); });
}

std::vector<ServerArea::Descriptor> ServerArea::interfaces() const {
    return fState->sim.onLoop([this] { return fState->interfaces; });
}

std::vector<RemoteId> ServerArea::interfaceIds() const {
    return fState->sim.onLoop([this] {
        std::vector<RemoteId> ids;
        for (const Descriptor& d : fState->interfaces) {
            // The ids come flattened in descriptor order, each descriptor's ids in their own
            // order.
            ids.insert(ids.end(), d.getInterfaceIds().begin(), d.getInterfaceIds().end());
        }
        return ids;
    });
}

bool ServerArea::hasInterface(const RemoteId& id) const {
    return fState->sim.onLoop([this, &id] { return fState->knows(id); });
}

ServerArea::Descriptor ServerArea::makeDescriptor(const std::string& type, std::size_t count, const std::string& mac,
                                                  const std::string& linkStatus) {
    std::vector<RemoteId> ids;
    // Each descriptor draws `count` interface ids, then one more id for itself.
    for (std::size_t i = 0; i < count; ++i) ids.push_back(fState->sim.newId());
    // "usb" and "trunk" get their own product names, and any other type gets the NIC name.
    const std::string product = type == "usb" ? "SimUSB 1G" : type == "trunk" ? "SimTrunk 10G" : "SimNIC 1G";
    return Descriptor(fState->serverId, fState->sim.newId(), std::move(ids), type, linkStatus, mac, "Loadspring Sim",
                      product);
}

void ServerArea::setSpeed(const RemoteId& interfaceId, std::int64_t bitsPerSecond) {
    fState->sim.onLoop([&] { fState->settings.at(interfaceId).speed = bitsPerSecond; });
}

std::int64_t ServerArea::speed(const RemoteId& interfaceId) const {
    return fState->sim.onLoop([&]() -> std::int64_t {
        const auto* set = fState->settings.find(interfaceId);
        // Same default as GetSpeed, but an unknown id is not refused.
        return set && set->speed ? *set->speed : 1000000000LL;
    });
}

void ServerArea::setSwitchId(const RemoteId& interfaceId, std::int64_t switchId) {
    fState->sim.onLoop([&] { fState->settings.at(interfaceId).switchId = switchId; });
}

void ServerArea::addUser(const RemoteId& interfaceId, const std::string& identity) {
    // The same identity can be added twice, and removeUser then removes one occurrence per call.
    fState->sim.onLoop([&] { fState->users[interfaceId].push_back(identity); });
}

bool ServerArea::removeUser(const RemoteId& interfaceId, const std::string& identity) {
    return fState->sim.onLoop([&] {
        const auto entry = fState->users.find(interfaceId);
        if (entry == fState->users.end()) return false;
        auto& names = entry->second;
        const auto found = std::find(names.begin(), names.end(), identity);
        if (found == names.end()) return false;
        names.erase(found);
        // An emptied entry is dropped, so GetUsers never lists an interface with no names.
        if (names.empty()) fState->users.erase(entry);
        return true;
    });
}

void ServerArea::clearUsers() {
    fState->sim.onLoop([this] { fState->users.clear(); });
}

void ServerArea::setServiceTexts(ServiceTexts texts) {
    fState->sim.onLoop([this, &texts] { fState->texts = std::move(texts); });
}

ServerArea::ServiceTexts ServerArea::serviceTexts() const {
    return fState->sim.onLoop([this] { return fState->texts; });
}

void ServerArea::onPorts(PortsListener listener) {
    fState->sim.onLoop([this, &listener] { fState->portsListeners.add(std::move(listener)); });
}

std::vector<std::vector<RemoteId>> ServerArea::startedPorts() const {
    return fState->sim.onLoop([this] { return fState->started; });
}

std::vector<std::vector<RemoteId>> ServerArea::stoppedPorts() const {
    return fState->sim.onLoop([this] { return fState->stopped; });
}

}  // namespace sim
}  // namespace loadspring
