/*
 * Simulates HTTP multi-session clients without per-session events: Start turns a client's settings
 * into a Flow, and every counter, status and history sample is then derived from that Flow and the
 * clock time through totalsAt. A flow reaches the multi-session server listening at its address
 * and port when Start runs, or none, in which case every attempt is refused. Server-side counters
 * sum the flows of all clients reaching that server, with the payload's direction flipped. History
 * fetches remember, per client and per server, the last sample handed out, so each fetch returns
 * only newer samples. All handlers share one State through a shared pointer.
 */
#include "sim/http/HTTPMultiClientArea.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SettingHandlers.h"
#include "sim/http/ServerChecks.h"
#include "sim/core/SettingsJson.h"
#include "types/HTTPMultiClientCommands.h"
#include "types/HTTPMultiServerCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = Morvanta::RPC::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::MultiClient;
namespace ServerCommands = Morvanta::Communication::HTTP::MultiServer;
using Id = Commands::CounterId;
using CounterMap = Commands::CounterMap;
using History = Commands::History;
using Status = Commands::Status;

namespace {

constexpr std::int64_t kSecond = 1000000000;
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kDefaultSessionRate = 10000000;  // bytes per second when the limit is 0
constexpr std::int64_t kRetryInterval = 100000000;      // between refused attempts, ns
constexpr std::int64_t kDefaultSegmentSize = 1460;
constexpr std::int64_t kHeaderBytes = 40;
constexpr std::int64_t kRoundTripTime = 200000;  // ns
constexpr std::int32_t kLowestPort = 1;
constexpr std::int32_t kHighestPort = 65535;

// a * b / c (rounded down, or up) for non-negative values; kNever when it
// would not fit (computed in long double beyond 2^53).
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c, bool up = false) {
    // A zero factor returns 0 first, which also keeps kNever / b from dividing by zero.
    if (a == 0 || b == 0) return 0;
    // When a * b fits in 64 bits the result is exact: MulDiv(3, 5, 2, true) gives 15 / 2 + 1 = 8.
    if (a <= kNever / b) {
        const std::int64_t product = a * b;
        return product / c + (up && product % c != 0 ? 1 : 0);
    }
    // Larger products are approximated in long double and saturate at kNever.
    const long double result = static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(c);
    return result >= static_cast<long double>(kNever) ? kNever : static_cast<std::int64_t>(result);
}
std::int64_t MulDivUp(std::int64_t a, std::int64_t b, std::int64_t c) { return MulDiv(a, b, c, true); }

// A flow as it was fixed by "Start".
struct Flow {
    // Empty when no listener matched at Start: the flow then only makes refused attempts.
    std::optional<RemoteId> server;  // the multi-session server it reaches
    bool download = true;            // GET: the server sends the payload
    std::int64_t startAt = 0;
    // Start plus the initial wait; sessions begin here.
    std::int64_t runAt = 0;
    // Set by Start from the duration, total size or connection limit; kNever when none applies.
    std::int64_t end = kNever;  // when it ends by its own limits
    // The client's Stop time, recorded only while the flow had not ended.
    std::optional<std::int64_t> stoppedAt;
    std::int64_t concurrency = 1;
    std::int64_t sessionSize = 0;  // 0: unlimited
    std::int64_t rate = kDefaultSessionRate;
    std::int64_t limit = 0;  // connections; 0: none
    std::int64_t totalSize = 0;
    std::int64_t segmentSize = kDefaultSegmentSize;
};

// What one flow did by a time, on the client's side.
struct Totals {
    std::int64_t bytes = 0;
    // Time from runAt to the earlier of t and the end.
    std::int64_t active = 0;  // running time, ns
    std::int64_t attempts = 0;
    std::int64_t established = 0;
    std::int64_t refused = 0;
    // Sessions running at t; once the flow is over they count as aborted or resetByPeer instead.
    std::int64_t inFlight = 0;
    std::int64_t finished = 0;
    std::int64_t aborted = 0;
    std::int64_t resetByPeer = 0;
    std::int64_t runAt = 0;
    std::int64_t segmentSize = kDefaultSegmentSize;
    bool download = true;
    // True once t reached the flow's end.
    bool over = false;
};

