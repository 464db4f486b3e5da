/*
 * Simulates DHCPv4 and DHCPv6 clients on test ports against one configurable simulated server per
 * version. "Perform" runs the two exchanges of one version (Discover/Offer and Request/Ack, or
 * Solicit/Advertise and Request/Reply). It works out each exchange's retransmissions in clock
 * time, leases a free pool offset and writes the address into the port's IPv4 or IPv6 protocol.
 * Handlers share one State through a shared_ptr; session information objects point at clients and
 * report their message counters. When a port is destroyed its clients may send a release, and a
 * copy of each client is kept so tests can still inspect it.
 */
#include "sim/access/DhcpArea.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

#include "sim/access/AddressPool.h"
#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/Property.h"
#include "sim/port/PortLinks.h"
#include "types/DHCPCounterNames.h"
#include "types/DHCPv4Commands.h"
#include "types/DHCPv6Commands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = DhcpArea::RemoteId;
using Client4 = DhcpArea::Client4;
using Client6 = DhcpArea::Client6;
using Session = DhcpArea::Session;
using Silence = DhcpArea::Silence;
namespace Errors = Morvanta::Communication;
namespace Name = Morvanta::Communication::DHCPCounterName;
namespace V4 = Morvanta::Communication::DHCPv4;
namespace V6 = Morvanta::Communication::DHCPv6;

