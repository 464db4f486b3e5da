/*
 * Wraps one basic latency receiver on the device. The constructor creates it remotely and keeps
 * the returned id. The private Impl holds the result snapshot and history, both made lazily, plus
 * the receive filter. Every result call goes through impl(), which throws once Finalize has
 * dropped Impl, so Finalize must be the last call.
 */
#include "api/endpoint/LatencyBasicMobile.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/endpoint/Roamlet.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "types/EndpointReceiverCommands.h"
#include "types/LatencyCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Latency::Basic;

class LatencyBasicMobile::Impl {
public:
    explicit Impl(const LatencyBasicMobile& owner) : filter(owner) {}

    // Released last to first: the local copies, the history, then the snapshot.
    ResultHolder<LatencyBasicResultSnapshot> result;
    ResultHolder<LatencyBasicResultHistory> history;
    Detail::EndpointReceiveFilter<Command::EndpointFilterCommands> filter;
};

// Create is sent while the ClientObject base is being built, so a throwing request aborts
// construction before Impl exists.
LatencyBasicMobile::LatencyBasicMobile(Roamlet& endpoint)
    : Latency(endpoint, "LatencyBasicMobile"),
      ClientObject(endpoint.getClient(), endpoint.Send<Command::Create>()),
      fImpl(new Impl(*this)) {}

LatencyBasicMobile::~LatencyBasicMobile() = default;

bool LatencyBasicMobile::Initialize() {
    RegisterFilterAttributes();
    return Latency::Initialize();
}

// Impl is dropped before Destroy is sent; the Destroy call does not touch Impl, so it still works
// after the reset.
bool LatencyBasicMobile::Finalize() {
    fImpl.reset();
    SendNoWait<Command::Destroy>();
    return Latency::Finalize();
}

LatencyBasicMobile::Impl& LatencyBasicMobile::impl() const {
    if (!fImpl) throw std::logic_error("LatencyBasicMobile used after it was finalized");
    return *fImpl;
}

LS_ENDPOINT_RECEIVE_FILTER(LatencyBasicMobile)

LatencyBasicResultSnapshot* LatencyBasicMobile::ResultGet() {
    return impl().result.Get(*this, getClient(), getRemoteId(), IntervalSource());
}
LatencyBasicResultHistory* LatencyBasicMobile::ResultHistoryGet() {
    return impl().history.Get(*this, getClient(), getRemoteId());
}

// The device is cleared first: if Send throws, the local results keep their values. Peek is used
// so that a result never asked for is not made here.
void LatencyBasicMobile::ResultClear() {
    Impl& state = impl();
    Send<Command::ClearCounters>();
    if (LatencyBasicResultHistory* history = state.history.Peek()) history->Clear();
    if (LatencyBasicResultSnapshot* snapshot = state.result.Peek()) snapshot->Clear();
}

LS_SERVER_TAG_SETTINGS(LatencyBasicMobile, Command)

}  // namespace API
