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
    virtual long long TimestampGet() const = 0;
    virtual long long TimestampFirstGet() const = 0;
    virtual long long TimestampLastGet() const = 0;
    virtual ~Result();
};

class ResultCounters : public Result {
public:
    virtual long long PacketCountGet() const = 0;
    virtual long long ByteCountGet() const = 0;
    virtual long long FramesizeMaximumGet() const = 0;
    virtual long long FramesizeMinimumGet() const = 0;
    ~ResultCounters() override;
};

class ResultValidated : public ResultCounters {
public:
    virtual long long PacketCountValidGet() const = 0;
    virtual long long PacketCountInvalidGet() const = 0;
    ~ResultValidated() override;
};

class ResultLatency : public ResultValidated {
public:
    virtual long long LatencyMinimumGet() const = 0;
    virtual long long LatencyMaximumGet() const = 0;
    virtual long long LatencyAverageGet() const = 0;
    virtual long long JitterGet() const = 0;
    ~ResultLatency() override;
};

class ResultLatencyDistribution : public ResultLatency {
public:
    virtual long long RangeMinimumGet() const = 0;
    virtual long long RangeMaximumGet() const = 0;
    virtual long long BucketWidthGet() const = 0;
    virtual std::int32_t BucketCountGet() const = 0;
    virtual long long PacketCountBelowMinimumGet() const = 0;
    virtual long long PacketCountAboveMaximumGet() const = 0;
    virtual std::vector<long long> PacketCountBucketsGet() const = 0;
    ~ResultLatencyDistribution() override;
};

class ResultOutOfSequence : public ResultValidated {
public:
    virtual long long PacketCountOutOfSequenceGet() const = 0;
    ~ResultOutOfSequence() override;
};

class ResultCountersSizeDistribution : public ResultCounters {
public:
    using ResultCounters::PacketCountGet;
    // Received frames of exactly `size` bytes.
    virtual long long PacketCountGet(int size) const = 0;
    virtual long long PacketCountBelowMinimumGet() const = 0;
    virtual long long PacketCountAboveMaximumGet() const = 0;
    ~ResultCountersSizeDistribution() override;
};

}  // namespace API
