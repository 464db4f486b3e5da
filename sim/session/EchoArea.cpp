/*
 * Simulates ICMPv4 and ICMPv6 echo sessions without sending packets: each request or loop becomes
 * a Run whose sent, lost and answered counts are worked out in closed form from the sim clock
 * whenever they are read. One State is shared by both families' handlers, the control verbs and
 * every copy of the area. It holds the sessions, the test delay, loss and responders, and the set
 * of sessions with open runs. Each read first settles, folding runs that can no longer change into
 * banked counters on both the sender and the answerer, then adds the live share of the runs still
 * open. ClearStats records a baseline that later reads subtract.
 */
#include "sim/session/EchoArea.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "types/ICMPv4Commands.h"
#include "types/ICMPv6Commands.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

namespace {

using RemoteId = EchoArea::RemoteId;
using Call = SimServer::Call;
using Counters = Morvanta::Communication::EchoCounters;
namespace Comm = Morvanta::Communication;

enum class Family { V4, V6 };

// The address in its normal form; nothing when it is no address of the family.
std::optional<std::string> Normal(Family family, const std::string& text) {
    // A parse failure may show up as a false return or as an exception; either way the result is
    // nothing, and callers treat the text as no address.
    try {
        if (family == Family::V4) {
            Morvanta::IPv4Address address;
            // toString gives the normal form, so different spellings of one address compare equal
            // in the responder set and in port lookups.
            if (address.assign(text)) return address.toString();
        } else {
            Morvanta::IPv6Address address;
            if (address.assign(text)) return address.toString();
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// floor(n * percent / 100) without overflow.
std::int64_t LostOf(std::int64_t n, int percent) { return (n / 100) * percent + ((n % 100) * percent) / 100; }

// Requests of one echo request or loop: at start + k * interval, k < count.
struct Run {
    std::int64_t start = 0;
    std::int64_t interval = 0;
    // Count 1 with interval 0 is the shape SendEchoRequest uses for a single request.
    std::int64_t count = 1;
    // Set by stopLoop; requests scheduled after this time are never sent.
    std::optional<std::int64_t> stoppedAt;
    // Delay and loss are copied from the state when the run starts, so later test settings do not
    // alter a run already going.
    std::int64_t delay = 0;
    int loss = 0;
    bool answered = false;  // the destination answers
    RemoteId answerer;      // the session that counts the requests (may be gone or none)

    // Requests sent by `t` (inclusive).
    std::int64_t sentBy(std::int64_t t) const {
        // Example: start 10, interval 5, count 4. At t 22 this gives (22-10)/5+1 = 3 requests; if
        // the run was stopped at 17, t is clamped to 17 and gives 2.
        if (stoppedAt && t > *stoppedAt) t = *stoppedAt;
        if (t < start) return 0;
        // Interval 0 sends all count requests at start.
        if (interval == 0) return count;
        return std::min<std::int64_t>(count, (t - start) / interval + 1);
    }
    // Example: n 250 with loss 30 gives LostOf = 2*30 + 50*30/100 = 75, so 175 arrive; an
    // unanswered destination yields 0.
    std::int64_t arrived(std::int64_t n) const { return answered ? n - LostOf(n, loss) : 0; }
    // Everything counted by `now`: no request and no reply is still to come.
    bool done(std::int64_t now) const {
        // Every request the run will ever send: count, or fewer when the run was stopped.
        const std::int64_t total = sentBy(std::numeric_limits<std::int64_t>::max());
        if (!stoppedAt && total == count && interval != 0 &&
            count - 1 > (std::numeric_limits<std::int64_t>::max() - start) / interval) {
            return false;  // a loop that outlasts the clock
        }
        // The run is done once all requests are sent and the last one went out at least delay ago,
        // so its reply is in. Example: start 0, interval 10, count 3, delay 5. At 20 all 3 are
        // sent but sentBy(15) is 2; at 25 sentBy(20) is 3 and the run is done.
        if (sentBy(now) < total) return false;
        return now - delay >= start && sentBy(now - delay) == total;
    }
};

}  // namespace

struct EchoArea::State {
    struct Session {
        Family family = Family::V4;
        RemoteId port;
        int identifier = 0;
        std::string destination;
        int dataSize = 56;
        // The interval defaults to 1000000000 ns and the count to the int64 maximum, so a loop
        // started without SetEchoLoopCount keeps going until it is stopped.
        std::int64_t interval = 1000000000LL;
        std::int64_t count = std::numeric_limits<std::int64_t>::max();
        int ipFirst = 0;   // TTL or hop limit
        int ipSecond = 0;  // type of service or traffic class
        // Counts from runs that settle removed, on both the sending and the answering side; a run
        // is counted either here or live in total, never in both.
        Counters banked;   // of the runs counted in full
        Counters cleared;  // what ClearStats took away
        std::vector<Run> runs;
        // Index into runs; settle compacts runs and remaps this index, and clears it once the
        // loop's run is done.
        std::optional<std::size_t> loop;  // the running loop among the runs
    };

    State(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
        : sim(sim), ports(std::move(ports)), ipv4(std::move(ipv4)), ipv6(std::move(ipv6)) {}

    SimServer& sim;
    PortArea ports;
    IPv4Area ipv4;
    IPv6Area ipv6;
    ObjectStore<Session> sessions{"echo session"};
    std::int64_t delay = 0;
    int loss = 0;
    // Holds the form Normal gives, so a lookup with a normalized destination matches any spelling
    // of the address.
    std::set<std::string> responders;  // normal forms
    // The sessions with runs not yet counted in full (a removed one is dropped on the next settle).
    std::set<RemoteId> active;

    Session& session(Family family, const RemoteId& id) {
        Session& found = sessions.require(id);
        // An id of the other family is refused like an unknown one, so ICMPv4 commands cannot
        // reach ICMPv6 sessions and the reverse.
        if (found.family != family) throw Comm::InvalidConfig("Unknown echo session: " + id.toString());
        return found;
    }

    // Counts the runs that are over into the banked counters of both ends.
    void settle(std::int64_t now) {
        for (auto it = active.begin(); it != active.end();) {
            Session* const found = sessions.find(*it);
            // The session was destroyed; its open runs go with it.
            if (found == nullptr) {
                it = active.erase(it);
                continue;
            }
            Session& s = *found;
            std::vector<Run> open;
            std::optional<std::size_t> loop;
            for (std::size_t i = 0; i < s.runs.size(); ++i) {
                const Run& run = s.runs[i];
                if (!run.done(now)) {
                    // Maps the loop index to its position among the kept runs; a finished loop run
                    // leaves loop empty.
                    if (s.loop == i) loop = open.size();
                    open.push_back(run);
                    continue;
                }
                const std::int64_t sent = run.sentBy(now);
                const std::int64_t arrived = run.arrived(sent);
                s.banked.txEchoRequests += sent;
                s.banked.rxEchoReplies += arrived;
                // The answerer is credited with rx requests and tx replies only if it still
                // exists; the sender gets its replies either way.
                if (Session* answerer = sessions.find(run.answerer)) {
                    answerer->banked.rxEchoRequests += arrived;
                    answerer->banked.txEchoReplies += arrived;
                }
            }
            s.runs = std::move(open);
            s.loop = loop;
            // A session stays in active only while it has open runs.
            it = s.runs.empty() ? active.erase(it) : std::next(it);
        }
    }

    // A session's counters at `now` (before what ClearStats took away).
    Counters total(const RemoteId& id, std::int64_t now) {
        // Settling first takes every finished run out of the live sum below, so nothing is counted
        // twice.
        settle(now);
        Counters c = sessions.require(id).banked;
        // Walks every sender with open runs, because runs of other sessions may name this one as
        // their answerer.
        for (const RemoteId& senderId : active) {
            const Session* const found = sessions.find(senderId);
            if (found == nullptr) continue;
            for (const Run& run : found->runs) {
                const std::int64_t sent = run.sentBy(now);
                if (senderId == id) {
                    c.txEchoRequests += sent;
                    // Replies arrive delay after their requests, so the replies counted are those
                    // for requests sent by now - delay; before start + delay there are none.
                    c.rxEchoReplies += now - run.delay < run.start ? 0 : run.arrived(run.sentBy(now - run.delay));
                }
                if (run.answerer == id) {
                    // The answerer counts a request the moment it is sent, minus the lost ones.
                    c.rxEchoRequests += run.arrived(sent);
                    c.txEchoReplies += run.arrived(sent);
                }
            }
        }
        return c;
    }
    Counters counters(const RemoteId& id, std::int64_t now) {
        Counters c = total(id, now);
        const Counters& cleared = sessions.require(id).cleared;
        // Subtracting the ClearStats baseline makes the counters read 0 from that call on.
        c.rxEchoRequests -= cleared.rxEchoRequests;
        c.rxEchoReplies -= cleared.rxEchoReplies;
        c.txEchoRequests -= cleared.txEchoRequests;
        c.txEchoReplies -= cleared.txEchoReplies;
        return c;
    }

    // Where requests to the session's destination go: whether they are
    // answered, and the session of the answering port that counts them.
    std::pair<bool, RemoteId> destinationOf(const Session& s) {
        const std::optional<std::string> normal = Normal(s.family, s.destination);
        if (!normal || *normal == "0.0.0.0" || *normal == "::") return {false, RemoteId()};
        // A test responder answers, but no session counts its requests.
        if (responders.count(*normal) != 0) return {true, RemoteId()};
        const std::optional<RemoteId> port =
            s.family == Family::V4 ? ipv4.portWithAddress(*normal) : ipv6.portWithAddress(*normal);
        // An address that no port holds is not answered.
        if (!port) return {false, RemoteId()};
        RemoteId oldest;
        bool found = false;
        // Takes the first session forEach visits with the same port and family; when there is
        // none, requests are still answered but no session counts them.
        sessions.forEach([&](const RemoteId& id, const Session& other) {
            if (!found && other.port == *port && other.family == s.family) {
                oldest = id;
                found = true;
            }
        });
        return {true, oldest};
    }

    void stopLoop(Session& s, std::int64_t now) {
        // Setting stoppedAt caps the run's requests at that time; the run itself stays until
        // settle finds it done.
        if (s.loop) s.runs[*s.loop].stoppedAt = now;
        s.loop.reset();
    }

    // Starts `count` requests `interval` apart at `now`; returns its index.
    std::size_t start(const RemoteId& id, Session& s, std::int64_t now, std::int64_t interval, std::int64_t count) {
        // Checked before anything changes, so a refused request leaves the session as it was.
        if (s.destination.empty()) throw Comm::IncompleteConfig("The echo session has no destination");
        Run run;
        run.start = now;
        run.interval = interval;
        run.count = count;
        // Delay, loss and the result of destinationOf are fixed now; later changes affect only new
        // runs.
        run.delay = delay;
        run.loss = loss;
        std::tie(run.answered, run.answerer) = destinationOf(s);
        s.runs.push_back(run);
        active.insert(id);
        // The index is meant for immediate use: the next settle compacts runs and remaps only
        // s.loop.
        return s.runs.size() - 1;
    }
};

namespace {

using State = EchoArea::State;
using Session = State::Session;

struct V4Wire : Comm::ICMPv4::EchoCommands {
    static constexpr Family kFamily = Family::V4;
    // The largest data size SetDataSize accepts for this family.
    static constexpr int kMaxData = 65507;
};

struct V6Wire : Comm::ICMPv6::EchoCommands {
    static constexpr Family kFamily = Family::V6;
    static constexpr int kMaxData = 65527;
};

void Require(bool ok, const std::string& what) {
    if (!ok) throw Comm::InvalidConfig(what);
}

// Registers one family's handlers on the shared state; every handler resolves ids through session,
// so an id of the wrong family is refused.
template <class W>
void InstallFamily(SimServer& sim, const std::shared_ptr<State>& state) {
    const auto session = [state](const RemoteId& id) -> Session& { return state->session(W::kFamily, id); };

    sim.handle<typename W::CreateSession>([state](Call& call, const RemoteId& port, int identifier) {
        // An unknown port is refused before any session is made.
        state->ports.require(port);
        Session s;
        s.family = W::kFamily;
        s.port = port;
        s.identifier = identifier;
        // Defaults to a TTL of 255 for IPv4 and a hop limit of 128 for IPv6.
        s.ipFirst = W::kFamily == Family::V4 ? 255 : 128;
        const RemoteId id = call.sim.newId();
        state->sessions.insert(id, std::move(s), port);
        return id;
    });
    sim.handle<typename W::DestroySession>([state, session](Call& call, const RemoteId& id) {
        session(id);
        // Settling before removal banks this session's finished runs, including what they credit
        // to other sessions; its runs still open are dropped with it.
        state->settle(call.sim.clock().now());
        state->sessions.remove(id);
    });
    sim.handle<typename W::SetDestinationIP>([session](Call&, const RemoteId& id, const std::string& text) {
        Session& s = session(id);
        // The text is checked here but stored as given; destinationOf normalizes it when a run
        // starts.
        if (!Normal(W::kFamily, text)) throw Comm::BadIPAddress(text);
        s.destination = text;
    });
    sim.handle<typename W::SetDataSize>([session](Call&, const RemoteId& id, int size) {
        // The setters resolve the session before checking the value, so an unknown id is reported
        // ahead of a bad value, and a refusal changes nothing.
        Session& s = session(id);
        Require(size >= 0 && size <= W::kMaxData, "Invalid echo data size: " + std::to_string(size));
        s.dataSize = size;
    });
    sim.handle<typename W::SetEchoLoopInterval>([session](Call&, const RemoteId& id, long long interval) {
        Session& s = session(id);
        Require(interval >= 0, "Invalid echo loop interval: " + std::to_string(interval));
        s.interval = interval;
    });
    sim.handle<typename W::SetEchoLoopCount>([session](Call&, const RemoteId& id, long long count) {
        Session& s = session(id);
        Require(count >= 1, "Invalid echo loop count: " + std::to_string(count));
        s.count = count;
    });
    sim.handle<typename W::SetFirstIp>([session](Call&, const RemoteId& id, int value) {
        Session& s = session(id);
        Require(
            value >= 1 && value <= 255,
            std::string(W::kFamily == Family::V4 ? "Invalid TTL: " : "Invalid hop limit: ") + std::to_string(value));
        s.ipFirst = value;
    });
    sim.handle<typename W::SetSecondIp>([session](Call&, const RemoteId& id, int value) {
        Session& s = session(id);
        Require(value >= 0 && value <= 255,
                std::string(W::kFamily == Family::V4 ? "Invalid type of service: " : "Invalid traffic class: ") +
                    std::to_string(value));
        s.ipSecond = value;
    });
    sim.handle<typename W::SendEchoRequest>([state, session](Call& call, const RemoteId& id) {
        // A single request with interval 0 and count 1; a running loop is left alone.
        state->start(id, session(id), call.sim.clock().now(), 0, 1);
    });
    sim.handle<typename W::StartEchoLoop>([state, session](Call& call, const RemoteId& id) {
        Session& s = session(id);
        const std::int64_t at = call.sim.clock().now();
        // Checked before stopLoop, so a refused start leaves a running loop running.
        if (s.destination.empty()) throw Comm::IncompleteConfig("The echo session has no destination");
        state->stopLoop(s, at);
        // The new loop takes the session's current interval and count.
        s.loop = state->start(id, s, at, s.interval, s.count);
    });
    sim.handle<typename W::StopEchoLoop>(
        [state, session](Call& call, const RemoteId& id) { state->stopLoop(session(id), call.sim.clock().now()); });
    sim.handle<typename W::ClearStats>([state, session](Call& call, const RemoteId& id) {
        Session& s = session(id);
        // The baseline is the total rather than counters, so a second ClearStats again brings the
        // reading to 0.
        s.cleared = state->total(id, call.sim.clock().now());
    });
    sim.handle<typename W::GetStats>([state, session](Call& call, const RemoteId& id) {
        session(id);
        return state->counters(id, call.sim.clock().now());
    });
    sim.handleBatched<typename W::Snapshot>(
        [state, session](Call& call, const RemoteId& id) {
            session(id);
            Comm::EchoResult result;
            // The timestamp is the same instant the counters are computed for.
            result.timestamp = call.sim.clock().now();
            result.counters = state->counters(id, result.timestamp);
            return result;
        },
        [session](const RemoteId& id) { session(id); });
}

}  // namespace

EchoArea::EchoArea(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(ipv4), std::move(ipv6))) {
    // Hands the session store to the port area's cascade.
    fState->ports.cascadeTo(Held(fState, &State::sessions));
    InstallFamily<V4Wire>(sim, fState);
    InstallFamily<V6Wire>(sim, fState);
    // A sim reset empties the sessions, responders and active set, and restores zero delay and
    // zero loss.
    sim.onReset([state = fState] {
        state->sessions.clear();
        state->responders.clear();
        state->active.clear();
        state->delay = 0;
        state->loss = 0;
    });

    // The area's test controls on the control endpoint.
    EchoArea area = *this;
    // Each verb holds a copy of the area, and the copy shares this State through fState.
    sim.addControlVerb("echo-delay", [area](control::Words& words) mutable {
        const long long delay = control::Integer(words.next("delay in nanoseconds"), "the delay");
        words.end();
        if (delay < 0) throw std::invalid_argument("the delay is negative");
        area.setDelay(delay);
        return std::string();
    });
    sim.addControlVerb("echo-loss", [area](control::Words& words) mutable {
        const long long percent = control::Integer(words.next("percent"), "the loss");
        words.end();
        if (percent < 0 || percent > 100) throw std::invalid_argument("the loss is not 0 to 100 percent");
        area.setLoss(static_cast<int>(percent));
        return std::string();
    });
    sim.addControlVerb("echo-responder", [area](control::Words& words) mutable {
        const std::string address = words.next("address");
        const bool answers = control::OnOff(words.next("on or off"));
        words.end();
        // An address of either family is accepted; setResponder stores the normal form for each
        // family that parses it.
        if (!Normal(Family::V4, address) && !Normal(Family::V6, address)) {
            throw std::invalid_argument("not an address: " + address);
        }
        area.setResponder(address, answers);
        return std::string();
    });
    sim.addControlVerb("echo-counters", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("session id"));
        words.end();
        const std::optional<Counters> found = area.counters(id);
        if (!found) throw std::invalid_argument("no such echo session: " + id.toString());
        // The counts are sent as decimal strings.
        return control::JsonObject()
            .add("rxEchoRequests", std::to_string(found->rxEchoRequests))
            .add("rxEchoReplies", std::to_string(found->rxEchoReplies))
            .add("txEchoRequests", std::to_string(found->txEchoRequests))
            .add("txEchoReplies", std::to_string(found->txEchoReplies))
            .text();
    });
}

void EchoArea::setDelay(std::int64_t delay) {
    // Negative values are clamped to 0 here, while the echo-delay verb refuses them.
    fState->sim.onLoop([&] { fState->delay = std::max<std::int64_t>(delay, 0); });
}

void EchoArea::setLoss(int percent) {
    // Values outside 0 to 100 are clamped into that range.
    fState->sim.onLoop([&] { fState->loss = std::min(std::max(percent, 0), 100); });
}

void EchoArea::setResponder(const std::string& address, bool answers) {
    fState->sim.onLoop([&] {
        // Tries both families and stores or removes the normal form for whichever one parses the
        // address.
        for (Family family : {Family::V4, Family::V6}) {
            if (const std::optional<std::string> normal = Normal(family, address)) {
                if (answers) {
                    fState->responders.insert(*normal);
                } else {
                    fState->responders.erase(*normal);
                }
            }
        }
    });
}

std::optional<Counters> EchoArea::counters(const RemoteId& session) {
    return fState->sim.onLoop([&]() -> std::optional<Counters> {
        // There is no family check here, so this reads a session of either family; an unknown id
        // yields nothing instead of an error.
        if (!fState->sessions.contains(session)) return std::nullopt;
        return fState->counters(session, fState->sim.clock().now());
    });
}

}  // namespace sim
}  // namespace loadspring
