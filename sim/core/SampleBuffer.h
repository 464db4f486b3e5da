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
// Not locked: the area that holds it serializes the access.

#include <deque>
#include <optional>
#include <utility>

#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

template <class Sample>
class SampleBuffer {
public:
    SampleBuffer(long long intervalDuration, long long length) : fIntervalDuration(intervalDuration), fLength(length) {}

    long long intervalDuration() const { return fIntervalDuration; }
    void setIntervalDuration(long long duration) {
        if (duration <= 0) throw Morvanta::Communication::InvalidConfig(duration);
        fIntervalDuration = duration;
        fClosed.clear();
    }
    long long length() const { return fLength; }
    void setLength(long long length) {
        if (length < 1) throw Morvanta::Communication::InvalidConfig(length);
        fLength = length;
        trim();
    }

    // One sample closes (after those closed before).
    void close(Sample interval, Sample cumulative) {
        fClosed.push_back(Entry{std::move(interval), std::move(cumulative)});
        trim();
    }
    // The running sample from now on: this one, none, or the default.
    void setRunning(Sample interval, Sample cumulative) {
        fRunning = Running::Set;
        fSet = Entry{std::move(interval), std::move(cumulative)};
    }
    void clearRunning() {
        fRunning = Running::None;
        fSet.reset();
    }
    // No closed samples, the default running sample; the settings stay.
    void reset() {
        fClosed.clear();
        fRunning = Running::Default;
        fSet.reset();
    }

    // A history record (timestamp, interval list, cumulative list) at `now`
    // that drains the closed samples. `makeDefault(start, duration)` gives the
    // default running sample as a pair (interval, cumulative).
    template <class Record, class MakeDefault>
    Record fetch(long long now, MakeDefault makeDefault) {
        Record record;
        record.timestamp = now;
        for (Entry& entry : fClosed) {
            record.interval.push_back(std::move(entry.interval));
            record.cumulative.push_back(std::move(entry.cumulative));
        }
        fClosed.clear();
        if (fRunning == Running::Default) {
            std::pair<Sample, Sample> running = makeDefault(intervalStart(now), fIntervalDuration);
            record.interval.push_back(std::move(running.first));
            record.cumulative.push_back(std::move(running.second));
        } else if (fRunning == Running::Set) {
            record.interval.push_back(fSet->interval);
            record.cumulative.push_back(fSet->cumulative);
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
};

}  // namespace sim
}  // namespace loadspring