struct ClientState {
    RemoteId id;
    RemoteId port;
    SettingValues<Commands::Settings> settings;
    std::vector<std::int32_t> localPortRange{1024, 65535};
    std::optional<Flow> flow;
    // Index k of the last history sample handed out; Start sets it back to 0.
    std::int64_t fetchedThrough = 0;  // the last history sample handed out
};

struct ServerHistory {
    // The listener start these samples belong to; a different start discards the fetched index.
    std::int64_t origin = -1;  // the start it belongs to
    std::int64_t fetchedThrough = 0;
};

}  // namespace

struct HTTPMultiClientArea::State {
    State(SimServer& sim, PortArea ports, HTTPMultiServerArea servers)
        : sim(sim), ports(std::move(ports)), servers(std::move(servers)) {}

    SimServer& sim;
    PortArea ports;
    HTTPMultiServerArea servers;
    ObjectStore<ClientState> clients{"HTTP multi-session client"};
    // An entry is made on the first history fetch for a server.
    std::map<RemoteId, ServerHistory> serverHistories;

    // When the flow ends: its own limits, a stop, or its server's stop.
    std::int64_t endOf(const Flow& flow, bool* byServer = nullptr) const {
        std::int64_t end = flow.end;
        if (flow.stoppedAt) end = std::min(end, *flow.stoppedAt);
        if (flow.server) {
            const std::optional<std::int64_t> stopped = servers.stoppedAt(*flow.server);
            // A server stop counts only at or after this flow's Start and before its own end; a
            // stop during the initial wait still ends the flow at runAt, not earlier.
            if (stopped && *stopped >= flow.startAt && *stopped < end) {
                end = std::max(*stopped, flow.runAt);
                if (byServer != nullptr) *byServer = true;
            }
        }
        return end;
    }

    Totals totalsAt(const Flow& flow, std::int64_t t) const {
        Totals totals;
        totals.runAt = flow.runAt;
        totals.download = flow.download;
        totals.segmentSize = flow.segmentSize;
        bool byServer = false;
        const std::int64_t end = endOf(flow, &byServer);
        totals.over = t >= end;
        // Before sessions begin nothing has moved, though over may already be set.
        if (t < flow.runAt) return totals;
        const std::int64_t elapsed = std::min(t, end) - flow.runAt;
        totals.active = elapsed;
        const std::int64_t cap = flow.limit > 0 ? flow.limit : kNever;
        if (!flow.server) {
            // Without a server, a wave of concurrency attempts starts at runAt and every
            // kRetryInterval after: elapsed 250 ms with concurrency 4 gives 3 waves and 12 refused
            // attempts, capped by the limit.
            const std::int64_t waves = elapsed / kRetryInterval + 1;
            totals.attempts = std::min(cap, MulDiv(waves, flow.concurrency, 1));
            totals.refused = totals.attempts;
            return totals;
        }
        std::int64_t started = 0;
        std::int64_t finished = 0;
        std::int64_t partial = 0;  // ns into the current wave
        if (flow.sessionSize > 0) {
            // Each session takes one wave time to move sessionSize bytes at the rate, and sessions
            // run in waves of concurrency.
            const std::int64_t wave = MulDivUp(flow.sessionSize, kSecond, flow.rate);
            const std::int64_t done = elapsed / wave;
            finished = std::min(cap, MulDiv(done, flow.concurrency, 1));
            started = std::min(cap, MulDiv(done + 1, flow.concurrency, 1));
            // Example: sessionSize 1000000 at rate 10000000 gives 100 ms waves; at 250 ms with
            // concurrency 2, 4 sessions finished, 6 started, and the 2 in flight are 50 ms (500000
            // bytes) in, for 5000000 bytes in all.
            partial = elapsed - done * wave;
        } else {
            // Unlimited sessions all start at runAt and never finish on their own, so each has
            // moved elapsed times the rate.
            started = std::min(cap, flow.concurrency);
            partial = elapsed;
        }
        const std::int64_t inFlight = started - finished;
        const std::int64_t partialBytes = MulDiv(partial, flow.rate, kSecond);
        std::int64_t bytes = MulDiv(finished, std::max<std::int64_t>(flow.sessionSize, 0), 1);
        // A session in flight never counts more than sessionSize.
        bytes += MulDiv(inFlight, flow.sessionSize > 0 ? std::min(partialBytes, flow.sessionSize) : partialBytes, 1);
        // The total size caps the bytes summed over all sessions.
        if (flow.totalSize > 0) bytes = std::min(bytes, flow.totalSize);
        totals.bytes = bytes;
        totals.attempts = started;
        totals.established = started;
        totals.finished = finished;
        // At the end, sessions still in flight count as reset by peer when the server's stop ended
        // the flow, and as aborted otherwise.
        if (totals.over) {
            (byServer ? totals.resetByPeer : totals.aborted) = inFlight;
        } else {
            totals.inFlight = inFlight;
        }
        return totals;
    }