// The area's shared state, captured by every handler; PortLinks supplies `sim` and `ports`.
// Clients are children of their ports and session informations children of their clients, so the
// constructor's cascades remove them with their parents.
struct DhcpArea::State : PortLinks {
    State(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
        : PortLinks(sim, std::move(ports)), ipv4(std::move(ipv4)), ipv6(std::move(ipv6)) {}

    IPv4Area ipv4;
    IPv6Area ipv6;
    Server4 server4;
    Server6 server6;

    // CreateOnce allows one client per port for each version: a second Create returns the existing
    // one.
    ObjectStore<Client4> clients4{"DHCPv4 client"};              // parent: the port
    ObjectStore<Client6> clients6{"DHCPv6 client"};              // parent: the port
    // Each value is the remote id of the client the information was created on, so lookups go from
    // information id to client id to client.
    ObjectStore<RemoteId> infos4{"DHCPv4 session information"};  // -> client; parent: the client
    ObjectStore<RemoteId> infos6{"DHCPv6 session information"};
    // Offsets into the server's pool, not addresses; a renewal uses offset -1 and adds nothing
    // here.
    std::set<int> taken4;  // pool offsets leased
    std::set<int> taken6;
    // Copies taken when a port is destroyed, so client4()/client6() still report a client whose
    // store entry went with its port; only a reset clears them.
    std::map<RemoteId, Client4> gone4;  // by port, after "Port.Destroy"
    std::map<RemoteId, Client6> gone6;
};

namespace {

using State = DhcpArea::State;
using Call = SimServer::Call;

// One message of an exchange sent until answered: `send(at)` records each
// transmission; the result is whether an answer came, and `t` is then the
// time of the answer, else the time the client gave up.
struct Retransmission {
    // Timeout after the first send, in clock nanoseconds.
    std::int64_t initial = 0;
    std::int64_t maxTimeout = 0;   // 0: none
    // Total transmissions, retries included, capped at DhcpArea::kMaxSends.
    long long sends = 1;           // 0: no limit but kUnlimitedSends
    std::int64_t maxDuration = 0;  // 0: none
    // When true, each unanswered send doubles the timeout, capped at maxTimeout when that is set.
    bool doubling = false;
};

// The retransmission of one DHCPv6 message from its four settings
// (MaxRetries 0: no limit).
template <class InitialTimeout, class MaxTimeout, class MaxRetries, class MaxDuration>
Retransmission Retransmission6(const Client6& client, bool doubling) {
    const auto& timing = client.timing;
    // MaxRetries 3 gives sends = 4 (the first send plus three retries); 0 or less gives sends = 0,
    // which SendUntilAnswered reads as kUnlimitedSends.
    const int retries = timing.get<MaxRetries>();
    return Retransmission{timing.get<InitialTimeout>(), timing.get<MaxTimeout>(), retries > 0 ? 1LL + retries : 0LL,
                          timing.get<MaxDuration>(), doubling};
}
// Picks the Retransmission6 instantiation for one message's four settings, so
// LS_SIM_DHCPV6_RETRANSMISSION(Solicit)(client, rfc) reads the Solicit... settings.
#define LS_SIM_DHCPV6_RETRANSMISSION(MESSAGE)                                           \
    Retransmission6<V6::MESSAGE##InitialTimeoutSetting, V6::MESSAGE##MaxTimeoutSetting, \
                    V6::MESSAGE##MaxRetriesSetting, V6::MESSAGE##MaxDurationSetting>

// a + b for b >= 0, held at the largest time instead of overflowing.
std::int64_t Later(std::int64_t a, std::int64_t b) {
    // Comparing with max - b before adding avoids signed overflow, which would be undefined
    // behaviour.
    return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max() : a + b;
}

// The answer is all or nothing: with `answered`, the first send is answered and t moves on by
// kRoundTrip; otherwise every send waits out its timeout. Example with initial 4 s, 3 sends and
// doubling: sends at 0, 4 and 12 s, then t = 28 s and false. Without doubling the sends go at 0, 4
// and 8 s and the client gives up at 12 s.
bool SendUntilAnswered(std::int64_t& t, const Retransmission& rule, bool answered,
                       const std::function<void(std::int64_t)>& send) {
    const std::int64_t first = t;
    const long long sends =
        rule.sends > 0 ? std::min<long long>(rule.sends, DhcpArea::kMaxSends) : DhcpArea::kUnlimitedSends;
    std::int64_t timeout = rule.initial;
    for (long long sent = 1;; ++sent) {
        send(t);
        if (answered) {
            t = Later(t, DhcpArea::kRoundTrip);
            return true;
        }
        const std::int64_t next = Later(t, timeout);
        // A wait that would reach the overall limit ends the exchange at exactly first +
        // maxDuration, even when sends remain.
        if (rule.maxDuration > 0 && next - first >= rule.maxDuration) {
            t = Later(first, rule.maxDuration);
            return false;
        }
        t = next;
        // The check comes after t moves on, so the give-up time includes the wait after the last
        // allowed send.
        if (sent >= sends) return false;
        if (rule.doubling) {
            timeout = Later(timeout, timeout);
            if (rule.maxTimeout > 0 && timeout > rule.maxTimeout) timeout = rule.maxTimeout;
        }
    }
}

// Lets the exchange take its time: the manual clock moves to its end, a
// real-time clock delays the reply.
void Finish(Call& call, std::int64_t start, std::int64_t end) {
    // Nothing to charge when the exchange took no time.
    if (end <= start) return;
    // A real-time clock holds the reply back by the exchange's length; a manual clock jumps
    // forward, so the recorded timestamps and the clock agree.
    if (call.sim.clock().followsRealTime()) {
        call.replyAfter = std::chrono::nanoseconds(end - start);
    } else {
        call.sim.clock().advance(end - start);
    }
}

// A message sent or received at `at`, under its timestamp counter (a DHCPCounterName).
void Sent(Session& session, const char* timestampName, std::int64_t at) {
    ++session.tx;
    session.stamps[timestampName] = at;
}
void Received(Session& session, const char* timestampName, std::int64_t at) {
    ++session.rx;
    session.stamps[timestampName] = at;
}

std::map<std::string, long long> Counters(const Session& session) {
    // Tx and Rx go in first, and each message's last timestamp is added beside them; map::insert
    // keeps the existing entry if a name collides.
    std::map<std::string, long long> counters{{Name::Tx, session.tx}, {Name::Rx, session.rx}};
    counters.insert(session.stamps.begin(), session.stamps.end());
    return counters;
}

// The lowest pool offset not taken; nothing when the pool is exhausted.
std::optional<int> FreeOffset(const std::set<int>& taken, int poolSize) {
    // Scanning from 0 reuses freed offsets lowest first; a pool size of 0 or less yields nothing,
    // which Perform reports as an exhausted pool.
    for (int offset = 0; offset < poolSize; ++offset) {
        if (taken.count(offset) == 0) return offset;
    }
    return std::nullopt;
}

std::string Address6(const DhcpArea::Server6& server, int offset) {
    std::ostringstream text;
    // The pool position is appended to the prefix text in hex: poolStart + offset = 258 appends
    // "102".
    text << server.prefix << std::hex << (server.poolStart + offset);
    return text.str();
}

template <class Client>
std::int32_t Policy(const Client&, const std::int32_t& policy) {
    // Validator for the retransmission policy setter: only kRfcSuggested and kFixedTiming pass;
    // any other value throws InvalidConfig.
    if (policy != DhcpArea::kRfcSuggested && policy != DhcpArea::kFixedTiming) {
        throw Errors::InvalidConfig("Unknown retransmission policy: " + std::to_string(policy));
    }
    return policy;
}
// Whether the IPv4 protocol of the client's port holds the server's address
// in its ARP cache now.
bool ServerCached(State& state, const Client4& client, std::int64_t now) {
    bool cached = false;
    // editProtocolOf is used only to read the port's ARP cache here; an entry counts as cached
    // only while its expiry is strictly later than `now`.
    state.ipv4.editProtocolOf(client.port, [&](IPv4Area::Protocol& protocol) {
        const auto entry = protocol.cache.find(client.serverAddress);
        cached = entry != protocol.cache.end() && entry->second.expires > now;
    });
    return cached;
}

// Sends the release of the session's address, which goes back to the pool
// (`addressAt(offset)` spells the pool's addresses); false, and nothing
// sent, without a lease.
template <class AddressAt>
bool ReturnLease(State& state, Session& session, std::set<int>& taken, int poolSize, AddressAt addressAt) {
    if (!session.address) return false;
    // A release counts as a transmitted message and is stamped with the current time.
    Sent(session, Name::ReleaseTimestampLast, state.sim.clock().now());
    ++session.releases;
    // Scans the whole current pool comparing spelled addresses, so every matching offset is freed;
    // an address outside the current pool frees nothing.
    for (int offset = 0; offset < poolSize; ++offset) {
        if (addressAt(offset) == *session.address) taken.erase(offset);
    }
    session.address.reset();
    return true;
}

void Release4(State& state, Client4& client) {
    const auto addressAt = [&state](int offset) { return PoolAddress(state.server4.poolStart, offset); };
    if (!ReturnLease(state, client.session, state.taken4, state.server4.poolSize, addressAt)) return;
    state.ipv4.editProtocolOf(client.port, [](IPv4Area::Protocol& protocol) {
        protocol.ip = protocol.netmask = protocol.gateway = "0.0.0.0";
    });
}

void Release6(State& state, Client6& client) {
    const auto addressAt = [&state](int offset) { return Address6(state.server6, offset); };
    if (!ReturnLease(state, client.session, state.taken6, state.server6.poolSize, addressAt)) return;
    // The port's DHCP-assigned IPv6 addresses become an empty list.
    state.ipv6.setDhcpAddresses(client.port, {});
}

// "...SessionInfo.CreateSessionInfo" [client id] -> id and
// "...SessionInfo.GetCurrentStats" [id] of one DHCP version's clients.
template <class Create, class GetStats, class Client>
void HandleSessionInfo(SimServer& sim, const std::shared_ptr<State>& state, ObjectStore<Client> State::*clients,
                       ObjectStore<RemoteId> State::*infos) {
    // The create's parent check needs a live client of this version, and the stored value is that
    // client's id.
    HandleCreate<Create>(
        sim, state, infos, [state, clients](const RemoteId& client) { ((*state).*clients).require(client); },
        [](const RemoteId&, const RemoteId& client) { return client; });
    sim.handle<GetStats>([state, clients, infos](Call& call, const RemoteId& id) {
        // Resolves information id to client id to client; a stale id at either step fails in
        // require.
        const Client& client = ((*state).*clients).require(((*state).*infos).require(id));
        return Morvanta::Communication::DHCPCounterSnapshot(call.sim.clock().now(), Counters(client.session));
    });
}

// The client of `port`: the live one, else the one kept when its port went.
template <class Client>
std::optional<Client> ClientOf(ObjectStore<Client>& clients, const std::map<RemoteId, Client>& gone,
                               const RemoteId& port) {
    // Returns a copy; a live client is preferred over the copy kept when its port was destroyed.
    if (const Client* client = clients.firstChildOf(port)) return *client;
    const auto found = gone.find(port);
    if (found != gone.end()) return found->second;
    return std::nullopt;
}

// The client of `port` in `store`, made when there is none.
template <class Client>
RemoteId CreateOnce(Call& call, ObjectStore<Client>& store, const RemoteId& port) {
    // A repeated Create on the same port answers the first client's id.
    if (Client* existing = store.firstChildOf(port)) return existing->id;
    Client client;
    client.id = call.sim.newId();
    client.port = port;
    store.insert(client.id, client, port);
    return client.id;
}

// The area's test controls on the control endpoint: dhcp-server v4|v6 silence none|first|second, dhcp-server v4|v6 pool
// SIZE
void InstallControls(SimServer& sim, DhcpArea area) {
    // Each use changes one setting of one version's server; `apply` edits a copy of the current
    // server, so the other setting keeps its value.
    sim.addControlVerb("dhcp-server", [area](control::Words& words) mutable {
        const std::string version = words.next("v4 or v6");
        if (version != "v4" && version != "v6") throw std::invalid_argument("expected v4 or v6: " + version);
        const std::string setting = words.next("silence or pool");
        Silence silence = Silence::None;
        long long pool = 0;
        if (setting == "silence") {
            const std::string which = words.next("none, first or second");
            if (which == "first") {
                silence = Silence::FirstAnswer;
            } else if (which == "second") {
                silence = Silence::SecondAnswer;
            } else if (which != "none") {
                throw std::invalid_argument("expected none, first or second: " + which);
            }
        } else if (setting == "pool") {
            pool = control::Integer(words.next("pool size"), "the pool size");
            // Accepts 0 to 65536; a pool of 0 makes every Perform without a lease fail with the
            // pool-exhausted message.
            if (pool < 0 || pool > 65536) throw std::invalid_argument("no such pool size: " + std::to_string(pool));
        } else {
            throw std::invalid_argument("expected silence or pool: " + setting);
        }
        words.end();
        const auto apply = [&](auto server) {
            if (setting == "silence") {
                server.silence = silence;
            } else {
                server.poolSize = static_cast<int>(pool);
            }
            return server;
        };
        if (version == "v4") {
            area.setServer4(apply(area.server4()));
        } else {
            area.setServer6(apply(area.server6()));
        }
        // An empty reply text means success.
        return std::string();
    });
}

}  // namespace

DhcpArea::DhcpArea(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6)
    : fState(std::make_shared<State>(sim, ports, std::move(ipv4), std::move(ipv6))) {
    const std::shared_ptr<State> state = fState;
    // Destroying a port removes its clients, and destroying a client removes its session
    // informations.
    ports.cascadeTo(Held(state, &State::clients4));
    ports.cascadeTo(Held(state, &State::clients6));
    state->clients4.cascadeTo(Held(state, &State::infos4));
    state->clients6.cascadeTo(Held(state, &State::infos6));
    // Reset restores the default servers and forgets every client, information, leased offset and
    // kept copy.
    sim.onReset([state] {
        state->server4 = Server4();
        state->server6 = Server6();
        state->clients4.clear();
        state->clients6.clear();
        state->infos4.clear();
        state->infos6.clear();
        state->taken4.clear();
        state->taken6.clear();
        state->gone4.clear();
        state->gone6.clear();
    });

    // Id resolvers for the property and settings handlers; an unknown id fails in require.
    const auto client4 = [state](const RemoteId& id) -> Client4& { return state->clients4.require(id); };
    const auto client6 = [state](const RemoteId& id) -> Client6& { return state->clients6.require(id); };
    const auto info4 = [state](const RemoteId& id) -> Client4& {
        return state->clients4.require(state->infos4.require(id));
    };

    // ---- DHCPv4 ----------------------------------------------------------------------------------------
    sim.handle<V4::Create>([state](Call& call, const RemoteId& port) {
        // The port must exist before a client is made on it.
        state->ports.require(port);
        return CreateOnce(call, state->clients4, port);
    });
    HandleProperty<V4::GetRetransmissionPolicy, V4::SetRetransmissionPolicy>(sim, client4, &Client4::policy,
                                                                             Policy<Client4>);
    HandleSettings(sim, client4, &Client4::timing);
    HandleProperty<V4::GetBroadcastFlag, V4::SetBroadcastFlag>(sim, client4, &Client4::broadcast);
    HandleProperty<V4::GetReleaseEnabled, V4::SetReleaseEnabled>(sim, client4, &Client4::release);

    sim.handle<V4::Perform>([state, client4](Call& call, const RemoteId& id) {
        Client4& client = client4(id);
        const Server4& server = state->server4;
        const std::int64_t start = call.sim.clock().now();
        std::int64_t t = start;
        // kRfcSuggested doubles the timeout after each send, capped at 64 s; kFixedTiming repeats
        // the initial timeout.
        const bool rfc = client.policy == kRfcSuggested;
        const auto rule = [rfc](std::int64_t initial, int retries) {
            // Negative retries clamp to 0, so there is always at least one send; DHCPv4 has no
            // overall duration limit.
            return Retransmission{initial, 64 * kSecond, 1 + std::max<long long>(retries, 0), 0, rfc};
        };
        // Every Perform, a failing one included, takes the server's next transaction id.
        client.transactionId = state->server4.nextTransactionId;
        // The next id wraps around as the 32-bit field does.
        state->server4.nextTransactionId =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(client.transactionId) + 1u);

        std::optional<int> offset;
        if (client.session.address) {
            // Offset -1 marks a renewal: no new pool offset is needed and the held address is
            // requested again.
            offset = -1;  // renewing the address held
        } else {
            offset = FreeOffset(state->taken4, server.poolSize);
        }
        // No offer comes when the server is silent on its first answer or no offset is free; the
        // client then retransmits per its rule and fails.
        const bool offered = server.silence != Silence::FirstAnswer && offset.has_value();
        Session& session = client.session;
        if (!SendUntilAnswered(t,
                               rule(client.timing.get<V4::DiscoverInitialTimeoutSetting>(),
                                    client.timing.get<V4::DiscoverMaxRetriesSetting>()),
                               offered,
                               [&session](std::int64_t at) { Sent(session, Name::DiscoverTimestampLast, at); })) {
            // A failed exchange still charges its elapsed time to the clock or reply, and the
            // sends stay in the counters and timestamps.
            Finish(call, start, t);
            throw Errors::DHCPFailed(offset ? "No DHCPOFFER received"
                                            : "No DHCPOFFER received (address pool exhausted)");
        }
        Received(session, Name::OfferTimestampLast, t);
        // The address is picked after the offer, but the offset is only marked taken after the
        // ack, so a failed request leaves the pool unchanged.
        const std::string address = *offset >= 0 ? PoolAddress(server.poolStart, *offset) : *client.session.address;
        client.siaddr = server.siaddr;
        client.giaddr = server.giaddr;
        client.serverAddress = server.serverId;

        if (!SendUntilAnswered(t,
                               rule(client.timing.get<V4::RequestInitialTimeoutSetting>(),
                                    client.timing.get<V4::RequestMaxRetriesSetting>()),
                               server.silence != Silence::SecondAnswer,
                               [&session](std::int64_t at) { Sent(session, Name::RequestTimestampLast, at); })) {
            Finish(call, start, t);
            throw Errors::DHCPFailed("No DHCPACK received");
        }
        Received(session, Name::AckTimestampLast, t);
        // A renewal has no offset to mark.
        if (*offset >= 0) state->taken4.insert(*offset);
        session.address = address;
        client.leaseTime = server.leaseTime;
        // DHCP option code to value text; the lease time is given in whole seconds, truncated.
        client.options = {{1, server.netmask},
                          {3, server.router},
                          {51, std::to_string(server.leaseTime / kSecond)},
                          {53, "5"},
                          {54, server.serverId}};
        // This ARP entry for the server is what lets the port-destroy listener send a release
        // while the entry has not expired.
        const std::int64_t cachedUntil = t + IPv4Area::kCacheLifetime;
        state->ipv4.editProtocolOf(client.port, [&](IPv4Area::Protocol& protocol) {
            protocol.ip = address;
            protocol.netmask = server.netmask;
            protocol.gateway = server.router;
            protocol.cache[server.serverId] = IPv4Area::CacheEntry{server.serverMac, cachedUntil};
        });
        Finish(call, start, t);
    });
    sim.handle<V4::Release>([state, client4](Call&, const RemoteId& id) { Release4(*state, client4(id)); });

