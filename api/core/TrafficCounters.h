#pragma once
// API::ResultCounters (and API::Result) over any counter-id enumeration with
// the traffic counters (PacketCount, ByteCount, Timestamp, TimestampFirst,
// TimestampLast, FramesizeMinimum, FramesizeMaximum): the getters of the
// transmit, receive and trigger families, named once.
//
// A family with more getters derives from it and adds them:
//
//     template <class Id>
//     class OutOfSequenceCounters : public TrafficCounters<Id, ResultOutOfSequence> {
//         long long PacketCountOutOfSequenceGet() const override { return this->CounterGet(Id::OutOfSequenceCount); }
//         ...
//     };

#include "api/core/CounterSource.h"
#include "api/core/ResultCounterInterfaces.h"
#include "api/core/ResultFamily.h"

namespace API {

// With `kFramesize32` the frame-size getters give the low 32 bits of the
// stored value read as signed (Detail::Low32), for records that hold frame
// sizes in 32 bits.
template <class Id, class Interface = ResultCounters, bool kFramesize32 = false>
class TrafficCounters : public Interface, public CounterSource<Id> {
public:
    using Interface::PacketCountGet;  // an interface may add overloads (a count per frame size)
    long long TimestampGet() const override { return this->CounterGet(Id::Timestamp); }
    long long TimestampFirstGet() const override { return this->CounterGet(Id::TimestampFirst); }
    long long TimestampLastGet() const override { return this->CounterGet(Id::TimestampLast); }
    long long PacketCountGet() const override { return this->CounterGet(Id::PacketCount); }
    long long ByteCountGet() const override { return this->CounterGet(Id::ByteCount); }
    long long FramesizeMaximumGet() const override { return Framesize(this->CounterGet(Id::FramesizeMaximum)); }
    long long FramesizeMinimumGet() const override { return Framesize(this->CounterGet(Id::FramesizeMinimum)); }

private:
    static long long Framesize(long long value) { return kFramesize32 ? Detail::Low32(value) : value; }
};

}  // namespace API
