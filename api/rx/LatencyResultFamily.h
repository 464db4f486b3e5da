#pragma once
// What the result families of the latency receivers share (see
// api/core/ResultFamily.h): the traffic counters of
// api/core/TrafficResultFamily.h with the frame sizes in 32 bits (the low 32
// bits of the counters, read as signed), and the latency counters of one
// counter-id enumeration:
//   "PacketCount.Invalid"  PacketCountInvalid, decimal: frames that carried no
//                          usable time tag
//   "PacketCount.Valid"    PacketCount less PacketCountInvalid, decimal (taken
//                          without overflow; negative when the server counts
//                          more invalid frames than frames)
//   "Latency.Minimum", "Latency.Average", "Latency.Maximum"
//                          MinimumLatency, AverageLatency, MaximumLatency, durations
//   "Jitter"               Jitter (the standard deviation of the latency), a duration
// read through API::ResultLatency (LatencyCounters).
//
// A family table derives from LatencyResultFamily<Id> and its area's
// command table and adds its class and description names, its history
// owner and when an entry lacking the interval duration asks its history.
// A family with more counters (the latency distribution) derives its
// counter interface from LatencyCounters<Id, ResultLatencyDistribution> and
// joins kLatencyAttributes and its own attributes to the traffic ones
// (JoinAttributes).

#include "api/core/CounterSource.h"
#include "api/core/ResultCounterInterfaces.h"
#include "api/core/TrafficCounters.h"
#include "api/core/TrafficResultFamily.h"

namespace API {

namespace Detail {

// PacketCount less PacketCountInvalid, wrapping instead of overflowing.
template <class Id>
long long ValidPacketCount(const CounterSource<Id>& counters) {
    const long long all = counters.CounterGet(Id::PacketCount);  // first: its absence is reported first
    const long long invalid = counters.CounterGet(Id::PacketCountInvalid);
    return static_cast<long long>(static_cast<unsigned long long>(all) - static_cast<unsigned long long>(invalid));
}

}  // namespace Detail

// The getters of API::ResultLatency over the counter ids `Id`. With
// `Interface` ResultLatency (or one derived from it) they implement it; over
// ResultCounters (a history entry) they are plain getters.
template <class Id, class Interface = ResultLatency>
class LatencyCounters : public TrafficCounters<Id, Interface, true> {
public:
    long long PacketCountValidGet() const { return Detail::ValidPacketCount<Id>(*this); }
    long long PacketCountInvalidGet() const { return this->CounterGet(Id::PacketCountInvalid); }
    long long LatencyMinimumGet() const { return this->CounterGet(Id::MinimumLatency); }
    long long LatencyMaximumGet() const { return this->CounterGet(Id::MaximumLatency); }
    long long LatencyAverageGet() const { return this->CounterGet(Id::AverageLatency); }
    long long JitterGet() const { return this->CounterGet(Id::Jitter); }
};

// The description attributes of the latency counters.
template <class Id>
inline constexpr CounterAttribute<Id> kLatencyAttributes[] = {
    {"PacketCount.Invalid", Id::PacketCountInvalid},
    {"PacketCount.Valid", Id::PacketCount, TextForm::Decimal, &Detail::ValidPacketCount<Id>},
    {"Latency.Minimum", Id::MinimumLatency, TextForm::Duration},
    {"Latency.Average", Id::AverageLatency, TextForm::Duration},
    {"Latency.Maximum", Id::MaximumLatency, TextForm::Duration},
    {"Jitter", Id::Jitter, TextForm::Duration},
};

template <class CounterId>
struct LatencyResultFamily : TrafficResultFamily<CounterId, true> {
    using Id = CounterId;
    using Counters = LatencyCounters<Id>;
    static constexpr auto kCounterAttributes =
        JoinAttributes(TrafficResultFamily<CounterId, true>::kCounterAttributes, kLatencyAttributes<Id>);
};

}  // namespace API
