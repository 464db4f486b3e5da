#include "sim/server/ServerArea.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "rpc/Pack.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::Pack;
using RemoteId = ServerArea::RemoteId;
using Tree = SimServer::Tree;

struct ServerArea::State {
    explicit State(SimServer& sim) : sim(sim), serverId(sim.newId()) {}

    SimServer& sim;
    const RemoteId serverId;

    mutable std::mutex mutex;
    std::vector<Descriptor> interfaces;
    std::map<RemoteId, std::int64_t> speeds;
    std::map<RemoteId, std::int64_t> switchIds;
    std::map<RemoteId, std::vector<std::string>> users;
    ServiceTexts texts;
    PortsListener portsListener;
    std::vector<std::vector<RemoteId>> started;
    std::vector<std::vector<RemoteId>> stopped;

    // With the mutex held.
    bool knows(const RemoteId& id) const {
        return std::any_of(interfaces.begin(), interfaces.end(), [&id](const Descriptor& d) {
            const auto& ids = d.getInterfaceIds();
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        });
    }
    void requireKnown(const RemoteId& id) const {
        if (!knows(id)) throw Morvanta::Communication::InvalidConfig("Unknown interface: " + id.toString());
    }
};

namespace {

RemoteId IdArgument(const Tree& args) {
    std::tuple<RemoteId> id;
    Morvanta::RPC::Unpack(args, id);
    if (std::get<0>(id).empty()) throw Morvanta::Communication::InvalidConfig("Missing interface id");
    return std::get<0>(id);
}

std::vector<RemoteId> IdListArgument(const Tree& args) {
    std::tuple<std::vector<RemoteId>> ids;
    Morvanta::RPC::Unpack(args, ids);
    return std::get<0>(ids);
}

std::string MacOf(std::size_t index) {
    static const char digits[] = "0123456789abcdef";
    std::string mac = "02:00:00:00:00:00";
    mac[12] = digits[(index >> 4) & 0xf];
    mac[13] = digits[index & 0xf];
    return mac;
}

using State = ServerArea::State;

// A text reply taken from the service texts.
SimServer::Handler Text(std::shared_ptr<State> state, std::string ServerArea::ServiceTexts::*field) {
    return [state, field](SimServer::Call&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return Pack(state->texts.*field);
    };
}

// "Server.StartPorts" and "Server.StopPorts".
SimServer::Handler Ports(std::shared_ptr<State> state, bool start) {
    return [state, start](SimServer::Call& call) {
        const std::vector<RemoteId> ids = IdListArgument(call.args);
        ServerArea::PortsListener listener;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            (start ? state->started : state->stopped).push_back(ids);
            listener = state->portsListener;
        }
        if (listener) listener(start, ids);
        return Tree(std::vector<Tree>());
    };
}

// "Interface.GetSpeed" and "Interface.GetSwitchId": a per-interface value or its default.
SimServer::Handler PerInterface(std::shared_ptr<State> state, std::map<RemoteId, std::int64_t> State::*values,
                                std::function<std::int64_t(const State&, const RemoteId&)> fallback) {
    return [state, values, fallback](SimServer::Call& call) {
        const RemoteId id = IdArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->requireKnown(id);
        const auto& table = (*state).*values;
        const auto found = table.find(id);
        const long long value = found != table.end() ? found->second : fallback(*state, id);
        return Pack(value);
    };
}

}  // namespace

