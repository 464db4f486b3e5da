/*
 * Simulates IGMP and MLD hosts on the test server. It keeps protocol objects bound to an IPv4 or
 * IPv6 protocol and its port, group sessions hung on them, statistics objects that snapshot their
 * counters, and schedule records that join, leave or listen when their ScheduleArea schedule comes
 * due. All of this lives in one State, shared by the installed command handlers, the test controls
 * and the reset hook. No timer drives time: each command and each control first calls catchUp,
 * which purges objects whose IP protocol is gone and then runs, in time order, the queriers'
 * general queries and the schedule actions due by the clock's now. Reports, leaves and queries
 * only bump counters, and a report below the listen version also counts as received by member
 * sessions of its group on other ports.
 */
#include "sim/multicast/MulticastArea.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

#include "rpc/TypeName.h"
#include "sim/core/ControlText.h"
#include "sim/core/ObjectStore.h"
#include "types/IGMPCommands.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"
#include "types/MLDCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

namespace {

using RemoteId = MulticastArea::RemoteId;
using Family = MulticastArea::Family;
using Tree = SimServer::Tree;
using Call = SimServer::Call;
using Counters = std::map<int, long long>;
namespace Comm = Morvanta::Communication;
namespace IGMP = Morvanta::Communication::IGMP;
namespace MLD = Morvanta::Communication::MLD;

// Marks a counter that a table lacks. Bump skips it, and Of returns it for a version its map has
// no entry for, so the bump for that version is dropped too.
constexpr int kNone = -1;

// The counter ids of one statistics table (kNone: the table has no such counter).
struct Table {
    // Totals of received messages; session tables set rxReports to kNone, so a session counts
    // received reports only per version.
    int rx, rxQueries, rxReports;
    // Keyed by the protocol version. A version with no entry (every query version in the session
    // tables) counts nothing.
    std::map<int, int> rxQueriesOf, rxReportsOf;  // by version
    int tx, txReports, txLeaves;
    std::map<int, int> txReportsOf;  // by version
    // The ids that snapshot reports. Ids the area never bumps, such as the received leave and done
    // counters, read 0 there, because snapshot's map lookup inserts zero.
    std::vector<int> ids;            // every counter of the table
};

// What differs between IGMP and MLD.
struct Rules {
    const char* name;
    int maxVersion;
    // Sessions below this version take Join and Leave (oldSession); sessions of exactly this
    // version take Listen (listenSession). Only reports below it reach other ports.
    int listenVersion;         // the version that listens with a filter (IGMPv3, MLDv2)
    // Only a session of exactly this version sends anything on leave. An IGMPv1 leave, for
    // example, just clears membership.
    int leaveVersion;          // the version whose leave sends a message (IGMPv2 leave, MLDv1 done)
    // With false, as for IGMP, an IGMPv2 session that is not a member still sends a leave.
    bool leaveOnlyWhenMember;  // MLD sends a done only while listening
    Table protocol, session;
};

// Turns a generated counter enumerator into the int key used by Table and Counters.
template <class Id>
constexpr int N(Id id) {
    return static_cast<int>(id);
}

// Aggregate initialization follows Table's field order: rx, rxQueries, rxReports, the two receive
// maps, tx, txReports, txLeaves, txReportsOf, ids. A change to Table has to be made in all four
// builders.
Table IgmpProtocolTable() {
    using C = IGMP::ProtocolInfo::CounterId;
    return {N(C::Rx),
            N(C::RxQueries),
            N(C::RxReports),
            {{1, N(C::RxVersion1Queries)}, {2, N(C::RxVersion2Queries)}, {3, N(C::RxVersion3Queries)}},
            {{1, N(C::RxVersion1Reports)}, {2, N(C::RxVersion2Reports)}, {3, N(C::RxVersion3Reports)}},
            N(C::Tx),
            N(C::TxReports),
            N(C::TxVersion2Leaves),
            {{1, N(C::TxVersion1Reports)}, {2, N(C::TxVersion2Reports)}, {3, N(C::TxVersion3Reports)}},
            {N(C::Rx), N(C::RxQueries), N(C::RxReports), N(C::RxVersion1Queries), N(C::RxVersion1Reports),
             N(C::RxVersion2Queries), N(C::RxVersion2Reports), N(C::RxVersion2Leaves), N(C::RxVersion3Queries),
             N(C::RxVersion3Reports), N(C::Tx), N(C::TxReports), N(C::TxVersion1Reports), N(C::TxVersion2Reports),
             N(C::TxVersion2Leaves), N(C::TxVersion3Reports)}};
}

// The session table has no per-kind receive totals, no per-version queries and no received IGMPv3
// reports, so those entries are kNone or empty.
Table IgmpSessionTable() {
    using C = IGMP::SessionInfo::CounterId;
    return {N(C::Rx),
            N(C::RxQueries),
            kNone,
            {},
            {{1, N(C::RxVersion1Reports)}, {2, N(C::RxVersion2Reports)}},
            N(C::Tx),
            kNone,
            N(C::TxVersion2Leaves),
            {{1, N(C::TxVersion1Reports)}, {2, N(C::TxVersion2Reports)}, {3, N(C::TxVersion3Reports)}},
            {N(C::Rx), N(C::RxQueries), N(C::RxVersion1Reports), N(C::RxVersion2Reports), N(C::Tx),
             N(C::TxVersion1Reports), N(C::TxVersion2Reports), N(C::TxVersion2Leaves), N(C::TxVersion3Reports)}};
}

// MLD has only versions 1 and 2, so each per-version map has two entries.
Table MldProtocolTable() {
    using C = MLD::ProtocolInfo::CounterId;
    return {N(C::Rx),
            N(C::RxListenerQueries),
            N(C::RxListenerReports),
            {{1, N(C::RxVersion1ListenerQueries)}, {2, N(C::RxVersion2ListenerQueries)}},
            {{1, N(C::RxVersion1ListenerReports)}, {2, N(C::RxVersion2ListenerReports)}},
            N(C::Tx),
            N(C::TxListenerReports),
            N(C::TxVersion1ListenerDones),
            {{1, N(C::TxVersion1ListenerReports)}, {2, N(C::TxVersion2ListenerReports)}},
            {N(C::Rx), N(C::RxListenerQueries), N(C::RxListenerReports), N(C::RxVersion1ListenerQueries),
             N(C::RxVersion1ListenerReports), N(C::RxVersion1ListenerDones), N(C::RxVersion2ListenerQueries),
             N(C::RxVersion2ListenerReports), N(C::Tx), N(C::TxListenerReports), N(C::TxVersion1ListenerReports),
             N(C::TxVersion1ListenerDones), N(C::TxVersion2ListenerReports)}};
}

// An MLD session counts received reports for version 1 only. MLDv2 reports never travel to other
// ports in any case (listenVersion 2).
Table MldSessionTable() {
    using C = MLD::SessionInfo::CounterId;
    return {N(C::Rx),
            N(C::RxListenerQueries),
            kNone,
            {},
            {{1, N(C::RxVersion1ListenerReports)}},
            N(C::Tx),
            kNone,
            N(C::TxVersion1ListenerDones),
            {{1, N(C::TxVersion1ListenerReports)}, {2, N(C::TxVersion2ListenerReports)}},
            {N(C::Rx), N(C::RxListenerQueries), N(C::RxVersion1ListenerReports), N(C::Tx),
             N(C::TxVersion1ListenerReports), N(C::TxVersion1ListenerDones), N(C::TxVersion2ListenerReports)}};
}

// Fields in Rules order: name, maxVersion 3, listenVersion 3, leaveVersion 2, leaveOnlyWhenMember
// false, then the two tables.
const Rules kIGMP{"IGMP", 3, 3, 2, false, IgmpProtocolTable(), IgmpSessionTable()};
// MLD: at most version 2, version 2 listens, version 1 sends a done, and only while the session is
// a member.
const Rules kMLD{"MLD", 2, 2, 1, true, MldProtocolTable(), MldSessionTable()};

// Any family other than IGMP gets MLD's rules.
const Rules& RulesOf(Family family) { return family == Family::IGMP ? kIGMP : kMLD; }

// operator[] starts a missing counter at 0, so the first bump of an id leaves it at 1.
void Bump(Counters& counters, int id) {
    if (id != kNone) ++counters[id];
}
int Of(const std::map<int, int>& ids, int version) {
    const auto found = ids.find(version);
    return found == ids.end() ? kNone : found->second;
}

// The wire name of a command.
template <class Cmd>
std::string Name() {
    // Used in version errors, e.g. "<join command> does not fit a session of version 3".
    return Morvanta::RPC::Detail::CommandName<Cmd>();
}

// A command read with the sim's own argument types: addresses as texts (so
// that a bad one gets its own error), enumerations as INT32.
template <class Cmd, class... Args>
struct As {
    using argument_type = std::tuple<Args...>;
    using result_type = typename Cmd::result_type;
};

// The group or source text in its normal form; the family's address error when it is none.
std::string Normal(Family family, const std::string& text) {
    // Groups and sources are kept in normal form, so the group comparisons in report and the
    // duplicate check in membership compare equal addresses written differently as equal.
    if (family == Family::IGMP) {
        Morvanta::IPv4Address address;
        if (!address.assign(text)) throw Comm::BadIPAddress(text);
        return address.toString();
    }
    Morvanta::IPv6Address address;
    bool parsed = false;
    // An IPv6 parse that throws is treated the same as one that returns false; both end in
    // BadIPv6Address.
    try {
        parsed = address.assign(text);
    } catch (const std::exception&) {
        parsed = false;
    }
    if (!parsed) throw Comm::BadIPv6Address(text);
    return address.toString();
}

bool IsMulticast(Family family, const std::string& normal) {
    if (family == Family::IGMP) {
        const int first = std::stoi(normal.substr(0, normal.find('.')));
        return first >= 224 && first <= 239;
    }
    // For IPv6 the normal text has to begin with the two characters "ff".
    return normal.compare(0, 2, "ff") == 0;
}

// Every source is normalized before the caller changes anything, so one bad address fails the
// whole call with the family's address error.
std::vector<std::string> Sources(Family family, const std::vector<Tree>& nodes) {
    std::vector<std::string> sources;
    for (const Tree& node : nodes) {
        std::string text;
        Morvanta::RPC::Unpack(node, text);
        sources.push_back(Normal(family, text));
    }
    return sources;
}

}  // namespace

