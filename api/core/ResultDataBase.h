#pragma once
// A data entry of a result family F (see ResultFamily.h): one counter set of
// a history's cumulative or interval list.
//
// Its parent is the history, but it takes itself out of the history's
// children at the end of its construction: ParentGet() still answers the
// history, while the history's description and Refresh() never visit it.
// The history owns it through its lists.

#include <utility>

#include "api/core/AbstractObject.h"
#include "api/core/CounterSource.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/ResultDataType.h"
#include "api/core/ResultFamily.h"

namespace API {

template <class F>
class ResultHistoryBase;

template <class F>
class ResultDataBase : public AbstractObject, public F::Counters, public proxy::Proxiable<typename F::Data> {
public:
    using Family = F;
    using CounterMap = typename Detail::FamilyTypes<F>::CounterMap;
    using CounterId = typename Detail::FamilyTypes<F>::CounterId;

    ResultDataBase(AbstractObject* parent, CounterMap counters, ResultDataType type)
        : AbstractObject(parent, F::kDataName), fCounters(std::move(counters)), fType(type) {
        if (parent != nullptr) parent->UnregisterChild(this);
    }
    ~ResultDataBase() override = default;

    bool Initialize() override {
        RegisterAttribute("Snapshot.Type", [this] { return DataTypeGet(); });
        for (const auto& attribute : F::kCounterAttributes) {
            const CounterId id = attribute.id;
            RegisterAttribute(attribute.name, [this, id] {
                return id == F::kIntervalDuration ? IntervalDurationGet() : CounterGet(id);
            });
        }
        return AbstractObject::Initialize();
    }
    bool Finalize() override { return AbstractObject::Finalize(); }

    long long CounterGet(CounterId id) const override { return Detail::RequireCounter(fCounters, id); }

    // The entry's interval-duration counter; without one, the sampling interval
    // of its history. An entry whose parent is not the family's history then
    // raises API::PrivateExceptions::NullPointerException naming that class.
    long long IntervalDurationGet() const {
        if (const auto* duration = Detail::FindCounter(fCounters, F::kIntervalDuration)) return *duration;
        const auto* history = dynamic_cast<const typename F::History*>(ParentGet());
        if (history == nullptr) throw PrivateExceptions::NullPointerException(F::kHistoryName);
        return history->SamplingIntervalDurationGet();
    }

    ResultDataType DataTypeGet() const { return fType; }
    const CounterMap& CountersGet() const { return fCounters; }

protected:
    // The history that holds the entry, or null (for families that offer it:
    // `using ResultDataBase::ResultHistoryGet;`).
    typename F::History* ResultHistoryGet() const {
        return dynamic_cast<typename F::History*>(const_cast<AbstractObject*>(ParentGet()));
    }

private:
    friend class ResultHistoryBase<F>;
    // The running sample delivered again: its newer counters replace these.
    void CountersSet(CounterMap counters) { fCounters = std::move(counters); }

    CounterMap fCounters;
    const ResultDataType fType;
};

}  // namespace API