    // The counter set of one side at `t`: the client's, or its server's view (`serverSide`).
    static CounterMap counters(const std::vector<Totals>& all, bool serverSide, std::int64_t t, std::int64_t interval,
                               bool finished) {
        std::int64_t rx = 0, tx = 0, rxDuration = 0, txDuration = 0, rxFirst = 0, rxLast = 0, txFirst = 0, txLast = 0;
        std::int64_t rxSegments = 0, txSegments = 0, rxTcp = 0, txTcp = 0, duration = 0;
        std::int64_t attempts = 0, established = 0, refused = 0, active = 0, done = 0, aborted = 0, reset = 0;
        for (const Totals& flow : all) {
            // A GET delivers to the client, so on the server side its payload counts as sent; PUT
            // the other way.
            const bool receives = flow.download != serverSide;  // the payload arrives on this side
            // Segments round up, and one acknowledgement goes back per two segments: 3000 bytes at
            // 1460 give 3 segments and 2 acks.
            const std::int64_t segments = flow.bytes == 0 ? 0 : (flow.bytes + flow.segmentSize - 1) / flow.segmentSize;
            const std::int64_t acks = (segments + 1) / 2;
            // 0 stands for no time, so flows that moved nothing leave the first and last times
            // alone.
            const std::int64_t first = flow.bytes > 0 ? flow.runAt : 0;
            const std::int64_t last = flow.bytes > 0 ? flow.runAt + flow.active : 0;
            std::int64_t& bytes = receives ? rx : tx;
            bytes += flow.bytes;
            (receives ? rxDuration : txDuration) += flow.bytes > 0 ? flow.active : 0;
            std::int64_t& firstAt = receives ? rxFirst : txFirst;
            std::int64_t& lastAt = receives ? rxLast : txLast;
            // The earliest non-zero first time wins.
            if (first != 0 && (firstAt == 0 || first < firstAt)) firstAt = first;
            lastAt = std::max(lastAt, last);
            (receives ? rxSegments : txSegments) += segments;
            (receives ? txSegments : rxSegments) += acks;
            (receives ? rxTcp : txTcp) += flow.bytes + segments * kHeaderBytes;
            (receives ? txTcp : rxTcp) += acks * kHeaderBytes;
            duration = std::max(duration, flow.active);
            // The server never sees refused attempts, so its started attempts equal the
            // established ones and its refused count stays 0.
            attempts += serverSide ? flow.established : flow.attempts;
            established += flow.established;
            refused += serverSide ? 0 : flow.refused;
            active += flow.inFlight;
            done += flow.finished;
            aborted += flow.aborted;
            reset += flow.resetByPeer;
        }
        // A fixed round trip time is reported once any connection was established, 0 otherwise.
        const std::int64_t rtt = established > 0 ? kRoundTripTime : 0;
        CounterMap map;
        const auto put = [&map](Id id, std::int64_t value) { map[id] = value; };
        put(Id::Timestamp, t);
        put(Id::SnapshotInterval, interval);
        put(Id::Finished, finished ? 1 : 0);
        put(Id::RxBytes, rx);
        put(Id::RxDuration, rxDuration);
        put(Id::RxTimeFirst, rxFirst);
        put(Id::RxTimeLast, rxLast);
        put(Id::TxBytes, tx);
        put(Id::TxDuration, txDuration);
        put(Id::TxTimeFirst, txFirst);
        put(Id::TxTimeLast, txLast);
        put(Id::RxBytesTCP, rxTcp);
        put(Id::RxSegmentsTCP, rxSegments);
        put(Id::RxDurationTCP, rxSegments > 0 ? duration : 0);
        put(Id::RxTimeFirstTCP,
            rxSegments > 0 ? std::min(rxFirst == 0 ? txFirst : rxFirst, txFirst == 0 ? rxFirst : txFirst) : 0);
        put(Id::RxTimeLastTCP, rxSegments > 0 ? std::max(rxLast, txLast) : 0);
        put(Id::TxBytesTCP, txTcp);
        put(Id::TxSegmentsTCP, txSegments);
        put(Id::TxDurationTCP, txSegments > 0 ? duration : 0);
        put(Id::TxTimeFirstTCP,
            txSegments > 0 ? std::min(rxFirst == 0 ? txFirst : rxFirst, txFirst == 0 ? rxFirst : txFirst) : 0);
        put(Id::TxTimeLastTCP, txSegments > 0 ? std::max(rxLast, txLast) : 0);
        put(Id::AverageRoundTripTime, rtt);
        put(Id::MinimumRoundTripTime, rtt);
        put(Id::MaximumRoundTripTime, rtt);
        put(Id::Retransmissions, 0);
        put(Id::ConnectionAttemptsStarted, attempts);
        put(Id::ConnectionAttemptsSucceeded, established);
        put(Id::ConnectionAttemptsAborted, 0);
        put(Id::ConnectionAttemptsRefused, refused);
        put(Id::SessionsActive, active);
        put(Id::SessionsFinished, done);
        put(Id::SessionsAborted, aborted);
        put(Id::SessionsResetByPeer, reset);
        return map;
    }

