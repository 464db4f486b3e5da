#include "sim/port/PortArea.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <utility>

#include "rpc/Pack.h"
#include "types/MACAddress.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::Pack;
using RemoteId = PortArea::RemoteId;
using Port = PortArea::Port;
using Tree = SimServer::Tree;
namespace Errors = Morvanta::Communication;

struct PortArea::State {
    State(SimServer& sim, ServerArea server) : sim(sim), server(std::move(server)) {}

    SimServer& sim;
    ServerArea server;

    mutable std::mutex mutex;
    std::vector<Port> ports;  // creation order
    int maximumMdl = 9014;
    Morvanta::Communication::CapabilityList capabilities;
    std::vector<std::function<void(const RemoteId&)>> destroyListeners;
    std::vector<std::function<void(const RemoteId&)>> resetListeners;

    // With the mutex held.
    Port& require(const RemoteId& id) {
        const auto found = std::find_if(ports.begin(), ports.end(), [&id](const Port& p) { return p.id == id; });
        if (found == ports.end()) throw Errors::InvalidConfig("Unknown port: " + id.toString());
        return *found;
    }
};

namespace {

using State = PortArea::State;

const Tree& Element(const Tree& args, std::size_t index) {
    const std::vector<Tree>& elements = args.require<Tree>();
    if (index >= elements.size()) throw Errors::InvalidConfig("Missing argument " + std::to_string(index));
    return elements[index];
}

RemoteId IdOf(const Tree& args) {
    RemoteId id;
    Morvanta::RPC::Unpack(Element(args, 0), id);
    return id;
}

template <class T>
T ValueOf(const Tree& args, std::size_t index) {
    T value{};
    Morvanta::RPC::Unpack(Element(args, index), value);
    return value;
}

const Tree kEmpty = Tree(std::vector<Tree>());

// A handler for a command on one port: `act` runs on the port's state with the lock held.
SimServer::Handler OnPort(std::shared_ptr<State> state, std::function<Tree(Port&, const Tree&)> act) {
    return [state, act](SimServer::Call& call) {
        const RemoteId id = IdOf(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        return act(state->require(id), call.args);
    };
}

}  // namespace

PortArea::PortArea(SimServer& sim, ServerArea server) : fState(std::make_shared<State>(sim, std::move(server))) {
    const std::shared_ptr<State> state = fState;

    sim.on("Port.Create", [state](SimServer::Call& call) {
        const RemoteId interfaceId = IdOf(call.args);
        const std::string user = ValueOf<std::string>(call.args, 1);
        if (!state->server.hasInterface(interfaceId))
            throw Errors::InvalidConfig("Unknown interface: " + interfaceId.toString());
        Port port;
        port.id = call.sim.newId();
        port.interfaceId = interfaceId;
        port.user = user;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            port.maximumMdl = state->maximumMdl;
            state->ports.push_back(port);
        }
        state->server.addUser(interfaceId, user);
        return Pack(port.id);
    });

    sim.on("Port.Destroy", [state](SimServer::Call& call) {
        const RemoteId id = IdOf(call.args);
        Port gone;
        std::vector<std::function<void(const RemoteId&)>> listeners;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            gone = state->require(id);
            state->ports.erase(
                std::find_if(state->ports.begin(), state->ports.end(), [&id](const Port& p) { return p.id == id; }));
            listeners = state->destroyListeners;
        }
        state->server.removeUser(gone.interfaceId, gone.user);
        for (const auto& listener : listeners) listener(id);
        return kEmpty;
    });

    sim.on("Port.Start", OnPort(state, [](Port& port, const Tree&) {
               port.running = true;
               return kEmpty;
           }));
    sim.on("Port.Stop", OnPort(state, [](Port& port, const Tree&) {
               port.running = false;
               return kEmpty;
           }));
    sim.on("Port.SetMDL", OnPort(state, [](Port& port, const Tree& args) {
               const int mdl = ValueOf<int>(args, 1);
               if (mdl > port.maximumMdl) throw Errors::FrameSizeExceedsMDL(port.maximumMdl);
               port.mdl = mdl;
               return kEmpty;
           }));
    sim.on("Port.GetMDL", OnPort(state, [](Port& port, const Tree&) { return Pack(port.mdl); }));
    sim.on("Port.GetMaximumMDL", OnPort(state, [](Port& port, const Tree&) { return Pack(port.maximumMdl); }));
    sim.on("Port.SetMAC", OnPort(state, [](Port& port, const Tree& args) {
               const std::string mac = ValueOf<std::string>(args, 1);
               Morvanta::MACAddress parsed;
               bool valid = false;
               try {
                   valid = parsed.assign(mac);
               } catch (const std::exception&) {
                   valid = false;
               }
               if (!valid) throw Errors::BadMACAddress(mac);
               port.mac = mac;
               return kEmpty;
           }));
    sim.on("Port.CapabilitiesGet", [state](SimServer::Call& call) {
        const RemoteId id = IdOf(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->require(id);
        return Morvanta::Communication::Pack(state->capabilities);
    });
    sim.on("Port.ResetCounters", [state](SimServer::Call& call) {
        const RemoteId id = IdOf(call.args);
        std::vector<std::function<void(const RemoteId&)>> listeners;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            ++state->require(id).counterResets;
            listeners = state->resetListeners;
        }
        for (const auto& listener : listeners) listener(id);
        return kEmpty;
    });
}

RemoteId PortArea::portArgument(const Tree& args) const {
    const RemoteId id = IdOf(args);
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->require(id);
    return id;
}

std::optional<PortArea::Port> PortArea::find(const RemoteId& id) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    for (const Port& port : fState->ports)
        if (port.id == id) return port;
    return std::nullopt;
}

bool PortArea::exists(const RemoteId& id) const { return find(id).has_value(); }

void PortArea::onDestroy(std::function<void(const RemoteId& port)> listener) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->destroyListeners.push_back(std::move(listener));
}

void PortArea::onResetCounters(std::function<void(const RemoteId& port)> listener) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->resetListeners.push_back(std::move(listener));
}

std::vector<PortArea::Port> PortArea::ports() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->ports;
}

void PortArea::setMaximumMDL(int maximum) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->maximumMdl = maximum;
}

void PortArea::setMaximumMDL(const RemoteId& port, int maximum) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->require(port).maximumMdl = maximum;
}

void PortArea::setCapabilities(Morvanta::Communication::CapabilityList capabilities) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->capabilities = std::move(capabilities);
}

}  // namespace sim
}  // namespace loadspring