struct MulticastArea::State {
    // What a schedule record does to its session when it fires.
    enum class Kind { Join, Leave, Listen };

    // port is copied from the IP protocol at creation. destroyed keeps the record, its sessions
    // and its statistics until purge, while protocol() and session() treat it as unknown.
    struct Protocol {
        Family family;
        RemoteId parent;
        RemoteId port;
        bool destroyed = false;
        Counters counters;
    };
    // version is fixed at creation. With the defaults (filter 1, no sources) a new session is not
    // a member until it joins or listens.
    struct Session {
        Family family;
        RemoteId protocol;
        int version = 0;
        std::string group;
        bool member = false;
        int filter = 1;
        std::vector<std::string> sources;
        Counters counters;
    };
    // target is a session id when ofSession is true, otherwise a protocol id; this choice also
    // selects the counter table.
    struct Info {
        Family family;
        RemoteId target;
        bool ofSession = false;
    };
    // filter and sources matter only for Listen records. An unset listen record fires with filter
    // 0 and no sources, and that makes the session a member.
    struct ScheduleRecord {
        Family family;
        RemoteId session;
        Kind kind;
        int filter = 0;
        std::vector<std::string> sources;
        // Holds the schedule's startedAt once fired, so a record fires once per start and again
        // only after the schedule restarts with a new startedAt.
        std::optional<std::int64_t> firedFor;  // the start it fired for
    };
    // next stays empty until the first catchUp sets it one interval ahead. Intervals are in the
    // clock's units, where 1000000 is treated as 1 ms.
    struct Querier {
        int version;
        std::int64_t interval = kDefaultQueryInterval;
        std::optional<std::int64_t> next;
    };

