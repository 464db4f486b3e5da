/*
 * Simulates the test server's ports: create and destroy them, start and stop them, and hold their
 * MDL, MAC and counter resets. The state is shared by every handler and every copy of the area.
 * Other areas hear about port events through the listener lists, which State fires after the
 * matching change is made, except destroy, which fires first. The control methods run through
 * sim.onLoop.
 */
#include "sim/port/PortArea.h"

#include <utility>

#include "sim/core/Listeners.h"
#include "sim/core/Property.h"
#include "types/MACAddress.h"
#include "types/PortCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = PortArea::RemoteId;
using Port = PortArea::Port;
namespace Errors = Morvanta::Communication;
namespace Commands = Morvanta::Communication::Port;

struct PortArea::State {
    State(SimServer& sim, ServerArea server) : sim(sim), server(std::move(server)) {}

    SimServer& sim;
    ServerArea server;

    ObjectStore<Port> ports{"port"};
    // The maximum copied into each port at creation; later changes leave existing ports alone.
    int maximumMdl = 9014;
    Morvanta::Communication::CapabilityList capabilities;
    Listeners<RemoteId> resetListeners;
    Listeners<RemoteId> createdListeners;
    Listeners<RemoteId> destroyedListeners;
    Listeners<RemoteId, bool> runListeners;

    // require throws InvalidConfig for an unknown id before the listeners are told.
    void run(const RemoteId& id, bool start) {
        ports.require(id).running = start;
        runListeners.tell(id, start);
    }
};

namespace {

using State = PortArea::State;
using Call = SimServer::Call;

// MACAddress::assign may return false or throw; both mean "not a MAC".
bool IsMac(const std::string& text) {
    Morvanta::MACAddress parsed;
    try {
        return parsed.assign(text);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

PortArea::PortArea(SimServer& sim, ServerArea server) : fState(std::make_shared<State>(sim, std::move(server))) {
    const std::shared_ptr<State> state = fState;
    const auto port = [state](const RemoteId& id) -> Port& { return state->ports.require(id); };

    sim.handle<Commands::Create>([state](Call& call, const RemoteId& interfaceId, const std::string& user) {
        // Checked before anything is stored, so an unknown interface leaves no port or user
        // behind.
        if (!state->server.hasInterface(interfaceId))
            throw Errors::InvalidConfig("Unknown interface: " + interfaceId.toString());
        Port created;
        created.id = call.sim.newId();
        created.interfaceId = interfaceId;
        created.user = user;
        created.maximumMdl = state->maximumMdl;
        state->ports.insert(created.id, created);
        state->server.addUser(interfaceId, user);
        // Listeners run after the port is stored and its user listed, so they can look it up.
        state->createdListeners.tell(created.id);
        return created.id;
    });
    sim.handle<Commands::Destroy>([state](Call&, const RemoteId& id) {
        // Copied, because the interface and user are needed after the port is removed.
        const Port gone = state->ports.require(id);
        // Told before removal so listeners still find the port and its children.
        state->destroyedListeners.tell(id);
        state->ports.remove(id);
        state->server.removeUser(gone.interfaceId, gone.user);
    });
    sim.handle<Commands::Start>([state](Call&, const RemoteId& id) { state->run(id, true); });
    sim.handle<Commands::Stop>([state](Call&, const RemoteId& id) { state->run(id, false); });
    HandleProperty<Commands::GetMDL, Commands::SetMDL>(sim, port, &Port::mdl, [](const Port& p, int mdl) {
        // Compared against the port's own maximum; equal to it is accepted.
        if (mdl > p.maximumMdl) throw Errors::FrameSizeExceedsMDL(p.maximumMdl);
        return mdl;
    });
    sim.handle<Commands::GetMaximumMDL>([port](Call&, const RemoteId& id) { return port(id).maximumMdl; });
    sim.handle<Commands::SetMAC>([port](Call&, const RemoteId& id, const std::string& mac) {
        Port& p = port(id);
        // The port is looked up first, so an unknown port gives InvalidConfig even with a bad MAC.
        if (!IsMac(mac)) throw Errors::BadMACAddress(mac);
        p.mac = mac;
    });
    sim.handle<Commands::CapabilitiesGet>([state, port](Call&, const RemoteId& id) {
        // Called only so that an unknown port throws; every port gets the same list.
        port(id);
        return state->capabilities;
    });
    sim.handle<Commands::ResetCounters>([state, port](Call&, const RemoteId& id) {
        // Counted before listeners are told, so a listener sees the new count.
        ++port(id).counterResets;
        state->resetListeners.tell(id);
    });
    // Held weakly: the server area's listeners live as long as the server.
    const std::weak_ptr<State> weak = state;
    state->server.onPorts([weak](bool start, const std::vector<RemoteId>& ids) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive) return;
        for (const RemoteId& id : ids) {
            // Ids naming no live port are skipped silently rather than failing the whole call.
            if (alive->ports.contains(id)) alive->run(id, start);
        }
    });
    sim.onReset([state] {
        state->ports.clear();
        // Restores the default maximum from a fresh Port, 9014.
        state->maximumMdl = Port().maximumMdl;
        state->capabilities = Morvanta::Communication::CapabilityList();
    });
}

void PortArea::require(const RemoteId& id) const {
    fState->sim.onLoop([&] { fState->ports.require(id); });
}

// Returns a copy, so a caller's later changes don't reach the stored port.
std::optional<PortArea::Port> PortArea::find(const RemoteId& id) const {
    return fState->sim.onLoop([&]() -> std::optional<Port> {
        const Port* found = fState->ports.find(id);
        if (found == nullptr) return std::nullopt;
        return *found;
    });
}

bool PortArea::exists(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->ports.contains(id); });
}

void PortArea::cascadeTo(std::weak_ptr<StoreBase> store) {
    fState->sim.onLoop([&] { fState->ports.cascadeTo(std::move(store)); });
}

void PortArea::onResetCounters(std::function<void(const RemoteId& port)> listener) {
    fState->sim.onLoop([&] { fState->resetListeners.add(std::move(listener)); });
}

void PortArea::onCreated(std::function<void(const RemoteId& port)> listener) {
    fState->sim.onLoop([&] { fState->createdListeners.add(std::move(listener)); });
}

void PortArea::onDestroyed(std::function<void(const RemoteId& port)> listener) {
    fState->sim.onLoop([&] { fState->destroyedListeners.add(std::move(listener)); });
}

void PortArea::onRun(std::function<void(const RemoteId& port, bool start)> listener) {
    fState->sim.onLoop([&] { fState->runListeners.add(std::move(listener)); });
}

std::vector<PortArea::Port> PortArea::ports() const {
    return fState->sim.onLoop([this] { return fState->ports.values(); });
}

void PortArea::setMaximumMDL(int maximum) {
    fState->sim.onLoop([&] { fState->maximumMdl = maximum; });
}

// Changes only the limit; a current MDL above it stays until set again.
void PortArea::setMaximumMDL(const RemoteId& port, int maximum) {
    fState->sim.onLoop([&] { fState->ports.require(port).maximumMdl = maximum; });
}

void PortArea::setCapabilities(Morvanta::Communication::CapabilityList capabilities) {
    fState->sim.onLoop([&] { fState->capabilities = std::move(capabilities); });
}

}  // namespace sim
}  // namespace loadspring
