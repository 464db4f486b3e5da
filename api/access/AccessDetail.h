#pragma once
// What the access protocol classes share: the child that an owner builds on
// first use, the blocking and non-blocking request pair (DHCP Perform, PPPoE
// Start), the local state of the two DHCP clients, and the counters of the
// DHCP session informations.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "api/access/RetransmissionConversions.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/StatisticsSnapshot.h"
#include "rpc/ClientObject.h"
#include "rpc/Future.h"
#include "types/DHCPCounterNames.h"
#include "types/DHCPv4Commands.h"

namespace API {
namespace Detail {

// The child held in `slot`; when the slot is empty, `make()` builds one (a new
// T), which is initialized and kept. A failing build or Initialize keeps
// nothing (the handle releases a child whose Initialize threw), so the next
// call builds again.
template <class T, class Make>
T* ChildOnce(ChildObject<T>& slot, Make&& make) {
    if (slot) return slot.Get();
    ChildObject<T> handle(std::forward<Make>(make)());
    handle->Initialize();
    slot = std::move(handle);
    return slot.Get();
}

// One command sent blocking or not, at most one reply kept (the Perform of
// the DHCP clients, the Start of a PPPoE client). Start sends it without
// waiting and keeps the reply; Collect waits for the kept reply (it is gone
// afterwards, whether the wait returns or raises) or, with none kept, sends
// the command and waits. While a reply is kept, a further Start either sends
// nothing (KeepFirst) or sends anew and drops the kept reply unread
// (KeepNewest). Dropping a reply never waits.
template <class Cmd>
class PendingRequest {
public:
    using Result = typename Cmd::result_type;
    enum class Rule { KeepFirst, KeepNewest };
    explicit PendingRequest(Rule rule) : fRule(rule) {}

    void Start(const Morvanta::RPC::AbstractClientObject& client) {
        if (fReply && fRule == Rule::KeepFirst) return;
        fReply = client.SendAsync<Cmd>();
    }
    Result Collect(const Morvanta::RPC::AbstractClientObject& client) {
        if (!fReply) return client.Send<Cmd>();
        Morvanta::RPC::Future<Result> reply = std::move(*fReply);
        fReply.reset();
        return reply.get();
    }
    bool Pending() const { return fReply.has_value(); }

private:
    Rule fRule;
    std::optional<Morvanta::RPC::Future<Result>> fReply;
};

// What a DHCP client handle (DHCPv4Protocol, DHCPv6Protocol) keeps locally:
// the reply of a started exchange not yet collected, and its session
// information. The two clients differ in which started exchange they keep.
template <class Perform, class SessionInfo>
class DHCPClientState {
public:
    explicit DHCPClientState(typename PendingRequest<Perform>::Rule rule) : perform(rule) {}

    // The handle's Finalize: `state` is detached first (a later call finds it
    // gone), then the session information goes, then the pending reply, unread.
    template <class Impl>
    static void Release(std::unique_ptr<Impl>& state) {
        std::unique_ptr<Impl> released = std::move(state);
        if (released) released->sessionInfo.Reset();
    }

