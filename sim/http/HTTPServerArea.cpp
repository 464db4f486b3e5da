/*
 * Keeps the sim's single-session HTTP servers, each under a port with a status of Stopped, Running
 * or Error and a TCP port. The handlers refuse a TCP port that a sibling on the same port already
 * holds. Other areas find a running server by address and TCP port and read its TCP settings and
 * link speed. They hand it one exchange per client through serve, which it stores only when
 * session storage is on. Test controls and the control verb http-server-fail put a server into
 * Error and list its stored client ids.
 */
#include "sim/http/HTTPServerArea.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SettingHandlers.h"
#include "sim/http/ServerChecks.h"
#include "types/HTTPServerCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPServerArea::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::Server;
using ServerStatus = Commands::Status;

namespace {

constexpr std::int32_t kDefaultTcpPort = 80;
constexpr std::int32_t kHighestTcpPort = 65535;
// Used when a port is unknown; divided by 8 it gives 125000000 bytes per second.
constexpr std::int64_t kDefaultBitsPerSecond = 1000000000;

struct Session {
    std::string clientId;
    std::shared_ptr<HTTPExchange> exchange;
};

struct ServerState {
    RemoteId id;
    RemoteId port;
    std::int32_t tcpPort = kDefaultTcpPort;
    // New servers start out Stopped; only Start makes them Running.
    ServerStatus status = ServerStatus::Stopped;
    SettingValues<Commands::Settings> settings;
    // In the order served; one per client id.
    std::vector<Session> sessions;

    // When this setting is off, serve discards every exchange, so session() and the client id
    // lists stay empty.
    bool storesSessions() const { return settings.get<Commands::SessionStorageSetting>(); }
};

}  // namespace

