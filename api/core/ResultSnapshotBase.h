#pragma once
// The snapshot of a result family F (see ResultFamily.h): the latest
// cumulative counters of one owner, as the last record delivered them.
//
// Built by its owner on the first ResultGet(): registers the family's batch
// refresh, takes the client of the connection above the owner and the owner's
// remote id, and fills itself with one blocking request (an error propagates
// and the object is not kept). Later it changes only through Refresh() (its
// own or an ancestor's) or a batched refresh.
//
// When a record lacks the interval-duration counter and the owner is an
// F::HistoryOwner, the snapshot takes the owner's history's sampling interval
// duration instead, creating that history when it does not exist yet.

#include <type_traits>
#include <utility>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ClientHolder.h"
#include "api/core/CounterSource.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "api/core/ResultFamily.h"
#include "rpc/Client.h"
#include "rpc/RemoteId.h"
#include "types/Batch.h"

namespace API {

template <class F>
class ResultSnapshotBase
    : public AbstractRefreshableResult,
      private RefreshableResultImpl<typename F::Snapshot, Morvanta::Communication::Bound<typename F::GetCounters>>,
      public F::Counters,
      public proxy::Proxiable<typename F::Snapshot> {
public:
    using Family = F;
    using Command = Morvanta::Communication::Bound<typename F::GetCounters>;
    using Record = typename Detail::FamilyTypes<F>::SnapshotRecord;
    using CounterMap = typename Detail::FamilyTypes<F>::CounterMap;
    using CounterId = typename Detail::FamilyTypes<F>::CounterId;

    bool Initialize() override {
        for (const auto& attribute : F::kCounterAttributes) {
            const CounterId id = attribute.id;
            RegisterAttribute(attribute.name, [this, id] {
                return id == F::kIntervalDuration ? IntervalDurationGet() : CounterGet(id);
            });
        }
        RegisterAttribute("Refresh.Timestamp", [this] { return RefreshTimestampGet(); });
        return AbstractRefreshableResult::Initialize();
    }
    bool Finalize() override { return AbstractRefreshableResult::Finalize(); }

    // One blocking request with the owner's remote id; the record replaces the counters.
    void RefreshImpl() override { Fill(); }

    long long CounterGet(CounterId id) const override { return Detail::RequireCounter(fCounters, id); }
    long long IntervalDurationGet() const { return CounterGet(F::kIntervalDuration); }
    // The timestamp of the last record (0 after Clear()).
    long long RefreshTimestampGet() const { return fRefreshTimestamp; }
    const CounterMap& CountersGet() const { return fCounters; }

    // Forgets the counters on the client side; sends nothing.
    void Clear() {
        fRefreshTimestamp = 0;
        fCounters = CounterMap();
    }

    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const { batch.Append(fOwnerId); }

    // Stores the record, then completes a missing interval duration.
    void AcceptResult(const Record& record) {
        fRefreshTimestamp = record.timestamp;
        fCounters = record.counters;
        CompleteIntervalDuration();
    }

protected:
    ResultSnapshotBase(AbstractObject& owner, const Morvanta::RPC::RemoteId& ownerId)
        : AbstractRefreshableResult(&owner, F::kSnapshotName),
          fClient(&Detail::ConnectionClientOf(*this)),
          fOwnerId(ownerId) {
        Fill();
    }
    ~ResultSnapshotBase() override = default;

    const Morvanta::RPC::Client& ClientGet() const { return *fClient; }
    const Morvanta::RPC::RemoteId& OwnerIdGet() const { return fOwnerId; }

private:
    void Fill() { AcceptResult(fClient->send<typename F::GetCounters>(fOwnerId)); }

    void CompleteIntervalDuration() {
        using Owner = typename F::HistoryOwner;
        if constexpr (!std::is_void<Owner>::value) {
            if (Detail::FindCounter(fCounters, F::kIntervalDuration) != nullptr) return;
            auto* owner = dynamic_cast<Owner*>(ParentGet());
            if (owner == nullptr) return;
            const long long duration = owner->ResultHistoryGet()->SamplingIntervalDurationGet();
            fCounters[F::kIntervalDuration] = duration;
        }
    }

    const Morvanta::RPC::Client* fClient;
    Morvanta::RPC::RemoteId fOwnerId;
    long long fRefreshTimestamp = 0;
    CounterMap fCounters;
};

}  // namespace API