    State(SimServer& sim, IPv4Area ipv4, IPv6Area ipv6, ScheduleArea schedules)
        : sim(sim), ipv4(std::move(ipv4)), ipv6(std::move(ipv6)), schedules(std::move(schedules)) {}

    SimServer& sim;
    IPv4Area ipv4;
    IPv6Area ipv6;
    ScheduleArea schedules;
    // Sessions hang on their protocol, statistics on what they count; a
    // protocol goes only with its IP protocol (purge), taking them along.
    ObjectStore<Protocol> protocols{"multicast protocol"};
    ObjectStore<Session> sessions{"multicast session"};
    ObjectStore<Info> infos{"multicast statistics"};
    // Keyed by the ScheduleArea's schedule id. catchUp drops a record once ScheduleArea no longer
    // knows its schedule.
    ObjectStore<ScheduleRecord> scheduled{"multicast schedule"};
    // Reset puts both queriers back to these values, with next empty again.
    Querier igmpQuerier = FirstQuerier(Family::IGMP);
    Querier mldQuerier = FirstQuerier(Family::MLD);

    // IGMPv3 and MLDv2 queriers at first.
    static Querier FirstQuerier(Family family) {
        // Starts as an IGMPv3 or MLDv2 querier with the default interval.
        return Querier{family == Family::IGMP ? 3 : 2, kDefaultQueryInterval, std::nullopt};
    }

    Querier& querierOf(Family family) { return family == Family::IGMP ? igmpQuerier : mldQuerier; }

    // The object; "Unknown <kind>: <id>" (the family's kind) when there is none.
    template <class T>
    static T& Require(ObjectStore<T>& objects, const RemoteId& id, const std::string& kind) {
        // Uses the store's find, so an unknown id becomes InvalidConfig rather than whatever the
        // store's require does.
        if (T* found = objects.find(id)) return *found;
        throw Comm::InvalidConfig("Unknown " + kind + ": " + id.toString());
    }
    Protocol& protocol(Family family, const RemoteId& id) {
        Protocol& found = Require(protocols, id, std::string(RulesOf(family).name) + " protocol");
        // A protocol of the other family, or a destroyed one, gives the same "Unknown" error as a
        // missing id.
        if (found.family != family || found.destroyed) {
            throw Comm::InvalidConfig("Unknown " + std::string(RulesOf(family).name) + " protocol: " + id.toString());
        }
        return found;
    }
    // A session of a live protocol, of one of the versions `fits` accepts.
    Session& session(Family family, const RemoteId& id, const std::function<bool(int)>& fits, const std::string& what) {
        // Refuses a session of the other family or of a destroyed protocol before testing its
        // version, so those cases get "Unknown" instead of a version error.
        const std::string kind = std::string(RulesOf(family).name) + " session";
        Session& found = Require(sessions, id, kind);
        if (found.family != family || protocols.require(found.protocol).destroyed) {
            throw Comm::InvalidConfig("Unknown " + kind + ": " + id.toString());
        }
        if (!fits(found.version)) {
            throw Comm::InvalidConfig(std::string(what) + " does not fit a session of version " +
                                      std::to_string(found.version));
        }
        return found;
    }
    // The empty command name is never shown, because every version fits.
    Session& anySession(Family family, const RemoteId& id) {
        return session(
            family, id, [](int) { return true; }, "");
    }
    // IGMP versions 1 and 2, MLD version 1.
    Session& oldSession(Family family, const RemoteId& id, const std::string& what) {
        const int listen = RulesOf(family).listenVersion;
        return session(
            family, id, [listen](int v) { return v < listen; }, what);
    }
    // IGMPv3 or MLDv2 only.
    Session& listenSession(Family family, const RemoteId& id, const std::string& what) {
        const int listen = RulesOf(family).listenVersion;
        return session(
            family, id, [listen](int v) { return v == listen; }, what);
    }

