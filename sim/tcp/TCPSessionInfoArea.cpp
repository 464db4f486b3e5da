#include "sim/tcp/TCPSessionInfoArea.h"

#include <utility>

#include "sim/core/ObjectStore.h"
#include "types/HTTPRequest.h"
#include "types/TCPSessionInfoCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = TCPSessionInfoArea::RemoteId;
using Connection = TCPSessionInfoArea::Connection;
namespace Commands = Morvanta::Communication::TCP::SessionInfo;
using Status = Morvanta::Communication::HTTP::RequestStatus;

namespace {

struct InfoState {
    RemoteId session;  // the HTTP session info
    Connection connection;
};

constexpr std::int32_t kClosed = 1;
constexpr std::int32_t kSynSent = 4;
constexpr std::int32_t kEstablished = 5;
constexpr std::int32_t kTimeWait = 11;

// The state of the connection of an HTTP session in that status.
std::int32_t StateOf(std::int32_t status) {
    switch (static_cast<Status>(status)) {
        case Status::Connecting: return kSynSent;
        case Status::Running: return kEstablished;
        case Status::Finished: return kTimeWait;
        default: return kClosed;
    }
}

}  // namespace

struct TCPSessionInfoArea::State {
    State(SimServer& sim, HTTPSessionInfoArea sessions) : sim(sim), sessions(std::move(sessions)) {}

    SimServer& sim;
    HTTPSessionInfoArea sessions;
    ObjectStore<InfoState> infos{"TCP session information"};
    Connection defaults;
    std::function<void(const RemoteId&)> created;
};

TCPSessionInfoArea::TCPSessionInfoArea(SimServer& sim, HTTPSessionInfoArea sessions)
    : fState(std::make_shared<State>(sim, std::move(sessions))) {
    const std::shared_ptr<State> state = fState;
    state->sessions.cascadeTo(Held(state, &State::infos));

    sim.handle<Commands::Create>([state](SimServer::Call& call, const RemoteId& session) {
        state->sessions.request(session, call.sim.clock().now());  // an unknown session info is refused
        const RemoteId id = call.sim.newId();
        InfoState info;
        info.session = session;
        info.connection = state->defaults;
        info.connection.state.reset();
        state->infos.insert(id, info, session);
        if (state->created) state->created(id);
        return id;
    });
    const auto connection = [state](const RemoteId& id) -> const Connection& {
        return state->infos.require(id).connection;
    };
    sim.handle<Commands::GetConnectionState>([state](SimServer::Call& call, const RemoteId& id) {
        const InfoState& info = state->infos.require(id);
        if (info.connection.state) return *info.connection.state;
        return StateOf(state->sessions.request(info.session, call.sim.clock().now()).status);
    });
    sim.handle<Commands::GetCongestionAvoidanceAlgorithm>(
        [connection](SimServer::Call&, const RemoteId& id) { return connection(id).algorithm; });
    sim.handle<Commands::GetMaximumSegmentSize>(
        [connection](SimServer::Call&, const RemoteId& id) { return connection(id).maximumSegmentSize; });
    sim.handle<Commands::IsPragueEnabled>(
        [connection](SimServer::Call&, const RemoteId& id) { return connection(id).prague; });
    sim.clearOnReset(state, &State::infos);
    sim.onReset([state] { state->defaults = Connection(); });
}

void TCPSessionInfoArea::onCreated(std::function<void(const RemoteId&)> created) {
    fState->sim.onLoop([&] { fState->created = std::move(created); });
}

void TCPSessionInfoArea::setConnection(const RemoteId& id, const Connection& connection) {
    fState->sim.onLoop([&] { fState->infos.require(id).connection = connection; });
}

void TCPSessionInfoArea::setDefaults(const Connection& connection) {
    fState->sim.onLoop([&] { fState->defaults = connection; });
}

std::vector<RemoteId> TCPSessionInfoArea::infos() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->infos.forEach([&](const RemoteId& id, const InfoState&) { ids.push_back(id); });
        return ids;
    });
}

}  // namespace sim
}  // namespace loadspring
