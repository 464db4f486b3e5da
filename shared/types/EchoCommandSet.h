#pragma once
// The commands of a port's echo sessions, the same in the ICMP and ICMPv6
// areas but for the names of their two IP-layer settings, declared in the
// area's own command namespace (so "ICMPv4.CreateSession",
// "ICMPv6.CreateSession", ...):
//
//   namespace Morvanta::Communication::ICMPv4 {
//   LS_ECHO_COMMANDS(SetTTL, SetTypeOfService);
//   }
//
// The create carries the port's remote id and the session's ICMP identifier
// (INT32) and answers the session's remote id; every other command carries
// the session's remote id first. The destination travels as text; the data
// size and the two IP-layer settings (named by the macro's arguments) as
// INT32; the loop's interval (nanoseconds) and count as INT64. The counters
// come as types/ICMPRecords.h records:
//   GetStats                            [id] -> EchoCounters (servers that
//                                       lack the snapshot command)
//   SessionInfo.GetCumulativeSnapshot   [id] -> EchoResult; also "/Batch"
// SendEchoRequest sends one echo request, StartEchoLoop the loop of `count`
// requests `interval` apart and StopEchoLoop stops it. EchoCommands names
// them for the client (api/session/EchoFamily.h) and the simulated server
// (sim/session/EchoArea.cpp), the two IP-layer settings as SetFirstIp and
// SetSecondIp.
//
// The area's command list names them with LS_ECHO_LIST(Namespace, First,
// Second); cmake/CommandLists.cmake counts the fourteen as declared by the
// file that uses the one macro, and as listed by the list that uses the other.

#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ICMPRecords.h"

namespace Morvanta {
namespace Communication {

template <class CreateSessionCommand, class DestroySessionCommand, class SetDestinationIPCommand,
          class SetDataSizeCommand, class SetEchoLoopIntervalCommand, class SetEchoLoopCountCommand,
          class SetFirstIpCommand, class SetSecondIpCommand, class SendEchoRequestCommand, class StartEchoLoopCommand,
          class StopEchoLoopCommand, class ClearStatsCommand, class GetStatsCommand, class SnapshotCommand>
struct EchoCommandTable {
    using CreateSession = CreateSessionCommand;
    using DestroySession = DestroySessionCommand;
    using SetDestinationIP = SetDestinationIPCommand;
    using SetDataSize = SetDataSizeCommand;
    using SetEchoLoopInterval = SetEchoLoopIntervalCommand;
    using SetEchoLoopCount = SetEchoLoopCountCommand;
    using SetFirstIp = SetFirstIpCommand;
    using SetSecondIp = SetSecondIpCommand;
    using SendEchoRequest = SendEchoRequestCommand;
    using StartEchoLoop = StartEchoLoopCommand;
    using StopEchoLoop = StopEchoLoopCommand;
    using ClearStats = ClearStatsCommand;
    using GetStats = GetStatsCommand;
    using Snapshot = SnapshotCommand;
};

}  // namespace Communication
}  // namespace Morvanta

#define LS_ECHO_COMMANDS(SetFirstIpName, SetSecondIpName)                                                          \
    LS_COMMAND(CreateSession, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId, int);                          \
    LS_COMMAND(DestroySession, void, ::Morvanta::RPC::RemoteId);                                                   \
    LS_COMMAND(SetDestinationIP, void, ::Morvanta::RPC::RemoteId, ::std::string);                                  \
    LS_COMMAND(SetDataSize, void, ::Morvanta::RPC::RemoteId, int);                                                 \
    LS_COMMAND(SetEchoLoopInterval, void, ::Morvanta::RPC::RemoteId, long long);                                   \
    LS_COMMAND(SetEchoLoopCount, void, ::Morvanta::RPC::RemoteId, long long);                                      \
    LS_COMMAND(SetFirstIpName, void, ::Morvanta::RPC::RemoteId, int);                                              \
    LS_COMMAND(SetSecondIpName, void, ::Morvanta::RPC::RemoteId, int);                                             \
    LS_COMMAND(SendEchoRequest, void, ::Morvanta::RPC::RemoteId);                                                  \
    LS_COMMAND(StartEchoLoop, void, ::Morvanta::RPC::RemoteId);                                                    \
    LS_COMMAND(StopEchoLoop, void, ::Morvanta::RPC::RemoteId);                                                     \
    LS_COMMAND(ClearStats, void, ::Morvanta::RPC::RemoteId);                                                       \
    LS_COMMAND(GetStats, ::Morvanta::Communication::EchoCounters, ::Morvanta::RPC::RemoteId);                      \
    namespace SessionInfo {                                                                                        \
    LS_COMMAND(GetCumulativeSnapshot, ::Morvanta::Communication::EchoResult, ::Morvanta::RPC::RemoteId);           \
    }                                                                                                              \
    using EchoCommands =                                                                                           \
        ::Morvanta::Communication::EchoCommandTable<CreateSession, DestroySession, SetDestinationIP, SetDataSize,  \
                                                    SetEchoLoopInterval, SetEchoLoopCount, SetFirstIpName,         \
                                                    SetSecondIpName, SendEchoRequest, StartEchoLoop, StopEchoLoop, \
                                                    ClearStats, GetStats, SessionInfo::GetCumulativeSnapshot>

// The fourteen for the area's command list, in the order of declaration.
#define LS_ECHO_LIST(Namespace, SetFirstIpName, SetSecondIpName)                                                   \
    Namespace::CreateSession, Namespace::DestroySession, Namespace::SetDestinationIP, Namespace::SetDataSize,      \
        Namespace::SetEchoLoopInterval, Namespace::SetEchoLoopCount, Namespace::SetFirstIpName,                    \
        Namespace::SetSecondIpName, Namespace::SendEchoRequest, Namespace::StartEchoLoop, Namespace::StopEchoLoop, \
        Namespace::ClearStats, Namespace::GetStats, Namespace::SessionInfo::GetCumulativeSnapshot
