/*
 * Registers the sim's command handlers for multi-session servers and answers the clients' area
 * about them. Each server lives in one ObjectStore under the port it was created on, holding its
 * settings rows, its TCP port and the clock times of its last start and stop. The Start and Stop
 * handlers only stamp those times. listenerAt, require, stoppedAt and settingsJson read the store
 * inside sim.onLoop. The clients' area uses them to find whom a flow reaches and to mirror its
 * counters.
 */
#include "sim/http/HTTPMultiServerArea.h"

#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SettingHandlers.h"
#include "sim/http/ServerChecks.h"
#include "sim/core/SettingsJson.h"
#include "types/HTTPMultiServerCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPMultiServerArea::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::MultiServer;

namespace {

constexpr std::int32_t kDefaultTcpPort = 80;

// stoppedAt is set only by Stop and cleared by Start, so it holds a value only while the server is
// not listening after having listened once.
struct ServerState {
    RemoteId id;
    RemoteId port;
    std::int32_t tcpPort = kDefaultTcpPort;
    bool started = false;
    std::int64_t startedAt = 0;
    std::optional<std::int64_t> stoppedAt;
    SettingValues<Commands::Settings> settings;
};

}  // namespace

struct HTTPMultiServerArea::State {
    State(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
        : sim(sim), ports(std::move(ports)), ipv4(std::move(ipv4)), ipv6(std::move(ipv6)) {}

    SimServer& sim;
    PortArea ports;
    IPv4Area ipv4;
    IPv6Area ipv6;
    ObjectStore<ServerState> servers{"HTTP multi-session server"};

    static Listener listenerOf(const ServerState& server) {
        Listener listener;
        listener.id = server.id;
        listener.startedAt = server.startedAt;
        listener.samplingInterval = server.settings.get<Commands::SamplingIntervalDurationSetting>();
        listener.bufferLength = server.settings.get<Commands::SamplingBufferLengthSetting>();
        return listener;
    }
};

HTTPMultiServerArea::HTTPMultiServerArea(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(ipv4), std::move(ipv6))) {
    // The lambdas capture this shared_ptr copy, so the handlers keep the state alive on their own.
    const std::shared_ptr<State> state = fState;
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::servers, [state](const RemoteId& port) { state->ports.require(port); },
        [](const RemoteId& id, const RemoteId& port) {
            ServerState made;
            made.id = id;
            made.port = port;
            return made;
        });
    // Destroying a port removes the servers held under it from this store.
    state->ports.cascadeTo(Held(state, &State::servers));

    const auto find = [state](const RemoteId& id) -> ServerState& { return state->servers.require(id); };
    HandleSettings(sim, find, &ServerState::settings);

    sim.handle<Commands::Start>([find](SimServer::Call& call, const RemoteId& id) {
        ServerState& target = find(id);
        // A repeated Start keeps the first startedAt, so a running server's history origin never
        // moves.
        if (target.started) return;
        target.started = true;
        target.startedAt = call.sim.clock().now();
        // Clearing the stop here makes stoppedAt() answer nothing again after a restart.
        target.stoppedAt.reset();
    });
    sim.handle<Commands::Stop>([find](SimServer::Call& call, const RemoteId& id) {
        ServerState& target = find(id);
        // A repeated Stop keeps the first stop time.
        if (!target.started) return;
        target.started = false;
        target.stoppedAt = call.sim.clock().now();
    });
    sim.handle<Commands::SetPort>([find](SimServer::Call&, const RemoteId& id, std::int32_t port) {
        ServerState& target = find(id);
        // Other servers are not checked here, so two started servers may share a TCP port;
        // listenerAt then returns the first one the store visits.
        target.tcpPort = SettingCheck<Morvanta::Communication::Setting::TcpPort>::apply(port);
    });
    sim.handle<Commands::GetPort>([find](SimServer::Call&, const RemoteId& id) { return find(id).tcpPort; });
    sim.clearOnReset(state, &State::servers);
}

std::optional<HTTPMultiServerArea::Listener> HTTPMultiServerArea::listenerAt(const std::string& address,
                                                                             std::int32_t tcpPort) const {
    // The address is matched to a port before going onto the loop: IPv4 first, then IPv6. An
    // address no port holds yields nothing.
    std::optional<RemoteId> port = fState->ipv4.portWithAddress(address);
    if (!port) port = fState->ipv6.portWithAddress(address);
    if (!port) return std::nullopt;
    return fState->sim.onLoop([&]() -> std::optional<Listener> {
        std::optional<Listener> found;
        fState->servers.forEachChildOf(*port, [&](const RemoteId&, const ServerState& server) {
            // Stopped servers are skipped, and after the first match the rest are ignored.
            if (!found && server.started && server.tcpPort == tcpPort) found = State::listenerOf(server);
        });
        return found;
    });
}

HTTPMultiServerArea::Listener HTTPMultiServerArea::require(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return State::listenerOf(fState->servers.require(id)); });
}

std::optional<std::int64_t> HTTPMultiServerArea::stoppedAt(const RemoteId& id) const {
    return fState->sim.onLoop([&] {
        const ServerState* found = fState->servers.find(id);
        // An unknown id answers the same as a server that is listening: nothing.
        return found == nullptr ? std::optional<std::int64_t>() : found->stoppedAt;
    });
}

std::optional<std::string> HTTPMultiServerArea::settingsJson(const RemoteId& id) const {
    return fState->sim.onLoop([&]() -> std::optional<std::string> {
        const ServerState* found = fState->servers.find(id);
        if (found == nullptr) return std::nullopt;
        control::JsonObject json;
        AddSettingsJson(json, found->settings);
        // "Port" is added after the settings rows as the last member.
        json.add("Port", static_cast<long long>(found->tcpPort));
        return json.text();
    });
}

}  // namespace sim
}  // namespace loadspring
