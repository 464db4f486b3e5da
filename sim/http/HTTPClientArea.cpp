/*
 * Serves the HTTP client commands of the simulated test server: each client keeps its settings in
 * a ClientState held by an ObjectStore inside the shared State, and every handler reaches it
 * through current(), which first starts any request its page schedule owes it. A start turns the
 * client's settings into an HTTPExchange::Plan, hands the exchange to the server listening at the
 * remote address and port, and keeps the same exchange so that status, capture and rethrow are all
 * computed from it at the clock's now. Setters go through Settable, which refuses them while the
 * exchange connects or runs. Schedule groups start and stop clients through callbacks that hold
 * the State weakly, and the test controls run each change on the server loop.
 */
#include "sim/http/HTTPClientArea.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <stdexcept>

#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SettingHandlers.h"
#include "sim/http/ServerChecks.h"
#include "types/HTTPClientCommands.h"
#include "types/HTTPClientEndpointCommands.h"
#include "types/HTTPRequest.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPClientArea::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::Client;
using Status = Morvanta::Communication::HTTP::RequestStatus;

namespace {

// The server id GetServerId answers, and the first part of every server-side client id built by
// serverClientId.
const char* const kServerId = "sim-server";
constexpr std::int64_t kDefaultLinkDelay = 1000000;  // 1 ms
// SetRequestSize throws InvalidRequestSize with this bound for any smaller byte count, so 0 and
// negative sizes are refused.
constexpr long long kMinimumRequestSize = 1;
// Upper bound TcpPort checks; the lower bound 1 is written into the check itself.
constexpr std::int32_t kHighestTcpPort = 65535;
// The most captured bytes a client hands out.
constexpr std::size_t kCaptureLimit = 65536;
// The type name every page request schedule is created with in the schedule area.
const char* const kPageScheduleType = "HTTPRequestPage";

// One HTTP client: its request settings, the last exchange it started, and what it needs to follow
// a page request schedule.
struct ClientState {
    // The client's own id, used to build the "client-<id>" texts.
    RemoteId id;
    // The port the client was created on; destroying that port destroys the client, and the rate
    // between this port and the server's port sets the link speed.
    RemoteId port;
    // Bytes set by setCapture; when not empty they win over anything computed from the exchange.
    std::string captured;
    std::string remoteAddress;
    std::int32_t remotePort = 80;
    std::int32_t localPort = 0;  // 0: the server picks one at the start
    // Size or Duration, chosen by the last SetRequestSize or SetRequestDuration; requestValue
    // holds bytes or nanoseconds to match.
    Morvanta::Communication::HTTP::RequestType requestType = Morvanta::Communication::HTTP::RequestType::Size;
    long long requestValue = 0;
    std::string method = "GET";
    std::optional<std::string> uri;  // a URI set, until an address, port or page replaces it
    // The last request started, shared with the server that serves it; none before a start.
    std::shared_ptr<HTTPExchange> exchange;
    bool stoppedWhileScheduled = false;  // stopped before its scheduled start came
    // A status set by pinStatus; once set, status() answers it whatever the exchange does.
    std::optional<Status> pinned;
    // The three groups of setting rows served by HandleSettings in the constructor; start() reads
    // the rate limit, TCP and wait values from them.
    SettingValues<Commands::RequestSettings> settings;
    SettingValues<Commands::TcpSettings> tcp;
    SettingValues<Commands::EndpointSettings> endpoint;
    Morvanta::Communication::HTTP::RequestStartType startType = Morvanta::Communication::HTTP::RequestStartType::Direct;
    // The page request schedule last made for the client, and the start of
    // that schedule the request last followed (the schedule's start time).
    std::optional<RemoteId> schedule;
    std::optional<std::int64_t> followedScheduleStart;
};

}  // namespace

// Everything the handlers share; each handler lambda holds this through a shared_ptr, so it lives
// as long as any registered handler.
struct HTTPClientArea::State {
    State(SimServer& sim, PortArea ports, ScheduleArea& schedules, HTTPServerArea servers)
        : sim(sim), ports(std::move(ports)), schedules(schedules), servers(std::move(servers)) {}