struct HTTPServerArea::State {
    State(SimServer& sim, ServerArea server, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
        : sim(sim), server(std::move(server)), ports(std::move(ports)), ipv4(std::move(ipv4)), ipv6(std::move(ipv6)) {}

    SimServer& sim;
    ServerArea server;
    PortArea ports;
    IPv4Area ipv4;
    IPv6Area ipv6;
    ObjectStore<ServerState> servers{"HTTP server"};

    // Throws std::invalid_argument instead of the store's InvalidConfig; only the test controls
    // use it.
    ServerState& live(const RemoteId& id) {
        ServerState* found = servers.find(id);
        if (found == nullptr) throw std::invalid_argument("HTTPServerArea: no live HTTP server " + id.toString());
        return *found;
    }

    // Another server of the same port that holds `tcpPort` (only the running
    // ones when `runningOnly`).
    bool taken(const ServerState& asker, std::int32_t tcpPort, bool runningOnly) {
        // The asker itself is always skipped. With two servers on one port, both at the default
        // 80: SetPort of A to 80 throws because B holds 80, even stopped. Start of A succeeds
        // while B is stopped and throws once B runs.
        bool found = false;
        servers.forEachChildOf(asker.port, [&](const RemoteId& id, const ServerState& other) {
            if (id == asker.id || other.tcpPort != tcpPort) return;
            if (!runningOnly || other.status == ServerStatus::Running) found = true;
        });
        return found;
    }

    // Asks ServerArea for the speed of the port's interface; a port no longer found falls back to
    // the default.
    std::int64_t speedOf(const RemoteId& port) const {
        const std::optional<PortArea::Port> found = ports.find(port);
        return found ? server.speed(found->interfaceId) : kDefaultBitsPerSecond;
    }
};

HTTPServerArea::HTTPServerArea(SimServer& sim, ServerArea server, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
    : fState(std::make_shared<State>(sim, std::move(server), std::move(ports), std::move(ipv4), std::move(ipv6))) {
    const std::shared_ptr<State> state = fState;
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::servers, [state](const RemoteId& port) { state->ports.require(port); },
        MakeWithIds(&ServerState::port));
    state->ports.cascadeTo(Held(state, &State::servers));

    const auto find = [state](const RemoteId& id) -> ServerState& { return state->servers.require(id); };
    HandleSettings(sim, find, &ServerState::settings);

    sim.handle<Commands::Start>([state, find](SimServer::Call&, const RemoteId& id) {
        ServerState& target = find(id);
        // Only running siblings block a start. A server that is already running, or in Error,
        // passes this check and becomes Running.
        if (state->taken(target, target.tcpPort, true))
            throw Morvanta::Communication::PortNumberAlreadyUsed(target.tcpPort);
        target.status = ServerStatus::Running;
    });
    sim.handle<Commands::Stop>(
        [find](SimServer::Call&, const RemoteId& id) { find(id).status = ServerStatus::Stopped; });
    sim.handle<Commands::GetStatus>(
        [find](SimServer::Call&, const RemoteId& id) { return static_cast<std::int32_t>(find(id).status); });
    sim.handle<Commands::SetPort>([state, find](SimServer::Call&, const RemoteId& id, std::int32_t port) {
        ServerState& target = find(id);
        // The range check comes first, so a port out of range always yields InvalidPortNumber,
        // even when it is taken.
        if (port < 1 || port > kHighestTcpPort) throw Morvanta::Communication::InvalidPortNumber(port);
        if (state->taken(target, port, false)) throw Morvanta::Communication::PortNumberAlreadyUsed(port);
        target.tcpPort = port;
    });
    sim.handle<Commands::GetPort>([find](SimServer::Call&, const RemoteId& id) { return find(id).tcpPort; });
    sim.handle<Commands::GetClientIdentifiers>([find](SimServer::Call& call, const RemoteId& id) {
        const std::int64_t now = call.sim.clock().now();
        std::vector<std::string> ids;
        for (const Session& session : find(id).sessions) {
            // Only exchanges whose server side is established at the clock's now are listed;
            // clientIdentifiers below lists every stored one.
            if (session.exchange->view(HTTPExchange::Side::Server, now).establishedAt) ids.push_back(session.clientId);
        }
        return ids;
    });
    sim.clearOnReset(state, &State::servers);

    // On the control endpoint: http-server-fail SERVER.
    HTTPServerArea area = *this;
    sim.addControlVerb("http-server-fail", [area](control::Words& words) mutable {
        const RemoteId server = control::IdOf(words.next("server id"));
        words.end();
        area.failServer(server);
        return std::string();
    });
}

// ---- for other areas -------------------------------------------------------------------------------

std::optional<RemoteId> HTTPServerArea::listenerAt(const std::string& address, std::int32_t tcpPort) const {
    std::optional<RemoteId> port = fState->ipv4.portWithAddress(address);
    if (!port) port = fState->ipv6.portWithAddress(address);
    if (!port) return std::nullopt;
    return fState->sim.onLoop([&]() -> std::optional<RemoteId> {
        std::optional<RemoteId> found;
        fState->servers.forEachChildOf(*port, [&](const RemoteId& id, const ServerState& server) {
            // Stopped and failed servers are not found, and the first running match wins.
            if (!found && server.status == ServerStatus::Running && server.tcpPort == tcpPort) found = id;
        });
        return found;
    });
}

std::int32_t HTTPServerArea::maximumSegmentSize(const RemoteId& server) const {
    return fState->sim.onLoop(
        [&] { return fState->servers.require(server).settings.get<Commands::MaximumSegmentSizeSetting>(); });
}

HTTPExchange::TcpEnd HTTPServerArea::tcpEnd(const RemoteId& server) const {
    return fState->sim.onLoop([&] {
        const SettingValues<Commands::Settings>& settings = fState->servers.require(server).settings;
        HTTPExchange::TcpEnd end;
        end.maximumSegmentSize = settings.get<Commands::MaximumSegmentSizeSetting>();
        end.receiveWindow = settings.get<Commands::ReceiveWindowInitialSizeSetting>();
        end.slowStartThreshold = settings.get<Commands::SlowStartThresholdSetting>();
        end.algorithm = settings.get<Commands::TcpCongestionAvoidanceAlgorithmSetting>();
        end.prague = settings.get<Commands::TcpPragueSetting>();
        return end;
    });
}

std::int64_t HTTPServerArea::bytesPerSecondBetween(const RemoteId& portA, const RemoteId& portB) const {
    // The slower port sets the rate. For example, 1000000000 and 100000000 bits per second give
    // 100000000 / 8 = 12500000 bytes per second.
    return std::min(fState->speedOf(portA), fState->speedOf(portB)) / 8;
}

RemoteId HTTPServerArea::portOf(const RemoteId& server) const {
    return fState->sim.onLoop([&] { return fState->servers.require(server).port; });
}

void HTTPServerArea::serve(const RemoteId& server, const std::string& clientId,
                           std::shared_ptr<HTTPExchange> exchange) const {
    fState->sim.onLoop([&] {
        ServerState& target = fState->servers.require(server);
        // Nothing is kept while storage is off; the exchange is dropped with this call.
        if (!target.storesSessions()) return;
        std::vector<Session>& sessions = target.sessions;
        // An earlier session of the same client is removed before the new one is appended. Each
        // client id appears once, and a re-served client moves to the end.
        sessions.erase(std::remove_if(sessions.begin(), sessions.end(),
                                      [&clientId](const Session& kept) { return kept.clientId == clientId; }),
                       sessions.end());
        sessions.push_back(Session{clientId, std::move(exchange)});
    });
}

std::shared_ptr<const HTTPExchange> HTTPServerArea::session(const RemoteId& server, const std::string& clientId) const {
    return fState->sim.onLoop([&]() -> std::shared_ptr<const HTTPExchange> {
        // A client id that is not stored yields nullptr.
        for (const Session& kept : fState->servers.require(server).sessions) {
            if (kept.clientId == clientId) return kept.exchange;
        }
        return nullptr;
    });
}

// ---- test controls -----------------------------------------------------------------------------------

std::vector<RemoteId> HTTPServerArea::servers() const {
    return fState->sim.onLoop([&] { return fState->servers.ids(); });
}

void HTTPServerArea::failServer(const RemoteId& server) {
    // In Error the server is no longer found by listenerAt, and a later Start can make it Running
    // again.
    fState->sim.onLoop([&] { fState->live(server).status = ServerStatus::Error; });
}

std::vector<std::string> HTTPServerArea::clientIdentifiers(const RemoteId& server) const {
    return fState->sim.onLoop([&] {
        std::vector<std::string> ids;
        for (const Session& kept : fState->live(server).sessions) ids.push_back(kept.clientId);
        return ids;
    });
}

}  // namespace sim
}  // namespace loadspring
