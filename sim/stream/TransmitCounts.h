#pragma once
// What the transmit result areas of the simulated server ask of the traffic:
// the frames that a stream or a frame sent in a window of the sim clock. The
// size modifier results of a frame are the frame's, with their sizes.
//
// Counters count from the owner's last clear on: a window that starts before
// it is cut there ("Stream.ClearCounters" clears the stream and its frames,
// "Frame.ClearCounters" the frame; starting a run clears both). So the
// cumulative counters at `now` are sent(id, kSince, now) and an interval
// sample is sent(id, start, end). Nothing past the clock counts, so a window
// that ends later is cut at now.
//
// sim/stream/Traffic.h implements it over the segment; sim::Areas holds the
// server's (Areas::traffic).

#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "rpc/RemoteId.h"

namespace loadspring {
namespace sim {

struct TxCount {
    std::int64_t packets = 0;
    std::int64_t bytes = 0;
    // Send times of the first and the last frame and the smallest and largest
    // size; meaningful only when packets > 0.
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t minSize = 0;
    std::int64_t maxSize = 0;
    std::map<std::int64_t, std::int64_t> sizes;  // frames sent, by size in bytes
};

// The counter map of `sent`, stamped `timestamp`: PacketCount, ByteCount,
// Timestamp always; TimestampFirst, TimestampLast, FramesizeMinimum and
// FramesizeMaximum only once a frame counted. Any family whose ids name
// these counters (transmit results, receive triggers, size distributions).
template <class Map>
Map TrafficCounterMapOf(const TxCount& sent, long long timestamp) {
    using Id = typename Map::key_type;
    Map map;
    map[Id::PacketCount] = sent.packets;
    map[Id::ByteCount] = sent.bytes;
    map[Id::Timestamp] = timestamp;
    if (sent.packets > 0) {
        map[Id::TimestampFirst] = sent.first;
        map[Id::TimestampLast] = sent.last;
        map[Id::FramesizeMinimum] = sent.minSize;
        map[Id::FramesizeMaximum] = sent.maxSize;
    }
    return map;
}

// TrafficCounterMapOf, then IntervalDuration when given.
template <class Map>
Map CounterMapOf(const TxCount& sent, long long timestamp, std::optional<long long> intervalDuration) {
    Map map = TrafficCounterMapOf<Map>(sent, timestamp);
    if (intervalDuration) map[Map::key_type::IntervalDuration] = *intervalDuration;
    return map;
}

class TransmitCounts {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    static constexpr std::int64_t kSince = std::numeric_limits<std::int64_t>::min();

    virtual ~TransmitCounts() = default;
    // What the stream (the frame) sent in [t0, t1) since its last clear.
    virtual TxCount stream(const RemoteId& stream, std::int64_t t0, std::int64_t t1) const = 0;
    virtual TxCount frame(const RemoteId& frame, std::int64_t t0, std::int64_t t1) const = 0;
};

// A server on which nothing transmits.
class NothingSent : public TransmitCounts {
public:
    TxCount stream(const RemoteId&, std::int64_t, std::int64_t) const override { return {}; }
    TxCount frame(const RemoteId&, std::int64_t, std::int64_t) const override { return {}; }
};

}  // namespace sim
}  // namespace loadspring