    SimServer& sim;
    PortArea ports;
    ScheduleArea schedules;
    HTTPServerArea servers;
    // The label passed here is the text the store uses when it names this kind of object.
    ObjectStore<ClientState> clients{"HTTP client"};
    // The round trip every new plan gets; later changes reach only exchanges started afterwards.
    std::int64_t linkDelay = kDefaultLinkDelay;
    std::int64_t linkRate = 0;  // bytes per second; 0: the ports' interface speed

    // Lookup for the test controls: an unknown id throws std::invalid_argument rather than the
    // InvalidConfig that require gives command handlers, and no schedule is followed.
    ClientState& live(const RemoteId& id) {
        ClientState* client = clients.find(id);
        if (client == nullptr) throw std::invalid_argument("HTTPClientArea: no live HTTP client " + id.toString());
        return *client;
    }

    // The client of `id` (InvalidConfig when there is none), its request
    // started once its page request schedule started, after the schedule's
    // initial time to wait.
    ClientState& current(const RemoteId& id) {
        // require throws InvalidConfig for an unknown id; followSchedule runs before every command
        // so a schedule's start is acted on the next time the client is touched.
        ClientState& client = clients.require(id);
        followSchedule(client);
        return client;
    }
    // Starts the request once per schedule start: followedScheduleStart records the startedAt
    // already handled, so later commands do not restart it, while a schedule restarted with a new
    // start time starts a new request.
    void followSchedule(ClientState& client) const {
        if (client.startType != Morvanta::Communication::HTTP::RequestStartType::Scheduled || !client.schedule) return;
        const std::optional<ScheduleArea::ScheduleState> schedule = schedules.Find(*client.schedule);
        if (!schedule || schedule->state != ScheduleArea::RunState::Started) return;
        if (client.followedScheduleStart == schedule->startedAt) return;
        client.followedScheduleStart = schedule->startedAt;
        // The exchange begins at the schedule's start plus its wait, not at now, so a client first
        // touched long after the start still reports the status it would have had all along.
        start(client, schedule->startedAt + schedule->initialTimeToWait);
    }
    // A group started the client itself: a scheduled request waits its schedule's time first.
    std::int64_t groupStart(const ClientState& client, std::int64_t now) const {
        // A Direct client, or one with no schedule, starts at once; a Scheduled client whose
        // schedule is no longer found also starts at now.
        if (client.startType != Morvanta::Communication::HTTP::RequestStartType::Scheduled || !client.schedule)
            return now;
        const std::optional<ScheduleArea::ScheduleState> schedule = schedules.Find(*client.schedule);
        return schedule ? now + schedule->initialTimeToWait : now;
    }
    // What the server captured of the HTTP data the client received, at most
    // kCaptureLimit bytes: a finished GET's response, its payload as 'x's.
    std::string captured(const ClientState& client, std::int64_t now) const {
        // Example of the computed form: a finished GET of 100 bytes gives a 40-byte header plus
        // 100 'x's, 140 bytes in all.
        if (!client.captured.empty()) return client.captured;
        if (!client.tcp.get<Commands::CaptureSetting>()) return std::string();
        if (exchange(client, now) != Status::Finished || client.method != "GET" ||
            client.requestType != Morvanta::Communication::HTTP::RequestType::Size)
            return std::string();
        const std::size_t payload = static_cast<std::size_t>(std::max<long long>(client.requestValue, 0));
        std::string bytes = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(payload) + "\r\n\r\n";
        // The payload appended is capped at kCaptureLimit first, so a huge size does not build a
        // huge string; with 70000 bytes the 42-byte header plus 65536 'x's is then cut to 65536
        // bytes.
        bytes.append(std::min(payload, kCaptureLimit), 'x');
        if (bytes.size() > kCaptureLimit) bytes.resize(kCaptureLimit);
        return bytes;
    }

    // The HTTP server listening at the client's remote address and port.
    std::optional<RemoteId> listener(const ClientState& client) const {
        return servers.listenerAt(client.remoteAddress, client.remotePort);
    }