    // An interval set: the counts of `later` less those of `earlier`; the times as `later` has them.
    static CounterMap difference(const CounterMap& later, const CounterMap& earlier) {
        // Only these accumulating counts are subtracted; the timestamp, interval, times, round
        // trip times, Finished and SessionsActive keep the later set's values.
        static const Id kCounts[] = {Id::RxBytes,
                                     Id::RxDuration,
                                     Id::TxBytes,
                                     Id::TxDuration,
                                     Id::RxBytesTCP,
                                     Id::RxSegmentsTCP,
                                     Id::RxDurationTCP,
                                     Id::TxBytesTCP,
                                     Id::TxSegmentsTCP,
                                     Id::TxDurationTCP,
                                     Id::Retransmissions,
                                     Id::ConnectionAttemptsStarted,
                                     Id::ConnectionAttemptsSucceeded,
                                     Id::ConnectionAttemptsAborted,
                                     Id::ConnectionAttemptsRefused,
                                     Id::SessionsFinished,
                                     Id::SessionsAborted,
                                     Id::SessionsResetByPeer};
        CounterMap result = later;
        for (Id id : kCounts) {
            const long long* before = earlier.find(id);
            // A count missing from the earlier set stays at its later value.
            if (before != nullptr) result[id] = *result.find(id) - *before;
        }
        return result;
    }

    // The client's counter set at `t`.
    CounterMap clientCounters(const ClientState& client, std::int64_t t) const {
        const std::int64_t interval = client.settings.get<Commands::SamplingIntervalDurationSetting>();
        std::vector<Totals> all;
        bool finished = false;
        if (client.flow) {
            all.push_back(totalsAt(*client.flow, t));
            // A client counts as finished once its flow reached its end.
            finished = all.back().over;
        }
        return counters(all, false, t, interval, finished);
    }

    // The server's counter set at `t`: the flows that reach it.
    CounterMap serverCounters(const RemoteId& server, std::int64_t t) const {
        const HTTPMultiServerArea::Listener listener = servers.require(server);
        std::vector<Totals> all;
        clients.forEach([&](const RemoteId&, const ClientState& client) {
            // Only flows started by t contribute, so an earlier sample leaves out flows started
            // later.
            if (client.flow && client.flow->server == server && client.flow->startAt <= t)
                all.push_back(totalsAt(*client.flow, t));
        });
        const std::optional<std::int64_t> stopped = servers.stoppedAt(server);
        // The server counts as finished once its stop time passed.
        return counters(all, true, t, listener.samplingInterval, stopped && *stopped <= t);
    }

