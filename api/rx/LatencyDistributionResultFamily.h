#pragma once
// The results of a port's latency distribution trigger as a result family
// (see api/core/ResultFamily.h): the tracker's cumulative counters with the
// packet count of every bucket ("Latency.Tracker.GetCounters"), its history
// ("Latency.Tracker.GetHistoryCounters", "Latency.Tracker.Get/SetIntervalDuration",
// "Latency.Tracker.Get/SetIntervalBufferLength") and the history's entries,
// all named by the tracker's remote id.
//
// The samples keep their bucket lists beside the counters (BucketListView);
// where the family differs from the traffic families:
//   - the snapshot implements ResultLatencyDistribution; the entries only
//     ResultCounters, their latency, range and bucket getters being plain;
//   - the snapshot reads an absent invalid, below-range or above-range count
//     as 0 (getters and descriptions); the entries raise for every absent
//     counter;
//   - the frame sizes and the bucket count are the low 32 bits of their
//     counters, read as signed;
//   - nothing completes a missing interval duration: the snapshot has none,
//     an entry's IntervalDurationGet() raises when its sample lacks it;
//   - the snapshot and its entries are both "LatencyDistributionResult" in
//     descriptions; the snapshot shows the range, the entries the interval
//     duration.

#include <cstdint>
#include <vector>

#include "api/core/BucketListView.h"
#include "api/core/CounterSource.h"
#include "api/core/ResultCounterInterfaces.h"
#include "api/core/ResultFamily.h"
#include "api/core/TrafficCounters.h"
#include "api/core/TrafficResultFamily.h"
#include "api/rx/LatencyResultFamily.h"
#include "types/CounterIds.h"
#include "types/LatencyTrackerCommands.h"

namespace API {

class LatencyDistributionResultData;
class LatencyDistributionResultHistory;
class LatencyDistributionResultSnapshot;

// ---- the distribution's own counters ------------------------------------------------------

template <class Id, class Interface>
class LatencyDistributionCounters : public LatencyCounters<Id, Interface> {
public:
    long long RangeMinimumGet() const { return this->CounterGet(Id::RangeMinimum); }
    long long RangeMaximumGet() const { return this->CounterGet(Id::RangeMaximum); }
    long long BucketWidthGet() const { return this->CounterGet(Id::BucketWidth); }
    std::int32_t BucketCountGet() const {
        return static_cast<std::int32_t>(Detail::Low32(this->CounterGet(Id::BucketCount)));
    }
    long long PacketCountBelowMinimumGet() const { return this->CounterGet(Id::PacketCountBelowMinimum); }
    long long PacketCountAboveMaximumGet() const { return this->CounterGet(Id::PacketCountAboveMaximum); }
};

struct LatencyDistributionResultFamily : Morvanta::Communication::Latency::Tracker::ResultCommands, ReplacingHistory {
    using Id = Morvanta::Communication::Latency::Tracker::CounterId;
    using Snapshot = LatencyDistributionResultSnapshot;
    using History = LatencyDistributionResultHistory;
    using Data = LatencyDistributionResultData;
    using Counters = LatencyDistributionCounters<Id, ResultCounters>;
    using SnapshotCounters = LatencyDistributionCounters<Id, ResultLatencyDistribution>;
    using View = BucketListView<LatencyDistributionResultFamily, Counters, false>;
    using SnapshotView = BucketListView<LatencyDistributionResultFamily, SnapshotCounters, true>;

    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "LatencyDistributionResult";
    static constexpr const char* kHistoryName = "LatencyDistributionResultHistory";
    static constexpr const char* kDataName = "LatencyDistributionResult";

    // What the snapshot reads as 0 when the record lacks it.
    static constexpr Id kZeroWhenAbsent[] = {Id::PacketCountInvalid, Id::PacketCountBelowMinimum,
                                             Id::PacketCountAboveMaximum};

    // The entries'.
    static constexpr auto kCounterAttributes =
        JoinAttributes(JoinAttributes(kTrafficAttributes<Id, TextForm::DataSize32>, kLatencyAttributes<Id>),
                       {{"PacketCount.BelowMinimum", Id::PacketCountBelowMinimum},
                        {"PacketCount.AboveMaximum", Id::PacketCountAboveMaximum},
                        {"Interval.Duration", Id::IntervalDuration, TextForm::Duration}});
    // The snapshot's (and "Refresh.Timestamp").
    static constexpr auto kSnapshotAttributes =
        JoinAttributes(JoinAttributes(kTrafficAttributes<Id, TextForm::DataSize32>, kLatencyAttributes<Id>),
                       {{"PacketCount.BelowMinimum", Id::PacketCountBelowMinimum},
                        {"PacketCount.AboveMaximum", Id::PacketCountAboveMaximum},
                        {"Range.Minimum", Id::RangeMinimum, TextForm::Duration},
                        {"Range.Maximum", Id::RangeMaximum, TextForm::Duration}});

    static constexpr IntervalFill kEntryInterval = IntervalFill::Never;
    static constexpr bool kMissingTimestampRaises = true;
};

}  // namespace API
