#pragma once
// The three receive counter sets of one port sample, as a port result
// snapshot and a port history entry both hold them: unicast and broadcast,
// taken from the server's two counter maps, and all traffic, derived from
// those two on the client (MergeAllTraffic).
//
// Sets are created on the first Apply() (children of the owner, in the order
// unicast, broadcast, all traffic) and refilled in place afterwards, so
// pointers that scripts hold stay valid. Reset() replaces them with new empty
// sets. They are released broadcast, unicast, all traffic.

#include <functional>

#include "api/core/ChildObject.h"
#include "api/results/LoadspringPortResultRxData.h"
#include "types/ResultRecords.h"

namespace API {
namespace Detail {

using PortCounterMap = Morvanta::Communication::Trigger::CounterMap;
// The owner's sampling interval in nanoseconds; may ask the server.
using IntervalSource = std::function<long long()>;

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

class PortReceiveSets {
public:
    using RxData = LoadspringPortResultRxData;
    using Type = RxData::CounterType;

    // Refills (or creates) the unicast and broadcast sets from `sample`, then
    // the all-traffic set. An error of `interval` propagates after the first
    // two were refilled; the all-traffic set then keeps its counters.
    template <class Owner>
    void Apply(Owner& owner, const Morvanta::Communication::Port::Snapshot& sample, const IntervalSource& interval) {
        Fill(owner, fUnicast, Type::RxUnicast, sample.unicast);
        Fill(owner, fBroadcast, Type::RxBroadcast, sample.broadcast);
        Fill(owner, fAll, Type::RxAll, MergeAllTraffic(sample.unicast, sample.broadcast, interval));
    }

    // New empty sets in place of the current ones (which are released).
    template <class Owner>
    void Reset(Owner& owner) {
        fUnicast = Create(owner, Type::RxUnicast, PortCounterMap());
        fBroadcast = Create(owner, Type::RxBroadcast, PortCounterMap());
        fAll = Create(owner, Type::RxAll, PortCounterMap());
    }

    // Releases the sets: broadcast, unicast, all traffic.
    void Release() noexcept {
        fBroadcast.Reset();
        fUnicast.Reset();
        fAll.Reset();
    }

    // Empty before the first Apply(): std::runtime_error
    // "API::ChildObject<API::LoadspringPortResultRxData>*: value not set.".
    RxData* Unicast() const { return fUnicast.Get(); }
    RxData* Broadcast() const { return fBroadcast.Get(); }
    RxData* All() const { return fAll.Get(); }

private:
    template <class Owner>
    static ChildObject<RxData> Create(Owner& owner, Type type, PortCounterMap counters) {
        ChildObject<RxData> handle(new RxData(owner, type, std::move(counters)));
        handle->Initialize();  // on failure the handle releases the set
        return handle;
    }

    template <class Owner>
    static void Fill(Owner& owner, ChildObject<RxData>& slot, Type type, const PortCounterMap& counters) {
        if (slot) {
            slot->SetResults(counters);
        } else {
            slot = Create(owner, type, counters);
        }
    }

    // Declared so that destruction releases broadcast, unicast, all traffic.
    ChildObject<RxData> fAll;
    ChildObject<RxData> fUnicast;
    ChildObject<RxData> fBroadcast;
};

}  // namespace Detail
}  // namespace API