    // Where the exchange stands at `now`.
    Status exchange(const ClientState& client, std::int64_t now) const {
        // No exchange means no start yet: the client is still in Configuration.
        if (!client.exchange) return Status::Configuration;
        // A start time still to come answers Scheduled, or Stopped once stop() came before that
        // time.
        if (now < client.exchange->plan().startedAt)  // a scheduled request waits its time
            return client.stoppedWhileScheduled ? Status::Stopped : Status::Scheduled;
        // The flag stays set after the start time passes, so a request stopped while waiting
        // reports Stopped for good, until start() clears it.
        if (client.stoppedWhileScheduled) return Status::Stopped;
        return client.exchange->status(HTTPExchange::Side::Client, now);
    }
    // A new exchange from `now`: the server listening at the remote address
    // and port serves it (and keeps its session); nobody listening: refused
    // after one round trip.
    void start(ClientState& client, std::int64_t now) const {
        // Builds the plan from the client's settings at this moment; changes made afterwards do
        // not reach the running exchange.
        HTTPExchange::Plan plan;
        plan.startedAt = now;
        plan.roundTrip = linkDelay;
        plan.type = client.requestType;
        plan.value = client.requestValue;
        plan.method = client.method;
        const std::optional<RemoteId> server = listener(client);
        // With no listener the plan is marked refused, and the exchange reports the refusal after
        // one round trip.
        plan.refused = !server;
        plan.latency = client.tcp.get<Commands::LatencySetting>();
        plan.client.maximumSegmentSize = client.tcp.get<Commands::MaximumSegmentSizeSetting>();
        plan.client.receiveWindow = client.tcp.get<Commands::ReceiveWindowInitialSizeSetting>();
        plan.client.slowStartThreshold = client.tcp.get<Commands::SlowStartThresholdSetting>();
        plan.client.algorithm = client.tcp.get<Commands::TcpCongestionAvoidanceAlgorithmSetting>();
        plan.client.prague = client.tcp.get<Commands::TcpPragueSetting>();
        std::int64_t rate = linkRate;
        if (server) {
            // The connection's segments are no larger than either end offers.
            plan.server = servers.tcpEnd(*server);
            plan.maximumSegmentSize = std::min(plan.client.maximumSegmentSize, servers.maximumSegmentSize(*server));
            // Without a link rate set, the speed between the client's port and the server's port
            // is used.
            if (rate <= 0) rate = servers.bytesPerSecondBetween(client.port, servers.portOf(*server));
        }
        // If neither a link rate nor a listener gave a positive rate, the plan keeps its own
        // default rate.
        if (rate <= 0) rate = plan.bytesPerSecond;
        const long long limit = client.settings.get<Commands::RequestRateLimitSetting>();
        // A positive rate limit caps the rate: a 10000 bytes/s link with a limit of 4000 moves
        // 4000 bytes/s; a limit of 0 or less leaves the rate as is.
        plan.bytesPerSecond = limit > 0 ? std::min<std::int64_t>(rate, limit) : rate;
        // Replaces any previous exchange; the client keeps only its last request.
        client.exchange = std::make_shared<HTTPExchange>(plan);
        client.stoppedWhileScheduled = false;
        // The server gets the same shared exchange under "sim-server/client-<id>", so both sides
        // see one timeline.
        if (server) servers.serve(*server, serverClientId(client), client.exchange);
    }
    // A request that has not ended is stopped.
    void stop(ClientState& client, std::int64_t now) const {
        if (!client.exchange) return;
        // A stop before the planned start is remembered because the status then comes from the
        // flag as well as from the exchange.
        if (now < client.exchange->plan().startedAt) client.stoppedWhileScheduled = true;
        client.exchange->stop(now);
    }
    Status status(const ClientState& client, std::int64_t now) const {
        return client.pinned ? *client.pinned : exchange(client, now);
    }
    // Throws the server error matching how the exchange failed at `now`; no exchange or no failure
    // returns without throwing.
    void rethrow(const ClientState& client, std::int64_t now) const {
        if (!client.exchange) return;
        switch (client.exchange->failure(now)) {
            case HTTPExchange::Failure::Refused: throw Morvanta::Communication::TCPConnectionRefused(remoteEnd(client));
            case HTTPExchange::Failure::Reset:
                throw Morvanta::Communication::TCPConnectionResetByPeer(remoteEnd(client));
            case HTTPExchange::Failure::None: break;
        }
    }
    // "<address>:<port>" ("[<address>]:<port>" for IPv6) of the server the request went to.
    static std::string remoteEnd(const ClientState& client) {
        const bool v6 = client.remoteAddress.find(':') != std::string::npos;
        return (v6 ? "[" + client.remoteAddress + "]" : client.remoteAddress) + ":" + std::to_string(client.remotePort);
    }
    static std::string serverClientId(const ClientState& client) {
        return std::string(kServerId) + "/client-" + client.id.toString();
    }
};