    // ---- the hosts and the router -------------------------------------------------------------

    // One report of the session's version; old-version reports also reach
    // the group's members on other ports.
    void report(Session& s) {
        // Example: an IGMPv2 report bumps the session's tx and txVersion2Reports and the
        // protocol's tx, txReports and txVersion2Reports. Each other live IGMP protocol on a
        // different port that has a member session of the group gets rx, rxReports and
        // rxVersion2Reports once, and each such session gets rx and rxVersion2Reports.
        const Rules& rules = RulesOf(s.family);
        Protocol& p = protocols.require(s.protocol);
        Bump(s.counters, rules.session.tx);
        Bump(s.counters, Of(rules.session.txReportsOf, s.version));
        Bump(p.counters, rules.protocol.tx);
        Bump(p.counters, rules.protocol.txReports);
        Bump(p.counters, Of(rules.protocol.txReportsOf, s.version));
        // Reports at or above the listen version stay on their own port.
        if (s.version >= rules.listenVersion) return;
        protocols.forEach([&](const RemoteId& otherId, Protocol& other) {
            // Protocols on the sender's own port, the sender included, receive nothing.
            if (other.family != s.family || other.destroyed || other.port == p.port) return;
            bool reached = false;
            sessions.forEachChildOf(otherId, [&](const RemoteId&, Session& listener) {
                if (!listener.member || listener.group != s.group) return;
                reached = true;
                Bump(listener.counters, rules.session.rx);
                Bump(listener.counters, Of(rules.session.rxReportsOf, s.version));
            });
            // A protocol with no member session of the group receives nothing, even though other
            // listeners on its port may have been counted.
            if (!reached) return;
            Bump(other.counters, rules.protocol.rx);
            Bump(other.counters, rules.protocol.rxReports);
            Bump(other.counters, Of(rules.protocol.rxReportsOf, s.version));
        });
    }
    // Membership is set first, and a report goes out even when the session was already a member.
    void join(Session& s) {
        s.member = true;
        report(s);
    }
    // IGMP.Leave: a leave from IGMPv2; MLD.StopListening: a done while listening.
    void leave(Session& s) {
        const Rules& rules = RulesOf(s.family);
        // Computed before member is cleared, because leaveOnlyWhenMember depends on the old
        // membership.
        const bool sends = s.version == rules.leaveVersion && (s.member || !rules.leaveOnlyWhenMember);
        s.member = false;
        if (!sends) return;
        Protocol& p = protocols.require(s.protocol);
        Bump(s.counters, rules.session.tx);
        Bump(s.counters, rules.session.txLeaves);
        Bump(p.counters, rules.protocol.tx);
        Bump(p.counters, rules.protocol.txLeaves);
    }
    void listen(Session& s, int filter, std::vector<std::string> sources) {
        s.filter = filter;
        s.sources = std::move(sources);
        // Filter 1 with an empty source list ends membership; every other combination makes the
        // session a member. A report is sent in both cases.
        s.member = !(filter == 1 && s.sources.empty());
        report(s);
    }
    // A general query of the family's querier; every member answers.
    void query(Family family) {
        // Every live protocol of the family counts the query under the querier's version. Sessions
        // count it without a version, because their tables have no per-version query map.
        const Rules& rules = RulesOf(family);
        const int version = querierOf(family).version;
        protocols.forEach([&](const RemoteId&, Protocol& p) {
            if (p.family != family || p.destroyed) return;
            Bump(p.counters, rules.protocol.rx);
            Bump(p.counters, rules.protocol.rxQueries);
            Bump(p.counters, Of(rules.protocol.rxQueriesOf, version));
        });
        // Members are collected first, so report, which walks the stores again, runs outside this
        // walk. Each member then answers with a report of its own version.
        std::vector<Session*> members;
        sessions.forEach([&](const RemoteId&, Session& s) {
            if (s.family != family || protocols.require(s.protocol).destroyed) return;
            Bump(s.counters, rules.session.rx);
            Bump(s.counters, rules.session.rxQueries);
            if (s.member) members.push_back(&s);
        });
        for (Session* member : members) report(*member);
    }

