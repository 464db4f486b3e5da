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
#include "types/MulticastRecords.h"

namespace Morvanta {
namespace Communication {
namespace MLD {

// The MLD version of a listener session: 1 or 2.
enum class Version : std::uint8_t { MLDv1 = 1, MLDv2 = 2 };
// The source filter of an MLDv2 listen: 0 exclude, 1 include.
enum class FilterMode : std::uint8_t { Exclude = 0, Include = 1 };

// [IPv6 configuration id] -> the protocol's id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
// [protocol id, version, group] -> the session's id.
LS_COMMAND(CreateSession, RPC::RemoteId, RPC::RemoteId, Version, IPv6Address);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// Listener sessions: MLDv1 starts and stops listening, MLDv2 listens with a filter.
LS_COMMAND(StartListening, void, RPC::RemoteId);
LS_COMMAND(StopListening, void, RPC::RemoteId);
LS_COMMAND(IPv6MulticastListen, void, RPC::RemoteId, FilterMode, std::vector<IPv6Address>);
LS_COMMAND(DestroySession, void, RPC::RemoteId);

// Schedules of a session: [session id] -> the schedule's id.
LS_COMMAND(CreateStartSchedule, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(CreateStopSchedule, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(CreateIPMulticastListenSchedule, RPC::RemoteId, RPC::RemoteId);

namespace Schedule {
// The filter and sources a listen schedule applies when it fires: [schedule id, ...].
LS_COMMAND(SetFilterMode, void, RPC::RemoteId, FilterMode);
LS_COMMAND(SetSourceList, void, RPC::RemoteId, std::vector<IPv6Address>);
}  // namespace Schedule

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

// [protocol id] -> the statistics object's id; the snapshot is also batched.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(GetCumulativeSnapshot, Result, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);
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

// [session id] -> the statistics object's id; the snapshot is also batched.
LS_COMMAND(CreateSessionInfo, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(GetCumulativeSnapshot, Result, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);
}  // namespace SessionInfo

}  // namespace MLD

// Every command of this file (see rpc/Command.h).
using MLDCommands =
    RPC::CommandList<MLD::Create, MLD::CreateSession, MLD::Destroy, MLD::StartListening, MLD::StopListening,
                     MLD::IPv6MulticastListen, MLD::DestroySession, MLD::CreateStartSchedule, MLD::CreateStopSchedule,
                     MLD::CreateIPMulticastListenSchedule, MLD::Schedule::SetFilterMode, MLD::Schedule::SetSourceList,
                     MLD::ProtocolInfo::Create, MLD::ProtocolInfo::GetCumulativeSnapshot, MLD::ProtocolInfo::Destroy,
                     MLD::SessionInfo::CreateSessionInfo, MLD::SessionInfo::GetCumulativeSnapshot,
                     MLD::SessionInfo::Destroy>;

}  // namespace Communication
}  // namespace Morvanta
