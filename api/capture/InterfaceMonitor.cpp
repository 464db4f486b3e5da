/*
 * Drives a server-side interface monitor. The constructor creates it, and setters send and wait,
 * then update the local copies in Impl. Start, Stop and ResultClear send without waiting; Start
 * and ResultClear first empty whatever result objects have been made. Results are made lazily
 * through two ResultHolders. The sampling settings live in one SamplingCache that the result
 * family reaches through SamplingOf, and once Finalize drops Impl, every method that calls impl()
 * raises logic_error.
 */
#include "api/capture/InterfaceMonitor.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "api/capture/InterfaceMonitorResultHistory.h"
#include "api/capture/InterfaceMonitorResultSnapshot.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/server/InterfaceChildren.h"
#include "api/server/LoadspringServer.h"
#include "types/InterfaceMonitorCommands.h"

namespace API {

namespace Command = Morvanta::Communication::InterfaceMonitor;

namespace {

// Called from the member initializer and checks the command before sending, so an unsupported
// server gets nothing and leaves no monitor behind.
Morvanta::RPC::RemoteId CreateDashboard(LoadspringInterface& interface) {
    if (!interface.HasCommand<Command::Create>()) throw UnsupportedFeature("InterfaceMonitor");
    return interface.Send<Command::Create>();
}

}  // namespace

// The filters start empty and both flags true; they change only after the server accepted a set.
class InterfaceMonitor::Impl {
public:
    explicit Impl(LoadspringInterface& interface) : interface(interface) {}