    // ---- time ---------------------------------------------------------------------------------

    // Objects whose IP protocol went with its port go too.
    void purge() {
        // An IGMP protocol lives while IPv4Area still finds its parent; an MLD protocol lives
        // while IPv6Area still gives its parent a port.
        std::vector<RemoteId> gone;
        protocols.forEach([&](const RemoteId& id, const Protocol& p) {
            const bool alive =
                p.family == Family::IGMP ? ipv4.find(p.parent).has_value() : ipv6.portOf(p.parent).has_value();
            if (!alive) gone.push_back(id);
        });
        for (const RemoteId& id : gone) protocols.remove(id);  // with their sessions and statistics
    }

    // Runs `f` on the server loop once the queries and schedule actions due by
    // now have run (the test controls' view).
    template <class F>
    auto caughtUp(F f) {
        // The caught-up result comes back through onLoop; membership and counters return it to
        // their callers.
        return sim.onLoop([&] {
            catchUp(sim.clock().now());
            return f();
        });
    }

    // Runs the queries and schedule actions due by `now`, in time order.
    void catchUp(std::int64_t now) {
        // Purging comes first, so protocols whose IP protocol is gone neither count queries nor
        // receive reports.
        purge();
        for (Family family : {Family::IGMP, Family::MLD}) {
            Querier& querier = querierOf(family);
            // The first catchUp after start or reset schedules the first query one interval ahead
            // instead of firing at once.
            if (!querier.next) querier.next = now + querier.interval;
            // A clock moved far ahead: only the last queries matter for the counts' shape.
            const std::int64_t backlog = (now - *querier.next) / querier.interval;
            // Example: interval 1000000000 and next 200000 intervals behind now; next moves 100000
            // intervals ahead, and about 100000 queries remain to run.
            if (backlog > 100000) *querier.next += (backlog - 100000) * querier.interval;
        }
        // Each pass picks the single earliest due event and runs it, then looks again, because the
        // event changes state. Ties go to the first candidate found: IGMP before MLD, queriers
        // before schedules.
        for (;;) {
            std::optional<std::int64_t> at;
            std::function<void()> run;
            for (Family family : {Family::IGMP, Family::MLD}) {
                Querier& querier = querierOf(family);
                if (*querier.next <= now && (!at || *querier.next < *at)) {
                    at = *querier.next;
                    // next advances before the query runs, so the following pass sees the next
                    // query time.
                    run = [this, family, &querier] {
                        *querier.next += querier.interval;
                        query(family);
                    };
                }
            }
            std::vector<RemoteId> gone;
            scheduled.forEach([&](const RemoteId& id, ScheduleRecord& record) {
                const std::optional<ScheduleArea::ScheduleState> state = schedules.Find(id);
                if (!state) {
                    gone.push_back(id);
                    return;
                }
                // A schedule acts once, initialTimeToWait after it started.
                const std::int64_t due = state->startedAt + state->initialTimeToWait;
                // Only started schedules that have not yet fired for this start are candidates.
                if (state->state == ScheduleArea::RunState::Started && record.firedFor != state->startedAt &&
                    due <= now && (!at || due < *at)) {
                    at = due;
                    const std::int64_t startedAt = state->startedAt;
                    run = [this, &record, startedAt] { fire(record, startedAt); };
                }
            });
            for (const RemoteId& id : gone) scheduled.remove(id);
            // Nothing is due by now; the loop ends.
            if (!at) return;
            run();
        }
    }

    void fire(ScheduleRecord& record, std::int64_t startedAt) {
        // Set before the session checks, so a record whose session is gone or whose protocol is
        // destroyed still counts as fired for this start.
        record.firedFor = startedAt;
        Session* const found = sessions.find(record.session);
        if (!found || protocols.require(found->protocol).destroyed) return;
        Session& s = *found;
        switch (record.kind) {
            case Kind::Join: join(s); break;
            case Kind::Leave: leave(s); break;
            case Kind::Listen: listen(s, record.filter, record.sources); break;
        }
    }

    // ---- statistics ---------------------------------------------------------------------------

    // A statistics object of the family and kind; InvalidConfig for any other id.
    Info& info(Family family, const RemoteId& id, bool ofSession) {
        // An id of the other family, or a statistics object of the other kind (protocol versus
        // session), is reported as unknown.
        const std::string kind = std::string(RulesOf(family).name) + " statistics";
        Info& found = Require(infos, id, kind);
        if (found.family != family || found.ofSession != ofSession) {
            throw Comm::InvalidConfig("Unknown " + kind + ": " + id.toString());
        }
        return found;
    }
    Counters& countersOf(const Info& info) {
        // The target still exists, because statistics are removed along with their session or
        // protocol (the cascades in the constructor).
        return info.ofSession ? sessions.require(info.target).counters : protocols.require(info.target).counters;
    }
    template <class Result>
    Result snapshot(Family family, const RemoteId& id, bool ofSession) {
        // Only the table's ids are copied, each read with operator[], so counters never bumped
        // appear as 0. The timestamp is the clock's now.
        const Info& found = info(family, id, ofSession);
        const Table& table = ofSession ? RulesOf(family).session : RulesOf(family).protocol;
        Counters& counters = countersOf(found);
        Result result;
        result.timestamp = sim.clock().now();
        using Id = typename decltype(result.counters)::key_type;
        for (int counter : table.ids) result.counters[static_cast<Id>(counter)] = counters[counter];
        return result;
    }
};

