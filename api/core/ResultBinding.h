#pragma once
// The class a family with bindings (F::Binding<Owner>, see ResultFamily.h)
// builds for one owner class: its snapshot or history (`Result`, abstract)
// bound to that owner's command (`Command`), a class of its own, since the
// batched refresh groups results by class:
//
//     XResultSnapshot* XResultSnapshot::Create(Owner& owner) {
//         return new SnapshotBinding<XResultFamily, Owner>(owner);
//     }
//
// It fills itself with one request of `Command` (when it is built, or in
// Initialize() for a history of F::kHistoryFillsOnInitialize), and its
// batch is "<Command>/Batch" with the owners' ids.

#include "api/core/Proxy.h"
#include "api/core/RefreshableResultImpl.h"
#include "rpc/Client.h"
#include "rpc/RemoteId.h"
#include "types/Batch.h"

namespace API {

template <class Result, class Command>
class ResultBinding final
    : public Result,
      private RefreshableResultImpl<ResultBinding<Result, Command>, Morvanta::Communication::Bound<Command>>,
      public proxy::Proxiable<ResultBinding<Result, Command>> {
public:
    template <class Owner>
    explicit ResultBinding(Owner& owner) : Result(owner, owner.getClient(), owner.getRemoteId(), &Fetch) {}
    ~ResultBinding() override = default;

    void AppendToBatch(Morvanta::Communication::Batch<Morvanta::Communication::Bound<Command>>& batch) const {
        batch.Append(this->OwnerIdGet());
    }
    using Result::AcceptResult;

private:
    static typename Command::result_type Fetch(const Morvanta::RPC::Client& client,
                                               const Morvanta::RPC::RemoteId& ownerId) {
        return client.template send<Command>(ownerId);
    }
};

template <class F, class Owner>
using SnapshotBinding = ResultBinding<typename F::Snapshot, typename F::template Binding<Owner>::GetCounters>;
template <class F, class Owner>
using HistoryBinding = ResultBinding<typename F::History, typename F::template Binding<Owner>::GetHistoryCounters>;

}  // namespace API