    PendingRequest<Perform> perform;
    ChildObject<SessionInfo> sessionInfo;
};

// The members the two DHCP client classes (DHCPv4Protocol, DHCPv6Protocol)
// define alike, for `VERSION` (DHCPv4 or DHCPv6) with its commands in the
// namespace `Command`: Finalize, impl(), the exchange, the release-on-destroy
// setting, the retransmission policy and the session information (declared by
// LS_DHCP_CLIENT_DECLARATIONS, api/access/DHCPClientMembers.h).
#define LS_DHCP_CLIENT_MEMBERS(VERSION)                                                                   \
    bool VERSION##Protocol::Finalize() {                                                                  \
        Impl::Release(fImpl);                                                                             \
        return AbstractObject::Finalize();                                                                \
    }                                                                                                     \
    VERSION##Protocol::Impl& VERSION##Protocol::impl() const {                                            \
        if (!fImpl) throw std::logic_error(#VERSION "Protocol used after it was finalized");              \
        return *fImpl;                                                                                    \
    }                                                                                                     \
    void VERSION##Protocol::Perform() { impl().perform.Collect(*this); }                                  \
    void VERSION##Protocol::PerformAsync() { impl().perform.Start(*this); }                               \
    void VERSION##Protocol::Release() { Send<Command::Release>(); }                                       \
    void VERSION##Protocol::ReleaseEnable(bool enable) { Send<Command::SetReleaseEnabled>(enable); }      \
    bool VERSION##Protocol::ReleaseIsEnabled() const { return Send<Command::GetReleaseEnabled>(); }       \
    void VERSION##Protocol::RetransmissionPolicySet(RetransmissionPolicy policy) {                        \
        Send<Command::SetRetransmissionPolicy>(Detail::RetransmissionPolicyToWire(policy));               \
    }                                                                                                     \
    RetransmissionPolicy VERSION##Protocol::RetransmissionPolicyGet() const {                             \
        return Detail::RetransmissionPolicyFromWire(Send<Command::GetRetransmissionPolicy>());            \
    }                                                                                                     \
    VERSION##SessionInfo* VERSION##Protocol::VERSION##SessionInfoGet() {                                  \
        return Detail::ChildOnce(impl().sessionInfo, [this] { return new VERSION##SessionInfo(*this); }); \
    }

// The members the two DHCP session information classes define alike, for
// `VERSION` (DHCPv4 or DHCPv6) with its commands in the namespace `Command`:
// creation with the first snapshot, its refresh and its release, the message
// counters and the snapshot's time (declared by
// LS_DHCP_SESSION_INFO_DECLARATIONS, api/access/DHCPClientMembers.h). The
// source file defines the counter rows `kCounters` before it.
#define LS_DHCP_SESSION_INFO_MEMBERS(VERSION)                                                                          \
    VERSION##SessionInfo::VERSION##SessionInfo(VERSION##Protocol& protocol)                                            \
        : AbstractObject(protocol, #VERSION "SessionInfo"),                                                            \
          ClientObject(protocol.getClient(), protocol.Send<Command::CreateSessionInfo>()),                             \
          fSnapshot(#VERSION "SessionInfo", kCounters) {                                                               \
        Detail::ReplaceCounters(fSnapshot, Send<Command::GetCurrentStats>());                                          \
    }                                                                                                                  \
    VERSION##SessionInfo::~VERSION##SessionInfo() = default;                                                           \
    bool VERSION##SessionInfo::Finalize() {                                                                            \
        fSnapshot.Release();                                                                                           \
        return AbstractObject::Finalize();                                                                             \
    }                                                                                                                  \
    void VERSION##SessionInfo::RefreshImpl() { Detail::ReplaceCounters(fSnapshot, Send<Command::GetCurrentStats>()); } \
    long long VERSION##SessionInfo::TxGet() const {                                                                    \
        return snapshot().Count(Morvanta::Communication::DHCPCounterName::Tx);                                         \
    }                                                                                                                  \
    long long VERSION##SessionInfo::RxGet() const {                                                                    \
        return snapshot().Count(Morvanta::Communication::DHCPCounterName::Rx);                                         \
    }                                                                                                                  \
    long long VERSION##SessionInfo::RefreshTimestampGet() const { return fSnapshot.Timestamp(); }

// The counters of a DHCP session information, by their names on the wire
// (types/DHCPCounterNames.h): a missing one raises
// API::PrivateExceptions::CounterUnavailable naming it, and the holder
// releases them when finalized (see StatisticsSnapshot).
using DHCPCounters = StatisticsSnapshot<const char*>;

// Stores the snapshot of a "GetCurrentStats" reply.
inline void ReplaceCounters(DHCPCounters& counters, Morvanta::Communication::DHCPCounterSnapshot reply) {
    counters.Replace(std::get<0>(reply), std::move(std::get<1>(reply)));
}

}  // namespace Detail
}  // namespace API