    HandleSessionInfo<V4::SessionInfo::CreateSessionInfo, V4::SessionInfo::GetCurrentStats>(
        sim, state, &State::clients4, &State::infos4);
    sim.handle<V4::SessionInfo::GetSiAddr>([info4](Call&, const RemoteId& id) { return info4(id).siaddr; });
    sim.handle<V4::SessionInfo::GetGiAddr>([info4](Call&, const RemoteId& id) { return info4(id).giaddr; });
    sim.handle<V4::SessionInfo::GetDHCPServerAddr>(
        [info4](Call&, const RemoteId& id) { return info4(id).serverAddress; });
    sim.handle<V4::SessionInfo::GetDHCPOptions>([info4](Call&, const RemoteId& id) { return info4(id).options; });
    sim.handle<V4::SessionInfo::GetLeaseTime>(
        [info4](Call&, const RemoteId& id) { return static_cast<long long>(info4(id).leaseTime); });
    sim.handle<V4::SessionInfo::GetTransactionID>(
        [info4](Call&, const RemoteId& id) { return static_cast<int>(info4(id).transactionId); });

    // ---- DHCPv6 ----------------------------------------------------------------------------------------
    sim.handle<V6::Create>([state](Call& call, const RemoteId& port) {
        state->ports.require(port);
        return CreateOnce(call, state->clients6, port);
    });
    HandleProperty<V6::GetRetransmissionPolicy, V6::SetRetransmissionPolicy>(sim, client6, &Client6::policy,
                                                                             Policy<Client6>);
    HandleProperty<V6::GetReleaseEnabled, V6::SetReleaseEnabled>(sim, client6, &Client6::release);
    HandleSettings(sim, client6, &Client6::timing);

