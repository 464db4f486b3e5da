#pragma once
// The history interface of a result family over its data class D: the
// sampling settings and the cumulative and interval lists. The pointers it
// hands out are owned by the history and stay valid until it clears its lists
// or is destroyed.

#include <cstdint>
#include <cstddef>
#include <vector>

namespace API {

template <class D>
class ResultHistory {
public:
    // Nanoseconds; asks the server while the value is not known yet.
    virtual long long SamplingIntervalDurationGet() const = 0;
    // Empties both lists once the server accepted the new duration.
    virtual void SamplingIntervalDurationSet(long long duration) = 0;
    // Samples the server keeps before the client fetches them.
    virtual long long SamplingBufferLengthGet() const = 0;
    virtual void SamplingBufferLengthSet(long long length) = 0;

    // Oldest first. Lookups that find nothing raise API::PrivateExceptions::OutOfRange.
    virtual std::vector<D*> CumulativeGet() const = 0;
    virtual D* CumulativeGetByIndex(std::uint32_t index) const = 0;
    virtual D* CumulativeGetByTime(long long timestamp) const = 0;
    virtual D* CumulativeLatestGet() const = 0;
    virtual std::size_t CumulativeLengthGet() const = 0;

    virtual std::vector<D*> IntervalGet() const = 0;
    virtual D* IntervalGetByIndex(std::uint32_t index) const = 0;
    virtual D* IntervalGetByTime(long long timestamp) const = 0;
    // The latest closed interval: the second-to-last entry (the last one is
    // still running); the only entry when there is one.
    virtual D* IntervalLatestGet() const = 0;
    virtual std::size_t IntervalLengthGet() const = 0;

    // The timestamp of the last record merged (0 before any).
    virtual long long RefreshTimestampGet() const = 0;

    virtual ~ResultHistory() = default;
};

}  // namespace API
