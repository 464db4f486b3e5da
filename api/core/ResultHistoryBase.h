#pragma once
// The history of a result family F (see ResultFamily.h): a cumulative list
// and an interval list of data entries (F::Data), merged from the server's
// history records by the family's rule (F::kMerge), and the two sampling
// settings of the owner (kept once known, or asked every time:
// F::kSamplingCached; none with F::kHistorySampling false). With F::Binding
// the class is abstract: the binding built for the owner's class
// (ResultBinding.h) names the command.
//
// The server delivers the samples closed since its previous reply followed
// by the running sample, again with the same timestamp, on every reply; both
// merge rules update that entry in place. Entries are never reordered; only
// Clear() and a successful SamplingIntervalDurationSet() empty the lists. The
// lists have no bound of their own.
//
// Data entries are not children in the description tree: the history's
// description and Refresh() do not visit them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/CounterSource.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/ResultDataType.h"
#include "api/core/ResultFamily.h"
#include "api/core/ResultHistory.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "rpc/RemoteId.h"
#include "types/Batch.h"

namespace API {

namespace Detail {
// Where a history keeps its sampling settings: the owner's F::SamplingOf, else `own`.
template <class F, class = void>
struct SamplingOfOwner {
    static SamplingCache& Get(AbstractObject&, SamplingCache& own) { return own; }
};
template <class F>
struct SamplingOfOwner<F, std::void_t<decltype(F::SamplingOf(std::declval<AbstractObject&>()))>> {
    static SamplingCache& Get(AbstractObject& owner, SamplingCache&) { return F::SamplingOf(owner); }
};
template <class F>
SamplingCache& SamplingCacheOf(AbstractObject& owner, SamplingCache& own) {
    return SamplingOfOwner<F>::Get(owner, own);
}

// The history interface of the history `Self` of F, with its sampling
// operations unless F::kHistorySampling is false.
template <class F, class Self, bool = HistorySampling<F>::value>
class HistorySamplingPart : public ResultHistory<typename F::Data> {
public:
    long long SamplingIntervalDurationGet() const override {
        return Sampling<typename F::GetIntervalDuration>(fSampling->intervalDuration);
    }
    void SamplingIntervalDurationSet(long long duration) override {
        Self& self = static_cast<Self&>(*this);
        self.ClientGet().template send<typename F::SetIntervalDuration>(self.OwnerIdGet(), duration);
        if constexpr (F::kSamplingCached) fSampling->intervalDuration = duration;
        // Unless the family keeps them: the collected samples no longer match the new interval.
        if constexpr (SamplingSetClearsLists<F>::value) self.Clear();
    }
    long long SamplingBufferLengthGet() const override {
        return Sampling<typename F::GetIntervalBufferLength>(fSampling->bufferLength);
    }
    void SamplingBufferLengthSet(long long length) override {
        const Self& self = static_cast<const Self&>(*this);
        self.ClientGet().template send<typename F::SetIntervalBufferLength>(self.OwnerIdGet(), length);
        if constexpr (F::kSamplingCached) fSampling->bufferLength = length;
    }

protected:
    explicit HistorySamplingPart(AbstractObject& owner) : fSampling(&SamplingCacheOf<F>(owner, fOwnSampling)) {}
    ~HistorySamplingPart() override = default;

private:
    template <class Command>
    long long Sampling(std::optional<long long>& cache) const {
        const Self& self = static_cast<const Self&>(*this);
        if constexpr (F::kSamplingCached) {
            if (!cache) cache = self.ClientGet().template send<Command>(self.OwnerIdGet());
            return *cache;
        } else {
            return self.ClientGet().template send<Command>(self.OwnerIdGet());
        }
    }