namespace {

using Morvanta::Communication::HTTP::RequestType;

// A TCP port the server takes: 1 to 65535 (the client refuses below 1 itself).
std::int32_t TcpPort(std::int32_t port) {
    // Both 0 and 65536 throw InvalidPortNumber carrying the port as given.
    if (port < 1 || port > kHighestTcpPort) throw Morvanta::Communication::InvalidPortNumber(port);
    return port;
}

// A local TCP port: as TcpPort, or 0 for one the server picks at the start.
std::int32_t LocalTcpPort(std::int32_t port) { return port == 0 ? port : TcpPort(port); }

// An IPv4 or IPv6 address: the server resolves no names.
bool IsIpAddress(const std::string& text) {
    // SettingCheck throws BadIPAddress for text that is no IPv4 or IPv6 address; this turns the
    // outcome into a bool.
    try {
        SettingCheck<IpAddressText>::apply(text);
        return true;
    } catch (const Morvanta::Communication::BadIPAddress&) {
        return false;
    }
}

// The parts of "http://host[:port]/path", the host an IPv4 or IPv6 address
// (this one in brackets); InvalidRequestURI otherwise.
Commands::UriInfo ParseUri(const std::string& uri) {
    // Groups: 1 the host, either a bracketed IPv6 text or a bare text without '/', ':' or
    // brackets; 2 an optional port of up to five digits; 3 the path, which must start with '/'.
    static const std::regex pattern(R"(http://(\[[0-9A-Fa-f:.]+\]|[^/:\[\]]+)(?::([0-9]{1,5}))?(/.*))");
    std::smatch match;
    if (!std::regex_match(uri, match, pattern)) throw Morvanta::Communication::InvalidRequestURI(uri);
    std::string host = match[1];
    if (host.front() == '[') host = host.substr(1, host.size() - 2);
    // A bare name such as "example" matches the pattern but fails here, since no name is resolved.
    if (!IsIpAddress(host)) throw Morvanta::Communication::InvalidRequestURI(uri);
    const std::string port = match[2].matched ? match[2].str() : "80";
    return {{Commands::UriInfoId::RemoteAddress, host},
            {Commands::UriInfoId::RemotePort, port},
            {Commands::UriInfoId::RequestPage, match[3]}};
}

// The client of `id`, open to settings at the clock's now: refused while
// the request connects or runs.
std::function<ClientState&(SimServer::Call&, const RemoteId&)> Settable(
    const std::shared_ptr<HTTPClientArea::State>& state) {
    // current() runs first, so a schedule start due now is applied before the status check that
    // may refuse the setter.
    return [state](SimServer::Call& call, const RemoteId& id) -> ClientState& {
        ClientState& client = state->current(id);
        const Status status = state->exchange(client, call.sim.clock().now());
        if (status == Status::Connecting || status == Status::Running)
            throw Morvanta::Communication::ConfigAttemptedDuringRun();
        return client;
    };
}

}  // namespace

// The start type and the page request schedule.
void HTTPClientArea::HandleStartType(SimServer& sim, const std::shared_ptr<State>& state) {
    using StartType = Morvanta::Communication::HTTP::RequestStartType;
    const auto settable = Settable(state);
    sim.handle<Commands::SetRequestStartType>([settable](SimServer::Call& call, const RemoteId& id, StartType type) {
        // The running check comes first, so a running client is refused before its type is
        // checked.
        ClientState& target = settable(call, id);
        if (type != StartType::Direct && type != StartType::Scheduled)
            throw Morvanta::Communication::InvalidConfig("Unknown request start type: " +
                                                         std::to_string(static_cast<std::int32_t>(type)));
        target.startType = type;
    });
    // Uses current, not settable: a schedule can be created while the request runs.
    sim.handle<Commands::CreatePageRequestSchedule>([state](SimServer::Call&, const RemoteId& id) {
        ClientState& target = state->current(id);
        // Each call creates a new schedule and forgets the previous one for this client.
        target.schedule = state->schedules.Create(id, kPageScheduleType);
        // Cleared so the new schedule's start is followed even if its start time equals the last
        // one followed.
        target.followedScheduleStart.reset();
        return *target.schedule;
    });
}

