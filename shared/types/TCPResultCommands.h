#pragma once
// The result commands of the TCP session information ("TCP.SessionInfo." on
// the wire): its cumulative snapshot and its history (both also "/Batch",
// with the list of session information ids as the one argument), and the
// history's sampling settings. Each carries the session information's remote
// id first; durations are INT64 nanoseconds. The buffer-length pair is
// spelled unevenly: "GetBufferLength" against "SetIntervalBufferLength".

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"
#include "types/SessionResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace TCP {
namespace SessionInfo {

LS_COMMAND(GetCumulativeSnapshot, Snapshot, RPC::RemoteId);
LS_COMMAND(GetCombinedSnapshotHistory, History, RPC::RemoteId);
LS_COMMAND(GetIntervalDuration, long long, RPC::RemoteId);
LS_COMMAND(SetIntervalDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetBufferLength, long long, RPC::RemoteId);
LS_COMMAND(SetIntervalBufferLength, void, RPC::RemoteId, long long);

using ResultCommands = ResultCommandTable<GetCumulativeSnapshot, GetCombinedSnapshotHistory, GetIntervalDuration,
                                          SetIntervalDuration, GetBufferLength, SetIntervalBufferLength>;

}  // namespace SessionInfo
}  // namespace TCP

// Every command of this file (see rpc/Command.h).
using TCPResultCommands =
    RPC::CommandList<TCP::SessionInfo::GetCumulativeSnapshot, TCP::SessionInfo::GetCombinedSnapshotHistory,
                     TCP::SessionInfo::GetIntervalDuration, TCP::SessionInfo::SetIntervalDuration,
                     TCP::SessionInfo::GetBufferLength, TCP::SessionInfo::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
