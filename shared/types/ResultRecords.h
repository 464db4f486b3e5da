#pragma once
// The records of the counter, history, capture and run-time status replies.
//
// Each record is a plain value whose members() list its members in wire
// order; it travels as a LIST of them (rpc/Pack.h). Reading is lenient about
// length: a reply shorter than the record leaves the trailing members at
// their defaults, and extra elements are ignored. A counter map that cannot
// be read (ids and values of different lengths, more counters than the area's
// capacity) fails the whole record with std::runtime_error.
//
// Timestamps are signed 64-bit nanoseconds since the epoch. A history holds
// the interval maps first and the cumulative maps second.

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"

namespace Morvanta {
namespace Communication {

namespace Detail {

// Member-wise equality for a record R (R derives from RecordEquality<R>).
template <class R>
struct RecordEquality {
    friend bool operator==(const R& a, const R& b) { return a.members() == b.members(); }
    friend bool operator!=(const R& a, const R& b) { return !(a == b); }
};

// Writes a std::map member as [keys, values]. The packing layer only reads
// std::map, so a record holding one returns this from its const members().
template <class K, class V>
struct MapWriter {
    const std::map<K, V>* map;
    friend bool operator==(const MapWriter& a, const MapWriter& b) { return *a.map == *b.map; }
};

template <class K, class V>
MapWriter<K, V> WriteMap(const std::map<K, V>& map) {
    return MapWriter<K, V>{&map};
}

template <class K, class V>
RPC::RecursiveAttribute Pack(const MapWriter<K, V>& writer) {
    using RPC::Pack;
    std::vector<K> keys;
    std::vector<V> values;
    keys.reserve(writer.map->size());
    values.reserve(writer.map->size());
    for (const auto& entry : *writer.map) {
        keys.push_back(entry.first);
        values.push_back(entry.second);
    }
    std::vector<RPC::RecursiveAttribute> nodes;
    nodes.push_back(Pack(keys));
    nodes.push_back(Pack(values));
    return RPC::RecursiveAttribute(std::move(nodes));
}

}  // namespace Detail

// ---- the shapes most areas share ---------------------------------------------------

// A snapshot: [timestamp, counters].
template <class Map>
struct CounterSnapshot : Detail::RecordEquality<CounterSnapshot<Map>> {
    long long timestamp = 0;
    Map counters;

    CounterSnapshot() = default;
    CounterSnapshot(long long time, Map map) : timestamp(time), counters(std::move(map)) {}

    auto members() { return std::tie(timestamp, counters); }
    auto members() const { return std::tie(timestamp, counters); }
};

// A snapshot with packet counts per frame size in bytes:
// [timestamp, counters, [sizes, counts]].
template <class Map>
struct CounterSnapshotBySize : Detail::RecordEquality<CounterSnapshotBySize<Map>> {
    long long timestamp = 0;
    Map counters;
    std::map<int, long long> packetCountPerSize;

    CounterSnapshotBySize() = default;
    CounterSnapshotBySize(long long time, Map map, std::map<int, long long> perSize)
        : timestamp(time), counters(std::move(map)), packetCountPerSize(std::move(perSize)) {}

    auto members() { return std::tie(timestamp, counters, packetCountPerSize); }
    auto members() const {
        return std::make_tuple(std::cref(timestamp), std::cref(counters), Detail::WriteMap(packetCountPerSize));
    }
};

// A history: [timestamp, [interval maps...], [cumulative maps...]].
template <class Map>
struct CounterHistory : Detail::RecordEquality<CounterHistory<Map>> {
    long long timestamp = 0;
    std::vector<Map> interval;
    std::vector<Map> cumulative;

    CounterHistory() = default;
    CounterHistory(long long time, std::vector<Map> intervalMaps, std::vector<Map> cumulativeMaps)
        : timestamp(time), interval(std::move(intervalMaps)), cumulative(std::move(cumulativeMaps)) {}

