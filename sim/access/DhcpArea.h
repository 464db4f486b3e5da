#pragma once
// The simulated test server's DHCP clients, one DHCPv4 and one DHCPv6 client
// per port at most, with the DHCP servers of the segment that answer them:
//
//   "DHCPv4.Create", "DHCPv6.Create"   [port id] -> client id (a second create
//                          on the same port gives the same client)
//   getters and setters    answer what was stored, from the defaults below;
//                          a policy other than 110 or 120, or a negative
//                          timeout, duration or retry count: InvalidConfig
//   "DHCPv4.Perform"       Discover -> Offer, Request -> Ack with the v4 server
//                          (Server4); the leased address, netmask and router
//                          become the port's IPv4 protocol's, and the server's
//                          address enters that protocol's ARP cache
//                          (IPv4Area::kCacheLifetime)
//   "DHCPv6.Perform"       Solicit -> Advertise, Request -> Reply; the address
//                          ("<prefix><n>/128") is listed by "IPv6.GetDHCPIPs"
//   "DHCPv4.Release", "DHCPv6.Release"  the address goes back to the pool and
//                          the protocol's address, netmask and router (v4) are
//                          cleared (nothing without a lease); the release is counted
//   "...SessionInfo.CreateSessionInfo" [client id] -> id;
//   "...SessionInfo.GetCurrentStats"   [id] -> [clock now, counters]: "Tx",
//                          "Rx" and, once sent or received, "<Message>.Timestamp.Last"
//   "DHCPv4.SessionInfo.Get..."        the data of the last exchange: siaddr,
//                          giaddr, server address, options, lease time, transaction id
//
// Retransmission: a message that gets no answer is sent again after its
// timeout, up to its retries. FixedTiming (120) waits the initial timeout each
// time; RfcSuggested (110) doubles it after each send (DHCPv4: up to 64 s;
// DHCPv6: up to MaxTimeout when that is above 0). No jitter. DHCPv6 also stops
// once MaxDuration (above 0) has passed since the first send; MaxRetries 0
// means no limit there, and a message without limits is sent kUnlimitedSends
// times at most. No message is sent more than kMaxSends times, whatever its
// retries, and times stop at the largest sim time instead of overflowing. A stage that stays unanswered fails the
// exchange with DHCPFailed; every message sent or received counts and stamps.
//
// Clock: an exchange ends at the sim time its messages need (an answer comes
// kRoundTrip after its message). With the manual clock the area advances the
// clock to that end before it replies; with the real-time clock the reply
// leaves that much later.
//
// "Port.Destroy": a DHCPv4 client with release on and a lease sends its
// release while the server's address is cached on the port's IPv4 protocol; a
// DHCPv6 client with release on and an address always does. Otherwise the
// lease stays taken on the server's side.
//
// Defaults: DHCPv4 FixedTiming, Discover and Request 4 s and 5 retries (the
// rows of types/DHCPv4Settings.h), broadcast flag off, release on. DHCPv6 RfcSuggested, release on, the
// message table of RFC 8415 (the rows of types/DHCPv6Settings.h).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SettingHandlers.h"
#include "sim/core/SimServer.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/IPv6Area.h"
#include "sim/port/PortArea.h"
#include "types/DHCPv4Commands.h"
#include "types/DHCPv6Commands.h"

namespace loadspring {
namespace sim {

class DhcpArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    static constexpr std::int64_t kSecond = 1000000000LL;
    static constexpr std::int64_t kRoundTrip = 1000000LL;  // 1 ms
    static constexpr int kUnlimitedSends = 8;
    static constexpr int kMaxSends = 1000;
    static constexpr std::int32_t kRfcSuggested = Morvanta::Communication::DHCPRetransmission::kRfcSuggested;
    static constexpr std::int32_t kFixedTiming = Morvanta::Communication::DHCPRetransmission::kFixedTiming;

    // Which answer the segment's server leaves out.
    enum class Silence { None, FirstAnswer, SecondAnswer };  // Offer / Advertise, Ack / Reply

    struct Server4 {
        std::string poolStart = "198.51.100.10";
        int poolSize = 100;  // 0: the pool is exhausted (no offers)
        std::string netmask = "255.255.255.0";
        std::string router = "198.51.100.1";
        std::string serverId = "198.51.100.1";
        std::string serverMac = "02:00:5e:00:53:01";
        std::int64_t leaseTime = 3600 * kSecond;
        std::string siaddr = "198.51.100.2";
        std::string giaddr = "0.0.0.0";
        std::int32_t nextTransactionId = 0x3903f326;
        Silence silence = Silence::None;
    };
    struct Server6 {
        std::string prefix = "2001:db8:1::";  // addresses <prefix><hex n>
        int poolStart = 0x100;
        int poolSize = 100;
        Silence silence = Silence::None;
    };

    // What the counters and the last exchange of a client hold.
    struct Session {
        std::int64_t tx = 0;
        std::int64_t rx = 0;
        std::map<std::string, std::int64_t> stamps;  // "<Message>.Timestamp.Last"
        std::optional<std::string> address;          // leased
        int releases = 0;                            // releases sent
        bool releasedAtDestroy = false;
    };

    struct Client4 {
        RemoteId id;
        RemoteId port;
        std::int32_t policy = kFixedTiming;
        // The four retransmission settings (types/DHCPv4Settings.h).
        SettingValues<Morvanta::Communication::DHCPv4::RetransmissionSettings> timing;
        bool broadcast = false;
        bool release = true;
        Session session;
        // The last exchange's data (empty until an offer came).
        std::string siaddr, giaddr, serverAddress;
        std::map<long long, std::string> options;
        std::int64_t leaseTime = 0;
        std::int32_t transactionId = 0;
    };
    struct Client6 {
        RemoteId id;
        RemoteId port;
        std::int32_t policy = kRfcSuggested;
        bool release = true;
        // The twenty retransmission settings (types/DHCPv6Settings.h).
        SettingValues<Morvanta::Communication::DHCPv6::RetransmissionSettings> timing;
        Session session;
    };

    DhcpArea(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6);

    // ---- test controls ----------------------------------------------------------------------------
    void setServer4(Server4 server);
    void setServer6(Server6 server);
    Server4 server4() const;
    Server6 server6() const;
    std::optional<Client4> client4(const RemoteId& port) const;  // by port, also after "Port.Destroy"
    std::optional<Client6> client6(const RemoteId& port) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
