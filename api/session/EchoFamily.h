#pragma once
// The one implementation of the ICMP and ICMPv6 echo protocols, sessions and
// their statistics, over a table of what differs between the two families:
//
//   what                        ICMP (ICMPv4Echo)            ICMPv6 (ICMPv6Echo)
//   wire area                   "ICMPv4."                    "ICMPv6."
//   type names                  "ICMPProtocol",              "ICMPv6Protocol",
//                               "ICMPSession",               "ICMPv6EchoSession",
//                               "ICMPEchoSessionInfo"        "ICMPv6EchoSessionInfo"
//   IP-layer settings           TTL (255, sent on add),      hop limit (128, sent on add),
//                               type of service (0)          traffic class (0)
//   destination check           IPv4 address                 IPv6 address
//   destination attribute       "DestinationIP"              "Remote Address"
//   session destroy             not awaited, errors dropped  awaited; a refusal leaves
//                                                            Finalize (the handle logs it)
//   identifiers                 EchoIdentifiers.h, one counter per family
//
// Protocol: no server object; SessionAdd() takes the family's next
// identifier (used up even when the add fails), SessionAdd(int) any given
// one unchecked; both send "<area>.CreateSession" [port id, identifier],
// build the session and initialize it. A session whose construction fails
// after the create is destroyed again (not awaited); one whose Initialize
// fails is released (its Finalize destroys it). Release: the sessions in
// creation order.
//
// Session: every getter answers from the session's copy, which a setter
// changes only after the server accepted the value. Initialize sends the
// defaults: data size 56, loop count 2^63-1, loop interval 1 s and the
// family's first IP-layer setting; then registers "PacketSize" and the
// destination attribute. Finalize releases the statistics first, then
// destroys the server session as the table says.
//
// Statistics: no server object (a StatisticsResult over the session's remote
// id, without a refresh timestamp attribute); built by the session's first
// SessionInfoGet with a first refresh. A refresh asks "<area>.SessionInfo.GetCumulativeSnapshot"
// (the batched refresh "/Batch", one request per connection); a server without
// it is asked "<area>.GetStats" (no timestamp), with an INFO line each time.
// Nothing is stored unless the whole reply was read.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/PrivateExceptions.h"
#include "api/core/Proxy.h"
#include "api/core/StatisticsResult.h"
#include "api/multicast/MulticastSupport.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/LoadspringPort.h"
#include "api/session/EchoIdentifiers.h"
#include "rpc/ClientObject.h"
#include "rpc/Logging.h"
#include "rpc/RemoteId.h"
#include "types/ICMPRecords.h"
#include "types/ICMPv4Commands.h"
#include "types/ICMPv6Commands.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"

namespace API {

class IPv4Configuration;
class IPv6Configuration;
class ICMPProtocol;
class ICMPEchoSession;
class ICMPEchoSessionInfo;
class ICMPv6Protocol;
class ICMPv6EchoSession;
class ICMPv6EchoSessionInfo;

namespace Detail {

struct ICMPv4Echo {
    using Wire = Morvanta::Communication::ICMPv4::EchoCommands;
    using Configuration = IPv4Configuration;
    using Protocol = ICMPProtocol;
    using Session = ICMPEchoSession;
    using Info = ICMPEchoSessionInfo;

    static constexpr EchoFamily kFamily = EchoFamily::ICMPv4;
    static constexpr const char* kProtocolType = "ICMPProtocol";
    static constexpr const char* kSessionType = "ICMPSession";
    static constexpr const char* kInfoType = "ICMPEchoSessionInfo";
    static constexpr const char* kAddressAttribute = "DestinationIP";
    static constexpr int kFirstIpDefault = 255;
    static constexpr bool kAwaitDestroy = false;
    static constexpr const char* kOlderCountersLine =
        "Using a pre 2.3.x call command to update the ICMPv4 session statistics.  Please update your server.";
    static bool IsValidAddress(const std::string& text) { return Morvanta::IPv4Address::IsValidAddress(text); }
};

struct ICMPv6Echo {
    using Wire = Morvanta::Communication::ICMPv6::EchoCommands;
    using Configuration = IPv6Configuration;
    using Protocol = ICMPv6Protocol;
    using Session = ICMPv6EchoSession;
    using Info = ICMPv6EchoSessionInfo;

