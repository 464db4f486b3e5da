#pragma once
// The result commands of a session information (HTTP and TCP), declared in
// its own command namespace, next to its Snapshot and History records
// (types/SessionResultRecords.h), so "HTTP.SessionInfo.GetCumulativeSnapshot",
// "TCP.SessionInfo.GetCumulativeSnapshot", ...:
//
//   namespace Morvanta::Communication::TCP::SessionInfo {
//   LS_SESSION_RESULT_COMMANDS();
//   }
//
// The cumulative snapshot and the history (both also "/Batch", with the list
// of session information ids as the one argument), and the history's
// sampling settings. Each carries the session information's remote id first;
// durations are INT64 nanoseconds. The buffer-length pair is spelled
// unevenly: "GetBufferLength" against "SetIntervalBufferLength". The six are
// ResultCommands (types/ResultCommandTable.h) for the client's families and
// the simulated server.
//
// The area's command list names them with LS_SESSION_RESULT_LIST(Namespace);
// cmake/CommandLists.cmake counts the six as declared by the file that uses
// the one macro, and as listed by the list that uses the other.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"

#define LS_SESSION_RESULT_COMMANDS()                                                                             \
    LS_COMMAND(GetCumulativeSnapshot, Snapshot, ::Morvanta::RPC::RemoteId);                                      \
    LS_COMMAND(GetCombinedSnapshotHistory, History, ::Morvanta::RPC::RemoteId);                                  \
    LS_COMMAND(GetIntervalDuration, long long, ::Morvanta::RPC::RemoteId);                                       \
    LS_COMMAND(SetIntervalDuration, void, ::Morvanta::RPC::RemoteId, long long);                                 \
    LS_COMMAND(GetBufferLength, long long, ::Morvanta::RPC::RemoteId);                                           \
    LS_COMMAND(SetIntervalBufferLength, void, ::Morvanta::RPC::RemoteId, long long);                             \
    using ResultCommands =                                                                                       \
        ::Morvanta::Communication::ResultCommandTable<GetCumulativeSnapshot, GetCombinedSnapshotHistory,         \
                                                      GetIntervalDuration, SetIntervalDuration, GetBufferLength, \
                                                      SetIntervalBufferLength>

// The six for the area's command list.
#define LS_SESSION_RESULT_LIST(Namespace)                                                                    \
    Namespace::GetCumulativeSnapshot, Namespace::GetCombinedSnapshotHistory, Namespace::GetIntervalDuration, \
        Namespace::SetIntervalDuration, Namespace::GetBufferLength, Namespace::SetIntervalBufferLength
