/*
 * Mirrors a server transmit stream: the constructor creates it and keeps its remote id, and all
 * per-stream state lives in an Impl that Finalize destroys. Settings are ServerValue holders
 * updated only through a send. Results, history and status are built lazily by ResultHolder.
 * Frames and the two modifier slots are children released with the Impl. After Finalize, every
 * call that goes through impl() throws std::logic_error.
 */
#include "api/stream/Stream.h"

#include <stdexcept>
#include <utility>

#include "api/core/ChildList.h"
#include "api/core/Duration.h"
#include "api/core/ResultHolder.h"
#include "api/core/ServerValue.h"
#include "api/port/AttachedChildren.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/Frame.h"
#include "api/stream/Modifier.h"
#include "api/stream/MultipleBurstModifier.h"
#include "api/stream/NormalDistributionTimingModifier.h"
#include "api/stream/StreamGrowingSizeModifier.h"
#include "api/stream/StreamRandomSizeModifier.h"
#include "api/stream/StreamResultHistory.h"
#include "api/stream/StreamResultSnapshot.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "types/StreamCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Stream;

class Stream::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    LoadspringPort& port;
    ServerValue<std::int64_t> numberOfFrames{100};
    ServerValue<std::int64_t> interFrameGap{10000000};
    ServerValue<std::int64_t> initialTimeToWait{0};
    // Released last to first: the run-time status, the history, the
    // snapshot, the timing modifier, the size modifier, then the frames
    // (first added first).
    ChildList<Frame> frames;
    ChildObject<AbstractModifier> size;
    ChildObject<AbstractModifier> timing;
    ResultHolder<StreamResultSnapshot> result;
    ResultHolder<StreamResultHistory> history;
    ResultHolder<StreamRuntimeStatus> status;

    // Builds, initializes and puts `modifier` in `slot`, then releases what
    // the slot held. A failing build or Initialize leaves the slot as it was.
    template <class M>
    static M* Replace(ChildObject<AbstractModifier>& slot, M* modifier) {
        ChildObject<AbstractModifier> added(modifier);
        added->Initialize();  // on failure the local handle releases the new one
        // The old handle is moved out before the new one goes in, so the old modifier is released
        // only after the slot already holds its successor.
        ChildObject<AbstractModifier> previous = std::move(slot);
        slot = std::move(added);
        previous.Reset();
        return modifier;
    }
};

// The Create request runs while the ClientObject base is initialized, before fImpl exists; a throw
// there leaves no Impl to clean up.
Stream::Stream(LoadspringPort& port)
    : AbstractObject(port, "Stream"),
      ClientObject(port.getClient(), port.Send<Command::Create>()),
      fImpl(new Impl(port)) {}

// Without Finalize the server object stays: nothing is sent from here.
Stream::~Stream() = default;

bool Stream::Initialize() {
    RegisterAttribute("NumberOfFrames", [this] { return NumberOfFramesGet(); });
    // The gap and the wait are exposed as Duration values, while the getters return plain
    // nanoseconds.
    RegisterAttribute("InterPacketGap", [this] { return Duration(InterFrameGapGet()); });
    RegisterAttribute("InitialTimeToWait", [this] { return Duration(InitialTimeToWaitGet()); });
    return AbstractObject::Initialize();
}

bool Stream::Finalize() {
    // fImpl is null from here on, so a call that reaches impl() while the children are released
    // throws instead of using a half-destroyed Impl; members go in reverse declaration order.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    // Destroy is sent only after every child is released.
    SendNoWait<Command::Destroy>();
    return AbstractObject::Finalize();
}

Stream::Impl& Stream::impl() const {
    if (!fImpl) throw std::logic_error("Stream used after it was finalized");
    return *fImpl;
}

LoadspringPort* Stream::PortGet() { return &impl().port; }
const LoadspringPort* Stream::PortGet() const { return &impl().port; }

std::int64_t Stream::NumberOfFramesGet() const { return impl().numberOfFrames.Get(); }
void Stream::NumberOfFramesSet(std::int64_t count) {
    // Example: NumberOfFramesSet(-1) sends -1; once the server replies, NumberOfFramesGet answers
    // -1, and a refused value leaves the previous one.
    impl().numberOfFrames.Set(count, [this](std::int64_t v) { Send<Command::SetNumberOfFrames>(v); });
}

std::int64_t Stream::InterFrameGapGet() const { return impl().interFrameGap.Get(); }
void Stream::InterFrameGapSet(std::int64_t gap) {
    impl().interFrameGap.Set(gap, [this](std::int64_t v) { Send<Command::SetInterFrameGap>(v); });
}

std::int64_t Stream::InitialTimeToWaitGet() const { return impl().initialTimeToWait.Get(); }
void Stream::InitialTimeToWaitSet(std::int64_t wait) {
    impl().initialTimeToWait.Set(wait, [this](std::int64_t v) { Send<Command::SetInitialTimeToWait>(v); });
}

void Stream::Start() { Send<Command::Start>(); }
void Stream::Stop() { Send<Command::Stop>(); }
void Stream::ResultClear() {
    // The server clear comes first, so a failing request leaves the client-side counters
    // untouched; each holder is cleared only when Peek returns an object.
    Send<Command::ClearCounters>();
    if (StreamResultSnapshot* snapshot = impl().result.Peek()) snapshot->Clear();
    if (StreamResultHistory* history = impl().history.Peek()) history->Clear();
}

StreamResultSnapshot* Stream::ResultGet() {
    return impl().result.Get(*this, getClient(), getRemoteId(), HistoryIntervalOf(*this));
}
StreamResultHistory* Stream::ResultHistoryGet() { return impl().history.Get(*this, getClient(), getRemoteId()); }

StreamRuntimeStatus* Stream::StatusGet() { return impl().status.Get(*this); }

Frame* Stream::FrameAdd() { return impl().frames.Create(*this); }
std::vector<Frame*> Stream::FrameGet() const { return impl().frames.Items(); }
void Stream::FrameDestroy(Frame& frame) { impl().frames.Remove(&frame); }

MultipleBurstModifier* Stream::MultipleBurstModifierAdd() {
    // The constructor has already sent the default burst setting before Replace runs, so a failing
    // Initialize still leaves that setting on the server.
    return Impl::Replace(impl().timing, new MultipleBurstModifier(*this));
}
NormalDistributionTimingModifier* Stream::NormalDistributionTimingModifierAdd() {
    return Impl::Replace(impl().timing, new NormalDistributionTimingModifier(*this));
}
AbstractModifier* Stream::ModifierTimingGet() const { return impl().timing.Get(); }
void Stream::ModifierTimingDestroy() { impl().timing.Reset(); }

StreamGrowingSizeModifier* Stream::GrowingSizeModifierAdd() {
    return Impl::Replace(impl().size, new StreamGrowingSizeModifier(*this));
}
StreamRandomSizeModifier* Stream::RandomSizeModifierAdd() {
    return Impl::Replace(impl().size, new StreamRandomSizeModifier(*this));
}
AbstractModifier* Stream::ModifierFrameGet() const { return impl().size.get(); }
void Stream::ModifierFrameDestroy() { impl().size.Reset(); }

// The port's TxStreamAdd, TxStreamGet and TxStreamRemove.
LS_PORT_CHILD_OPERATIONS(Stream, TxStream)

}  // namespace API