    // The samples closed in (fetchedThrough, now] from `origin`, up to the one holding `end`.
    template <class At>
    static History fetch(std::int64_t now, std::int64_t origin, std::int64_t end, std::int64_t interval,
                         std::int64_t bufferLength, std::int64_t& fetchedThrough, At at) {
        History history;
        history.timestamp = now;
        if (interval <= 0 || now < origin) return history;
        // Sample k closes at origin + k * interval; closed is how many have closed by now.
        std::int64_t closed = (now - origin) / interval;
        // A known end stops at the sample holding it: origin 0, interval 1 s and end 2.5 s allow
        // at most 3 samples, however late now is.
        if (end != kNever) closed = std::min(closed, (end - origin) / interval + 1);
        std::int64_t first = fetchedThrough + 1;
        // A non-negative buffer length keeps only the newest samples: 10 pending with a length of
        // 4 hand out the last 4, a length of 0 none; a negative length means no limit.
        if (bufferLength >= 0 && closed - first + 1 > bufferLength) first = closed - bufferLength + 1;
        for (std::int64_t k = first; k <= closed; ++k) {
            const std::int64_t b = origin + k * interval;
            const CounterMap cumulative = at(b);
            history.cumulative.push_back(cumulative);
            // Each interval sample is the difference to the cumulative set one interval earlier,
            // computed afresh.
            history.interval.push_back(difference(cumulative, at(b - interval)));
        }
        // Skipped samples are passed over for good, since the index moves past them.
        fetchedThrough = std::max(fetchedThrough, closed);
        return history;
    }

    History clientHistory(ClientState& client, std::int64_t now) const {
        if (!client.flow) {
            History empty;
            empty.timestamp = now;
            return empty;
        }
        const Flow& flow = *client.flow;
        // Samples count from Start, not runAt, so the initial wait shows as samples where nothing
        // moved.
        return fetch(now, flow.startAt, endOf(flow), client.settings.get<Commands::SamplingIntervalDurationSetting>(),
                     client.settings.get<Commands::SamplingBufferLengthSetting>(), client.fetchedThrough,
                     [this, &client](std::int64_t t) { return clientCounters(client, t); });
    }

    History serverHistory(const RemoteId& server, std::int64_t now) {
        const HTTPMultiServerArea::Listener listener = servers.require(server);
        const std::optional<std::int64_t> stopped = servers.stoppedAt(server);
        ServerHistory& kept = serverHistories[server];
        // A restarted listener starts its history over.
        if (kept.origin != listener.startedAt) kept = ServerHistory{listener.startedAt, 0};
        // A listener with start time 0 that never stopped has nothing to sample yet.
        if (listener.startedAt == 0 && !stopped) {
            History empty;
            empty.timestamp = now;
            return empty;
        }
        return fetch(now, listener.startedAt, stopped ? *stopped : kNever, listener.samplingInterval,
                     listener.bufferLength, kept.fetchedThrough,
                     [this, &server](std::int64_t t) { return serverCounters(server, t); });
    }

    Status statusOf(const ClientState& client, std::int64_t now) const {
        if (!client.flow) return Status::Configuration;
        const Flow& flow = *client.flow;
        const std::int64_t end = endOf(flow);
        // Stopped only when the client's own Stop set the end; an end by the flow's limits or its
        // server's stop reads as Finished.
        if (now >= end) return flow.stoppedAt && *flow.stoppedAt <= end ? Status::Stopped : Status::Finished;
        return now < flow.runAt ? Status::Scheduled : Status::Running;
    }

