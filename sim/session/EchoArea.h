#pragma once
// The simulated server's ICMP and ICMPv6 echo sessions ("ICMPv4.", "ICMPv6."):
//
//   "...CreateSession"       [port id, INT32 identifier] -> session id (any identifier)
//   "...SetDestinationIP"    [id, text]: an address of the session's family,
//                            else BadIPAddress
//   "...SetDataSize"         [id, INT32] 0 to 65507 (ICMPv6: 65527)
//   "...SetEchoLoopInterval" [id, INT64 ns] not negative; "...SetEchoLoopCount" at least 1
//   "ICMPv4.SetTTL", "ICMPv6.SetHopLimit"   1 to 255
//   "ICMPv4.SetTypeOfService", "ICMPv6.SetTrafficClass"   0 to 255
//   "...SendEchoRequest"     [id]: one request now
//   "...StartEchoLoop"       [id]: `count` requests `interval` apart, the first
//                            now (a running loop is stopped first);
//                            "...StopEchoLoop" ends it (no loop: nothing to do)
//   "...ClearStats"          [id]: the session's counters read 0 from now on
//   "...SessionInfo.GetCumulativeSnapshot" [id] -> [now, [rx requests,
//                            rx replies, tx requests, tx replies]], also "/Batch";
//                            "...GetStats" [id] -> the counters alone
//   "...DestroySession"      [id]
// Refused values, unknown ids and a session of the other family: InvalidConfig
// (addresses: BadIPAddress), nothing changed. Requests and loops without a
// destination: IncompleteConfig.
//
// Echo model, in closed form on the sim clock: a request reaches its
// destination at once when that is an address of a port of this server
// (IPv4 address; IPv6 addresses, link-local included) or a test responder.
// Unless lost, the destination port's oldest session of the family counts it
// (rx request, tx reply) and the reply reaches the sender `delay` later (rx
// reply). Loss drops floor(n * loss / 100) of the first n requests of a
// request or loop, spread evenly. Delay, loss and the destination are taken
// when the request or loop starts; settings changed during a loop apply to
// the next one. Sessions go with their port.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/IPv6Area.h"
#include "sim/port/PortArea.h"
#include "types/ICMPRecords.h"

namespace loadspring {
namespace sim {

class EchoArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    EchoArea(SimServer& sim, PortArea ports, IPv4Area ipv4, IPv6Area ipv6);

    // ---- test controls ----------------------------------------------------------------------------
    // The time a reply takes, in nanoseconds (0 at first), for requests from now on.
    void setDelay(std::int64_t delay);
    // The share of requests lost, in percent (0 at first), for requests from now on.
    void setLoss(int percent);
    // An address (either family) that answers echo requests besides the ports' own.
    void setResponder(const std::string& address, bool answers);
    // A session's counters now; nothing when it does not exist.
    std::optional<Morvanta::Communication::EchoCounters> counters(const RemoteId& session);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
