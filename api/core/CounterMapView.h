#pragma once
// The sample view of most result families (see ResultFamily.h): the sample is
// one counter map, kept as it came and read through the family's counter
// interface F::Counters (a CounterSource of the map's ids), or `Counters`
// where a family reads its snapshot and its entries through different ones.

#include "api/core/AbstractObject.h"
#include "api/core/CounterSource.h"
#include "api/core/ResultFamily.h"

namespace API {

template <class F, class Counters = typename F::Counters>
class CounterMapView : public Counters {
public:
    using CounterMap = typename Detail::FamilyTypes<F>::Sample;
    using CounterId = typename CounterMap::key_type;

    // CounterUnavailable when the sample lacks it (0 with F::kMissingCounterReadsZero).
    long long CounterGet(CounterId id) const override {
        if constexpr (Detail::MissingCounterReadsZero<F>::value) {
            const auto* value = Detail::FindCounter(fCounters, id);
            return value == nullptr ? 0 : *value;
        } else {
            return Detail::RequireCounter(fCounters, id);
        }
    }
    // Strict unless absent counters read as 0 (see CounterGet).
    long long IntervalDurationGet() const { return CounterGet(F::kIntervalDuration); }
    const CounterMap& CountersGet() const { return fCounters; }

protected:
    CounterMapView() = default;
    ~CounterMapView() override = default;

    // Keeps `sample`, then completes a missing interval duration from
    // `fallback` (when given and the family has that counter). A full map
    // refuses the counter (CapacityExceeded) before the fallback is asked; an
    // error of the fallback leaves the counter absent rather than a made-up
    // 0. Either way the sample stays as it came.
    void SampleApply(AbstractObject&, CounterMap sample, const IntervalSource& fallback) {
        fCounters = std::move(sample);
        if constexpr (Detail::HasIntervalDuration<F>::value) {
            if (fallback && !SampleHasIntervalDuration()) {
                const CounterMap received = fCounters;
                long long& duration = fCounters[F::kIntervalDuration];
                try {
                    duration = fallback();
                } catch (...) {
                    fCounters = received;
                    throw;
                }
            }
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