    // Same shape as the DHCPv4 Perform, but each message's timing comes from the client's own
    // settings, MaxDuration included, and no transaction id or session details are recorded.
    sim.handle<V6::Perform>([state, client6](Call& call, const RemoteId& id) {
        Client6& client = client6(id);
        const Server6& server = state->server6;
        const std::int64_t start = call.sim.clock().now();
        std::int64_t t = start;
        const bool rfc = client.policy == kRfcSuggested;
        std::optional<int> offset =
            client.session.address ? std::optional<int>(-1) : FreeOffset(state->taken6, server.poolSize);
        Session& session = client.session;
        if (!SendUntilAnswered(t, LS_SIM_DHCPV6_RETRANSMISSION(Solicit)(client, rfc),
                               server.silence != Silence::FirstAnswer && offset.has_value(),
                               [&session](std::int64_t at) { Sent(session, Name::SolicitTimestampLast, at); })) {
            Finish(call, start, t);
            throw Errors::DHCPFailed(offset ? "No Advertise received"
                                            : "No Advertise received (address pool exhausted)");
        }
        Received(session, Name::AdvertiseTimestampLast, t);
        if (!SendUntilAnswered(t, LS_SIM_DHCPV6_RETRANSMISSION(Request)(client, rfc),
                               server.silence != Silence::SecondAnswer,
                               [&session](std::int64_t at) { Sent(session, Name::RequestTimestampLast, at); })) {
            Finish(call, start, t);
            throw Errors::DHCPFailed("No Reply received");
        }
        Received(session, Name::ReplyTimestampLast, t);
        // A renewal keeps the address it already holds; a new lease takes the offset only after
        // the Reply.
        if (*offset >= 0) {
            state->taken6.insert(*offset);
            session.address = Address6(server, *offset);
        }
        // The port gets the one leased address as a /128; `session.address` is set here or by the
        // earlier lease.
        state->ipv6.setDhcpAddresses(client.port, {*session.address + "/128"});
        Finish(call, start, t);
    });
    sim.handle<V6::Release>([state, client6](Call&, const RemoteId& id) { Release6(*state, client6(id)); });
    HandleSessionInfo<V6::SessionInfo::CreateSessionInfo, V6::SessionInfo::GetCurrentStats>(
        sim, state, &State::clients6, &State::infos6);