    auto members() { return std::tie(timestamp, interval, cumulative); }
    auto members() const { return std::tie(timestamp, interval, cumulative); }
};

// ---- per area ------------------------------------------------------------------------

namespace Frame {
using Result = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;
using FrameSizeModifierResult = CounterSnapshotBySize<CounterMap>;
}  // namespace Frame

namespace Trigger {
using Result = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;
}  // namespace Trigger

namespace SizeDistribution {
using SizeDistributionCounters = CounterSnapshotBySize<CounterMap>;
}  // namespace SizeDistribution

namespace OutOfSequence {
using Result = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;
}  // namespace OutOfSequence

namespace Latency {
namespace Basic {
using Result = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;
}  // namespace Basic

namespace Tracker {
// [timestamp, counters, [count of bucket 0, 1, ...]].
struct Result : Communication::Detail::RecordEquality<Result> {
    long long timestamp = 0;
    CounterMap counters;
    std::vector<long long> bucketCounts;

    Result() = default;
    Result(long long time, CounterMap map, std::vector<long long> buckets)
        : timestamp(time), counters(std::move(map)), bucketCounts(std::move(buckets)) {}

    auto members() { return std::tie(timestamp, counters, bucketCounts); }
    auto members() const { return std::tie(timestamp, counters, bucketCounts); }
};

// [timestamp, interval maps, cumulative maps, interval bucket counts,
// cumulative bucket counts]: one bucket-count vector per map of its list.
struct ResultHistory : Communication::Detail::RecordEquality<ResultHistory> {
    long long timestamp = 0;
    std::vector<CounterMap> interval;
    std::vector<CounterMap> cumulative;
    std::vector<std::vector<long long>> intervalBucketCounts;
    std::vector<std::vector<long long>> cumulativeBucketCounts;

    ResultHistory() = default;
    ResultHistory(long long time, std::vector<CounterMap> intervalMaps, std::vector<CounterMap> cumulativeMaps,
                  std::vector<std::vector<long long>> intervalBuckets,
                  std::vector<std::vector<long long>> cumulativeBuckets)
        : timestamp(time),
          interval(std::move(intervalMaps)),
          cumulative(std::move(cumulativeMaps)),
          intervalBucketCounts(std::move(intervalBuckets)),
          cumulativeBucketCounts(std::move(cumulativeBuckets)) {}

    auto members() { return std::tie(timestamp, interval, cumulative, intervalBucketCounts, cumulativeBucketCounts); }
    auto members() const {
        return std::tie(timestamp, interval, cumulative, intervalBucketCounts, cumulativeBucketCounts);
    }
};
// Read as any record, then refused (std::runtime_error) when a list of maps
// and its list of bucket counts differ in length: a sample is never paired
// with another's buckets or left without its own.
void Unpack(const RPC::RecursiveAttribute& source, ResultHistory& history);
}  // namespace Tracker
}  // namespace Latency

namespace InterfaceMonitor {
using InterfaceMonitorResult = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;
}  // namespace InterfaceMonitor

namespace HTTP {
namespace MultiClient {
using History = CounterHistory<CounterMap>;
}  // namespace MultiClient
}  // namespace HTTP

namespace Capture {
// One captured frame: [timestamp, STRING[bytes]].
struct FrameInfo : Communication::Detail::RecordEquality<FrameInfo> {
    long long timestamp = 0;
    std::vector<unsigned char> bytes;

    FrameInfo() = default;
    FrameInfo(long long time, std::vector<unsigned char> frameBytes) : timestamp(time), bytes(std::move(frameBytes)) {}

    auto members() { return std::tie(timestamp, bytes); }
    auto members() const { return std::tie(timestamp, bytes); }
};

// [timestamp, [frame, frame, ...]], frames in the order sent.
struct CaptureResult : Communication::Detail::RecordEquality<CaptureResult> {
    long long timestamp = 0;
    std::vector<FrameInfo> frames;

    CaptureResult() = default;
    CaptureResult(long long time, std::vector<FrameInfo> captured) : timestamp(time), frames(std::move(captured)) {}

