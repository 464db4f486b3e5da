#pragma once
// The commands of a port's echo sessions, the same in the ICMP and ICMPv6
// areas but for the names of their two IP-layer settings, declared in the
// area's own command namespace (so "ICMPv4.CreateSession",
// "ICMPv6.CreateSession", ...):
//
//   #define LS_ICMPV4_COMMANDS(X, C) LS_ECHO_COMMANDS(X, C, SetTTL, SetTypeOfService)
//   LS_COMMANDS(ICMPv4Commands, LS_ICMPV4_COMMANDS, ICMPv4);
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

#define LS_ECHO_ROWS(X, C, SetFirstIpName, SetSecondIpName)                            \
    X(C, CreateSession, ::Morvanta::RPC::RemoteId, ::Morvanta::RPC::RemoteId, int)     \
    X(C, DestroySession, void, ::Morvanta::RPC::RemoteId)                              \
    X(C, SetDestinationIP, void, ::Morvanta::RPC::RemoteId, ::std::string)             \
    X(C, SetDataSize, void, ::Morvanta::RPC::RemoteId, int)                            \
    X(C, SetEchoLoopInterval, void, ::Morvanta::RPC::RemoteId, long long)              \
    X(C, SetEchoLoopCount, void, ::Morvanta::RPC::RemoteId, long long)                 \
    X(C, SetFirstIpName, void, ::Morvanta::RPC::RemoteId, int)                         \
    X(C, SetSecondIpName, void, ::Morvanta::RPC::RemoteId, int)                        \
    X(C, SendEchoRequest, void, ::Morvanta::RPC::RemoteId)                             \
    X(C, StartEchoLoop, void, ::Morvanta::RPC::RemoteId)                               \
    X(C, StopEchoLoop, void, ::Morvanta::RPC::RemoteId)                                \
    X(C, ClearStats, void, ::Morvanta::RPC::RemoteId)                                  \
    X(C, GetStats, ::Morvanta::Communication::EchoCounters, ::Morvanta::RPC::RemoteId) \
    X(C::SessionInfo, GetCumulativeSnapshot, ::Morvanta::Communication::EchoResult, ::Morvanta::RPC::RemoteId)

#define LS_ECHO_COMMANDS(X, C, ...)                                                                             \
    LS_ECHO_ROWS(X, C, __VA_ARGS__)                                                                             \
    X##_EXTRA(C,                                                                                                \
              using EchoCommands = ::Morvanta::RPC::ApplyCommands< ::Morvanta::Communication::EchoCommandTable, \
                                                                   LS_COMMAND_LIST_OF(LS_ECHO_ROWS, C, __VA_ARGS__)>;)