    static constexpr EchoFamily kFamily = EchoFamily::ICMPv6;
    static constexpr const char* kProtocolType = "ICMPv6Protocol";
    static constexpr const char* kSessionType = "ICMPv6EchoSession";
    static constexpr const char* kInfoType = "ICMPv6EchoSessionInfo";
    static constexpr const char* kAddressAttribute = "Remote Address";
    static constexpr int kFirstIpDefault = 128;
    static constexpr bool kAwaitDestroy = true;
    static constexpr const char* kOlderCountersLine =
        "Using a pre 2.3.x call command to update the ICMPv6 session statistics.  Please update your server.";
    static bool IsValidAddress(const std::string& text) { return Morvanta::IPv6Address::IsValidAddress(text); }
};

// ---- statistics ---------------------------------------------------------------------------------

// The echo counters by key (StatisticsSnapshot), and their description rows
// in the order shown.
enum class EchoCounterId { RxEchoRequests, RxEchoReplies, TxEchoRequests, TxEchoReplies };
inline constexpr StatisticsRow<EchoCounterId> kEchoCounterRows[] = {
    {EchoCounterId::TxEchoRequests, "TxEchoRequests"},
    {EchoCounterId::TxEchoReplies, "TxEchoReplies"},
    {EchoCounterId::RxEchoRequests, "RxEchoRequests"},
    {EchoCounterId::RxEchoReplies, "RxEchoReplies"},
};

template <class F>
class EchoSessionInfo : public StatisticsResult<typename F::Info, typename F::Wire::Snapshot, EchoCounterId> {
    using Base = StatisticsResult<typename F::Info, typename F::Wire::Snapshot, EchoCounterId>;

public:
    using Session = typename F::Session;
    using Counters = typename Base::Snapshot::Counters;

    ~EchoSessionInfo() override = default;

    /// Registers "TxEchoRequests", "TxEchoReplies", "RxEchoRequests" and "RxEchoReplies".
    bool Initialize() override {
        this->RegisterCounters();
        return AbstractRefreshableResult::Initialize();
    }
    /// Sends nothing.
    bool Finalize() override { return AbstractRefreshableResult::Finalize(); }

    /// The cumulative snapshot, or on a server without it the counters alone.
    void RefreshImpl() override {
        if (fSession.template HasCommand<typename F::Wire::Snapshot>()) {
            this->AcceptResult(fSession.template Send<typename F::Wire::Snapshot>());
            return;
        }
        LS_LOG(INFO, F::kOlderCountersLine);
        this->ReplaceCounters(CountersOf(fSession.template Send<typename F::Wire::GetStats>()));
    }

    std::int64_t TxEchoRequestsGet() const { return this->Count(EchoCounterId::TxEchoRequests); }
    std::int64_t TxEchoRepliesGet() const { return this->Count(EchoCounterId::TxEchoReplies); }
    std::int64_t RxEchoRequestsGet() const { return this->Count(EchoCounterId::RxEchoRequests); }
    std::int64_t RxEchoRepliesGet() const { return this->Count(EchoCounterId::RxEchoReplies); }

    // The record's counters by key (StatisticsResult): all four, always.
    static Counters CountersOf(const Morvanta::Communication::EchoResult& record) {
        return CountersOf(record.counters);
    }
    static Counters CountersOf(const Morvanta::Communication::EchoCounters& counters) {
        return {{EchoCounterId::RxEchoRequests, counters.rxEchoRequests},
                {EchoCounterId::RxEchoReplies, counters.rxEchoReplies},
                {EchoCounterId::TxEchoRequests, counters.txEchoRequests},
                {EchoCounterId::TxEchoReplies, counters.txEchoReplies}};
    }

protected:
    explicit EchoSessionInfo(Session& session)
        : Base(session, F::kInfoType, session.getClient(), session, kEchoCounterRows), fSession(session) {
        RefreshImpl();
    }

