#pragma once
// The commands of a port's MLD protocol ("MLD." on the wire): the protocol on
// an IPv6 configuration, its listener sessions (one multicast group each),
// their schedules and the protocol and session statistics.
//
// Versions and filter modes are one byte here and travel as INT32; group and
// source addresses travel in the full IPv6 text form, sources as a LIST of
// one-element STRING arrays. Every command but the creates carries its
// object's remote id first; the creates carry their parent's.

#include <cstdint>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/IPv6Address.h"
#include "types/MulticastFamily.h"
#include "types/MulticastRecords.h"

namespace Morvanta {
namespace Communication {
namespace MLD {

// The MLD version of a listener session: 1 or 2.
enum class Version : std::uint8_t { MLDv1 = 1, MLDv2 = 2 };

namespace ProtocolInfo {
enum class CounterId : int {
    Rx = 100,
    RxListenerQueries = 101,
    RxListenerReports = 102,
    RxVersion1ListenerQueries = 103,
    RxVersion1ListenerReports = 104,
    RxVersion1ListenerDones = 105,
    RxVersion2ListenerQueries = 106,
    RxVersion2ListenerReports = 107,
    Tx = 200,
    TxListenerReports = 201,
    TxVersion1ListenerReports = 202,
    TxVersion1ListenerDones = 203,
    TxVersion2ListenerReports = 204,
};
using Result = MulticastCounterSnapshot<CounterId>;
}  // namespace ProtocolInfo

namespace SessionInfo {
// Not the numbers of the protocol's table: 202 and 203 count other messages there.
enum class CounterId : int {
    Rx = 100,
    RxListenerQueries = 101,
    RxVersion1ListenerReports = 102,
    Tx = 200,
    TxVersion1ListenerReports = 201,
    TxVersion1ListenerDones = 202,
    TxVersion2ListenerReports = 203,
};
using Result = MulticastCounterSnapshot<CounterId>;
}  // namespace SessionInfo

// The types of the schedules of the family's three actions.
struct ScheduleTypes {
    static constexpr const char* kJoinSchedule = "MLDv1StartListening";
    static constexpr const char* kLeaveSchedule = "MLDv1StopListening";
    static constexpr const char* kListenSchedule = "MLDv2IPMulticastListen";
};

}  // namespace MLD

// The protocol, its sessions (MLDv1 sessions start and stop listening,
// MLDv2 sessions listen with a filter), their schedules and their
// statistics (types/MulticastFamily.h).
#define LS_MLD_COMMANDS(X, C)                                                                                         \
    LS_MULTICAST_COMMANDS(X, C, IPv6Address, StartListening, StopListening, IPv6MulticastListen, CreateStartSchedule, \
                          CreateStopSchedule, CreateSessionInfo)

LS_COMMANDS(MLDCommands, LS_MLD_COMMANDS, MLD);

}  // namespace Communication
}  // namespace Morvanta