    void start(ClientState& client, std::int64_t now) {
        const Status status = statusOf(client, now);
        // Start while scheduled or running does nothing; after an end it starts a new flow.
        if (status == Status::Scheduled || status == Status::Running) return;
        const auto& settings = client.settings;
        const std::string address = settings.get<Commands::RemoteAddressSetting>();
        const std::int32_t tcpPort = settings.get<Commands::RemotePortSetting>();
        if (address.empty()) throw Morvanta::Communication::IncompleteConfig("No remote address");
        if (tcpPort == 0) throw Morvanta::Communication::IncompleteConfig("No remote port");
        Flow flow;
        // The server is looked up once, here; no listener at the address and port makes this a
        // refused flow.
        if (const auto listener = servers.listenerAt(address, tcpPort)) flow.server = listener->id;
        // Only GET downloads; any other method uploads.
        flow.download = settings.get<Commands::HttpMethodSetting>() == "GET";
        flow.startAt = now;
        flow.runAt = now + settings.get<Commands::InitialTimeToWaitSetting>();
        flow.concurrency = std::max<std::int64_t>(1, settings.get<Commands::MaximumConcurrentRequestsSetting>());
        flow.sessionSize = settings.get<Commands::SessionSizeSetting>();
        const std::int64_t rate = settings.get<Commands::SessionRateLimitSetting>();
        // A rate limit of 0 or less means the default session rate.
        flow.rate = rate > 0 ? rate : kDefaultSessionRate;
        flow.limit = settings.get<Commands::CumulativeConnectionLimitSetting>();
        flow.totalSize = settings.get<Commands::SizeSetting>();
        const std::int32_t mss = settings.get<Commands::MaximumSegmentSizeSetting>();
        flow.segmentSize = mss > 0 ? mss : kDefaultSegmentSize;
        std::int64_t end = kNever;
        const std::int64_t duration = settings.get<Commands::DurationSetting>();
        if (duration > 0) end = std::min(end, flow.runAt + duration);
        if (flow.server) {
            if (flow.totalSize > 0)
                end = std::min(end,
                               flow.runAt + MulDivUp(flow.totalSize, kSecond, MulDiv(flow.rate, flow.concurrency, 1)));
            if (flow.limit > 0 && flow.sessionSize > 0) {
                // A connection limit with sized sessions ends after ceil(limit / concurrency)
                // waves: limit 10 with concurrency 4 takes 3.
                const std::int64_t waves = (flow.limit + flow.concurrency - 1) / flow.concurrency;
                end = std::min(end, flow.runAt + MulDiv(waves, MulDivUp(flow.sessionSize, kSecond, flow.rate), 1));
            }
        } else if (flow.limit > 0) {
            const std::int64_t waves = (flow.limit + flow.concurrency - 1) / flow.concurrency;
            // Without a server, the flow ends as its last wave of refused attempts starts, (waves
            // - 1) retry intervals after runAt.
            end = std::min(end, flow.runAt + (waves - 1) * kRetryInterval);
        }
        flow.end = end;
        client.flow = flow;
        // A new flow starts its history from sample 1.
        client.fetchedThrough = 0;
    }
};

