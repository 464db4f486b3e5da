#pragma once
// The statistics record of the IGMP and MLD areas: one cumulative snapshot,
// [INT64[timestamp], [INT32[ids...], INT64[counts...]]].
//
// The counters are a std::map read as the packing layer reads maps: id and
// count arrays of different lengths refuse the record ("Deserialization failed
// for std::map: number of keys != number of values."), a repeated id keeps
// its later count, and a record shorter than its two members leaves the
// missing ones at their defaults (timestamp 0, no counters).

#include <map>
#include <tuple>

#include "rpc/Pack.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {

template <class CounterId>
struct MulticastCounterSnapshot : Detail::RecordEquality<MulticastCounterSnapshot<CounterId>> {
    long long timestamp = 0;
    std::map<CounterId, long long> counters;

    MulticastCounterSnapshot() = default;
    MulticastCounterSnapshot(long long time, std::map<CounterId, long long> map)
        : timestamp(time), counters(std::move(map)) {}

    auto members() { return std::tie(timestamp, counters); }
    auto members() const { return std::make_tuple(std::cref(timestamp), Detail::WriteMap(counters)); }
};

}  // namespace Communication
}  // namespace Morvanta
