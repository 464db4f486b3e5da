#pragma once
// The commands of a port's ICMPv4 echo sessions ("ICMPv4." on the wire).
// The create carries the port's remote id and the session's ICMP identifier
// (INT32); every other command carries the session's remote id first. The
// destination travels as text; data size and the IP-layer settings
// (time to live (INT32), type-of-service byte (INT32)) as INT32; the loop's interval (nanoseconds) and count as INT64.
// The counters come as types/ICMPRecords.h records.

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ICMPRecords.h"

namespace Morvanta {
namespace Communication {
namespace ICMPv4 {

using Snapshot = EchoCounters;
using ICMPv4Result = EchoResult;

// [port remote id, identifier] -> the session's remote id.
LS_COMMAND(CreateSession, RPC::RemoteId, RPC::RemoteId, int);
LS_COMMAND(DestroySession, void, RPC::RemoteId);

LS_COMMAND(SetDestinationIP, void, RPC::RemoteId, std::string);
LS_COMMAND(SetDataSize, void, RPC::RemoteId, int);
LS_COMMAND(SetEchoLoopInterval, void, RPC::RemoteId, long long);
LS_COMMAND(SetEchoLoopCount, void, RPC::RemoteId, long long);
LS_COMMAND(SetTTL, void, RPC::RemoteId, int);
LS_COMMAND(SetTypeOfService, void, RPC::RemoteId, int);

// One echo request; the loop of `count` requests `interval` apart; its stop.
LS_COMMAND(SendEchoRequest, void, RPC::RemoteId);
LS_COMMAND(StartEchoLoop, void, RPC::RemoteId);
LS_COMMAND(StopEchoLoop, void, RPC::RemoteId);
LS_COMMAND(ClearStats, void, RPC::RemoteId);

// The counters without a timestamp (servers that lack the snapshot command).
LS_COMMAND(GetStats, Snapshot, RPC::RemoteId);

namespace SessionInfo {
// [session remote id] -> [now, counters]; also "/Batch".
LS_COMMAND(GetCumulativeSnapshot, ICMPv4Result, RPC::RemoteId);
}  // namespace SessionInfo

}  // namespace ICMPv4

// Every command of this file (see rpc/Command.h).
using ICMPv4Commands =
    RPC::CommandList<ICMPv4::CreateSession, ICMPv4::DestroySession, ICMPv4::SetDestinationIP, ICMPv4::SetDataSize,
                     ICMPv4::SetEchoLoopInterval, ICMPv4::SetEchoLoopCount, ICMPv4::SetTTL, ICMPv4::SetTypeOfService,
                     ICMPv4::SendEchoRequest, ICMPv4::StartEchoLoop, ICMPv4::StopEchoLoop, ICMPv4::ClearStats,
                     ICMPv4::GetStats, ICMPv4::SessionInfo::GetCumulativeSnapshot>;

}  // namespace Communication
}  // namespace Morvanta
