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
#include "types/CounterIds.h"
#include "types/LatencyTrackerCommands.h"

namespace API {

class LatencyDistributionResultData;
class LatencyDistributionResultHistory;
class LatencyDistributionResultSnapshot;

// ---- latency counters (the same for every latency family) ------------------------------
//
// The getters of ResultLatency over any counter-id enumeration that names
// PacketCountInvalid, MinimumLatency, AverageLatency, MaximumLatency and
// Jitter. With `Interface` ResultLatency (or one derived from it) they
// implement it; over ResultCounters they are plain getters.

template <class Id, class Interface>
class LatencyCounters : public TrafficCounters<Id, Interface, true> {
public:
    long long PacketCountValidGet() const { return ValidPacketCount(*this); }
    long long PacketCountInvalidGet() const { return this->CounterGet(Id::PacketCountInvalid); }
    long long LatencyMinimumGet() const { return this->CounterGet(Id::MinimumLatency); }
    long long LatencyMaximumGet() const { return this->CounterGet(Id::MaximumLatency); }
    long long LatencyAverageGet() const { return this->CounterGet(Id::AverageLatency); }
    long long JitterGet() const { return this->CounterGet(Id::Jitter); }

    // The packet count less the invalid count, the packet count read first;
    // negative when the server counts more invalid packets than packets, and
    // taken without signed overflow.
    static long long ValidPacketCount(const CounterSource<Id>& counters) {
        const auto packets = static_cast<unsigned long long>(counters.CounterGet(Id::PacketCount));
        const auto invalid = static_cast<unsigned long long>(counters.CounterGet(Id::PacketCountInvalid));
        return static_cast<long long>(packets - invalid);
    }
};

// The description attributes of the latency counters.
#define LS_LATENCY_COUNTER_ATTRIBUTES(Id, Counters)                                             \
    {"PacketCount.Invalid", Id::PacketCountInvalid},                                            \
        {"PacketCount.Valid", Id::PacketCount, TextForm::Decimal, &Counters::ValidPacketCount}, \
        {"Latency.Minimum", Id::MinimumLatency, TextForm::Duration},                            \
        {"Latency.Average", Id::AverageLatency, TextForm::Duration},                            \
        {"Latency.Maximum", Id::MaximumLatency, TextForm::Duration}, {                          \
        "Jitter", Id::Jitter, TextForm::Duration                                                \
    }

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

struct LatencyDistributionResultFamily : Morvanta::Communication::Latency::Tracker::ResultCommands {
    using Id = Morvanta::Communication::Latency::Tracker::CounterId;
    using Snapshot = LatencyDistributionResultSnapshot;
    using History = LatencyDistributionResultHistory;
    using Data = LatencyDistributionResultData;
    using Counters = LatencyDistributionCounters<Id, ResultCounters>;
    using SnapshotCounters = LatencyDistributionCounters<Id, ResultLatencyDistribution>;
    using View = BucketListView<LatencyDistributionResultFamily, Counters, false>;
    using SnapshotView = BucketListView<LatencyDistributionResultFamily, SnapshotCounters, true>;
    using HistoryOwner = void;

    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr Id kIntervalDuration = Id::IntervalDuration;
    static constexpr const char* kSnapshotName = "LatencyDistributionResult";
    static constexpr const char* kHistoryName = "LatencyDistributionResultHistory";
    static constexpr const char* kDataName = "LatencyDistributionResult";

    // What the snapshot reads as 0 when the record lacks it.
    static constexpr Id kZeroWhenAbsent[] = {Id::PacketCountInvalid, Id::PacketCountBelowMinimum,
                                             Id::PacketCountAboveMaximum};

    // The entries'.
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        {"PacketCount", Id::PacketCount},
        {"ByteCount", Id::ByteCount, TextForm::DataSize},
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"Timestamp.First", Id::TimestampFirst, TextForm::Duration},
        {"Timestamp.Last", Id::TimestampLast, TextForm::Duration},
        {"Framesize.Minimum", Id::FramesizeMinimum, TextForm::DataSize32},
        {"Framesize.Maximum", Id::FramesizeMaximum, TextForm::DataSize32},
        LS_LATENCY_COUNTER_ATTRIBUTES(Id, Counters),
        {"PacketCount.BelowMinimum", Id::PacketCountBelowMinimum},
        {"PacketCount.AboveMaximum", Id::PacketCountAboveMaximum},
        {"Interval.Duration", Id::IntervalDuration, TextForm::Duration},
    };
    // The snapshot's (and "Refresh.Timestamp").
    static constexpr CounterAttribute<Id> kSnapshotAttributes[] = {
        {"PacketCount", Id::PacketCount},
        {"ByteCount", Id::ByteCount, TextForm::DataSize},
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"Timestamp.First", Id::TimestampFirst, TextForm::Duration},
        {"Timestamp.Last", Id::TimestampLast, TextForm::Duration},
        {"Framesize.Minimum", Id::FramesizeMinimum, TextForm::DataSize32},
        {"Framesize.Maximum", Id::FramesizeMaximum, TextForm::DataSize32},
        LS_LATENCY_COUNTER_ATTRIBUTES(Id, SnapshotCounters),
        {"PacketCount.BelowMinimum", Id::PacketCountBelowMinimum},
        {"PacketCount.AboveMaximum", Id::PacketCountAboveMaximum},
        {"Range.Minimum", Id::RangeMinimum, TextForm::Duration},
        {"Range.Maximum", Id::RangeMaximum, TextForm::Duration},
    };

    static constexpr TextForm kTimeForm = TextForm::Duration;
    static constexpr HistoryMerge kMerge = HistoryMerge::ReplaceLast;
    static constexpr bool kSamplingCached = true;
    static constexpr IntervalFill kEntryInterval = IntervalFill::Never;
};

}  // namespace API