// The request settings the client does not keep as rows: each setter is
// refused while the request runs.
void HTTPClientArea::HandleRequestSettings(SimServer& sim, const std::shared_ptr<State>& state) {
    const auto settable = Settable(state);
    const auto client = [state](const RemoteId& id) -> ClientState& { return state->current(id); };

    sim.handle<Commands::SetRequestSize>([settable](SimServer::Call& call, const RemoteId& id, long long bytes) {
        ClientState& target = settable(call, id);
        if (bytes < kMinimumRequestSize) throw Morvanta::Communication::InvalidRequestSize(kMinimumRequestSize);
        target.requestType = RequestType::Size;
        target.requestValue = bytes;
        // Dropping a set URI makes GetRequestURI build the URI from the address, port and page
        // again.
        target.uri.reset();
    });
    sim.handle<Commands::SetRequestDuration>(
        [settable](SimServer::Call& call, const RemoteId& id, long long nanoseconds) {
            ClientState& target = settable(call, id);
            SettingCheck<ServerChecks::Positive>::apply(nanoseconds);
            target.requestType = RequestType::Duration;
            target.requestValue = nanoseconds;
            target.uri.reset();
        });
    sim.handle<Commands::SetRequestURI>([settable](SimServer::Call& call, const RemoteId& id, const std::string& uri) {
        ClientState& target = settable(call, id);
        // ParseUri throws before any field is written for a URI of the wrong form or a host that
        // is no address.
        Commands::UriInfo parts = ParseUri(uri);
        target.remoteAddress = parts[Commands::UriInfoId::RemoteAddress];
        target.remotePort = TcpPort(std::stoi(parts[Commands::UriInfoId::RemotePort]));
        target.settings.get<Commands::RequestPageSetting>() = parts[Commands::UriInfoId::RequestPage];
        target.uri = uri;
        return parts;
    });
    sim.handle<Commands::GetRequestURI>([client](SimServer::Call&, const RemoteId& id) {
        const ClientState& target = client(id);
        if (target.uri) return *target.uri;
        std::string page = target.settings.get<Commands::RequestPageSetting>();
        if (page.empty() || page.front() != '/') page = "/" + page;
        const bool v6 = target.remoteAddress.find(':') != std::string::npos;
        return "http://" + (v6 ? "[" + target.remoteAddress + "]" : target.remoteAddress) + ":" +
               std::to_string(target.remotePort) + page;
    });
    sim.handle<Commands::SetMethod>([settable](SimServer::Call& call, const RemoteId& id, const std::string& method) {
        ClientState& target = settable(call, id);
        // The check returns the method text that is stored, and throws for one it does not know.
        target.method = SettingCheck<Morvanta::Communication::Setting::HttpMethod>::apply(method);
    });
    sim.handle<Commands::GetMethod>([client](SimServer::Call&, const RemoteId& id) { return client(id).method; });
    sim.handle<Commands::SetLocalPort>([settable](SimServer::Call& call, const RemoteId& id, std::int32_t port) {
        ClientState& target = settable(call, id);
        // 0 is allowed here, unlike the remote port.
        target.localPort = LocalTcpPort(port);
    });
    sim.handle<Commands::GetLocalPort>([client](SimServer::Call&, const RemoteId& id) { return client(id).localPort; });
    sim.handle<Commands::SetRemoteAddress>(
        [settable](SimServer::Call& call, const RemoteId& id, const std::string& address) {
            ClientState& target = settable(call, id);
            target.remoteAddress = SettingCheck<IpAddressText>::apply(address);
            target.uri.reset();
        });
    sim.handle<Commands::GetRemoteAddress>(
        [client](SimServer::Call&, const RemoteId& id) { return client(id).remoteAddress; });
    sim.handle<Commands::SetRemotePort>([settable](SimServer::Call& call, const RemoteId& id, std::int32_t port) {
        ClientState& target = settable(call, id);
        target.remotePort = TcpPort(port);
        target.uri.reset();
    });
    sim.handle<Commands::GetRemotePort>(
        [client](SimServer::Call&, const RemoteId& id) { return client(id).remotePort; });
}

