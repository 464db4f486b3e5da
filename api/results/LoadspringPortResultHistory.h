#pragma once
// The receive-counter history of one test port: a cumulative and an interval
// list of entries (LoadspringPortResultData), each list in strictly
// increasing timestamp order, merged from the server's "Port.GetHistoryCounters"
// replies; and the port's two sampling settings on the server. The history
// has no server object: it asks with the port's remote id over the port's
// connection.
//
// Merging a sample into a list (t: the sample's unicast Timestamp counter):
//   t equals a stored entry's   that entry takes over the new counters in place
//   t newer than every entry    appended
//   otherwise                   dropped with a warning ("LoadspringPort History:
//                               Cannot insert received snapshot @ ...")
// A sample without a Timestamp counter ends the merge with
// API::PrivateExceptions::CounterUnavailable; what was merged before stays.
//
// The sampling settings are asked of the server on every call. A successful
// SamplingIntervalDurationSet() empties both lists. The lists have no bound
// of their own: Clear() gives their memory back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/ResultHistory.h"
#include "types/PortCommands.h"
#include "api/results/LoadspringPortResultData.h"
#include "types/Batch.h"

namespace API {

class LoadspringPort;

class LoadspringPortResultHistory
    : public AbstractRefreshableResult,
      private RefreshableResultImpl<LoadspringPortResultHistory,
                                    Morvanta::Communication::Bound<Morvanta::Communication::Port::GetHistoryCounters>>,
      public ResultHistory<LoadspringPortResultData>,
      public proxy::Proxiable<LoadspringPortResultHistory> {
public:
    using Command = Morvanta::Communication::Bound<Morvanta::Communication::Port::GetHistoryCounters>;
    using Record = Morvanta::Communication::Port::History;
    using Data = LoadspringPortResultData;

    /// Sends "Port.GetHistoryCounters" and merges the reply; an error propagates and nothing remains.
    explicit LoadspringPortResultHistory(LoadspringPort& port);
    ~LoadspringPortResultHistory() override;

    bool Initialize() override;
    /// Releases the interval entries, then the cumulative entries.
    bool Finalize() override;
    /// One blocking "Port.GetHistoryCounters"; an unreadable reply changes nothing.
    void RefreshImpl() override;

    /// The sampling interval in nanoseconds ("Port.GetIntervalDuration"), asked on every call.
    long long SamplingIntervalDurationGet() const override;
    /// Sets the sampling interval (nanoseconds); once the server accepted it both lists are emptied.
    void SamplingIntervalDurationSet(long long duration) override;
    /// How many samples the server keeps between fetches ("Port.GetIntervalCount"),
    /// asked on every call.
    long long SamplingBufferLengthGet() const override;
    /// Sets how many samples the server keeps between fetches.
    void SamplingBufferLengthSet(long long length) override;

    /// The cumulative entries, oldest first.
    std::vector<Data*> CumulativeGet() const override;
    /// The cumulative entry at `index` (0 is the oldest); API::PrivateExceptions::OutOfRange when there is none.
    Data* CumulativeGetByIndex(std::uint32_t index) const override;
    /// The cumulative entry of that sample timestamp (nanoseconds); OutOfRange when there is none.
    Data* CumulativeGetByTime(long long timestamp) const override;
    /// The newest cumulative entry; OutOfRange when the list is empty.
    Data* CumulativeLatestGet() const override;
    /// The number of cumulative entries.
    std::size_t CumulativeLengthGet() const override;

    /// The interval entries, oldest first (the last one is still running).
    std::vector<Data*> IntervalGet() const override;
    /// The interval entry at `index` (0 is the oldest); OutOfRange when there is none.
    Data* IntervalGetByIndex(std::uint32_t index) const override;
    /// The interval entry of that sample timestamp (nanoseconds); OutOfRange when there is none.
    Data* IntervalGetByTime(long long timestamp) const override;
    /// The latest closed interval: the second-to-last entry (the only one when
    /// there is one); OutOfRange when the list is empty.
    Data* IntervalLatestGet() const override;
    /// The number of interval entries.
    std::size_t IntervalLengthGet() const override;

    /// The timestamp of the last record merged, in nanoseconds (0 before any).
    long long RefreshTimestampGet() const override;

    /// Releases every interval entry, then every cumulative entry; sends
    /// nothing; the refresh timestamp stays.
    void Clear();

    /// For the batched refresh.
    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const;
    void AcceptResult(const Record& record);

private:
    void Insert(ChildList<Data>& list, const Data::Sample& sample, ResultDataType type);

    LoadspringPort& fPort;
    long long fRefreshTimestamp = 0;
    // Destroyed last first: the interval entries go before the cumulative ones.
    ChildList<Data> fCumulative;
    ChildList<Data> fInterval;
};

}  // namespace API
