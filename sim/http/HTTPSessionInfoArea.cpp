/*
 * Gives each HTTP session info an id and answers its request fields and counters, either from a
 * client of the client area or from a session a server serves. A client's info goes to the client
 * area on each call. A server's info holds the exchange the server area kept for that client id
 * when the info was made. If a test served that pair through serveSession, the info instead reads
 * the served map each time. Every info is registered with the result area when made, under a
 * callback that reads its end's HTTP counters at the asked time.
 */
#include "sim/http/HTTPSessionInfoArea.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "sim/core/ControlText.h"
#include "sim/http/SessionCounters.h"
#include "types/HTTPSessionInfoCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPSessionInfoArea::RemoteId;
using Session = HTTPSessionInfoArea::Session;
namespace Commands = Morvanta::Communication::HTTP::SessionInfo;

namespace {

// A set `client` marks a client's info and leaves the other fields empty; when it is unset the
// server fields apply, and a null exchange means the session lives in State::served.
struct InfoState {
    // A client's info: its client. A server's: the server and the client id,
    // and the exchange it served (none for a session of serveSession).
    std::optional<RemoteId> client;
    RemoteId server;
    std::string clientId;
    std::shared_ptr<const HTTPExchange> exchange;
};

using HId = Morvanta::Communication::HTTP::SessionInfo::CounterId;

// {"http": {name: value...}, "tcp": {name: value...}}: one end's counters at `now`.
std::string CountersJson(const HTTPExchange& exchange, HTTPExchange::Side side, std::int64_t now) {
    // Builds the text by hand, naming counters through CounterIdName: the HTTP map is walked by
    // index over its keys and values, the TCP map as pairs, and every entry but the first is
    // preceded by a comma.
    std::string json = "{\"http\": {";
    const SessionCounters::HTTPCounterMap http = SessionCounters::Http(exchange, side, now);
    for (std::size_t i = 0; i < http.size(); ++i) {
        json += (i == 0 ? "\"" : ", \"") + Morvanta::Communication::CounterIdName(http.keys()[i]) +
                "\": " + std::to_string(http.values()[i]);
    }
    json += "}, \"tcp\": {";
    bool first = true;
    for (const auto& [id, value] : SessionCounters::Tcp(exchange, side, now)) {
        json += (first ? "\"" : ", \"") + Morvanta::Communication::CounterIdName(id) + "\": " + std::to_string(value);
        first = false;
    }
    return json + "}}";
}

}  // namespace

struct HTTPSessionInfoArea::State {
    State(SimServer& sim, HTTPClientArea clients, HTTPServerArea servers, HTTPResultArea results)
        : sim(sim), clients(std::move(clients)), servers(std::move(servers)), results(std::move(results)) {}

    SimServer& sim;
    HTTPClientArea clients;
    HTTPServerArea servers;
    HTTPResultArea results;
    // A client's info is inserted with its client as owner, so it goes when the client goes; the
    // results registered for an info go with the info (both wired in the constructor).
    ObjectStore<InfoState> infos{"HTTP session information"};
    // The sessions the servers know, by server and client id.
    std::map<std::pair<RemoteId, std::string>, Session> served;

    // Throws InvalidConfig when no session was served for the pair, which is also how
    // setServerSessionStatus refuses an unknown pair.
    Session& session(const RemoteId& server, const std::string& clientId) {
        const auto found = served.find({server, clientId});
        if (found == served.end())
            throw Morvanta::Communication::InvalidConfig("Unknown HTTP session of " + server.toString() + ": " +
                                                         clientId);
        return found->second;
    }
    // Three sources, tried in this order: the client area for a client's info, the served map for
    // a server info without an exchange, and otherwise the stored exchange. The stored exchange's
    // status is that of its server side at `now`, so it moves as the exchange advances.
    Session request(const RemoteId& id, std::int64_t now) {
        const InfoState& info = infos.require(id);
        if (info.client) return clients.request(*info.client, now);
        if (!info.exchange) return session(info.server, info.clientId);
        const HTTPExchange& exchange = *info.exchange;
        Session served;
        served.type = static_cast<std::int32_t>(exchange.requestType());
        served.value = exchange.requestValue();
        served.method = exchange.method();
        served.status = static_cast<std::int32_t>(exchange.status(HTTPExchange::Side::Server, now));
        return served;
    }
    // A server info's exchange is returned as stored; it is null for a served session, so result
    // callbacks then count nothing.
    Endpoint endpoint(const RemoteId& id, std::int64_t now) {
        const InfoState& info = infos.require(id);
        if (!info.client) return Endpoint{info.exchange, HTTPExchange::Side::Server};
        clients.request(*info.client, now);  // a scheduled request starts when its time came
        return Endpoint{clients.exchangeOf(*info.client), HTTPExchange::Side::Client};
    }
    // The info's counters at `now`, registered with the results when it is made.
    void registerResults(const RemoteId& id, std::int64_t createdAt, const std::shared_ptr<State>& self) {
        // The callback holds only a weak pointer, so the result area, a member of State, does not
        // keep State alive; once State is gone or the info removed, it still answers with just the
        // two time counters.
        const std::weak_ptr<State> weak = self;
        results.add(
            id,
            [weak, id, createdAt](long long now) {
                const std::shared_ptr<State> state = weak.lock();
                SessionCounters::HTTPCounterMap counters;
                if (state && state->infos.contains(id)) {
                    const Endpoint end = state->endpoint(id, now);
                    if (end.exchange) counters = SessionCounters::Http(*end.exchange, end.side, now);
                }
                // Written after the exchange's counters, so these two are always present and
                // always win.
                counters[HId::TimeFirstSnapshotCreated] = createdAt;
                counters[HId::TimeSnapshotRequested] = now;
                return counters;
            },
            id);
    }
};