    Session& SessionRef() const { return fSession; }

private:
    Session& fSession;
};

// ---- session ------------------------------------------------------------------------------------

template <class F>
class EchoSession : public AbstractObject,
                    public Morvanta::RPC::ClientObject<typename F::Session>,
                    public proxy::Proxiable<typename F::Session> {
    using Wire = typename F::Wire;

public:
    using Protocol = typename F::Protocol;
    using Info = typename F::Info;

    static constexpr int kDataSize = 56;
    static constexpr long long kLoopInterval = 1000000000LL;
    static constexpr long long kLoopCount = std::numeric_limits<long long>::max();

    ~EchoSession() override = default;

    bool Initialize() override {
        DataSizeSet(kDataSize);
        EchoLoopCountSet(kLoopCount);
        EchoLoopIntervalSet(kLoopInterval);
        SetFirstIp(F::kFirstIpDefault);
        RegisterAttribute("PacketSize", [this] { return fDataSize; });
        RegisterAttribute(F::kAddressAttribute, [this] { return fRemoteAddress; });
        return AbstractObject::Initialize();
    }
    bool Finalize() override {
        fInfo.Reset();
        if (F::kAwaitDestroy) {
            this->template Send<typename Wire::DestroySession>();
        } else {
            this->template SendNoWait<typename Wire::DestroySession>();
        }
        return AbstractObject::Finalize();
    }

    void RemoteAddressSet(const std::string& address) {
        if (!F::IsValidAddress(address)) throw PrivateExceptions::BadIPAddress(address);
        Set<typename Wire::SetDestinationIP>(fRemoteAddress, address);
    }
    std::string RemoteAddressGet() const { return fRemoteAddress; }
    void DataSizeSet(int size) { Set<typename Wire::SetDataSize>(fDataSize, size); }
    int DataSizeGet() const { return fDataSize; }
    void EchoLoopIntervalSet(long long interval) { Set<typename Wire::SetEchoLoopInterval>(fLoopInterval, interval); }
    long long EchoLoopIntervalGet() const { return fLoopInterval; }
    void EchoLoopCountSet(long long count) { Set<typename Wire::SetEchoLoopCount>(fLoopCount, count); }
    long long EchoLoopCountGet() const { return fLoopCount; }
    int IdentifierGet() const { return fIdentifier; }

    void EchoRequestSend() { this->template Send<typename Wire::SendEchoRequest>(); }
    void EchoLoopStart() { this->template Send<typename Wire::StartEchoLoop>(); }
    void EchoLoopStop() { this->template Send<typename Wire::StopEchoLoop>(); }

    Info* SessionInfoGet() { return fInfo.GetOrCreate(static_cast<typename F::Session&>(*this)); }

protected:
    EchoSession(Protocol& protocol, const Morvanta::RPC::RemoteId& id, int identifier)
        : AbstractObject(protocol, F::kSessionType),
          Morvanta::RPC::ClientObject<typename F::Session>(protocol.PortGet()->getClient(), id),
          fProtocol(protocol),
          fIdentifier(identifier) {}

    void ClearCounters() { this->template Send<typename Wire::ClearStats>(); }
    void SetFirstIp(int value) { Set<typename Wire::SetFirstIp>(fFirstIp, value); }
    void SetSecondIp(int value) { Set<typename Wire::SetSecondIp>(fSecondIp, value); }
    int FirstIp() const { return fFirstIp; }
    int SecondIp() const { return fSecondIp; }
    Protocol& ProtocolRef() const { return fProtocol; }

private:
    // Sends Cmd with `value`; the copy changes after the server accepted it.
    template <class Cmd, class T>
    void Set(T& field, const T& value) {
        this->template Send<Cmd>(value);
        field = value;
    }

    Detail::ChildSlot<Info> fInfo;
    Protocol& fProtocol;
    const int fIdentifier;
    std::string fRemoteAddress;
    int fDataSize = kDataSize;
    long long fLoopInterval = kLoopInterval;
    long long fLoopCount = kLoopCount;
    int fFirstIp = F::kFirstIpDefault;
    int fSecondIp = 0;
};

// ---- protocol -----------------------------------------------------------------------------------

template <class F>
class EchoProtocol : public AbstractObject, public proxy::Proxiable<typename F::Protocol> {
    using Wire = typename F::Wire;

public:
    using Configuration = typename F::Configuration;
    using Session = typename F::Session;

    ~EchoProtocol() override = default;

    bool Initialize() override { return AbstractObject::Initialize(); }
    bool Finalize() override {
        fSessions.Clear();
        return AbstractObject::Finalize();
    }

    Session* SessionAdd() { return SessionAdd(static_cast<int>(EchoIdentifierNext(F::kFamily))); }
    Session* SessionAdd(int identifier) {
        LoadspringPort& port = *PortGet();
        const Morvanta::RPC::RemoteId id = port.Send<typename Wire::CreateSession>(identifier);
        ChildObject<Session> handle;
        try {
            handle = ChildObject<Session>(new Session(static_cast<typename F::Protocol&>(*this), id, identifier));
        } catch (...) {
            Morvanta::RPC::AbstractClientObject(port.getClient(), id)
                .template SendNoWait<typename Wire::DestroySession>();
            throw;
        }
        return fSessions.Adopt(std::move(handle));
    }
    std::vector<Session*> SessionGet() const { return fSessions.Items(); }
    void SessionDestroy(Session& session) { fSessions.Remove(&session); }

    LoadspringPort* PortGet() const { return fConfiguration.PortGet(); }

protected:
    explicit EchoProtocol(Configuration& configuration)
        : AbstractObject(configuration, F::kProtocolType), fConfiguration(configuration) {}

    Configuration& ConfigurationRef() const { return fConfiguration; }

private:
    Configuration& fConfiguration;
    ChildList<Session> fSessions;
};

}  // namespace Detail
}  // namespace API