HTTPClientArea::HTTPClientArea(SimServer& sim, PortArea ports, ScheduleArea& schedules, HTTPServerArea servers)
    : fState(std::make_shared<State>(sim, std::move(ports), schedules, std::move(servers))) {
    // Handlers copy this shared_ptr, not `this`, so they outlive the HTTPClientArea object that
    // registered them.
    const std::shared_ptr<State> state = fState;
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::clients, [state](const RemoteId& port) { state->ports.require(port); },
        MakeWithIds(&ClientState::port));
    // Destroying a port destroys the clients created on it.
    state->ports.cascadeTo(Held(state, &State::clients));

    // Every getter below goes through current(), so reading a value also applies a pending
    // schedule start.
    const auto client = [state](const RemoteId& id) -> ClientState& { return state->current(id); };
    HandleSettings(sim, client, Settable(state), &ClientState::settings);
    HandleSettings(sim, client, Settable(state), &ClientState::tcp);
    HandleSettings(sim, client, Settable(state), &ClientState::endpoint);
    HandleRequestSettings(sim, state);
    HandleStartType(sim, state);
    sim.handle<Commands::GetCapture>([state, client](SimServer::Call& call, const RemoteId& id) {
        return state->captured(client(id), call.sim.clock().now());
    });

    sim.handle<Commands::StartRequest>([state, client](SimServer::Call& call, const RemoteId& id) {
        ClientState& target = client(id);
        if (target.remoteAddress.empty()) throw Morvanta::Communication::IncompleteConfig("No remote address");
        // Starts at now even for a Scheduled client; only schedules and groups delay the start.
        state->start(target, call.sim.clock().now());
    });
    sim.handle<Commands::StopRequest>([state, client](SimServer::Call& call, const RemoteId& id) {
        state->stop(client(id), call.sim.clock().now());
    });
    // Weakly: the state holds the schedule area, whose lists hold these.
    const std::weak_ptr<State> weak = state;
    schedules.AdmitGroupMembers([weak](const RemoteId& id) {
        const std::shared_ptr<State> alive = weak.lock();
        // A group admits only ids of live clients of this area, and nothing once the state is
        // gone.
        return alive && alive->clients.contains(id);
    });
    schedules.OnGroupRun([weak](const std::vector<RemoteId>& ids, ScheduleArea::RunState to) {
        const std::shared_ptr<State> alive = weak.lock();
        // Run states other than Started and Stopped leave the clients as they are.
        if (!alive || (to != ScheduleArea::RunState::Started && to != ScheduleArea::RunState::Stopped)) return;
        const std::int64_t now = alive->sim.clock().now();
        for (const RemoteId& id : ids) {
            // Ids of clients destroyed since they joined the group are skipped.
            if (ClientState* member = alive->clients.find(id)) {
                if (to == ScheduleArea::RunState::Started)
                    alive->start(*member, alive->groupStart(*member, now));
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
        // Stopped (150) does not count as finished; only Finished and Error do.
        return status == Status::Finished || status == Status::Error;
    });
    sim.handle<Commands::HasSession>(
        [client](SimServer::Call&, const RemoteId& id) { return client(id).exchange != nullptr; });
    sim.handle<Commands::RethrowException>([state, client](SimServer::Call& call, const RemoteId& id) {
        state->rethrow(client(id), call.sim.clock().now());
    });
    sim.handle<Commands::GetClientId>(
        [client](SimServer::Call&, const RemoteId& id) { return "client-" + client(id).id.toString(); });
    sim.handle<Commands::GetServerId>([client](SimServer::Call&, const RemoteId& id) {
        // Called only so an unknown client fails with InvalidConfig before the fixed id is
        // returned.
        client(id);
        return std::string(kServerId);
    });
    sim.handle<Commands::GetServerClientId>(
        [client](SimServer::Call&, const RemoteId& id) { return State::serverClientId(client(id)); });
    // A reset destroys every client and restores the link delay and rate defaults.
    sim.clearOnReset(state, &State::clients);
    sim.onReset([state] {
        state->linkDelay = kDefaultLinkDelay;
        state->linkRate = 0;
    });

    // On the control endpoint: http-link delay NS, http-link rate BYTES_PER_SECOND, http-reset CLIENT AT_NS.
    HTTPClientArea area = *this;
    sim.addControlVerb("http-link", [area](control::Words& words) mutable {
        const std::string what = words.next("delay or rate");
        const long long value = control::Integer(words.next("value"), "value");
        words.end();
        if (what == "delay") {
            area.setLinkDelay(value);
        } else if (what == "rate") {
            area.setLinkRate(value);
        } else {
            // A first word other than delay or rate is an error reply; the value was already read
            // and checked as an integer.
            throw std::invalid_argument("expected delay or rate: " + what);
        }
        return std::string();
    });
    sim.addControlVerb("http-reset", [area](control::Words& words) mutable {
        const RemoteId client = control::IdOf(words.next("client id"));
        const long long at = control::Integer(words.next("time"), "time");
        words.end();
        // Fails for a client that does not live or has never started a request.
        area.resetConnection(client, at);
        return std::string();
    });
}

HTTPClientArea::Request HTTPClientArea::request(const RemoteId& id, std::int64_t now) const {
    // Reads the client as stored, without the schedule following that command handlers do first.
    const ClientState& client = fState->clients.require(id);
    Request request;
    // The enum values are passed on as the integer codes.
    request.type = static_cast<std::int32_t>(client.requestType);
    request.value = client.requestValue;
    request.method = client.method;
    // A pinned status is reported here as well.
    request.status = static_cast<std::int32_t>(fState->status(client, now));
    return request;
}

void HTTPClientArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->clients.cascadeTo(std::move(store)); }