HTTPSessionInfoArea::HTTPSessionInfoArea(SimServer& sim, HTTPClientArea clients, HTTPServerArea servers,
                                         HTTPResultArea results)
    : fState(std::make_shared<State>(sim, std::move(clients), std::move(servers), std::move(results))) {
    const std::shared_ptr<State> state = fState;
    state->clients.cascadeTo(Held(state, &State::infos));
    state->infos.cascadeTo(state->results.owners());

    sim.handle<Commands::CreateClientInfo>([state](SimServer::Call& call, const RemoteId& client) {
        state->clients.request(client, call.sim.clock().now());  // an unknown client is refused
        // The client is checked first, so a refused client leaves no id taken and no info
        // inserted.
        const RemoteId id = call.sim.newId();
        InfoState info;
        info.client = client;
        state->infos.insert(id, info, client);
        state->registerResults(id, call.sim.clock().now(), state);
        return id;
    });
    sim.handle<Commands::CreateServerInfoForClient>(
        [state](SimServer::Call& call, const RemoteId& server, const std::string& clientId) {
            InfoState info;
            info.server = server;
            info.clientId = clientId;
            // A session served through serveSession takes precedence, and the info then reads the
            // served map on each call. Otherwise it keeps the server area's current exchange, so a
            // later request of the same client that replaces the kept session leaves this info on
            // the older exchange.
            if (state->served.count({server, clientId}) == 0) {
                info.exchange = state->servers.session(server, clientId);
                if (!info.exchange)
                    throw Morvanta::Communication::InvalidConfig("Unknown HTTP session of " + server.toString() + ": " +
                                                                 clientId);
            }
            const RemoteId id = call.sim.newId();
            // Inserted with no owner, so unlike a client's info it is removed with no client.
            state->infos.insert(id, info);
            state->registerResults(id, call.sim.clock().now(), state);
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
        // require throws for an unknown id before remove is reached.
        state->infos.require(id);
        state->infos.remove(id);
    });
    sim.clearOnReset(state, &State::infos, &State::served);

    // On the control endpoint: http-counters CLIENT client|server.
    sim.addControlVerb("http-counters", [state](control::Words& words) {
        // The words are parsed and checked off the loop, and only reading the exchange runs on it;
        // the verb takes a client id, not an info id, and reports that client's current exchange
        // from the chosen end.
        const RemoteId client = control::IdOf(words.next("client id"));
        const std::string side = words.next("client or server");
        words.end();
        if (side != "client" && side != "server") throw std::invalid_argument("expected client or server: " + side);
        return state->sim.onLoop([&] {
            const std::shared_ptr<const HTTPExchange> exchange = state->clients.exchangeOf(client);
            if (!exchange) throw std::invalid_argument("no request of " + client.toString());
            return CountersJson(*exchange, side == "client" ? HTTPExchange::Side::Client : HTTPExchange::Side::Server,
                                state->sim.clock().now());
        });
    });
}

Session HTTPSessionInfoArea::request(const RemoteId& id, std::int64_t now) const { return fState->request(id, now); }

HTTPSessionInfoArea::Endpoint HTTPSessionInfoArea::endpoint(const RemoteId& id, std::int64_t now) const {
    return fState->endpoint(id, now);
}

void HTTPSessionInfoArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->infos.cascadeTo(std::move(store)); }

void HTTPSessionInfoArea::serveSession(const RemoteId& server, const std::string& clientId, const Session& session) {
    // Replaces any session already served for the pair; infos made for it read the map on each
    // call, so they see the new one.
    fState->sim.onLoop([&] { fState->served[{server, clientId}] = session; });
}

void HTTPSessionInfoArea::setServerSessionStatus(const RemoteId& server, const std::string& clientId,
                                                 std::int32_t code) {
    // Refused with InvalidConfig unless serveSession served the pair first; only infos without an
    // exchange see the new code.
    fState->sim.onLoop([&] { fState->session(server, clientId).status = code; });
}

std::vector<RemoteId> HTTPSessionInfoArea::infos() const {
    return fState->sim.onLoop([&] { return fState->infos.ids(); });
}

}  // namespace sim
}  // namespace loadspring
