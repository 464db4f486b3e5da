#include "api/rx/OutOfSequence.h"

#include <stdexcept>
#include <utility>

#include "api/core/ResultHolder.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "types/OutOfSequenceCommands.h"

namespace API {

namespace Command = Morvanta::Communication::OutOfSequence;

class OutOfSequence::Impl {
public:
    // Released last to first: the history, then the snapshot.
    ResultHolder<OutOfSequenceResultSnapshot> result;
    ResultHolder<OutOfSequenceResultHistory> history;
    std::string filter;
};

OutOfSequence::OutOfSequence(LoadspringPort& port)
    : TaggedRx(port, "OutOfSequence", FrameTagType::SequenceNumber),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl) {}

// Without Finalize the server object stays: nothing is sent from here.
OutOfSequence::~OutOfSequence() = default;

bool OutOfSequence::Initialize() {
    RegisterAttribute("Filter", [this] { return FilterGet(); });
    return TaggedRx::Initialize();
}

bool OutOfSequence::Finalize() {
    std::unique_ptr<Impl> released = std::move(fImpl);
    released->result.Reset();
    released->history.Reset();
    released.reset();
    SendNoWait<Command::Destroy>();
    return TaggedRx::Finalize();
}

OutOfSequence::Impl& OutOfSequence::impl() const {
    if (!fImpl) throw std::logic_error("OutOfSequence used after it was finalized");
    return *fImpl;
}

void OutOfSequence::FilterSet(const std::string& filter) {
    Send<Command::SetFilter>(filter);
    impl().filter = filter;
    ResultClear();
}

std::string OutOfSequence::FilterGet() const { return impl().filter; }

void OutOfSequence::ResultClear() {
    Send<Command::ClearCounters>();
    if (OutOfSequenceResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
    if (OutOfSequenceResultHistory* history = impl().history.Peek()) history->Clear();
}

OutOfSequenceResultSnapshot* OutOfSequence::ResultGet() { return impl().result.Get(*this); }
OutOfSequenceResultHistory* OutOfSequence::ResultHistoryGet() { return impl().history.Get(*this); }

LS_SERVER_TAG_SETTINGS(OutOfSequence, Command)

// The port's RxOutOfSequenceBasicAdd, RxOutOfSequenceBasicGet and RxOutOfSequenceBasicRemove.
LS_PORT_CHILD_OPERATIONS(OutOfSequence, RxOutOfSequenceBasic)

}  // namespace API
