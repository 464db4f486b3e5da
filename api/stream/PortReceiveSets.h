#pragma once
// The three receive counter sets of one port sample, as a port result
// snapshot and a port history entry both hold them: unicast and broadcast,
// taken from the server's two counter maps, and all traffic, derived from
// those two on the client (MergeAllTraffic).
//
// Sets are created on the first sample (children of the owner, in the order
// unicast, broadcast, all traffic) and refilled in place afterwards, so
// pointers that scripts hold stay valid. SampleReset() replaces them with new
// empty sets. They are released broadcast, unicast, all traffic.

#include <functional>

#include "api/core/AbstractObject.h"
#include "api/core/ChildObject.h"
#include "api/core/CounterSource.h"
#include "api/core/ResultFamily.h"
#include "api/stream/LoadspringPortResultRxData.h"
#include "types/ResultRecords.h"

namespace API {
namespace Detail {

using PortCounterMap = Morvanta::Communication::Trigger::CounterMap;

// The all-traffic counters of a sample from its unicast and broadcast maps
// (a map lacking a counter counts as 0 there):
//   PacketCount, ByteCount   the sum; neither map: 0 and a warning about an old server
//   Timestamp                the unicast one (a warning when either is 0 or they
//                            differ); neither map: 0 and the old-server warning
//   TimestampFirst, FramesizeMinimum   the smaller of the values present
//   TimestampLast, FramesizeMaximum    the larger of the values present
//   IntervalDuration         the unicast one unless it is 0 (a warning when
//                            both are non-zero and differ, or both 0);
//                            neither map: interval() — asked last, so that an
//                            error there leaves nothing half-derived
// The result holds its counters in ascending id order.
PortCounterMap MergeAllTraffic(const PortCounterMap& unicast, const PortCounterMap& broadcast,
                               const IntervalSource& interval);

// The sample view of the port receive family (see ResultFamily.h), a base
// of the port result snapshot and of each port history entry: the three
// counter sets of the last sample applied, and the getters over them.
class PortReceiveSets {
public:
    using RxData = LoadspringPortResultRxData;
    using Type = RxData::CounterType;
    using CounterId = Morvanta::Communication::Trigger::CounterId;

    // The three sets; the same objects until the owner resets them. Not owned
    // by the caller. Empty before the first sample: std::runtime_error
    // "API::ChildObject<API::LoadspringPortResultRxData>*: value not set.".
    RxData* RxUnicastGet() { return fUnicast.Get(); }
    RxData* RxBroadcastGet() { return fBroadcast.Get(); }
    RxData* RxAllGet() { return fAll.Get(); }

    // The unicast set's Timestamp and IntervalDuration counters (nanoseconds); no fallback.
    long long TimestampGet() const { return CounterGet(CounterId::Timestamp); }
    long long IntervalDurationGet() const { return CounterGet(CounterId::IntervalDuration); }
    // A counter of the unicast set.
    long long CounterGet(CounterId id) const {
        return ::API::Detail::RequireCounter(fUnicast.Get()->CountersGet(), id);
    }

protected:
    PortReceiveSets() = default;
    ~PortReceiveSets() = default;

    // Refills (or creates, as children of `owner`) the unicast and broadcast
    // sets from `sample`, then the all-traffic set. An error of `fallback`
    // propagates after the first two were refilled; the all-traffic set then
    // keeps its counters.
    void SampleApply(AbstractObject& owner, const Morvanta::Communication::Port::Snapshot& sample,
                     const IntervalSource& fallback) {
        Fill(owner, fUnicast, Type::RxUnicast, sample.unicast);
        Fill(owner, fBroadcast, Type::RxBroadcast, sample.broadcast);
        Fill(owner, fAll, Type::RxAll, MergeAllTraffic(sample.unicast, sample.broadcast, fallback));
    }

    // New empty sets in place of the current ones (which are released).
    void SampleReset(AbstractObject& owner) {
        fUnicast = Create(owner, Type::RxUnicast, PortCounterMap());
        fBroadcast = Create(owner, Type::RxBroadcast, PortCounterMap());
        fAll = Create(owner, Type::RxAll, PortCounterMap());
    }

    // Releases the sets: broadcast, unicast, all traffic.
    void SampleRelease() noexcept {
        fBroadcast.Reset();
        fUnicast.Reset();
        fAll.Reset();
    }

    long long SampleTimestamp() const { return TimestampGet(); }
    bool SampleHasIntervalDuration() const {
        return fUnicast.Get()->CountersGet().contains(CounterId::IntervalDuration);
    }

private:
    static ChildObject<RxData> Create(AbstractObject& owner, Type type, PortCounterMap counters);
    static void Fill(AbstractObject& owner, ChildObject<RxData>& slot, Type type, const PortCounterMap& counters);

    // Declared so that destruction releases broadcast, unicast, all traffic.
    ChildObject<RxData> fAll;
    ChildObject<RxData> fUnicast;
    ChildObject<RxData> fBroadcast;
};

}  // namespace Detail
}  // namespace API
