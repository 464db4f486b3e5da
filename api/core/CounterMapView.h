#pragma once
// The sample view of most result families (see ResultFamily.h): the sample is
// one counter map, kept as it came and read through the family's counter
// interface F::Counters (a CounterSource of the map's ids).

#include "api/core/AbstractObject.h"
#include "api/core/CounterSource.h"
#include "api/core/ResultFamily.h"

namespace API {

template <class F>
class CounterMapView : public F::Counters {
public:
    using CounterMap = typename Detail::FamilyTypes<F>::Sample;
    using CounterId = typename CounterMap::key_type;

    long long CounterGet(CounterId id) const override { return Detail::RequireCounter(fCounters, id); }
    // Strict: CounterUnavailable when the sample lacks it.
    long long IntervalDurationGet() const { return CounterGet(F::kIntervalDuration); }
    const CounterMap& CountersGet() const { return fCounters; }

protected:
    CounterMapView() = default;
    ~CounterMapView() override = default;

    // Keeps `sample`, then completes a missing interval duration from
    // `fallback` (when given): the counter is added as 0, then takes the
    // fallback's answer, so an error there leaves it 0.
    void SampleApply(AbstractObject&, CounterMap sample, const IntervalSource& fallback) {
        fCounters = std::move(sample);
        if (fallback && !SampleHasIntervalDuration()) {
            long long& duration = fCounters[F::kIntervalDuration];  // 0 should the fallback fail
            duration = fallback();
        }
    }
    void SampleReset(AbstractObject&) { fCounters = CounterMap(); }
    void SampleRelease() noexcept {}
    long long SampleTimestamp() const { return CounterGet(F::kTimestamp); }
    bool SampleHasIntervalDuration() const { return Detail::FindCounter(fCounters, F::kIntervalDuration) != nullptr; }

private:
    CounterMap fCounters;
};

}  // namespace API
