#include "sim/http/HTTPSessionInfoArea.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "types/HTTPSessionInfoCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPSessionInfoArea::RemoteId;
using Session = HTTPSessionInfoArea::Session;
namespace Commands = Morvanta::Communication::HTTP::SessionInfo;

namespace {

struct InfoState {
    // A client's info: its client. A server's: the server and the client id.
    std::optional<RemoteId> client;
    RemoteId server;
    std::string clientId;
};

}  // namespace

struct HTTPSessionInfoArea::State {
    State(SimServer& sim, HTTPClientArea clients) : sim(sim), clients(std::move(clients)) {}

    SimServer& sim;
    HTTPClientArea clients;
    ObjectStore<InfoState> infos{"HTTP session information"};
    // The sessions the servers know, by server and client id.
    std::map<std::pair<RemoteId, std::string>, Session> served;
    std::function<void(const RemoteId&)> created;

    Session& session(const RemoteId& server, const std::string& clientId) {
        const auto found = served.find({server, clientId});
        if (found == served.end())
            throw Morvanta::Communication::InvalidConfig("Unknown HTTP session of " + server.toString() + ": " +
                                                         clientId);
        return found->second;
    }
    Session request(const RemoteId& id, std::int64_t now) {
        const InfoState& info = infos.require(id);
        if (info.client) return clients.request(*info.client, now);
        return session(info.server, info.clientId);
    }
};

HTTPSessionInfoArea::HTTPSessionInfoArea(SimServer& sim, HTTPClientArea clients)
    : fState(std::make_shared<State>(sim, std::move(clients))) {
    const std::shared_ptr<State> state = fState;
    state->clients.cascadeTo(Held(state, &State::infos));

    sim.handle<Commands::CreateClientInfo>([state](SimServer::Call& call, const RemoteId& client) {
        state->clients.request(client, call.sim.clock().now());  // an unknown client is refused
        const RemoteId id = call.sim.newId();
        InfoState info;
        info.client = client;
        state->infos.insert(id, info, client);
        if (state->created) state->created(id);
        return id;
    });
    sim.handle<Commands::CreateServerInfoForClient>(
        [state](SimServer::Call& call, const RemoteId& server, const std::string& clientId) {
            state->session(server, clientId);
            const RemoteId id = call.sim.newId();
            InfoState info;
            info.server = server;
            info.clientId = clientId;
            state->infos.insert(id, info);
            if (state->created) state->created(id);
            return id;
        });
    sim.handle<Commands::GetRequestType>(
        [state](SimServer::Call& call, const RemoteId& id) { return state->request(id, call.sim.clock().now()).type; });
    sim.handle<Commands::GetRequestValue>([state](SimServer::Call& call, const RemoteId& id) {
        return state->request(id, call.sim.clock().now()).value;
    });
    sim.handle<Commands::GetMethod>([state](SimServer::Call& call, const RemoteId& id) {
        return state->request(id, call.sim.clock().now()).method;
    });
    sim.handle<Commands::GetRequestStatus>([state](SimServer::Call& call, const RemoteId& id) {
        return state->request(id, call.sim.clock().now()).status;
    });
    sim.handle<Commands::Destroy>([state](SimServer::Call&, const RemoteId& id) {
        state->infos.require(id);
        state->infos.remove(id);
    });
    sim.clearOnReset(state, &State::infos, &State::served);
}

Session HTTPSessionInfoArea::request(const RemoteId& id, std::int64_t now) const { return fState->request(id, now); }

void HTTPSessionInfoArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->infos.cascadeTo(std::move(store)); }

void HTTPSessionInfoArea::onCreated(std::function<void(const RemoteId&)> created) {
    fState->sim.onLoop([&] { fState->created = std::move(created); });
}

void HTTPSessionInfoArea::serveSession(const RemoteId& server, const std::string& clientId, const Session& session) {
    fState->sim.onLoop([&] { fState->served[{server, clientId}] = session; });
}

void HTTPSessionInfoArea::setServerSessionStatus(const RemoteId& server, const std::string& clientId,
                                                 std::int32_t code) {
    fState->sim.onLoop([&] { fState->session(server, clientId).status = code; });
}

std::vector<RemoteId> HTTPSessionInfoArea::infos() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->infos.forEach([&](const RemoteId& id, const InfoState&) { ids.push_back(id); });
        return ids;
    });
}

}  // namespace sim
}  // namespace loadspring