HTTPMultiClientArea::HTTPMultiClientArea(SimServer& sim, PortArea ports, HTTPMultiServerArea servers)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(servers))) {
    const std::shared_ptr<State> state = fState;
    // Creating a client requires its port to exist, and destroying the port destroys its clients.
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::clients, [state](const RemoteId& port) { state->ports.require(port); },
        [](const RemoteId& id, const RemoteId& port) {
            ClientState made;
            made.id = id;
            made.port = port;
            return made;
        });
    state->ports.cascadeTo(Held(state, &State::clients));

    const auto find = [state](const RemoteId& id) -> ClientState& { return state->clients.require(id); };
    HandleSettings(sim, find, &ClientState::settings);

    sim.handle<Commands::Start>(
        [state, find](SimServer::Call& call, const RemoteId& id) { state->start(find(id), call.sim.clock().now()); });
    sim.handle<Commands::Stop>([state, find](SimServer::Call& call, const RemoteId& id) {
        ClientState& client = find(id);
        const std::int64_t now = call.sim.clock().now();
        // A Stop counts only before the flow's end, so a second Stop is ignored: the first already
        // ended the flow.
        if (client.flow && now < state->endOf(*client.flow)) client.flow->stoppedAt = now;
    });
    sim.handle<Commands::GetStatus>([state, find](SimServer::Call& call, const RemoteId& id) {
        return static_cast<std::int32_t>(state->statusOf(find(id), call.sim.clock().now()));
    });
    sim.handle<Commands::IsFinished>([state, find](SimServer::Call& call, const RemoteId& id) {
        const Status status = state->statusOf(find(id), call.sim.clock().now());
        // A client stopped by Stop and one that reached its end both count as finished.
        return status == Status::Finished || status == Status::Stopped;
    });
    sim.handle<Commands::SetLocalPortRange>(
        [find](SimServer::Call&, const RemoteId& id, std::int32_t minimum, std::int32_t maximum) {
            ClientState& client = find(id);
            for (std::int32_t port : {minimum, maximum}) {
                // Both ends must lie in 1 to 65535 and the minimum must not exceed the maximum;
                // otherwise the range stays unchanged.
                if (port < kLowestPort || port > kHighestPort) throw Morvanta::Communication::InvalidPortNumber(port);
            }
            if (minimum > maximum)
                throw Morvanta::Communication::InvalidConfig("Port range " + std::to_string(minimum) + " to " +
                                                             std::to_string(maximum));
            client.localPortRange = {minimum, maximum};
        });
    sim.handle<Commands::GetLocalPortRange>(
        [find](SimServer::Call&, const RemoteId& id) { return find(id).localPortRange; });

    sim.handleBatched<Commands::GetCumulativeSnapshot>(
        [state, find](SimServer::Call& call, const RemoteId& id) {
            return state->clientCounters(find(id), call.sim.clock().now());
        },
        [state](const RemoteId& id) { state->clients.require(id); });
    sim.handleBatched<Commands::GetHistory>(
        [state, find](SimServer::Call& call, const RemoteId& id) {
            return state->clientHistory(find(id), call.sim.clock().now());
        },
        [state](const RemoteId& id) { state->clients.require(id); });
    sim.handleBatched<ServerCommands::GetCumulativeSnapshot>(
        [state](SimServer::Call& call, const RemoteId& id) {
            return state->serverCounters(id, call.sim.clock().now());
        },
        [state](const RemoteId& id) { state->servers.require(id); });
    sim.handleBatched<ServerCommands::GetHistory>(
        [state](SimServer::Call& call, const RemoteId& id) { return state->serverHistory(id, call.sim.clock().now()); },
        [state](const RemoteId& id) { state->servers.require(id); });

    // A sim reset clears all clients and every kept server history.
    sim.clearOnReset(state, &State::clients, &State::serverHistories);

    // On the control endpoint: the counters and settings of a client or server.
    sim.addControlVerb("http-multi-counters", [state](control::Words& words) {
        const RemoteId id = control::IdOf(words.next("client or server id"));
        words.end();
        // Runs on the sim's loop, where the clock and the stores are read.
        return state->sim.onLoop([&] {
            const std::int64_t now = state->sim.clock().now();
            const ClientState* client = state->clients.find(id);
            // servers.settingsJson doubles as the check that the id is a server.
            if (client == nullptr && !state->servers.settingsJson(id)) {
                throw std::invalid_argument("no HTTP multi-session client or server " + id.toString());
            }
            const CounterMap counters =
                client != nullptr ? state->clientCounters(*client, now) : state->serverCounters(id, now);
            control::JsonObject json;
            for (std::size_t i = 0; i < counters.size(); ++i) {
                std::ostringstream name;
                name << counters.keys()[i];
                json.add(name.str().c_str(), static_cast<long long>(counters.values()[i]));
            }
            return json.text();
        });
    });
    sim.addControlVerb("http-multi-settings", [state](control::Words& words) {
        const RemoteId id = control::IdOf(words.next("client or server id"));
        words.end();
        return state->sim.onLoop([&] {
            if (const ClientState* client = state->clients.find(id)) {
                control::JsonObject json;
                AddSettingsJson(json, client->settings);
                // The local port range is appended as a bracketed text pair after the settings.
                json.add("LocalPortRange", "[" + std::to_string(client->localPortRange.at(0)) + ", " +
                                               std::to_string(client->localPortRange.at(1)) + "]");
                return json.text();
            }
            if (std::optional<std::string> server = state->servers.settingsJson(id)) return *server;
            throw std::invalid_argument("no HTTP multi-session client or server " + id.toString());
        });
    });
}

}  // namespace sim
}  // namespace loadspring
