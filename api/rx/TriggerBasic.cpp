#include "api/rx/TriggerBasic.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/FilteredReceiver.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "types/TriggerCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Trigger;

LS_FILTERED_RECEIVER(TriggerBasic, Trigger, Command, ResultClearOrder::ClientFirst)

TriggerBasic::TriggerBasic(LoadspringPort& port)
    : Trigger(port, "TriggerBasic"),
      ClientObject(port.getClient(), port.Send<Command::CreateBasic>()),
      fImpl(new Impl) {}

// Without Finalize the server object stays: nothing is sent from here.
TriggerBasic::~TriggerBasic() = default;

bool TriggerBasic::Initialize() {
    RegisterAttribute("Filter", [this] { return FilterGet(); });
    return Trigger::Initialize();
}

bool TriggerBasic::Finalize() {
    std::unique_ptr<Impl> released = std::move(fImpl);
    released->result.Reset();
    released.reset();
    SendNoWait<Command::Destroy>();
    return Trigger::Finalize();
}

TriggerBasic::Impl& TriggerBasic::impl() const {
    if (!fImpl) throw std::logic_error("TriggerBasic used after it was finalized");
    return *fImpl;
}

void TriggerBasic::FilterSet(const std::string& filter) {
    Send<Command::SetFilter>(filter);
    impl().filter = filter;
    ResultClear();
}

std::string TriggerBasic::FilterGet() const { return impl().filter; }

void TriggerBasic::ResultClear() {
    if (TriggerBasicResultHistory* history = impl().history.Peek()) history->Clear();
    // The cleared snapshot takes its interval duration from the history,
    // which this may create (and fill) before the server's counters go.
    if (TriggerBasicResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
    Send<Command::ClearCounters>();
}

TriggerBasicResultSnapshot* TriggerBasic::ResultGet() { return impl().result.Get(*this); }
TriggerBasicResultHistory* TriggerBasic::ResultHistoryGet() { return impl().history.Get(*this); }

// The port's RxTriggerBasicAdd, RxTriggerBasicGet and RxTriggerBasicRemove.
LS_PORT_CHILD_OPERATIONS(TriggerBasic, RxTriggerBasic)

}  // namespace API
