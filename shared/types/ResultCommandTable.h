#pragma once
// The commands of a result family under the names of its table, so that the
// client's family (api/core/ResultFamily.h) and the simulated server's
// HandleSampledResults name the same command types:
//
//   using ResultCommands = ResultCommandTable<X::GetCounters, X::GetHistoryCounters,
//       X::GetIntervalDuration, X::SetIntervalDuration, X::GetIntervalCount, X::SetIntervalCount>;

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
