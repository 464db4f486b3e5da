#pragma once
// The sample view of the results that count packets per frame size beside
// their counters (see ResultFamily.h): the record is [timestamp, counters,
// [sizes, packet counts]]; the counters are kept and read as CounterMapView
// keeps them, the packet counts per size in an ordered map. F::Counters
// implements ResultCountersSizeDistribution but for PacketCountGet(size).

#include <map>
#include <utility>

#include "api/core/CounterMapView.h"
#include "api/core/ResultFamily.h"

namespace API {

template <class F>
class SizeMapView : public CounterMapView<F> {
public:
    using CounterMapView<F>::PacketCountGet;
    using Sizes = std::map<int, long long>;
    static constexpr bool kTakesRecord = true;  // RecordApply

    // The packets counted of exactly `size` bytes; 0 for a size the record did not name.
    long long PacketCountGet(int size) const override {
        const auto found = fSizes.find(size);
        return found == fSizes.end() ? 0 : found->second;
    }
    const Sizes& SizesGet() const { return fSizes; }

protected:
    SizeMapView() = default;
    ~SizeMapView() override = default;

    // The sizes first, then the counters (which may complete the interval).
    template <class Record>
    void RecordApply(AbstractObject& self, const Record& record, const IntervalSource& fallback) {
        fSizes = record.packetCountPerSize;
        this->SampleApply(self, record.counters, fallback);
    }
    void SampleReset(AbstractObject& self) {
        CounterMapView<F>::SampleReset(self);
        fSizes.clear();
    }

private:
    Sizes fSizes;
};

}  // namespace API