    auto members() { return std::tie(timestamp, frames); }
    auto members() const { return std::tie(timestamp, frames); }
};
}  // namespace Capture

namespace Port {
// One receive sample of a port: [unicast counters, broadcast counters]. A
// server of an older version sends the unicast map only, so the broadcast
// map stays empty then.
//
// Reading is lenient per map: a map that is missing, shorter than [ids,
// values] or holds more than 16 counters stays empty and the other map is
// still read. Ids and values of different lengths, and elements of the wrong
// kind, are refused (std::runtime_error / std::bad_cast) like everywhere else.
struct Snapshot : Communication::Detail::RecordEquality<Snapshot> {
    Trigger::CounterMap unicast;
    Trigger::CounterMap broadcast;

    Snapshot() = default;
    Snapshot(Trigger::CounterMap unicastMap, Trigger::CounterMap broadcastMap)
        : unicast(std::move(unicastMap)), broadcast(std::move(broadcastMap)) {}

    auto members() { return std::tie(unicast, broadcast); }
    auto members() const { return std::tie(unicast, broadcast); }
};
void Unpack(const RPC::RecursiveAttribute& source, Snapshot& snapshot);

// The reply of "Port.GetCounters": [timestamp, snapshot].
struct Result : Communication::Detail::RecordEquality<Result> {
    long long timestamp = 0;
    Snapshot snapshot;

    Result() = default;
    Result(long long time, Snapshot sample) : timestamp(time), snapshot(std::move(sample)) {}

    auto members() { return std::tie(timestamp, snapshot); }
    auto members() const { return std::tie(timestamp, snapshot); }
};

// The reply of "Port.GetHistoryCounters": [timestamp, [interval samples...],
// [cumulative samples...]], samples oldest first.
struct History : Communication::Detail::RecordEquality<History> {
    long long timestamp = 0;
    std::vector<Snapshot> interval;
    std::vector<Snapshot> cumulative;

    History() = default;
    History(long long time, std::vector<Snapshot> intervalSamples, std::vector<Snapshot> cumulativeSamples)
        : timestamp(time), interval(std::move(intervalSamples)), cumulative(std::move(cumulativeSamples)) {}

    auto members() { return std::tie(timestamp, interval, cumulative); }
    auto members() const { return std::tie(timestamp, interval, cumulative); }
};
}  // namespace Port

namespace Stream {
using StreamResult = CounterSnapshot<CounterMap>;
using History = CounterHistory<CounterMap>;

// Keys of a stream's run-time status map.
enum class RuntimeStatusId : std::int32_t { TransmitStatus = 1, TransmitErrorStatus = 100, TransmitErrorSource = 101 };
// Values under RuntimeStatusId::TransmitStatus.
enum class TransmitStatus : std::int32_t { Inactive = 1, Active = 2 };
// Values under RuntimeStatusId::TransmitErrorStatus.
enum class TransmitErrorStatus : std::int32_t { None = 0, OutOfResources = 1 };
// Values under RuntimeStatusId::TransmitErrorSource.
enum class TransmitErrorSource : std::int32_t { None = 0, InterfaceHardware = 1, SchedulingConflict = 2, TxUser = 3 };

// [timestamp, [INT32[ids...], INT32[codes...]]]. A reply is read into a
// default record, so a status the reply lacks keeps its default code.
struct RuntimeStatusResult : Communication::Detail::RecordEquality<RuntimeStatusResult> {
    long long timestamp;
    std::map<RuntimeStatusId, int> status;

    // Now (system clock), inactive, no error: {1: 1, 100: 0, 101: 0}.
    RuntimeStatusResult();
    RuntimeStatusResult(long long time, std::map<RuntimeStatusId, int> statusMap)
        : timestamp(time), status(std::move(statusMap)) {}

    void setActive(bool active);
    void setError(TransmitErrorStatus errorStatus, TransmitErrorSource errorSource);

    auto members() { return std::tie(timestamp, status); }
    auto members() const { return std::make_tuple(std::cref(timestamp), Detail::WriteMap(status)); }
};
}  // namespace Stream

}  // namespace Communication
}  // namespace Morvanta
