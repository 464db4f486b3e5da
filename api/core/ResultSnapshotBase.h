#pragma once
// The snapshot of a result family F (see ResultFamily.h): the latest
// cumulative sample of one owner, as the last record delivered it, kept and
// read through the family's view.
//
// Built by its owner on the first ResultGet(): registers the family's batch
// refresh, takes the client its owner hands down and the owner's
// remote id, and fills itself with one blocking request (an error propagates
// and the object is not kept). Later it changes only through Refresh() (its
// own or an ancestor's) or a batched refresh.
//
// With F::kBareSnapshot the reply is the sample itself and the refresh
// timestamp the local clock's. With F::Binding the class is abstract: the
// binding built for the owner's class (ResultBinding.h) names the command.
//
// When a sample lacks the interval duration, the view takes it from the
// interval source the owner handed in when it built the snapshot (typically
// HistoryIntervalOf(owner): its history's sampling interval duration, which
// creates that history when it does not exist yet); without one it stays
// absent.

#include <chrono>
#include <utility>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/CounterMapView.h"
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
      private Detail::BatchBaseOf<
          F, RefreshableResultImpl<typename F::Snapshot, Morvanta::Communication::Bound<typename F::GetCounters>>>,
      public Detail::FamilyTypes<F>::SnapshotView,
      public proxy::Proxiable<typename F::Snapshot> {
public:
    using Family = F;
    using View = typename Detail::FamilyTypes<F>::SnapshotView;
    using Command = Morvanta::Communication::Bound<typename F::GetCounters>;
    using Record = typename Detail::FamilyTypes<F>::SnapshotRecord;
    // One blocking request for the owner's record.
    using Fetch = Record (*)(const Morvanta::RPC::Client&, const Morvanta::RPC::RemoteId&);

    bool Initialize() override {
        for (const auto& attribute : Detail::SnapshotAttributes<F>()) {
            RegisterAttribute(attribute.name,
                              [this, attribute] { return Detail::AttributeString<F>(*this, attribute); });
        }
        if constexpr (Detail::SnapshotRefreshAttribute<F>::value) {
            RegisterAttribute("Refresh.Timestamp",
                              [this] { return Detail::AttributeText(F::kTimeForm, fRefreshTimestamp); });
        }
        return AbstractRefreshableResult::Initialize();
    }
    bool Finalize() override {
        this->SampleRelease();
        return AbstractRefreshableResult::Finalize();
    }

    // One blocking request with the owner's remote id; the record replaces the sample.
    void RefreshImpl() override { Fill(); }

    // The timestamp of the last record (0 after Clear()).
    long long RefreshTimestampGet() const { return fRefreshTimestamp; }

    // Forgets the sample on the client side; sends nothing itself. With
    // F::kClearFillsInterval the empty sample takes the owner's sampling
    // interval (an error there propagates, the sample staying empty).
    void Clear() {
        fRefreshTimestamp = 0;
        if constexpr (Detail::ClearFillsInterval<F>::value) {
            this->SampleApply(static_cast<AbstractObject&>(*this), typename Detail::FamilyTypes<F>::Sample(),
                              OwnerInterval());
        } else {
            this->SampleReset(*this);
        }
    }

    void AppendToBatch(Morvanta::Communication::Batch<Command>& batch) const { batch.Append(fOwnerId); }

    // Stores the record's timestamp (F::kBareSnapshot: the local clock's
    // now), then its sample (which may complete a missing interval duration
    // from the owner's history).
    void AcceptResult(const Record& record) {
        if constexpr (Detail::BareSnapshot<F>::value) {
            fRefreshTimestamp = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
            this->SampleApply(static_cast<AbstractObject&>(*this), record, OwnerInterval());
        } else {
            fRefreshTimestamp = record.timestamp;
            if constexpr (Detail::TakesRecord<View>::value) {
                this->RecordApply(static_cast<AbstractObject&>(*this), record, OwnerInterval());
            } else {
                this->SampleApply(static_cast<AbstractObject&>(*this), std::get<1>(record.members()), OwnerInterval());
            }
        }
    }

protected:
    // `ownerInterval`: where a sample lacking the interval duration takes it
    // (empty: nowhere); `fetch`: how the record is asked for (null: F::GetCounters).
    ResultSnapshotBase(AbstractObject& owner, const Morvanta::RPC::Client& client,
                       const Morvanta::RPC::RemoteId& ownerId, IntervalSource ownerInterval, Fetch fetch = nullptr)
        : AbstractRefreshableResult(&owner, F::kSnapshotName, &client),
          fOwnerId(ownerId),
          fOwnerInterval(std::move(ownerInterval)),
          fFetch(fetch) {
        Fill();
    }
    // A snapshot that completes no missing interval duration.
    ResultSnapshotBase(AbstractObject& owner, const Morvanta::RPC::Client& client,
                       const Morvanta::RPC::RemoteId& ownerId, Fetch fetch = nullptr)
        : ResultSnapshotBase(owner, client, ownerId, IntervalSource(), fetch) {}
    ~ResultSnapshotBase() override = default;

    const Morvanta::RPC::Client& ClientGet() const { return *ConnectionClientGet(); }
    const Morvanta::RPC::RemoteId& OwnerIdGet() const { return fOwnerId; }

private:
    void Fill() {
        AcceptResult(fFetch != nullptr ? fFetch(ClientGet(), fOwnerId)
                                       : ClientGet().template send<typename F::GetCounters>(fOwnerId));
    }

    // The interval source the owner handed in (empty: none).
    const IntervalSource& OwnerInterval() const { return fOwnerInterval; }

    Morvanta::RPC::RemoteId fOwnerId;
    IntervalSource fOwnerInterval;
    long long fRefreshTimestamp = 0;
    Fetch fFetch;
};

}  // namespace API
