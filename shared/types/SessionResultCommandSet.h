#pragma once
// The result commands of a session information (HTTP and TCP), declared in
// its own command namespace, next to its Snapshot and History records
// (types/SessionResultRecords.h), so "HTTP.SessionInfo.GetCumulativeSnapshot",
// "TCP.SessionInfo.GetCumulativeSnapshot", ...:
//
//   #define LS_TCP_RESULT_COMMANDS(X, C) LS_SESSION_RESULT_COMMANDS(X, C)
//   LS_COMMANDS(TCPResultCommands, LS_TCP_RESULT_COMMANDS, TCP::SessionInfo);
//
// The cumulative snapshot and the history (both also "/Batch", with the list
// of session information ids as the one argument), and the history's
// sampling settings. Each carries the session information's remote id first;
// durations are INT64 nanoseconds. The buffer-length pair is spelled
// unevenly: "GetBufferLength" against "SetIntervalBufferLength". The six are
// ResultCommands (types/ResultCommandTable.h) for the client's families and
// the simulated server.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/ResultCommandTable.h"

#define LS_SESSION_RESULT_ROWS(X, C)                                      \
    X(C, GetCumulativeSnapshot, Snapshot, ::Morvanta::RPC::RemoteId)      \
    X(C, GetCombinedSnapshotHistory, History, ::Morvanta::RPC::RemoteId)  \
    X(C, GetIntervalDuration, long long, ::Morvanta::RPC::RemoteId)       \
    X(C, SetIntervalDuration, void, ::Morvanta::RPC::RemoteId, long long) \
    X(C, GetBufferLength, long long, ::Morvanta::RPC::RemoteId)           \
    X(C, SetIntervalBufferLength, void, ::Morvanta::RPC::RemoteId, long long)

#define LS_SESSION_RESULT_COMMANDS(X, C)                                                                            \
    LS_SESSION_RESULT_ROWS(X, C)                                                                                    \
    X##_EXTRA(C,                                                                                                    \
              using ResultCommands = ::Morvanta::RPC::ApplyCommands< ::Morvanta::Communication::ResultCommandTable, \
                                                                     LS_COMMAND_LIST_OF(LS_SESSION_RESULT_ROWS, C)>;)
