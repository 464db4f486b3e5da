#pragma once
// The simulated server's IGMP and MLD protocols: the hosts of the ports and
// one multicast router (querier) on the segment.
//
//   "IGMP.Create" [IPv4 protocol id] / "MLD.Create" [IPv6 protocol id] -> protocol id
//   "IGMP.CreateSession" / "MLD.CreateSession" [protocol, INT32 version, group text]
//                            -> session id. Version outside 1..3 (MLD 1..2),
//                            group outside 224.0.0.0/4 (ff00::/8): InvalidConfig;
//                            an address text that does not parse: BadIPAddress
//                            (BadIPv6Address)
//   "IGMP.Join", "MLD.StartListening"   [session]: the session becomes a member
//                            and sends one report of its version
//   "IGMP.Leave"             [session]: one IGMPv2 leave (IGMPv1: none); no member
//   "MLD.StopListening"      [session]: one done when it was listening; no member
//   "IGMP.IPMulticastListen", "MLD.IPv6MulticastListen"   [session, INT32 filter
//                            (0 exclude, 1 include), LIST sources]: kept; one
//                            IGMPv3 (MLDv2) report; include with no sources: no member
//   "...Create*Schedule"     [session] -> a schedule of ScheduleArea; the listen
//                            schedules take "...Schedule.SetFilterMode" and
//                            "...Schedule.SetSourceList" (exclude, none at first)
//   "...ProtocolInfo.*", "...SessionInfo.*"   statistics: create [protocol or
//                            session], snapshot [id] -> [now, [ids, counts]] with
//                            every counter of the table (also "/Batch"), destroy
//   "...DestroySession", "IGMP.Destroy", "MLD.Destroy"
//
// Unknown ids, versions, filters and commands that do not fit the session's
// version or the schedule's kind: InvalidConfig, nothing changed.
//
// Router model: a general query every query interval (125 s by default) on
// the sim clock, from an IGMPv3 and an MLDv2 querier (version settable),
// counted by every protocol and session; each member answers with one report
// of its own version. IGMPv1/v2 and MLDv1 reports also reach the members of
// that group on other ports (counted by them and their protocols); leaves,
// dones, IGMPv3 and MLDv2 reports reach only the router. Rx and Tx count
// every message received and sent. The router's table holds (port, group)
// while a session of that port is a member.
//
// Schedules fire at their start plus their initial time to wait, doing the
// session's action with their own filter and sources; a stopped schedule or
// one whose session is gone does nothing. Events that fell due run in time
// order before any multicast command or control is answered; nothing runs
// on its own.
//
// A destroyed protocol leaves the router's table, and later destroys of its
// sessions and statistics still succeed; a port's removal takes everything.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/IPv6Area.h"
#include "sim/server/ScheduleArea.h"

namespace loadspring {
namespace sim {

class MulticastArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    enum class Family { IGMP, MLD };

    static constexpr std::int64_t kDefaultQueryInterval = 125LL * 1000000000LL;

    MulticastArea(SimServer& sim, IPv4Area ipv4, IPv6Area ipv6, ScheduleArea schedules);

    // ---- test controls (each runs the events due first) ---------------------------------------
    // The querier's version (IGMP 1..3, MLD 1..2) and query interval in nanoseconds.
    void setQuerier(Family family, int version, std::int64_t interval);
    // One general query now.
    void queryNow(Family family);
    // The router's table: (port id, group text) for each group a port is a member of.
    std::vector<std::pair<RemoteId, std::string>> membership(Family family);
    // The counters of a protocol or session (by counter id); empty when it does not exist.
    std::map<int, long long> counters(const RemoteId& id);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
