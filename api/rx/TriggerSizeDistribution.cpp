/*
 * Implements the size distribution trigger: filter and clear requests go to the server before
 * local state changes, and the filter text and snapshot live in an Impl that Finalize drops, after
 * which filter and result calls throw std::logic_error from impl().
 */
#include "api/rx/TriggerSizeDistribution.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
#include "types/SizeDistributionCommands.h"

namespace API {

namespace Command = Morvanta::Communication::SizeDistribution;

// The state Finalize discards: the snapshot, made by the first ResultGet, and the last filter text
// the server accepted, empty until a FilterSet succeeds.
class TriggerSizeDistribution::Impl {
public:
    ResultHolder<TriggerSizeDistributionResultSnapshot> result;
    std::string filter;
};

// ClientObject is built after Trigger, so the Create request has run and the remote id exists
// before Impl is allocated.
TriggerSizeDistribution::TriggerSizeDistribution(LoadspringPort& port)
    : Trigger(port, "TriggerSizeDistribution"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl) {}

// Without Finalize the server object stays: nothing is sent from here.
TriggerSizeDistribution::~TriggerSizeDistribution() = default;

bool TriggerSizeDistribution::Initialize() { return Trigger::Initialize(); }

bool TriggerSizeDistribution::Finalize() {
    fImpl.reset();
    SendNoWait<Command::Destroy>();
    return Trigger::Finalize();
}

void TriggerSizeDistribution::RefreshImpl() {}

TriggerSizeDistribution::Impl& TriggerSizeDistribution::impl() const {
    if (!fImpl) throw std::logic_error("TriggerSizeDistribution used after it was finalized");
    return *fImpl;
}

// The text is stored only after Send returns, so a request that throws leaves the previous text in
// impl().filter.
void TriggerSizeDistribution::FilterSet(const std::string& filter) {
    Send<Command::SetFilter>(filter);
    impl().filter = filter;
}

std::string TriggerSizeDistribution::FilterGet() const { return impl().filter; }

TriggerSizeDistributionResultSnapshot* TriggerSizeDistribution::ResultGet() {
    return impl().result.Get(*this, getClient(), getRemoteId());
}

void TriggerSizeDistribution::ResultClear() {
    Send<Command::ClearCounters>();
    // Peek creates no snapshot: when ResultGet was never called, only the server's counters are
    // cleared.
    if (TriggerSizeDistributionResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
}

// The port's RxTriggerSizeDistributionAdd, RxTriggerSizeDistributionGet and RxTriggerSizeDistributionRemove.
LS_PORT_CHILD_OPERATIONS(TriggerSizeDistribution, RxTriggerSizeDistribution)

}  // namespace API
