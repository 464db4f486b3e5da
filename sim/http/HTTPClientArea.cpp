#include "sim/http/HTTPClientArea.h"

#include <optional>
#include <stdexcept>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SettingHandlers.h"
#include "types/HTTPClientCommands.h"
#include "types/HTTPRequest.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPClientArea::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::Client;
using Status = Morvanta::Communication::HTTP::RequestStatus;

namespace {

const char* const kServerId = "sim-server";
constexpr std::int64_t kDefaultLinkDelay = 1000000;  // 1 ms

struct ClientState {
    RemoteId id;
    RemoteId port;
    std::string captured;
    std::string remoteAddress;
    std::int32_t remotePort = 80;
    // The request: started at `startedAt` on the sim's clock, stopped at `stoppedAt`.
    std::optional<std::int64_t> startedAt;
    std::optional<std::int64_t> stoppedAt;
    std::optional<Status> pinned;
    SettingValues<Commands::RequestSettings> settings;
};

}  // namespace

struct HTTPClientArea::State {
    State(SimServer& sim, PortArea ports) : sim(sim), ports(std::move(ports)) {}

    SimServer& sim;
    PortArea ports;
    ObjectStore<ClientState> clients{"HTTP client"};
    std::int64_t linkDelay = kDefaultLinkDelay;

    ClientState& live(const RemoteId& id) {
        ClientState* client = clients.find(id);
        if (client == nullptr) throw std::invalid_argument("HTTPClientArea: no live HTTP client " + id.toString());
        return *client;
    }

    // The HTTP server listening at the client's remote address and port. No
    // HTTP server runs in this sim, so every connection is refused.
    std::optional<RemoteId> listener(const ClientState&) const { return std::nullopt; }

    // Where the exchange stands at `now`, and its error when it failed.
    Status exchange(const ClientState& client, std::int64_t now) const {
        if (!client.startedAt) return Status::Configuration;
        const std::int64_t connected = *client.startedAt + linkDelay;
        if (client.stoppedAt && *client.stoppedAt < connected) return Status::Stopped;
        if (now < connected) return Status::Connecting;
        if (!listener(client)) return Status::Error;
        return client.stoppedAt ? Status::Stopped : Status::Finished;
    }
    void start(ClientState& client, std::int64_t now) const {
        client.startedAt = now;
        client.stoppedAt.reset();
    }
    // A request that has not ended is stopped.
    void stop(ClientState& client, std::int64_t now) const {
        const Status status = exchange(client, now);
        if (status == Status::Connecting || status == Status::Running) client.stoppedAt = now;
    }
    Status status(const ClientState& client, std::int64_t now) const {
        return client.pinned ? *client.pinned : exchange(client, now);
    }
    void rethrow(const ClientState& client, std::int64_t now) const {
        if (exchange(client, now) != Status::Error) return;
        throw Morvanta::Communication::TCPConnectionRefused("Connection refused: " + client.remoteAddress + ":" +
                                                            std::to_string(client.remotePort));
    }
};

HTTPClientArea::HTTPClientArea(SimServer& sim, PortArea ports, ScheduleArea& schedules)
    : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::clients, [state](const RemoteId& port) { state->ports.require(port); },
        MakeWithIds(&ClientState::port));
    state->ports.cascadeTo(Held(state, &State::clients));

    const auto client = [state](const RemoteId& id) -> ClientState& { return state->clients.require(id); };
    HandleSettings(sim, client, &ClientState::settings);
    sim.handle<Commands::GetCapture>([client](SimServer::Call&, const RemoteId& id) { return client(id).captured; });

    sim.handle<Commands::StartRequest>([state, client](SimServer::Call& call, const RemoteId& id) {
        state->start(client(id), call.sim.clock().now());
    });
    sim.handle<Commands::StopRequest>([state, client](SimServer::Call& call, const RemoteId& id) {
        state->stop(client(id), call.sim.clock().now());
    });
    schedules.AdmitGroupMembers([state](const RemoteId& id) { return state->clients.contains(id); });
    const std::weak_ptr<State> weak = state;
    schedules.OnGroupRun([weak](const std::vector<RemoteId>& ids, ScheduleArea::RunState to) {
        const std::shared_ptr<State> alive = weak.lock();
        if (!alive || (to != ScheduleArea::RunState::Started && to != ScheduleArea::RunState::Stopped)) return;
        const std::int64_t now = alive->sim.clock().now();
        for (const RemoteId& id : ids) {
            if (ClientState* member = alive->clients.find(id)) {
                if (to == ScheduleArea::RunState::Started)
                    alive->start(*member, now);
                else
                    alive->stop(*member, now);
            }
        }
    });
    sim.handle<Commands::GetRequestStatus>([state, client](SimServer::Call& call, const RemoteId& id) {
        return static_cast<std::int32_t>(state->status(client(id), call.sim.clock().now()));
    });
    sim.handle<Commands::IsFinished>([state, client](SimServer::Call& call, const RemoteId& id) {
        const Status status = state->status(client(id), call.sim.clock().now());
        return status == Status::Finished || status == Status::Error;
    });
    sim.handle<Commands::HasSession>(
        [client](SimServer::Call&, const RemoteId& id) { return client(id).startedAt.has_value(); });
    sim.handle<Commands::RethrowException>([state, client](SimServer::Call& call, const RemoteId& id) {
        state->rethrow(client(id), call.sim.clock().now());
    });
    sim.handle<Commands::GetClientId>(
        [client](SimServer::Call&, const RemoteId& id) { return "client-" + client(id).id.toString(); });
    sim.handle<Commands::GetServerId>([client](SimServer::Call&, const RemoteId& id) {
        client(id);
        return std::string(kServerId);
    });
    sim.handle<Commands::GetServerClientId>([client](SimServer::Call&, const RemoteId& id) {
        return std::string(kServerId) + "/client-" + client(id).id.toString();
    });
    sim.clearOnReset(state, &State::clients);
    sim.onReset([state] { state->linkDelay = kDefaultLinkDelay; });
}

RemoteId HTTPClientArea::addClient() {
    return fState->sim.onLoop([&] {
        const RemoteId id = fState->sim.newId();
        ClientState added;
        added.id = id;
        fState->clients.insert(id, added);
        return id;
    });
}

std::vector<RemoteId> HTTPClientArea::clients() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->clients.forEach([&](const RemoteId& id, const ClientState&) { ids.push_back(id); });
        return ids;
    });
}

void HTTPClientArea::setCapture(const RemoteId& client, const std::string& bytes) {
    fState->sim.onLoop([&] { fState->live(client).captured = bytes; });
}

void HTTPClientArea::setLinkDelay(std::int64_t nanoseconds) {
    fState->sim.onLoop([&] { fState->linkDelay = nanoseconds; });
}

void HTTPClientArea::pinStatus(const RemoteId& client, std::int32_t code) {
    fState->sim.onLoop([&] { fState->live(client).pinned = static_cast<Status>(code); });
}

}  // namespace sim
}  // namespace loadspring
