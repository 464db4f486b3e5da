#pragma once
// The sample buffer behind every result history of the simulated server: the
// sampling settings of one owner (interval duration in nanoseconds, buffer
// length in samples) and its samples, each one interval sample and one
// cumulative sample.
//
// A fetch (Fetch) returns the samples closed since the previous fetch, oldest
// first, followed by the running sample, again with its same timestamp, as a
// server that drains its buffer does; the closed samples are then gone. The
// running sample is the owner's default until a test sets one or clears it:
// the default is what the area makes for the interval that started at the
// last multiple of the interval duration (an owner that counted nothing).
//
// Closing more samples than the buffer length keeps the newest. A new
// interval duration drops the closed samples; a smaller length drops the
// oldest. A duration of 0 or less and a length below 1 are refused with
// InvalidConfig (the value as text) and change nothing.
//
// Samples can also close on the clock (closeOnClock, for owners that compute
// their samples from what they counted): every interval between multiples of
// the interval duration that ended since the last such close becomes a
// closed sample, made by the owner for its start, the newest `length` of
// them. The first interval is the one running at startAt() (or, without
// it, at the first close on the clock; a new interval duration starts
// afresh). Once a test closed a sample or set or cleared the running one, the
// buffer holds what the test gave it and nothing closes on the clock until
// reset().
//
// Not locked: the area that holds it serializes the access.

#include <deque>
#include <optional>
#include <utility>

#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

// How a family's sample goes into its records: by default the sample is a
// counters record's second member and one element of each list of a history
// record. A family whose samples carry more (the latency tracker's bucket
// counts) specializes it.
template <class Sample>
struct SampleRecords {
    template <class Record>
    static Record Counters(long long now, Sample sample) {
        return Record(now, std::move(sample));
    }
    template <class Record>
    static void Append(Record& record, Sample interval, Sample cumulative) {
        record.interval.push_back(std::move(interval));
        record.cumulative.push_back(std::move(cumulative));
    }
};

template <class Sample>
class SampleBuffer {
public:
    SampleBuffer(long long intervalDuration, long long length) : fIntervalDuration(intervalDuration), fLength(length) {}

    long long intervalDuration() const { return fIntervalDuration; }
    void setIntervalDuration(long long duration) {
        if (duration <= 0) throw Morvanta::Communication::InvalidConfig(duration);
        fIntervalDuration = duration;
        fClosed.clear();
        fNextClose.reset();
    }
    long long length() const { return fLength; }
    void setLength(long long length) {
        if (length < 1) throw Morvanta::Communication::InvalidConfig(length);
        fLength = length;
        trim();
    }

    // One sample closes (after those closed before).
    void close(Sample interval, Sample cumulative) {
        fSupplied = true;
        fClosed.push_back(Entry{std::move(interval), std::move(cumulative)});
        trim();
    }
    // The running sample from now on: this one, none, or the default.
    void setRunning(Sample interval, Sample cumulative) {
        fSupplied = true;
        fRunning = Running::Set;
        fSet = Entry{std::move(interval), std::move(cumulative)};
    }
    void clearRunning() {
        fSupplied = true;
        fRunning = Running::None;
        fSet.reset();
    }
    // No closed samples, the default running sample; the settings stay.
    void reset() {
        fClosed.clear();
        fRunning = Running::Default;
        fSet.reset();
        fSupplied = false;
        fNextClose.reset();
    }

    // Intervals close on the clock from the one running at `now` on.
    void startAt(long long now) { fNextClose = intervalStart(now); }
    // Closes the intervals that ended by `now` (see above); `makeSample(start,
    // duration)` gives one as a pair (interval, cumulative).
    template <class MakeSample>
    void closeOnClock(long long now, MakeSample makeSample) {
        if (fSupplied) return;
        const long long current = intervalStart(now);
        if (!fNextClose || *fNextClose > current) fNextClose = current;
        const long long ended = (current - *fNextClose) / fIntervalDuration;
        for (long long i = ended > fLength ? ended - fLength : 0; i < ended; ++i) {
            std::pair<Sample, Sample> sample = makeSample(*fNextClose + i * fIntervalDuration, fIntervalDuration);
            fClosed.push_back(Entry{std::move(sample.first), std::move(sample.second)});
        }
        trim();
        fNextClose = current;
    }

    // A history record (timestamp, interval list, cumulative list) at `now`
    // that drains the closed samples. `makeDefault(start, duration)` gives the
    // default running sample as a pair (interval, cumulative).
    template <class Record, class MakeDefault>
    Record fetch(long long now, MakeDefault makeDefault) {
        Record record;
        record.timestamp = now;
        for (Entry& entry : fClosed) {
            SampleRecords<Sample>::Append(record, std::move(entry.interval), std::move(entry.cumulative));
        }
        fClosed.clear();
        if (fRunning == Running::Default) {
            std::pair<Sample, Sample> running = makeDefault(intervalStart(now), fIntervalDuration);
            SampleRecords<Sample>::Append(record, std::move(running.first), std::move(running.second));
        } else if (fRunning == Running::Set) {
            SampleRecords<Sample>::Append(record, fSet->interval, fSet->cumulative);
        }
        return record;
    }

    // The start of the interval running at `now`: `now` rounded down to a
    // multiple of the interval duration.
    long long intervalStart(long long now) const {
        const long long offset = ((now % fIntervalDuration) + fIntervalDuration) % fIntervalDuration;
        return now - offset;
    }

private:
    struct Entry {
        Sample interval;
        Sample cumulative;
    };
    enum class Running { Default, Set, None };

    void trim() {
        while (static_cast<long long>(fClosed.size()) > fLength) fClosed.pop_front();
    }

    long long fIntervalDuration;
    long long fLength;
    std::deque<Entry> fClosed;  // not fetched yet, oldest first
    Running fRunning = Running::Default;
    std::optional<Entry> fSet;
    bool fSupplied = false;               // a test gave samples: nothing closes on the clock
    std::optional<long long> fNextClose;  // the start of the first interval not closed on the clock yet
};

}  // namespace sim
}  // namespace loadspring
