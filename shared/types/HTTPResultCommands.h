#pragma once
// The result commands of the HTTP session information ("HTTP.SessionInfo." on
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
namespace HTTP {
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
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPResultCommands =
    RPC::CommandList<HTTP::SessionInfo::GetCumulativeSnapshot, HTTP::SessionInfo::GetCombinedSnapshotHistory,
                     HTTP::SessionInfo::GetIntervalDuration, HTTP::SessionInfo::SetIntervalDuration,
                     HTTP::SessionInfo::GetBufferLength, HTTP::SessionInfo::SetIntervalBufferLength>;

}  // namespace Communication
}  // namespace Morvanta
