#include "api/rx/LatencyBasic.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "types/LatencyCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Latency::Basic;

class LatencyBasic::Impl {
public:
    // Released last to first: the history, then the snapshot.
    ResultHolder<LatencyBasicResultSnapshot> result;
    ResultHolder<LatencyBasicResultHistory> history;
    std::string filter;
};

LatencyBasic::LatencyBasic(LoadspringPort& port)
    : Latency(port, "LatencyBasic"), ClientObject(port.getClient(), port.Send<Command::Create>()), fImpl(new Impl) {}

// Without Finalize the server object stays: nothing is sent from here.
LatencyBasic::~LatencyBasic() = default;

bool LatencyBasic::Initialize() {
    RegisterAttribute("Filter", [this] { return FilterGet(); });
    return Latency::Initialize();
}

bool LatencyBasic::Finalize() {
    std::unique_ptr<Impl> released = std::move(fImpl);
    released->result.Reset();
    released.reset();
    SendNoWait<Command::Destroy>();
    return Latency::Finalize();
}

LatencyBasic::Impl& LatencyBasic::impl() const {
    if (!fImpl) throw std::logic_error("LatencyBasic used after it was finalized");
    return *fImpl;
}

void LatencyBasic::FilterSet(const std::string& filter) {
    Send<Command::SetFilter>(filter);
    impl().filter = filter;
    ResultClear();
}

std::string LatencyBasic::FilterGet() const { return impl().filter; }

void LatencyBasic::ResultClear() {
    if (LatencyBasicResultHistory* history = impl().history.Peek()) history->Clear();
    if (LatencyBasicResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
    Send<Command::ClearCounters>();
}

LatencyBasicResultSnapshot* LatencyBasic::ResultGet() { return impl().result.Get(*this); }
LatencyBasicResultHistory* LatencyBasic::ResultHistoryGet() { return impl().history.Get(*this); }

LS_SERVER_TAG_SETTINGS(LatencyBasic, Command)

// The port's RxLatencyBasicAdd, RxLatencyBasicGet and RxLatencyBasicRemove.
LS_PORT_CHILD_OPERATIONS(LatencyBasic, RxLatencyBasic)

}  // namespace API