    SamplingCache fOwnSampling;  // unless the owner keeps the settings (F::SamplingOf)
    SamplingCache* fSampling;
};
template <class F, class Self>
class HistorySamplingPart<F, Self, false> : public ResultHistoryLists<typename F::Data> {
protected:
    explicit HistorySamplingPart(AbstractObject&) {}
    ~HistorySamplingPart() override = default;
};
}  // namespace Detail

template <class F>
class ResultHistoryBase
    : public AbstractRefreshableResult,
      private Detail::BatchBaseOf<
          F,
          RefreshableResultImpl<typename F::History, Morvanta::Communication::Bound<typename F::GetHistoryCounters>>>,
      public Detail::HistorySamplingPart<F, ResultHistoryBase<F>>,
      public proxy::Proxiable<typename F::History> {
public:
    using Family = F;
    using Data = typename F::Data;
    using Command = Morvanta::Communication::Bound<typename F::GetHistoryCounters>;
    using Record = typename F::GetHistoryCounters::result_type;
    using Sample = typename Detail::FamilyTypes<F>::EntrySample;
    using View = typename Detail::FamilyTypes<F>::View;
    // One blocking request for the owner's history record.
    using Fetch = Record (*)(const Morvanta::RPC::Client&, const Morvanta::RPC::RemoteId&);

    bool Initialize() override {
        if constexpr (Detail::HistorySampling<F>::value) {
            constexpr TextForm form = Detail::HistoryTimeFormOf<F>::value;
            RegisterAttribute(Detail::SamplingIntervalNameOf<F>::value,
                              [this] { return Detail::AttributeText(form, this->SamplingIntervalDurationGet()); });
            RegisterAttribute(Detail::SamplingBufferLengthNameOf<F>::value,
                              [this] { return this->SamplingBufferLengthGet(); });
        }
        RegisterAttribute(Detail::RefreshTimestampNameOf<F>::value, [this] {
            return Detail::AttributeText(Detail::HistoryRefreshFormOf<F>::value, RefreshTimestampGet());
        });
        // The first fill, unless the constructor made it; an error leaves
        // Initialize() and the owner keeps nothing.
        if constexpr (Detail::HistoryFillsOnInitialize<F>::value) Refresh();
        return AbstractRefreshableResult::Initialize();
    }
    // Releases the interval entries, then the cumulative ones, each list
    // oldest first, whatever order Clear() takes (sends nothing).
    bool Finalize() override {
        fInterval.Clear();
        fCumulative.Clear();
        return AbstractRefreshableResult::Finalize();
    }

    // One blocking request with the owner's remote id; the record is merged.
    void RefreshImpl() override { Fill(); }

    // ---- lists ---------------------------------------------------------------------------

    std::vector<Data*> CumulativeGet() const override { return fCumulative.Items(); }
    Data* CumulativeGetByIndex(std::uint32_t index) const override {
        return Detail::HistoryEntryAt(fCumulative, index);
    }
    Data* CumulativeGetByTime(long long timestamp) const override { return ByTime(fCumulative, timestamp); }
    Data* CumulativeLatestGet() const override { return Detail::HistoryLatestEntry(fCumulative); }
    std::size_t CumulativeLengthGet() const override { return fCumulative.Size(); }

    std::vector<Data*> IntervalGet() const override { return fInterval.Items(); }
    Data* IntervalGetByIndex(std::uint32_t index) const override { return Detail::HistoryEntryAt(fInterval, index); }
    Data* IntervalGetByTime(long long timestamp) const override { return ByTime(fInterval, timestamp); }
    Data* IntervalLatestGet() const override {
        if constexpr (Detail::IntervalLatestIsLast<F>::value) {
            return Detail::HistoryLatestEntry(fInterval);
        } else {
            return Detail::HistoryLatestClosedEntry(fInterval);
        }
    }
    std::size_t IntervalLengthGet() const override { return fInterval.Size(); }

    long long RefreshTimestampGet() const override { return fRefreshTimestamp; }

    // Releases every entry of both lists (the list the rule merges first
    // first), on the client side only; the refresh timestamp stays.
    void Clear() {
        if constexpr (F::kMerge == HistoryMerge::InOrder) {
            fInterval.Clear();
            fCumulative.Clear();
        } else {
            fCumulative.Clear();
            fInterval.Clear();
        }
    }

    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const { batch.Append(fOwnerId); }

    // Merges one history record by the family's rule. An error ends the
    // merge: the refresh timestamp and what was merged before stay (with
    // F::kMergeWhole, what would raise is found before anything changes).
    void AcceptResult(const Record& record) {
        const auto& interval = Detail::RecordSamples<View>::Interval(record);
        const auto& cumulative = Detail::RecordSamples<View>::Cumulative(record);
        if constexpr (F::kMerge == HistoryMerge::ReplaceLast && Detail::MergeWhole<F>::value) {
            CheckMergeable(fCumulative, cumulative);
            CheckMergeable(fInterval, interval);
        }
        fRefreshTimestamp = record.timestamp;
        if constexpr (F::kMerge == HistoryMerge::InOrder) {
            for (const Sample& sample : interval) Insert(fInterval, sample, ResultDataType::Interval);
            for (const Sample& sample : cumulative) Insert(fCumulative, sample, ResultDataType::Cumulative);
        } else if constexpr (F::kMerge == HistoryMerge::Append) {
            for (const Sample& sample : cumulative) {
                fCumulative.template Create<Data>(this, sample, ResultDataType::Cumulative);
            }
            for (const Sample& sample : interval) {
                fInterval.template Create<Data>(this, sample, ResultDataType::Interval);
            }
        } else {
            for (const Sample& sample : cumulative) ReplaceLast(fCumulative, sample, ResultDataType::Cumulative);
            for (const Sample& sample : interval) ReplaceLast(fInterval, sample, ResultDataType::Interval);
        }
    }

protected:
    // `fetch`: how the record is asked for (null: F::GetHistoryCounters).
    // Fills the history with one request, unless F::kHistoryFillsOnInitialize
    // leaves that to Initialize().
    ResultHistoryBase(AbstractObject& owner, const Morvanta::RPC::Client& client,
                      const Morvanta::RPC::RemoteId& ownerId, Fetch fetch = nullptr)
        : AbstractRefreshableResult(&owner, F::kHistoryName, &client),
          Detail::HistorySamplingPart<F, ResultHistoryBase>(owner),
          fOwnerId(ownerId),
          fFetch(fetch) {
        if constexpr (!Detail::HistoryFillsOnInitialize<F>::value) Fill();
    }
    ~ResultHistoryBase() override = default;

    const Morvanta::RPC::Client& ClientGet() const { return *ConnectionClientGet(); }
    const Morvanta::RPC::RemoteId& OwnerIdGet() const { return fOwnerId; }

private:
    friend class Detail::HistorySamplingPart<F, ResultHistoryBase>;

    void Fill() {
        AcceptResult(fFetch != nullptr ? fFetch(ClientGet(), fOwnerId)
                                       : ClientGet().template send<typename F::GetHistoryCounters>(fOwnerId));
    }

    // HistoryMerge::ReplaceLast over counter-map samples.
    void ReplaceLast(ChildList<Data>& list, const Sample& incoming, ResultDataType type) {
        if (list.Empty()) {
            list.template Create<Data>(this, incoming, type);
            return;
        }
        Sample sample = incoming;
        auto& counters = Detail::RecordSamples<View>::CountersOf(sample);
        long long timestamp = 0;
        if constexpr (Detail::MissingTimestampRaises<F>::value) {
            timestamp = Detail::RequireCounter(counters, F::kTimestamp);
        } else {
            timestamp = counters[F::kTimestamp];  // inserted as 0 when absent
        }
        Data* last = list.At(list.Size() - 1);
        if (last->EntryTimestampOrZero() == timestamp) {
            last->Store(std::move(sample));
        } else {
            list.template Create<Data>(this, std::move(sample), type);
        }
    }

    // Raises what ReplaceLast would raise when merging `samples` into `list`,
    // before anything changes: a sample without the timestamp that must be
    // compared (F::kMissingTimestampRaises), a newest entry without one that
    // a sample must be compared with (F::kUntimedEntryRaises).
    template <class Samples>
    void CheckMergeable(const ChildList<Data>& list, const Samples& samples) const {
        bool filled = !list.Empty();
        std::optional<long long> newest;  // the timestamp of the newest entry, when it has one
        if (filled) newest = TimestampOf(list.At(list.Size() - 1)->CountersGet());
        for (const Sample& sample : samples) {
            const auto& counters = Detail::RecordSamples<View>::CountersOf(const_cast<Sample&>(sample));
            if (!filled) {
                filled = true;
                newest = TimestampOf(counters);
                continue;
            }
            std::optional<long long> incoming = TimestampOf(counters);
            if (!incoming) {
                if constexpr (Detail::MissingTimestampRaises<F>::value) {
                    Detail::RequireCounter(counters, F::kTimestamp);
                }
                incoming = 0;
            }
            if (!newest && Detail::UntimedEntryRaises<F>::value) {
                throw PrivateExceptions::CounterUnavailable(Morvanta::Communication::CounterIdName(F::kTimestamp));
            }
            newest = incoming;
        }
    }
    template <class Counters>
    static std::optional<long long> TimestampOf(const Counters& counters) {
        if (const auto* value = Detail::FindCounter(counters, F::kTimestamp)) return *value;
        return std::nullopt;
    }

    // HistoryMerge::InOrder: the entry is built first (which may ask for the
    // sampling interval), then placed by its timestamp from the newest entry back.
    void Insert(ChildList<Data>& list, const Sample& sample, ResultDataType type) {
        // Deleted, without Initialize or Finalize, unless the list adopts it.
        std::unique_ptr<Data> entry(new Data(this, sample, type));
        const long long t = entry->EntryTimestamp();

        std::size_t i = list.Size();
        while (i > 0 && list.At(i - 1)->EntryTimestamp() > t) --i;

        if (i > 0 && list.At(i - 1)->EntryTimestamp() == t) {
            list.At(i - 1)->Store(sample);
        } else if (i == list.Size()) {
            list.Adopt(ChildObject<Data>(entry.release()));
        } else if (i > 0) {
            LS_LOG(WARNING, F::kHistoryLogName << ": Cannot insert received snapshot @ " << t
                                               << "[ns] before stored snapshot @ " << list.At(i)->EntryTimestamp()
                                               << "[ns]");
        } else {
            LS_LOG(WARNING, F::kHistoryLogName << ": Cannot insert received snapshot @ " << t
                                               << "[ns] before first stored snapshot @ " << list.At(0)->EntryTimestamp()
                                               << "[ns]");
        }
    }

    static Data* ByTime(const ChildList<Data>& list, long long timestamp) {
        return Detail::HistoryEntryAtTime(list, timestamp,
                                          [](const Data& entry) { return entry.EntryTimestampOrZero(); });
    }

    Morvanta::RPC::RemoteId fOwnerId;
    long long fRefreshTimestamp = 0;
    Fetch fFetch;
    // Last members: released the interval entries first, then the cumulative
    // ones, by Finalize() and otherwise by the destructor.
    ChildList<Data> fCumulative;
    ChildList<Data> fInterval;
};

}  // namespace API