namespace {

using State = MulticastArea::State;
using Kind = State::Kind;

// Installs the handler of Cmd, its arguments read as Read's; the due events run first.
template <class Cmd, class Read = Cmd, class F>
void Serve(SimServer& sim, const std::shared_ptr<State>& state, F handler) {
    // Every command first runs the events due by the call's clock time, so its checks and counts
    // see the current state. Read decides how the arguments are decoded.
    sim.on(Morvanta::RPC::Detail::CommandName<Cmd>(),
           SimServer::Typed<Read>([state, handler](Call& call, auto&... args) {
               state->catchUp(call.sim.clock().now());
               return handler(call, args...);
           }));
}

// The commands of one family, over its table (types/MulticastFamily.h).
template <class W>
void InstallFamily(SimServer& sim, const std::shared_ptr<State>& state, Family family) {
    // rules refers to kIGMP or kMLD, which live for the whole program, so capturing it by
    // reference is fine.
    const Rules& rules = RulesOf(family);
    using Session = State::Session;

    // The parent has to be an IP protocol of the family that has a port; that port is fixed into
    // the new protocol.
    Serve<typename W::Create>(sim, state, [state, family](Call& call, const RemoteId& parent) {
        std::optional<RemoteId> port;
        if (family == Family::IGMP) {
            if (const auto found = state->ipv4.find(parent)) port = found->port;
        } else {
            port = state->ipv6.portOf(parent);
        }
        if (!port) throw Comm::InvalidConfig("Unknown IP protocol: " + parent.toString());
        const RemoteId id = call.sim.newId();
        state->protocols.insert(id, State::Protocol{family, parent, *port, false, {}});
        return id;
    });
    // Marks the protocol destroyed and clears membership of its sessions. Its statistics still
    // snapshot, and a second destroy is refused as unknown.
    Serve<typename W::Destroy>(sim, state, [state, family](Call&, const RemoteId& id) {
        State::Protocol& p = state->protocol(family, id);
        p.destroyed = true;
        state->sessions.forEachChildOf(id, [](const RemoteId&, State::Session& s) { s.member = false; });
    });
    Serve<typename W::CreateSession, As<typename W::CreateSession, RemoteId, int, std::string>>(
        sim, state,
        [state, family, &rules](Call& call, const RemoteId& protocol, int version, const std::string& text) {
            state->protocol(family, protocol);
            if (version < 1 || version > rules.maxVersion) {
                throw Comm::InvalidConfig("Invalid " + std::string(rules.name) +
                                          " version: " + std::to_string(version));
            }
            const std::string group = Normal(family, text);
            if (!IsMulticast(family, group)) throw Comm::InvalidConfig("Not a multicast group: " + text);
            const RemoteId id = call.sim.newId();
            Session added;
            added.family = family;
            added.protocol = protocol;
            added.version = version;
            added.group = group;
            // Inserted as a child of the protocol, so removing the protocol removes the session.
            state->sessions.insert(id, std::move(added), protocol);
            return id;
        });
    Serve<typename W::DestroySession>(sim, state, [state, family](Call&, const RemoteId& id) {
        // Does not test whether the protocol is destroyed, and for the other family it reports
        // "Unknown session" without the family name.
        const Session& s = State::Require(state->sessions, id, std::string(RulesOf(family).name) + " session");
        if (s.family != family) throw Comm::InvalidConfig("Unknown session: " + id.toString());
        // Schedule records that name the session stay; when they fire, they find no session and do
        // nothing.
        state->sessions.remove(id);  // with its statistics
    });
    Serve<typename W::Join>(sim, state, [state, family](Call&, const RemoteId& id) {
        state->join(state->oldSession(family, id, Name<typename W::Join>()));
    });
    Serve<typename W::Leave>(sim, state, [state, family](Call&, const RemoteId& id) {
        state->leave(state->oldSession(family, id, Name<typename W::Leave>()));
    });
    Serve<typename W::Listen, As<typename W::Listen, RemoteId, int, std::vector<Tree>>>(
        sim, state, [state, family](Call&, const RemoteId& id, int filter, const std::vector<Tree>& nodes) {
            // The session's version is checked before the filter mode; the sources are normalized
            // before anything changes.
            Session& s = state->listenSession(family, id, Name<typename W::Listen>());
            if (filter != 0 && filter != 1) throw Comm::InvalidConfig("Invalid filter mode: " + std::to_string(filter));
            state->listen(s, filter, Sources(family, nodes));
        });

    // Schedules.
    const auto schedule = [state, family](const RemoteId& session, Kind kind, const std::string& type) {
        // ScheduleArea owns the schedule's timing; the record only keeps what firing does to the
        // session.
        const RemoteId id = state->schedules.Create(session, type);
        state->scheduled.insert(id, State::ScheduleRecord{family, session, kind, 0, {}, std::nullopt});
        return id;
    };
    Serve<typename W::CreateJoinSchedule>(sim, state, [state, family, schedule](Call&, const RemoteId& session) {
        // The version check uses the join command's name, so a wrong version is reported as not
        // fitting the join.
        state->oldSession(family, session, Name<typename W::Join>());
        return schedule(session, Kind::Join, W::kJoinSchedule);
    });
    Serve<typename W::CreateLeaveSchedule>(sim, state, [state, family, schedule](Call&, const RemoteId& session) {
        state->oldSession(family, session, Name<typename W::Leave>());
        return schedule(session, Kind::Leave, W::kLeaveSchedule);
    });
    Serve<typename W::CreateListenSchedule>(sim, state, [state, family, schedule](Call&, const RemoteId& session) {
        state->listenSession(family, session, Name<typename W::Listen>());
        return schedule(session, Kind::Listen, W::kListenSchedule);
    });
    // Finds a listen record of this family; any other record, or an unknown id, is refused.
    const auto listenSchedule = [state, family](const RemoteId& id) -> State::ScheduleRecord& {
        State::ScheduleRecord& record = State::Require(state->scheduled, id, "multicast schedule");
        if (record.family != family || record.kind != Kind::Listen) {
            throw Comm::InvalidConfig("Not a listen schedule: " + id.toString());
        }
        return record;
    };
    Serve<typename W::SetFilterMode, As<typename W::SetFilterMode, RemoteId, int>>(
        sim, state, [listenSchedule](Call&, const RemoteId& id, int filter) {
            State::ScheduleRecord& record = listenSchedule(id);
            if (filter != 0 && filter != 1) throw Comm::InvalidConfig("Invalid filter mode: " + std::to_string(filter));
            // Takes effect at the next firing; a firing for the current start that has already
            // happened is not redone.
            record.filter = filter;
        });
    Serve<typename W::SetSourceList, As<typename W::SetSourceList, RemoteId, std::vector<Tree>>>(
        sim, state, [listenSchedule, family](Call&, const RemoteId& id, const std::vector<Tree>& nodes) {
            State::ScheduleRecord& record = listenSchedule(id);
            record.sources = Sources(family, nodes);
        });

    // Statistics.
    const auto installInfo = [&sim, state, family](auto create, auto snapshot, auto destroy, bool ofSession) {
        using Create = decltype(create);
        using Snapshot = decltype(snapshot);
        using Destroy = decltype(destroy);
        // Statistics may watch a session of any version or a live protocol. The object is inserted
        // as a child of its target, so it goes with it.
        Serve<Create>(sim, state, [state, family, ofSession](Call& call, const RemoteId& target) {
            if (ofSession) {
                state->anySession(family, target);
            } else {
                state->protocol(family, target);
            }
            const RemoteId id = call.sim.newId();
            state->infos.insert(id, State::Info{family, target, ofSession}, target);
            return id;
        });
        const auto take = [state, family, ofSession](Call& call, const RemoteId& id) {
            // onBatched is not wrapped by Serve, so the snapshot catches up itself.
            state->catchUp(call.sim.clock().now());
            return state->template snapshot<typename Snapshot::result_type>(family, id, ofSession);
        };
        // Besides the reader, onBatched gets a check that throws InvalidConfig for any id that
        // info rejects.
        sim.onBatched(Morvanta::RPC::Detail::CommandName<Snapshot>(), SimServer::Typed<Snapshot>(take),
                      [state, family, ofSession](const RemoteId& id) { state->info(family, id, ofSession); });
        Serve<Destroy>(sim, state, [state, family, ofSession](Call&, const RemoteId& id) {
            // Checked before removal, so an id of the other family or kind is refused rather than
            // removed.
            state->info(family, id, ofSession);
            state->infos.remove(id);
        });
    };
    installInfo(typename W::ProtocolInfoCreate(), typename W::ProtocolInfoSnapshot(), typename W::ProtocolInfoDestroy(),
                false);
    installInfo(typename W::SessionInfoCreate(), typename W::SessionInfoSnapshot(), typename W::SessionInfoDestroy(),
                true);
}

// The area's test controls on the control endpoint: querier igmp|mld VERSION INTERVAL_NS, query igmp|mld, membership
// igmp|mld, multicast-counters ID
void InstallControls(SimServer& sim, MulticastArea area) {
    // Only the lowercase words "igmp" and "mld" are accepted.
    const auto familyOf = [](control::Words& words) {
        const std::string name = words.next("igmp or mld");
        if (name != "igmp" && name != "mld") throw std::invalid_argument("expected igmp or mld: " + name);
        return name == "igmp" ? Family::IGMP : Family::MLD;
    };
    sim.addControlVerb("querier", [area, familyOf](control::Words& words) mutable {
        const Family family = familyOf(words);
        const long long version = control::Integer(words.next("version"), "the version");
        const long long interval = control::Integer(words.next("interval"), "the interval");
        words.end();
        if (version < 1 || version > RulesOf(family).maxVersion) {
            throw std::invalid_argument(std::string("no such ") + (family == Family::IGMP ? "igmp" : "mld") +
                                        " version: " + std::to_string(version));
        }
        // Intervals below 1000000 are refused here, before setQuerier's own lower bound applies.
        if (interval < 1000000) throw std::invalid_argument("the query interval is below 1 ms");
        area.setQuerier(family, static_cast<int>(version), interval);
        return std::string();
    });
    sim.addControlVerb("query", [area, familyOf](control::Words& words) mutable {
        const Family family = familyOf(words);
        words.end();
        // An extra query; the querier's next time stays as it was.
        area.queryNow(family);
        return std::string();
    });
    sim.addControlVerb("membership", [area, familyOf](control::Words& words) mutable {
        const Family family = familyOf(words);
        words.end();
        std::string json = "[";
        for (const auto& [port, group] : area.membership(family)) {
            if (json.size() > 1) json += ", ";
            json += control::JsonObject()
                        .add("port", control::Json(port.toString()))
                        .add("group", control::Json(group))
                        .text();
        }
        return json + "]";
    });
    sim.addControlVerb("multicast-counters", [area](control::Words& words) mutable {
        const RemoteId id = control::IdOf(words.next("protocol or session id"));
        words.end();
        std::string json;
        for (const auto& [counter, value] : area.counters(id)) {
            // Example output: {"3": 2, "7": 1}, with each counter id as a JSON string key.
            json += (json.empty() ? "{" : ", ") + control::Json(std::to_string(counter)) + ": " + std::to_string(value);
        }
        return json.empty() ? "{}" : json + "}";
    });
}

}  // namespace

