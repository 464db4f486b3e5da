#pragma once
// The counter interfaces through which scripts read result counters. Each is
// pure (no fields); a family's snapshot and data entry implement the one that
// matches its counters. Every getter is const and returns the value of the
// last record received, raising API::PrivateExceptions::CounterUnavailable for
// a counter that record did not carry; no getter sends a request.

#include <cstdint>
#include <vector>

namespace API {

class Result {
public:
    /// When the counters were taken, in nanoseconds since the epoch.
    virtual long long TimestampGet() const = 0;
    /// When the first counted frame was sent, in nanoseconds since the epoch;
    /// CounterUnavailable while none was counted.
    virtual long long TimestampFirstGet() const = 0;
    /// When the last counted frame was sent, in nanoseconds since the epoch;
    /// CounterUnavailable while none was counted.
    virtual long long TimestampLastGet() const = 0;
    virtual ~Result();
};

class ResultCounters : public Result {
public:
    /// The frames counted; CounterUnavailable when the report lacks the counter.
    virtual long long PacketCountGet() const = 0;
    /// The bytes of those frames.
    virtual long long ByteCountGet() const = 0;
    /// The largest frame counted, in bytes; CounterUnavailable while none was counted.
    virtual long long FramesizeMaximumGet() const = 0;
    /// The smallest frame counted, in bytes; CounterUnavailable while none was counted.
    virtual long long FramesizeMinimumGet() const = 0;
    ~ResultCounters() override;
};

class ResultValidated : public ResultCounters {
public:
    /// The frames counted less the invalid ones (negative when the server
    /// reports more invalid frames than frames).
    virtual long long PacketCountValidGet() const = 0;
    /// The frames counted that the receiver could not use (for latency: no time tag).
    virtual long long PacketCountInvalidGet() const = 0;
    ~ResultValidated() override;
};

class ResultLatency : public ResultValidated {
public:
    /// The smallest latency measured, in nanoseconds; CounterUnavailable while none was measured.
    virtual long long LatencyMinimumGet() const = 0;
    /// The largest latency measured, in nanoseconds.
    virtual long long LatencyMaximumGet() const = 0;
    /// The average latency, in nanoseconds.
    virtual long long LatencyAverageGet() const = 0;
    /// The jitter: the standard deviation of the latency, in nanoseconds.
    virtual long long JitterGet() const = 0;
    ~ResultLatency() override;
};

class ResultLatencyDistribution : public ResultLatency {
public:
    /// The lowest latency the buckets count, in nanoseconds.
    virtual long long RangeMinimumGet() const = 0;
    /// The latency the buckets count up to, in nanoseconds.
    virtual long long RangeMaximumGet() const = 0;
    /// The latency span of one bucket, in nanoseconds.
    virtual long long BucketWidthGet() const = 0;
    /// The number of buckets.
    virtual std::int32_t BucketCountGet() const = 0;
    /// The frames whose latency was below the range.
    virtual long long PacketCountBelowMinimumGet() const = 0;
    /// The frames whose latency was above the range.
    virtual long long PacketCountAboveMaximumGet() const = 0;
    /// The frames counted in each bucket, the lowest latencies first.
    virtual std::vector<long long> PacketCountBucketsGet() const = 0;
    ~ResultLatencyDistribution() override;
};

class ResultOutOfSequence : public ResultValidated {
public:
    /// The frames that arrived out of sequence.
    virtual long long PacketCountOutOfSequenceGet() const = 0;
    ~ResultOutOfSequence() override;
};

class ResultCountersSizeDistribution : public ResultCounters {
public:
    using ResultCounters::PacketCountGet;
    /// The frames of exactly `size` bytes within the size range; 0 for a size
    /// the last report did not name (never CounterUnavailable).
    virtual long long PacketCountGet(int size) const = 0;
    /// The frames smaller than the size range.
    virtual long long PacketCountBelowMinimumGet() const = 0;
    /// The frames larger than the size range.
    virtual long long PacketCountAboveMaximumGet() const = 0;
    ~ResultCountersSizeDistribution() override;
};

}  // namespace API