    LoadspringInterface& interface;
    SamplingCache sampling;
    ResultHolder<InterfaceMonitorResultSnapshot> result;
    ResultHolder<InterfaceMonitorResultHistory> history;
    std::string rxFilter;
    std::string txFilter;
    bool rxEnabled = true;
    bool txEnabled = true;
};

InterfaceMonitor::InterfaceMonitor(LoadspringInterface& interface)
    : AbstractObject(interface, "InterfaceMonitor"),
      ClientObject(interface.getClient(), CreateDashboard(interface)),
      fImpl(new Impl(interface)) {}

InterfaceMonitor::~InterfaceMonitor() = default;

bool InterfaceMonitor::Initialize() {
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    RegisterAttribute("Rx.Filter", [this] { return RxFilterGet(); });
    RegisterAttribute("Tx.Filter", [this] { return TxFilterGet(); });
    RegisterAttribute("Rx.Enabled", [this, flag] { return flag(RxEnabledGet()); });
    RegisterAttribute("Tx.Enabled", [this, flag] { return flag(TxEnabledGet()); });
    RegisterAttribute("Sampling.Interval", [this] { return std::to_string(SamplingIntervalDurationGet()); });
    RegisterAttribute("Sampling.BufferLength", [this] { return std::to_string(SamplingBufferLengthGet()); });
    return AbstractObject::Initialize();
}

bool InterfaceMonitor::Finalize() {
    if (fImpl) {
        // The history goes before the snapshot, and the guard lets a second Finalize go straight
        // to the base step.
        fImpl->history.Reset();
        fImpl->result.Reset();
        fImpl.reset();
    }
    return AbstractObject::Finalize();
}

InterfaceMonitor::Impl& InterfaceMonitor::impl() const {
    if (!fImpl) throw std::logic_error("InterfaceMonitor used after it was finalized");
    return *fImpl;
}

void InterfaceMonitor::Start() {
    // Local results are emptied before the start is sent. The send is not awaited, so a refusal
    // goes unreported while the results stay empty.
    if (auto* result = impl().result.Peek()) result->Clear();
    if (auto* history = impl().history.Peek()) history->Clear();
    SendNoWait<Command::Start>();
}

void InterfaceMonitor::Stop() { SendNoWait<Command::Stop>(); }

void InterfaceMonitor::ResultClear() {
    if (auto* history = impl().history.Peek()) history->Clear();
    if (auto* result = impl().result.Peek()) result->Clear();
    // Empties the same results as Start, history first, then clears the server's counters without
    // waiting.
    SendNoWait<Command::ClearCounters>();
}

void InterfaceMonitor::FilterSet(const std::string& bpf) {
    // Send waits for the answer, so a refused filter throws here and both stored filters keep
    // their old text.
    Send<Command::SetFilter>(bpf);
    impl().rxFilter = bpf;
    impl().txFilter = bpf;
}

void InterfaceMonitor::RxFilterSet(const std::string& bpf) {
    Send<Command::SetRxFilter>(bpf);
    impl().rxFilter = bpf;
}

void InterfaceMonitor::TxFilterSet(const std::string& bpf) {
    Send<Command::SetTxFilter>(bpf);
    impl().txFilter = bpf;
}

std::string InterfaceMonitor::RxFilterGet() const { return impl().rxFilter; }
std::string InterfaceMonitor::TxFilterGet() const { return impl().txFilter; }

void InterfaceMonitor::RxEnabledSet(bool enabled) {
    Send<Command::SetRxEnabled>(enabled);
    impl().rxEnabled = enabled;
}

void InterfaceMonitor::TxEnabledSet(bool enabled) {
    Send<Command::SetTxEnabled>(enabled);
    impl().txEnabled = enabled;
}

bool InterfaceMonitor::RxEnabledGet() const { return impl().rxEnabled; }
bool InterfaceMonitor::TxEnabledGet() const { return impl().txEnabled; }

long long InterfaceMonitor::SamplingIntervalDurationGet() const {
    std::optional<long long>& cached = impl().sampling.intervalDuration;
    // This const getter still fills the cache, because impl() hands out a non-const Impl. The
    // first call asks the server; a failing ask stores nothing, so the next call asks again.
    if (!cached) cached = Send<Command::GetIntervalDuration>();
    return *cached;
}

void InterfaceMonitor::SamplingIntervalDurationSet(long long duration) {
    Send<Command::SetIntervalDuration>(duration);
    // Stored only after the send succeeded, so later gets return this value without asking.
    impl().sampling.intervalDuration = duration;
}

long long InterfaceMonitor::SamplingBufferLengthGet() const {
    std::optional<long long>& cached = impl().sampling.bufferLength;
    if (!cached) cached = Send<Command::GetIntervalBufferLength>();
    return *cached;
}

void InterfaceMonitor::SamplingBufferLengthSet(long long length) {
    Send<Command::SetIntervalBufferLength>(length);
    impl().sampling.bufferLength = length;
}

LoadspringInterface* InterfaceMonitor::GetLoadspringInterface() { return &impl().interface; }

InterfaceMonitorResultSnapshot* InterfaceMonitor::ResultGet() { return impl().result.Get(*this); }
InterfaceMonitorResultHistory* InterfaceMonitor::ResultHistoryGet() { return impl().history.Get(*this); }

SamplingCache& InterfaceMonitor::SamplingGet() { return impl().sampling; }

SamplingCache& InterfaceMonitorResultFamily::SamplingOf(AbstractObject& owner) {
    // The owner must be an InterfaceMonitor, and the static_cast does not check this.
    return static_cast<InterfaceMonitor&>(owner).SamplingGet();
}

// ---- interface monitors on the interface and the server -----------------------------------

InterfaceMonitor* LoadspringInterface::InterfaceMonitorCreate() {
    // Made as part of the interface's Monitors row of children, the same row
    // InterfaceMonitorDestroy removes it from.
    return Detail::InterfaceChildren<InterfaceMonitor>::Create(*this, Detail::InterfaceRow::Monitors, *this);
}
void LoadspringInterface::InterfaceMonitorDestroy(InterfaceMonitor& monitor) {
    Detail::InterfaceChildren<InterfaceMonitor>::Remove(*this, Detail::InterfaceRow::Monitors, monitor);
}

InterfaceMonitor* LoadspringServer::InterfaceMonitorCreate(LoadspringInterface& interface) {
    return interface.InterfaceMonitorCreate();
}
InterfaceMonitor* LoadspringServer::InterfaceMonitorCreate(const std::string& interfaceName) {
    return InterfaceGetByName(interfaceName)->InterfaceMonitorCreate();
}
void LoadspringServer::InterfaceMonitorDestroy(InterfaceMonitor& monitor) {
    // Goes through the interface the monitor was created on, so the caller need not name that
    // interface.
    monitor.GetLoadspringInterface()->InterfaceMonitorDestroy(monitor);
}

}  // namespace API