MulticastArea::MulticastArea(SimServer& sim, IPv4Area ipv4, IPv6Area ipv6, ScheduleArea schedules)
    : fState(std::make_shared<State>(sim, std::move(ipv4), std::move(ipv6), std::move(schedules))) {
    // Removing a protocol removes its sessions and statistics; removing a session removes its
    // statistics.
    fState->protocols.cascadeTo(Held(fState, &State::sessions));
    fState->protocols.cascadeTo(Held(fState, &State::infos));
    fState->sessions.cascadeTo(Held(fState, &State::infos));
    InstallFamily<IGMP::Family>(sim, fState, Family::IGMP);
    InstallFamily<MLD::Family>(sim, fState, Family::MLD);
    // Reset empties every store and restores the first queriers, so no query runs until one
    // interval after the next catchUp.
    sim.onReset([state = fState] {
        state->protocols.clear();
        state->sessions.clear();
        state->infos.clear();
        state->scheduled.clear();
        state->igmpQuerier = State::FirstQuerier(Family::IGMP);
        state->mldQuerier = State::FirstQuerier(Family::MLD);
    });
    // The copy shares fState, so the controls see the same state as the handlers.
    InstallControls(sim, *this);
}

void MulticastArea::setQuerier(Family family, int version, std::int64_t interval) {
    // Events due under the old settings run first. Then the new querier's next time is set one
    // interval from now.
    fState->caughtUp([&] {
        State::Querier& querier = fState->querierOf(family);
        querier.version = version;
        querier.interval = std::max<std::int64_t>(interval, 1000000);
        querier.next = fState->sim.clock().now() + querier.interval;
    });
}

