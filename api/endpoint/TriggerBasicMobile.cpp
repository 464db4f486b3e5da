/*
 * Implements the basic receive trigger of an endpoint device. The constructor creates the remote
 * trigger through the device before the Impl record exists, so a refused create leaves no record
 * behind. The Impl record holds the lazily made snapshot and history and the receive filter bound
 * to this trigger. Finalize moves the record out, so impl() raises std::logic_error for any later
 * call. ResultClear only touches results that already exist.
 */
#include "api/endpoint/TriggerBasicMobile.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/endpoint/Roamlet.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "types/EndpointReceiverCommands.h"
#include "types/TriggerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Trigger;

class TriggerBasicMobile::Impl {
public:
    // The filter keeps a reference to its owning trigger, which outlives the record.
    explicit Impl(const TriggerBasicMobile& owner) : filter(owner) {}

    // The snapshot first, then the history (Finalize's order).
    void Release() {
        result.Reset();
        history.Reset();
    }

    ResultHolder<TriggerBasicResultSnapshot> result;
    ResultHolder<TriggerBasicResultHistory> history;
    Detail::EndpointReceiveFilter<Command::EndpointFilterCommands> filter;
};

TriggerBasicMobile::TriggerBasicMobile(Roamlet& endpoint)
    : Trigger(endpoint, "TriggerBasicMobile"),
      ClientObject(endpoint.getClient(), endpoint.Send<Command::CreateBasic>()),
      fImpl(new Impl(*this)) {}

TriggerBasicMobile::~TriggerBasicMobile() {
    // After Finalize fImpl is null and the results are already released, so the destructor
    // releases only a trigger that was never finalized.
    if (fImpl) fImpl->Release();
}

bool TriggerBasicMobile::Initialize() {
    RegisterFilterAttributes();
    return Trigger::Initialize();
}

bool TriggerBasicMobile::Finalize() {
    // fImpl is null from here on, so a call reaching impl() during or after the release raises
    // instead of using a half-released record.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released->Release();
    released.reset();
    SendNoWait<Command::Destroy>();
    return Trigger::Finalize();
}

TriggerBasicMobile::Impl& TriggerBasicMobile::impl() const {
    if (!fImpl) throw std::logic_error("TriggerBasicMobile used after it was finalized");
    return *fImpl;
}

LS_ENDPOINT_RECEIVE_FILTER(TriggerBasicMobile)

TriggerBasicResultSnapshot* TriggerBasicMobile::ResultGet() {
    // The snapshot gets the history sampling interval of this trigger in addition to the
    // connection and the remote id.
    return impl().result.Get(*this, getClient(), getRemoteId(), HistoryIntervalOf(*this));
}
TriggerBasicResultHistory* TriggerBasicMobile::ResultHistoryGet() {
    return impl().history.Get(*this, getClient(), getRemoteId());
}

void TriggerBasicMobile::ResultClear() {
    Impl& state = impl();
    // A refused clear raises here, before any local result is touched.
    Send<Command::ClearCounters>();
    // Peek returns only results already made, so clearing never creates a snapshot or history that
    // was not asked for.
    if (TriggerBasicResultHistory* history = state.history.Peek()) history->Clear();
    if (TriggerBasicResultSnapshot* snapshot = state.result.Peek()) snapshot->Clear();
}

}  // namespace API