RemoteId HTTPClientArea::addClient() {
    // Runs on the server loop; the client is created with no port and default settings.
    return fState->sim.onLoop([&] {
        const RemoteId id = fState->sim.newId();
        ClientState added;
        added.id = id;
        fState->clients.insert(id, added);
        return id;
    });
}

std::vector<RemoteId> HTTPClientArea::clients() const {
    return fState->sim.onLoop([&] { return fState->clients.ids(); });
}

void HTTPClientArea::setCapture(const RemoteId& client, const std::string& bytes) {
    fState->sim.onLoop([&] { fState->live(client).captured = bytes; });
}

void HTTPClientArea::setLinkDelay(std::int64_t nanoseconds) {
    fState->sim.onLoop([&] { fState->linkDelay = nanoseconds; });
}

void HTTPClientArea::setLinkRate(std::int64_t bytesPerSecond) {
    fState->sim.onLoop([&] { fState->linkRate = bytesPerSecond; });
}

void HTTPClientArea::resetConnection(const RemoteId& client, std::int64_t at) {
    fState->sim.onLoop([&] {
        ClientState& target = fState->live(client);
        // A reset needs an exchange; the reset time may lie in the past or the future of the sim
        // clock.
        if (!target.exchange) throw std::invalid_argument("HTTPClientArea: no request of " + client.toString());
        target.exchange->reset(at);
    });
}

std::shared_ptr<const HTTPExchange> HTTPClientArea::exchangeOf(const RemoteId& client) const {
    // Hands out the shared exchange itself as const; null before the client's first start.
    return fState->sim.onLoop(
        [&]() -> std::shared_ptr<const HTTPExchange> { return fState->clients.require(client).exchange; });
}

void HTTPClientArea::pinStatus(const RemoteId& client, std::int32_t code) {
    // The code is cast to a status unchecked; the exchange keeps running underneath.
    fState->sim.onLoop([&] { fState->live(client).pinned = static_cast<Status>(code); });
}

void HTTPClientArea::startRequest(const RemoteId& client, std::int64_t at) {
    fState->sim.onLoop([&] {
        ClientState& target = fState->live(client);
        // The start is delayed by the client's initial time to wait, so the client reports
        // Scheduled until at plus that wait.
        fState->start(target, at + target.endpoint.get<Commands::RequestInitialTimeToWaitSetting>());
    });
}

}  // namespace sim
}  // namespace loadspring