void MulticastArea::queryNow(Family family) {
    fState->caughtUp([&] { fState->query(family); });
}

// One entry per port and group among member sessions. Two members on the same port and group
// appear once, and Destroy clears membership, so destroyed protocols' sessions never appear.
std::vector<std::pair<RemoteId, std::string>> MulticastArea::membership(Family family) {
    return fState->caughtUp([&] {
        std::vector<std::pair<RemoteId, std::string>> table;
        fState->sessions.forEach([&](const RemoteId&, const State::Session& s) {
            if (s.family != family || !s.member) return;
            std::pair<RemoteId, std::string> entry(fState->protocols.require(s.protocol).port, s.group);
            if (std::find(table.begin(), table.end(), entry) == table.end()) table.push_back(entry);
        });
        return table;
    });
}

// Raw counters, holding only ids that were bumped. A protocol id is looked up before a session id,
// and an unknown id gives an empty map.
std::map<int, long long> MulticastArea::counters(const RemoteId& id) {
    return fState->caughtUp([&]() -> std::map<int, long long> {
        if (const State::Protocol* p = fState->protocols.find(id)) return p->counters;
        if (const State::Session* s = fState->sessions.find(id)) return s->counters;
        return {};
    });
}

}  // namespace sim
}  // namespace loadspring
