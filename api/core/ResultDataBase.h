#pragma once
// A data entry of a result family F (see ResultFamily.h): one sample of a
// history's cumulative or interval list, kept and read through the family's
// view.
//
// Its parent is the history, but it takes itself out of the history's
// children at the end of its construction: ParentGet() still answers the
// history, while the history's description and Refresh() never visit it.
// The history owns it through its lists.

#include <type_traits>
#include <utility>

#include "api/core/AbstractObject.h"
#include "api/core/CounterMapView.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/ResultDataType.h"
#include "api/core/ResultFamily.h"
#include "api/core/ResultHistory.h"

namespace API {

template <class F>
class ResultHistoryBase;

template <class F>
class ResultDataBase : public AbstractObject,
                       public Detail::FamilyTypes<F>::View,
                       public proxy::Proxiable<typename F::Data> {
public:
    using Family = F;
    using View = typename Detail::FamilyTypes<F>::View;
    using Sample = typename Detail::FamilyTypes<F>::EntrySample;

    // Stores `sample` (with F::kEntryInterval OnAccept or OnBuild, completing
    // a missing interval from the history; an error there leaves nothing behind).
    ResultDataBase(AbstractObject* parent, Sample sample, ResultDataType type)
        : AbstractObject(parent, F::kDataName), fType(type) {
        Store(std::move(sample), true);
        if (parent != nullptr) parent->UnregisterChild(this);
    }
    ~ResultDataBase() override = default;

    bool Initialize() override {
        if constexpr (Detail::EntryTypeAttribute<F>::value) {
            RegisterAttribute("Snapshot.Type", [this] { return DataTypeGet(); });
        }
        for (const auto& attribute : F::kCounterAttributes) {
            RegisterAttribute(attribute.name,
                              [this, attribute] { return Detail::AttributeString<F>(*this, attribute); });
        }
        return AbstractObject::Initialize();
    }
    bool Finalize() override {
        this->SampleRelease();
        return AbstractObject::Finalize();
    }

    // The entry's interval-duration counter. With F::kEntryInterval OnRead and
    // none in the sample, the sampling interval of its history; an entry whose
    // parent is not the family's history then raises
    // API::PrivateExceptions::NullPointerException naming that class.
    long long IntervalDurationGet() const {
        if constexpr (F::kEntryInterval == IntervalFill::OnRead) {
            if (!this->SampleHasIntervalDuration()) return HistoryInterval();
        }
        return View::IntervalDurationGet();
    }

    ResultDataType DataTypeGet() const { return fType; }

protected:
    // A newer report of the same sample (or, `building`, the first); the view refills in place.
    void Store(Sample sample, bool building = false) {
        IntervalSource fallback;
        if (F::kEntryInterval == IntervalFill::OnAccept || (building && F::kEntryInterval == IntervalFill::OnBuild)) {
            fallback = [this] { return HistoryInterval(); };
        }
        this->SampleApply(static_cast<AbstractObject&>(*this), std::move(sample), fallback);
    }

    // The history that holds the entry, or null (for families that offer it:
    // `using ResultDataBase::ResultHistoryGet;`).
    typename F::History* ResultHistoryGet() const {
        return dynamic_cast<typename F::History*>(const_cast<AbstractObject*>(ParentGet()));
    }

private:
    friend class ResultHistoryBase<F>;

    // The key of the entry in its list; raises when the sample lacks it.
    long long EntryTimestamp() const { return this->SampleTimestamp(); }
    // The same, 0 for a sample without one: how the merge and the lookups by
    // time compare an entry, so that one untimed entry blocks nothing
    // (unless F::kUntimedEntryRaises: then it raises).
    long long EntryTimestampOrZero() const {
        if constexpr (Detail::UntimedEntryRaises<F>::value) return EntryTimestamp();
        try {
            return this->SampleTimestamp();
        } catch (const PrivateExceptions::CounterUnavailable&) {
            return 0;
        }
    }

    // Asked through the history interface: while the history fills itself
    // in its constructor it is not an F::History yet.
    long long HistoryInterval() const {
        const auto* history = dynamic_cast<const ResultHistory<typename F::Data>*>(ParentGet());
        if (history == nullptr) throw PrivateExceptions::NullPointerException(Detail::HistoryClassNameOf<F>::value);
        return history->SamplingIntervalDurationGet();
    }

    const ResultDataType fType;
};

}  // namespace API
