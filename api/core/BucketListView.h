#pragma once
// The sample view of the results that count packets per bucket of a range
// beside their counters (see ResultFamily.h): a snapshot record is
// [timestamp, counters, [count of bucket 0, 1, ...]], a history record
// [timestamp, interval maps, cumulative maps, interval bucket lists,
// cumulative bucket lists], bucket list i belonging to map i of its list.
// The counters are kept and read as CounterMapView keeps them, the bucket
// counts as they came (their number is the server's, compared with nothing).
//
// With `kZeroWhenAbsent` (a family's snapshot) the counters that
// F::kZeroWhenAbsent names read as 0 when the record lacks them, in the
// getters and the descriptions alike; otherwise every absent counter raises.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "api/core/CounterMapView.h"
#include "api/core/ResultFamily.h"

namespace API {

// One sample of a history record: a counter map and its bucket counts.
template <class CounterMap>
struct BucketSample {
    CounterMap counters;
    std::vector<long long> buckets;
};

template <class F, class Counters, bool kZeroWhenAbsent>
class BucketListView : public CounterMapView<F, Counters> {
public:
    using Base = CounterMapView<F, Counters>;
    using typename Base::CounterId;
    using typename Base::CounterMap;
    using EntrySample = BucketSample<CounterMap>;
    static constexpr bool kTakesRecord = true;  // RecordApply

    long long CounterGet(CounterId id) const override {
        if constexpr (kZeroWhenAbsent) {
            if (ZeroWhenAbsent(id) && Detail::FindCounter(this->CountersGet(), id) == nullptr) return 0;
        }
        return Base::CounterGet(id);
    }

    // The packet count of every bucket, in bucket order (a copy; empty when
    // the record had none).
    // It implements ResultLatencyDistribution's getter where the counters
    // derive from that interface (the snapshot's) and is a plain getter
    // elsewhere (the entries'), so it cannot be marked override.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#endif
    std::vector<long long> PacketCountBucketsGet() const { return fBuckets; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    // The samples of a history record's lists, each map with its bucket
    // list. A record whose lists do not pair up is refused when it is read
    // (types/ResultRecords.h); one built otherwise raises std::runtime_error.
    template <class Record>
    static std::vector<EntrySample> IntervalSamples(const Record& record) {
        return Paired(record.interval, record.intervalBucketCounts);
    }
    template <class Record>
    static std::vector<EntrySample> CumulativeSamples(const Record& record) {
        return Paired(record.cumulative, record.cumulativeBucketCounts);
    }
    static CounterMap& CountersOf(EntrySample& sample) { return sample.counters; }

protected:
    BucketListView() = default;
    ~BucketListView() override = default;

    template <class Record>
    void RecordApply(AbstractObject& self, const Record& record, const IntervalSource& fallback) {
        fBuckets = record.bucketCounts;
        Base::SampleApply(self, record.counters, fallback);
    }
    void SampleApply(AbstractObject& self, EntrySample sample, const IntervalSource& fallback) {
        fBuckets = std::move(sample.buckets);
        Base::SampleApply(self, std::move(sample.counters), fallback);
    }
    void SampleReset(AbstractObject& self) {
        Base::SampleReset(self);
        fBuckets.clear();
    }

private:
    static bool ZeroWhenAbsent(CounterId id) {
        return std::find(std::begin(F::kZeroWhenAbsent), std::end(F::kZeroWhenAbsent), id) !=
               std::end(F::kZeroWhenAbsent);
    }

    static std::vector<EntrySample> Paired(const std::vector<CounterMap>& maps,
                                           const std::vector<std::vector<long long>>& buckets) {
        if (maps.size() != buckets.size()) {
            throw std::runtime_error("History record: " + std::to_string(maps.size()) + " counter maps and " +
                                     std::to_string(buckets.size()) + " bucket lists");
        }
        std::vector<EntrySample> samples;
        samples.reserve(maps.size());
        for (std::size_t i = 0; i < maps.size(); ++i) samples.push_back(EntrySample{maps[i], buckets[i]});
        return samples;
    }

    std::vector<long long> fBuckets;
};

}  // namespace API
