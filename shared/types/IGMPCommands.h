#pragma once
// The commands of a port's IGMP protocol ("IGMP." on the wire): the protocol
// on an IPv4 configuration, its member sessions (one multicast group each),
// their schedules and the protocol and session statistics.
//
// Versions and filter modes are one byte here and travel as INT32; group and
// source addresses travel as dotted text, sources as a LIST of one-element
// STRING arrays. Every command but the creates carries its object's remote id
// first; the creates carry their parent's.

#include <cstdint>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/IPv4Address.h"
#include "types/MulticastFamily.h"
#include "types/MulticastRecords.h"

namespace Morvanta {
namespace Communication {
namespace IGMP {

// The IGMP version of a member session: 1, 2 or 3.
enum class Version : std::uint8_t { IGMPv1 = 1, IGMPv2 = 2, IGMPv3 = 3 };

namespace ProtocolInfo {
enum class CounterId : int {
    Rx = 100,
    RxQueries = 101,
    RxReports = 102,
    RxVersion1Queries = 103,
    RxVersion1Reports = 104,
    RxVersion2Queries = 105,
    RxVersion2Reports = 106,
    RxVersion2Leaves = 107,
    RxVersion3Queries = 108,
    RxVersion3Reports = 109,
    Tx = 200,
    TxReports = 201,
    TxVersion1Reports = 202,
    TxVersion2Reports = 203,
    TxVersion2Leaves = 204,
    TxVersion3Reports = 205,
};
using Result = MulticastCounterSnapshot<CounterId>;
}  // namespace ProtocolInfo

namespace SessionInfo {
enum class CounterId : int {
    Rx = 100,
    RxQueries = 101,
    RxVersion1Reports = 102,
    RxVersion2Reports = 103,
    Tx = 200,
    TxVersion1Reports = 201,
    TxVersion2Reports = 202,
    TxVersion2Leaves = 203,
    TxVersion3Reports = 204,
};
using Result = MulticastCounterSnapshot<CounterId>;
}  // namespace SessionInfo

// The types of the schedules of the family's three actions.
struct ScheduleTypes {
    static constexpr const char* kJoinSchedule = "IgmpJoin";
    static constexpr const char* kLeaveSchedule = "IGMPLeave";
    static constexpr const char* kListenSchedule = "IpMulticastListen";
};

}  // namespace IGMP

// The protocol, its sessions (IGMPv1 and IGMPv2 sessions join and leave,
// IGMPv3 sessions listen with a filter), their schedules and their
// statistics (types/MulticastFamily.h).
#define LS_IGMP_COMMANDS(X, C)                                                                                        \
    LS_MULTICAST_COMMANDS(X, C, IPv4Address, Join, Leave, IPMulticastListen, CreateJoinSchedule, CreateLeaveSchedule, \
                          CreateMemberInfo)

LS_COMMANDS(IGMPCommands, LS_IGMP_COMMANDS, IGMP);

}  // namespace Communication
}  // namespace Morvanta
