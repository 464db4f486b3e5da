#pragma once
// The commands of a result family under the names of its table, so that the
// client's family (api/core/ResultFamily.h) and the simulated server's
// HandleSampledResults name the same command types:
//
//   using ResultCommands = ResultCommandTable<X::GetCounters, X::GetHistoryCounters,
//       X::GetIntervalDuration, X::SetIntervalDuration, X::GetIntervalCount, X::SetIntervalCount>;
//
// An area declares its six result commands and that table at once with
// LS_RESULT_COMMANDS, a row of its list of commands (rpc/Command.h):
//
//   #define LS_PORT_COMMANDS(X, C) ...
//       LS_RESULT_COMMANDS(X, C, GetCounters, Result, History, GetIntervalBufferLength, SetIntervalBufferLength)
//
// The arguments after the list's are the name of the counters command, the record it answers,
// the history record, and the names of the getter and setter of the number
// of samples the server keeps; the history and interval duration commands
// are always GetHistoryCounters, GetIntervalDuration and SetIntervalDuration.
// Each command names the result's owner by its remote id; durations are
// INT64 nanoseconds, the number of samples an INT64.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

template <class Counters, class HistoryCounters, class GetDuration, class SetDuration, class GetLength, class SetLength>
struct ResultCommandTable {
    using GetCounters = Counters;                // [owner id] -> snapshot record
    using GetHistoryCounters = HistoryCounters;  // [owner id] -> history record
    using GetIntervalDuration = GetDuration;     // [owner id] -> ns
    using SetIntervalDuration = SetDuration;     // [owner id, ns] -> nothing
    using GetIntervalBufferLength = GetLength;   // [owner id] -> samples kept
    using SetIntervalBufferLength = SetLength;   // [owner id, samples] -> nothing
};

}  // namespace Communication
}  // namespace Morvanta

#define LS_RESULT_ROWS(X, C, CountersName, CountersRecord, HistoryRecord, GetLengthName, SetLengthName) \
    X(C, CountersName, CountersRecord, ::Morvanta::RPC::RemoteId)                                       \
    X(C, GetHistoryCounters, HistoryRecord, ::Morvanta::RPC::RemoteId)                                  \
    X(C, GetIntervalDuration, long long, ::Morvanta::RPC::RemoteId)                                     \
    X(C, SetIntervalDuration, void, ::Morvanta::RPC::RemoteId, long long)                               \
    X(C, GetLengthName, long long, ::Morvanta::RPC::RemoteId)                                           \
    X(C, SetLengthName, void, ::Morvanta::RPC::RemoteId, long long)

#define LS_RESULT_COMMANDS(X, C, ...)                                                               \
    LS_RESULT_ROWS(X, C, __VA_ARGS__)                                                               \
    X##_EXTRA(C, using ResultCommands =                                                             \
                     ::Morvanta::RPC::ApplyCommands< ::Morvanta::Communication::ResultCommandTable, \
                                                     LS_COMMAND_LIST_OF(LS_RESULT_ROWS, C, __VA_ARGS__)>;)
