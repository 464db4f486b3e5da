#pragma once
// The result of a port's size distribution trigger as a result family (see
// api/core/ResultFamily.h), a snapshot only: the trigger's cumulative
// counters with the frames received per exact frame size
// ("SizeDistribution.GetCounters" with the trigger's remote id, also
// "/Batch"). Where it differs from the basic trigger's snapshot:
//   - its record carries the size map beside the counters (SizeMapView);
//   - there is no interval duration and no history;
//   - the counters of the frames below the minimum and above the maximum
//     size of the server's range (170, 180), shown as "PacketCount.BelowMinimum"
//     and "PacketCount.AboveMaximum";
//   - the frame sizes keep all 64 bits of their counters;
//   - its description block is "TriggerSizeDistributionResult".

#include "api/core/SizeMapView.h"
#include "api/core/TrafficCounters.h"
#include "types/CounterIds.h"
#include "types/SizeDistributionCommands.h"

namespace API {

class TriggerSizeDistributionResultSnapshot;

// The size distribution's getters over the counters of one counter-id enumeration.
template <class Id>
class SizeDistributionCounters : public TrafficCounters<Id, ResultCountersSizeDistribution> {
public:
    using TrafficCounters<Id, ResultCountersSizeDistribution>::PacketCountGet;
    long long PacketCountBelowMinimumGet() const override { return this->CounterGet(Id::PacketCountBelowMinimum); }
    long long PacketCountAboveMaximumGet() const override { return this->CounterGet(Id::PacketCountAboveMaximum); }
};

struct TriggerSizeDistributionResultFamily : SnapshotOnly {
    using Id = Morvanta::Communication::SizeDistribution::CounterId;
    using Snapshot = TriggerSizeDistributionResultSnapshot;
    using Counters = SizeDistributionCounters<Id>;
    using View = SizeMapView<TriggerSizeDistributionResultFamily>;
    using GetCounters = Morvanta::Communication::SizeDistribution::GetCounters;
    static constexpr Id kTimestamp = Id::Timestamp;
    static constexpr const char* kSnapshotName = "TriggerSizeDistributionResult";
    static constexpr CounterAttribute<Id> kCounterAttributes[] = {
        {"PacketCount", Id::PacketCount},
        {"ByteCount", Id::ByteCount, TextForm::DataSize},
        {"PacketCount.BelowMinimum", Id::PacketCountBelowMinimum},
        {"PacketCount.AboveMaximum", Id::PacketCountAboveMaximum},
        {"Timestamp", Id::Timestamp, TextForm::Duration},
        {"Timestamp.First", Id::TimestampFirst, TextForm::Duration},
        {"Timestamp.Last", Id::TimestampLast, TextForm::Duration},
        {"Framesize.Minimum", Id::FramesizeMinimum, TextForm::DataSize},
        {"Framesize.Maximum", Id::FramesizeMaximum, TextForm::DataSize},
    };
};

}  // namespace API
