#include "api/stream/FrameFieldModifierIncremental.h"

#include <stdexcept>
#include <utility>

#include "api/core/Exceptions.h"
#include "api/stream/Frame.h"
#include "rpc/ClientObject.h"
#include "types/FrameModifierCommands.h"

namespace API {

namespace Command = Morvanta::Communication::FrameModifier;

// The server side of the modifier, built from the add command's reply; the
// constructor reads the six values back. Its destructor sends the destroy
// command, so Finalize and a destructor without Finalize both remove the
// server's modifier exactly once.
class FrameFieldModifierIncremental::Impl : public Morvanta::RPC::ClientObject<Impl> {
public:
    Impl(const Morvanta::RPC::Client& client, const Morvanta::RPC::RemoteId& id) : ClientObject(client, id) {
        offset = Send<Command::GetFieldModifierOffset>();
        length = Send<Command::GetFieldModifierLength>();
        initial = Send<Command::GetFieldModifierInitialValue>();
        minimum = Send<Command::GetFieldModifierMinimumValue>();
        maximum = Send<Command::GetFieldModifierMaximumValue>();
        step = Send<Command::GetFieldModifierValueStep>();
    }
    ~Impl() override { SendNoWait<Command::DestroyFieldModifier>(); }

    // Initial value, minimum and maximum as the server has them now, each
    // stored as soon as it arrived.
    void updateValues() {
        initial = Send<Command::GetFieldModifierInitialValue>();
        minimum = Send<Command::GetFieldModifierMinimumValue>();
        maximum = Send<Command::GetFieldModifierMaximumValue>();
    }

    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::int64_t initial = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 0;
};

// Adds the modifier on the server; the read-backs follow in Impl's constructor,
// whose failure sends the destroy command for the id added here.
std::unique_ptr<FrameFieldModifierIncremental::Impl> FrameFieldModifierIncremental::AddOn(const Frame& frame) {
    if (!frame.HasCommand<Command::AddIncrementalFieldModifier>()) throw UnsupportedFeature("Frame Field Modifiers");
    const Morvanta::RPC::RemoteId id = frame.Send<Command::AddIncrementalFieldModifier>();
    try {
        return std::make_unique<FrameFieldModifierIncremental::Impl>(frame.getClient(), id);
    } catch (...) {
        frame.getClient().send_no_return<Command::DestroyFieldModifier>(id);
        throw;
    }
}

FrameFieldModifierIncremental::FrameFieldModifierIncremental(Frame& frame)
    : FrameFieldModifier(frame, "FrameFieldModifierIncremental"), fImpl(AddOn(frame)) {}

FrameFieldModifierIncremental::~FrameFieldModifierIncremental() = default;

bool FrameFieldModifierIncremental::Initialize() {
    RegisterAttribute("Offset", [this] { return OffsetGet(); });
    RegisterAttribute("Length", [this] { return LengthGet(); });
    RegisterAttribute("Initial value", [this] { return InitialValueGet(); });
    RegisterAttribute("Minimum value", [this] { return MinimumGet(); });
    RegisterAttribute("Maximum value", [this] { return MaximumGet(); });
    RegisterAttribute("Step", [this] { return StepGet(); });
    return FrameFieldModifier::Initialize();
}

bool FrameFieldModifierIncremental::Finalize() {
    fImpl.reset();
    return FrameFieldModifier::Finalize();
}

FrameFieldModifierIncremental::Impl& FrameFieldModifierIncremental::impl() const {
    if (!fImpl) throw std::logic_error("FrameFieldModifierIncremental used after it was finalized");
    return *fImpl;
}

int FrameFieldModifierIncremental::OffsetGet() const { return impl().offset; }
void FrameFieldModifierIncremental::OffsetSet(int offset) {
    impl().Send<Command::SetFieldModifierOffset>(offset);
    impl().offset = offset;
}

int FrameFieldModifierIncremental::LengthGet() const { return impl().length; }
void FrameFieldModifierIncremental::LengthSet(int length) {
    impl().Send<Command::SetFieldModifierLength>(length);
    impl().length = length;
}

std::int64_t FrameFieldModifierIncremental::InitialValueGet() const { return impl().initial; }
void FrameFieldModifierIncremental::InitialValueSet(std::int64_t initial) {
    impl().Send<Command::SetFieldModifierInitialValue>(initial);
    impl().updateValues();
}

std::int64_t FrameFieldModifierIncremental::MinimumGet() const { return impl().minimum; }
void FrameFieldModifierIncremental::MinimumSet(std::int64_t minimum) {
    impl().Send<Command::SetFieldModifierMinimumValue>(minimum);
    impl().updateValues();
}

std::int64_t FrameFieldModifierIncremental::MaximumGet() const { return impl().maximum; }
void FrameFieldModifierIncremental::MaximumSet(std::int64_t maximum) {
    impl().Send<Command::SetFieldModifierMaximumValue>(maximum);
    impl().updateValues();
}

std::int64_t FrameFieldModifierIncremental::StepGet() const { return impl().step; }
void FrameFieldModifierIncremental::StepSet(std::int64_t step) {
    impl().Send<Command::SetFieldModifierValueStep>(step);
    impl().step = step;
}

}  // namespace API
