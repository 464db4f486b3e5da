#pragma once
// The commands of a port's ICMPv6 echo sessions ("ICMPv6." on the wire).
// The create carries the port's remote id and the session's ICMP identifier
// (INT32); every other command carries the session's remote id first. The
// destination travels as text; data size and the IP-layer settings
// (hop limit (INT32), traffic class (INT32)) as INT32; the loop's interval (nanoseconds) and count as INT64.
// The counters come as types/ICMPRecords.h records.

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ICMPRecords.h"

namespace Morvanta {
namespace Communication {
namespace ICMPv6 {

using Snapshot = EchoCounters;
using ICMPv6Result = EchoResult;

// [port remote id, identifier] -> the session's remote id.
LS_COMMAND(CreateSession, RPC::RemoteId, RPC::RemoteId, int);
LS_COMMAND(DestroySession, void, RPC::RemoteId);

LS_COMMAND(SetDestinationIP, void, RPC::RemoteId, std::string);
LS_COMMAND(SetDataSize, void, RPC::RemoteId, int);
LS_COMMAND(SetEchoLoopInterval, void, RPC::RemoteId, long long);
LS_COMMAND(SetEchoLoopCount, void, RPC::RemoteId, long long);
LS_COMMAND(SetHopLimit, void, RPC::RemoteId, int);
LS_COMMAND(SetTrafficClass, void, RPC::RemoteId, int);

// One echo request; the loop of `count` requests `interval` apart; its stop.
LS_COMMAND(SendEchoRequest, void, RPC::RemoteId);
LS_COMMAND(StartEchoLoop, void, RPC::RemoteId);
LS_COMMAND(StopEchoLoop, void, RPC::RemoteId);
LS_COMMAND(ClearStats, void, RPC::RemoteId);

// The counters without a timestamp (servers that lack the snapshot command).
LS_COMMAND(GetStats, Snapshot, RPC::RemoteId);

namespace SessionInfo {
// [session remote id] -> [now, counters]; also "/Batch".
LS_COMMAND(GetCumulativeSnapshot, ICMPv6Result, RPC::RemoteId);
}  // namespace SessionInfo

}  // namespace ICMPv6

// Every command of this file (see rpc/Command.h).
using ICMPv6Commands =
    RPC::CommandList<ICMPv6::CreateSession, ICMPv6::DestroySession, ICMPv6::SetDestinationIP, ICMPv6::SetDataSize,
                     ICMPv6::SetEchoLoopInterval, ICMPv6::SetEchoLoopCount, ICMPv6::SetHopLimit,
                     ICMPv6::SetTrafficClass, ICMPv6::SendEchoRequest, ICMPv6::StartEchoLoop, ICMPv6::StopEchoLoop,
                     ICMPv6::ClearStats, ICMPv6::GetStats, ICMPv6::SessionInfo::GetCumulativeSnapshot>;

}  // namespace Communication
}  // namespace Morvanta