ServerArea::ServerArea(SimServer& sim) : fState(std::make_shared<State>(sim)) {
    resetInventory();
    const std::shared_ptr<State> state = fState;

    sim.on("Server.GetInterfaces", [state](SimServer::Call&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return Pack(state->interfaces);
    });
    sim.on("Server.GetUsers", [state](SimServer::Call&) {
        std::vector<RemoteId> keys;
        std::vector<std::vector<std::string>> values;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            for (const auto& entry : state->users) {
                keys.push_back(entry.first);
                values.push_back(entry.second);
            }
        }
        return Pack(std::make_tuple(keys, values));
    });
    sim.on("Server.GetCurrentTimestamp",
           [](SimServer::Call& call) { return Pack(static_cast<long long>(call.sim.clock().now())); });
    sim.on("Server.StartPorts", Ports(state, true));
    sim.on("Server.StopPorts", Ports(state, false));

    sim.on("Server.GetVersion", Text(state, &ServiceTexts::version));
    sim.on("Server.GetMachineId", Text(state, &ServiceTexts::machineId));
    sim.on("Server.GetServiceID", Text(state, &ServiceTexts::serviceId));
    sim.on("Server.GetServiceType", Text(state, &ServiceTexts::serviceType));
    sim.on("Server.GetSeries", Text(state, &ServiceTexts::series));
    sim.on("Server.GetType", Text(state, &ServiceTexts::type));

    sim.on("Interface.GetSpeed",
           PerInterface(state, &State::speeds, [](const State&, const RemoteId&) { return std::int64_t{1000000000}; }));
    sim.on("Interface.GetSwitchId", PerInterface(state, &State::switchIds, [](const State& s, const RemoteId& id) {
               // The n-th trunk (from 1) is on switch n; everything else on switch 1.
               std::int64_t trunk = 0;
               for (const Descriptor& d : s.interfaces) {
                   if (d.getInterfaceType() != "trunk") continue;
                   ++trunk;
                   const auto& ids = d.getInterfaceIds();
                   if (std::find(ids.begin(), ids.end(), id) != ids.end()) return trunk;
               }
               return std::int64_t{1};
           }));
}

void ServerArea::resetInventory() {
    std::vector<Descriptor> inventory;
    inventory.push_back(makeDescriptor("trunk", 4, MacOf(1)));
    inventory.push_back(makeDescriptor("nontrunk", 1, MacOf(2)));
    inventory.push_back(makeDescriptor("nontrunk", 1, MacOf(3)));
    inventory.push_back(makeDescriptor("trunk", 2, MacOf(4)));
    setInterfaces(std::move(inventory));
}

void ServerArea::setInterfaces(std::vector<Descriptor> interfaces) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->interfaces = std::move(interfaces);
}

std::vector<ServerArea::Descriptor> ServerArea::interfaces() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->interfaces;
}

std::vector<RemoteId> ServerArea::interfaceIds() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    std::vector<RemoteId> ids;
    for (const Descriptor& d : fState->interfaces) {
        ids.insert(ids.end(), d.getInterfaceIds().begin(), d.getInterfaceIds().end());
    }
    return ids;
}

bool ServerArea::hasInterface(const RemoteId& id) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->knows(id);
}

ServerArea::Descriptor ServerArea::makeDescriptor(const std::string& type, std::size_t count, const std::string& mac,
                                                  const std::string& linkStatus) {
    std::vector<RemoteId> ids;
    for (std::size_t i = 0; i < count; ++i) ids.push_back(fState->sim.newId());
    const std::string product = type == "usb" ? "SimUSB 1G" : type == "trunk" ? "SimTrunk 10G" : "SimNIC 1G";
    return Descriptor(fState->serverId, fState->sim.newId(), std::move(ids), type, linkStatus, mac, "Loadspring Sim",
                      product);
}

void ServerArea::setSpeed(const RemoteId& interfaceId, std::int64_t bitsPerSecond) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->speeds[interfaceId] = bitsPerSecond;
}

void ServerArea::setSwitchId(const RemoteId& interfaceId, std::int64_t switchId) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->switchIds[interfaceId] = switchId;
}

void ServerArea::addUser(const RemoteId& interfaceId, const std::string& identity) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->users[interfaceId].push_back(identity);
}

bool ServerArea::removeUser(const RemoteId& interfaceId, const std::string& identity) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    const auto entry = fState->users.find(interfaceId);
    if (entry == fState->users.end()) return false;
    auto& names = entry->second;
    const auto found = std::find(names.begin(), names.end(), identity);
    if (found == names.end()) return false;
    names.erase(found);
    if (names.empty()) fState->users.erase(entry);
    return true;
}

void ServerArea::clearUsers() {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->users.clear();
}

void ServerArea::setServiceTexts(ServiceTexts texts) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->texts = std::move(texts);
}

ServerArea::ServiceTexts ServerArea::serviceTexts() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->texts;
}

void ServerArea::setPortsListener(PortsListener listener) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->portsListener = std::move(listener);
}

std::vector<std::vector<RemoteId>> ServerArea::startedPorts() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->started;
}

std::vector<std::vector<RemoteId>> ServerArea::stoppedPorts() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->stopped;
}

}  // namespace sim
}  // namespace loadspring