    // ---- release when the port goes ----------------------------------------------------------------------
    // Held weakly: the port area keeps its listeners as long as it lives.
    ports.onDestroyed([weak = std::weak_ptr<State>(state)](const RemoteId& port) {
        // Once the area's state is gone there is nothing to release.
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        const std::int64_t now = state->sim.clock().now();
        if (Client4* client = state->clients4.firstChildOf(port)) {
            // A DHCPv4 release goes out only when enabled, a lease is held and the server's ARP
            // entry from the ack is still valid; DHCPv6 needs no such entry.
            if (client->release && client->session.address && ServerCached(*state, *client, now)) {
                Release4(*state, *client);
                client->session.releasedAtDestroy = true;
            }
            // The copy is kept whether or not a release was sent; releasedAtDestroy tells which.
            state->gone4[port] = *client;
        }
        if (Client6* client = state->clients6.firstChildOf(port)) {
            if (client->release && client->session.address) {
                Release6(*state, *client);
                client->session.releasedAtDestroy = true;
            }
            state->gone6[port] = *client;
        }
    });
    // The control verb gets a copy of this area handle, which shares the same state.
    InstallControls(sim, *this);
}

void DhcpArea::setServer4(Server4 server) {
    // Replaces the whole server record on the server's loop; to change one setting, read
    // server4(), edit the copy and set it back, as InstallControls does.
    fState->sim.onLoop([&] { fState->server4 = std::move(server); });
}
void DhcpArea::setServer6(Server6 server) {
    fState->sim.onLoop([&] { fState->server6 = std::move(server); });
}
DhcpArea::Server4 DhcpArea::server4() const {
    // Returns a copy taken on the server's loop.
    return fState->sim.onLoop([this] { return fState->server4; });
}
DhcpArea::Server6 DhcpArea::server6() const {
    return fState->sim.onLoop([this] { return fState->server6; });
}

std::optional<Client4> DhcpArea::client4(const RemoteId& port) const {
    // A copy: the live client of the port, else the one kept when the port was destroyed, else
    // nothing.
    return fState->sim.onLoop([&] { return ClientOf(fState->clients4, fState->gone4, port); });
}

std::optional<Client6> DhcpArea::client6(const RemoteId& port) const {
    return fState->sim.onLoop([&] { return ClientOf(fState->clients6, fState->gone6, port); });
}

}  // namespace sim
}  // namespace loadspring
