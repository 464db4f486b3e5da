/*
 * Answers the TCP session information commands of the simulated server, each info tied to the HTTP
 * session info named at its creation. Create checks that session, stores an InfoState under a new
 * id and registers a counter function with the TCP result area. The getters derive settings and
 * state at the current sim clock: first whatever setConnection pinned, then the HTTP exchange's
 * own TCP end, then the defaults. Removing a session info removes its TCP infos, and removing an
 * info removes its results. The public setters and infos() do their work on the server loop; a
 * reset clears the infos and the defaults.
 */
#include "sim/tcp/TCPSessionInfoArea.h"

#include <utility>

#include "sim/core/ObjectStore.h"
#include "sim/http/SessionCounters.h"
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
    RemoteId session;                  // the HTTP session info
    // Once set it replaces the whole connection answer, but connectionState uses it only when its
    // state is present too.
    std::optional<Connection> pinned;  // setConnection's
};

using TId = Morvanta::Communication::TCP::SessionInfo::CounterId;

// Connection state codes, answered by GetConnectionState and the ConnectionState counter.
constexpr std::int32_t kClosed = 1;
constexpr std::int32_t kSynSent = 4;
constexpr std::int32_t kEstablished = 5;
constexpr std::int32_t kTimeWait = 11;

// The state of the connection of an HTTP session in that status.
std::int32_t StateOf(std::int32_t status) {
    // Connecting, Running and Finished map to their own state; any other status, including values
    // outside the enum, reports kClosed.
    switch (static_cast<Status>(status)) {
        case Status::Connecting: return kSynSent;
        case Status::Running: return kEstablished;
        case Status::Finished: return kTimeWait;
        default: return kClosed;
    }
}

}  // namespace

struct TCPSessionInfoArea::State {
    State(SimServer& sim, HTTPSessionInfoArea sessions, TCPResultArea results)
        : sim(sim), sessions(std::move(sessions)), results(std::move(results)) {}

    SimServer& sim;
    HTTPSessionInfoArea sessions;
    TCPResultArea results;
    ObjectStore<InfoState> infos{"TCP session information"};
    Connection defaults;

    // What the info answers at `now`: setConnection's, else its end of the
    // exchange (the state left empty), else the defaults.
    Connection connection(const RemoteId& id, std::int64_t now) const {
        const InfoState& info = infos.require(id);
        if (info.pinned) return *info.pinned;
        const HTTPSessionInfoArea::Endpoint end = sessions.endpoint(info.session, now);
        // Without an exchange at `now`, the defaults answer in full.
        if (!end.exchange) return defaults;
        const HTTPExchange::Plan& plan = end.exchange->plan();
        // The info reports the end that the HTTP session info plays: a client end takes the plan's
        // client settings, and any other end takes the server's.
        const HTTPExchange::TcpEnd& own = end.side == HTTPExchange::Side::Client ? plan.client : plan.server;
        Connection connection;
        // An end set to no algorithm in particular runs the default one.
        connection.algorithm = own.algorithm == "none" ? defaults.algorithm : own.algorithm;
        // The segment size comes from the plan as a whole, so both ends report the same value.
        connection.maximumSegmentSize = plan.maximumSegmentSize;
        connection.prague = own.prague;
        return connection;
    }
    std::int32_t connectionState(const RemoteId& id, std::int64_t now) const {
        const InfoState& info = infos.require(id);
        if (info.pinned && info.pinned->state) return *info.pinned->state;
        const HTTPSessionInfoArea::Endpoint end = sessions.endpoint(info.session, now);
        if (end.exchange) return SessionCounters::TcpState(*end.exchange, end.side, now);
        // Without an exchange, the state follows the HTTP request status at `now` through StateOf.
        return StateOf(sessions.request(info.session, now).status);
    }
    void registerResults(const RemoteId& id, std::int64_t createdAt, const std::shared_ptr<State>& self) {
        // The function is stored in results, a member of State, so a strong pointer here would
        // keep State alive through its own member.
        const std::weak_ptr<State> weak = self;
        results.add(
            id,
            [weak, id, createdAt](long long now) {
                const std::shared_ptr<State> state = weak.lock();
                SessionCounters::TCPCounterMap counters;
                // When the area is gone or the info was removed, the sample carries only the two
                // timestamps below.
                if (state && state->infos.contains(id)) {
                    const HTTPSessionInfoArea::Endpoint end =
                        state->sessions.endpoint(state->infos.require(id).session, now);
                    if (end.exchange) counters = SessionCounters::Tcp(*end.exchange, end.side, now);
                    counters[TId::ConnectionState] = state->connectionState(id, now);
                }
                counters[TId::TimeFirstSnapshotCreated] = createdAt;
                counters[TId::TimeSnapshotRequested] = now;
                return counters;
            },
            id);
    }
};

TCPSessionInfoArea::TCPSessionInfoArea(SimServer& sim, HTTPSessionInfoArea sessions, TCPResultArea results)
    : fState(std::make_shared<State>(sim, std::move(sessions), std::move(results))) {
    const std::shared_ptr<State> state = fState;
    // The info is inserted under its session (insert's third argument), so removing the HTTP
    // session info removes its TCP infos and, through the next line, their results.
    state->sessions.cascadeTo(Held(state, &State::infos));
    state->infos.cascadeTo(state->results.owners());

    sim.handle<Commands::Create>([state](SimServer::Call& call, const RemoteId& session) {
        state->sessions.request(session, call.sim.clock().now());  // an unknown session info is refused
        const RemoteId id = call.sim.newId();
        InfoState info;
        info.session = session;
        state->infos.insert(id, info, session);
        // Creation time becomes TimeFirstSnapshotCreated in every sample of this info.
        state->registerResults(id, call.sim.clock().now(), state);
        return id;
    });
    sim.handle<Commands::GetConnectionState>([state](SimServer::Call& call, const RemoteId& id) {
        return state->connectionState(id, call.sim.clock().now());
    });
    sim.handle<Commands::GetCongestionAvoidanceAlgorithm>([state](SimServer::Call& call, const RemoteId& id) {
        return state->connection(id, call.sim.clock().now()).algorithm;
    });
    sim.handle<Commands::GetMaximumSegmentSize>([state](SimServer::Call& call, const RemoteId& id) {
        return state->connection(id, call.sim.clock().now()).maximumSegmentSize;
    });
    sim.handle<Commands::IsPragueEnabled>([state](SimServer::Call& call, const RemoteId& id) {
        return state->connection(id, call.sim.clock().now()).prague;
    });
    sim.clearOnReset(state, &State::infos);
    // Restoring the defaults matters because infos without a pinned connection or an exchange fall
    // back to them.
    sim.onReset([state] { state->defaults = Connection(); });
}

void TCPSessionInfoArea::setConnection(const RemoteId& id, const Connection& connection) {
    // State is touched only on the server loop. A pinned connection without a state still leaves
    // connectionState derived.
    fState->sim.onLoop([&] { fState->infos.require(id).pinned = connection; });
}

void TCPSessionInfoArea::setDefaults(const Connection& connection) {
    fState->sim.onLoop([&] { fState->defaults = connection; });
}

std::vector<RemoteId> TCPSessionInfoArea::infos() const {
    return fState->sim.onLoop([&] { return fState->infos.ids(); });
}

}  // namespace sim
}  // namespace loadspring
