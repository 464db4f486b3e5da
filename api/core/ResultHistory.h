#pragma once
// The history interfaces of a result family over its data class D: the
// cumulative and interval lists (ResultHistoryLists), and with them the
// sampling settings (ResultHistory). The pointers they hand out are owned by
// the history and stay valid until it clears its lists or is destroyed.

#include <cstdint>
#include <cstddef>
#include <vector>

#include "api/core/ChildList.h"
#include "api/core/Exceptions.h"

namespace API {

template <class D>
class ResultHistoryLists {
public:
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

    virtual ~ResultHistoryLists() = default;
};

template <class D>
class ResultHistory : public ResultHistoryLists<D> {
public:
    // Nanoseconds; asks the server while the value is not known yet.
    virtual long long SamplingIntervalDurationGet() const = 0;
    // Empties both lists once the server accepted the new duration.
    virtual void SamplingIntervalDurationSet(long long duration) = 0;
    // Samples the server keeps before the client fetches them.
    virtual long long SamplingBufferLengthGet() const = 0;
    virtual void SamplingBufferLengthSet(long long length) = 0;
};

namespace Detail {

// The lookups of a history list (oldest entry first) that every history
// offers alike; each raises API::PrivateExceptions::OutOfRange when it finds
// nothing.

template <class D>
D* HistoryEntryAt(const ChildList<D>& list, std::uint32_t index) {
    if (index >= list.Size()) throw PrivateExceptions::OutOfRange();
    return list.At(index);
}

// The first entry, from the oldest, whose timestampOf(entry) equals `timestamp`.
template <class D, class TimestampOf>
D* HistoryEntryAtTime(const ChildList<D>& list, long long timestamp, TimestampOf timestampOf) {
    for (const auto& handle : list) {
        if (timestampOf(*handle.get()) == timestamp) return handle.get();
    }
    throw PrivateExceptions::OutOfRange();
}

template <class D>
D* HistoryLatestEntry(const ChildList<D>& list) {
    if (list.Empty()) throw PrivateExceptions::OutOfRange();
    return list.At(list.Size() - 1);
}

// The latest closed interval: the second-to-last entry (the last one is
// still running); the only entry when there is one.
template <class D>
D* HistoryLatestClosedEntry(const ChildList<D>& list) {
    const std::size_t size = list.Size();
    if (size == 0) throw PrivateExceptions::OutOfRange();
    return list.At(size >= 2 ? size - 2 : 0);
}

}  // namespace Detail
}  // namespace API
