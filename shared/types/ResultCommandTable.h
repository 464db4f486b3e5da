#pragma once
// The commands of a result family under the names of its table, so that the
// client's family (api/core/ResultFamily.h) and the simulated server's
// HandleSampledResults name the same command types:
//
//   using ResultCommands = ResultCommandTable<X::GetCounters, X::GetHistoryCounters,
//       X::GetIntervalDuration, X::SetIntervalDuration, X::GetIntervalCount, X::SetIntervalCount>;
//
// An area declares its six result commands and that table at once with
// LS_RESULT_COMMANDS, in its own command namespace:
//
//   namespace Morvanta::Communication::Trigger {
//   LS_RESULT_COMMANDS(GetCounters, Result, History, GetIntervalBufferLength, SetIntervalBufferLength);
//   }
//
// The arguments are the name of the counters command, the record it answers,
// the history record, and the names of the getter and setter of the number
// of samples the server keeps; the history and interval duration commands
// are always GetHistoryCounters, GetIntervalDuration and SetIntervalDuration.
// Each command names the result's owner by its remote id; durations are
// INT64 nanoseconds, the number of samples an INT64. cmake/CommandLists.cmake
// counts the six as declared by the file that uses the macro; its command
// list names them.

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

#define LS_RESULT_COMMANDS(CountersName, CountersRecord, HistoryRecord, GetLengthName, SetLengthName)        \
    LS_COMMAND(CountersName, CountersRecord, ::Morvanta::RPC::RemoteId);                                     \
    LS_COMMAND(GetHistoryCounters, HistoryRecord, ::Morvanta::RPC::RemoteId);                                \
    LS_COMMAND(GetIntervalDuration, long long, ::Morvanta::RPC::RemoteId);                                   \
    LS_COMMAND(SetIntervalDuration, void, ::Morvanta::RPC::RemoteId, long long);                             \
    LS_COMMAND(GetLengthName, long long, ::Morvanta::RPC::RemoteId);                                         \
    LS_COMMAND(SetLengthName, void, ::Morvanta::RPC::RemoteId, long long);                                   \
    using ResultCommands =                                                                                   \
        ::Morvanta::Communication::ResultCommandTable<CountersName, GetHistoryCounters, GetIntervalDuration, \
                                                      SetIntervalDuration, GetLengthName, SetLengthName>
