/*
 * Implements the incremental field modifier over the shared link. The constructor adds it on the
 * server and reads the field, range and step back into the link. Each setter sends one command and
 * then refreshes the cached values, and the getters only read the link.
 */
#include "api/stream/FrameFieldModifierIncremental.h"

#include "api/stream/FieldModifierLink.h"
#include "api/stream/Frame.h"

namespace API {

namespace Command = Morvanta::Communication::FrameModifier;

FrameFieldModifierIncremental::FrameFieldModifierIncremental(Frame& frame)
    : FrameFieldModifier(frame, "FrameFieldModifierIncremental",
                         Detail::FieldModifierLink::AddTo<Command::AddIncrementalFieldModifier>(
                             frame, [](Detail::FieldModifierLink& link) {
                                 // Runs inside AddTo once the server's modifier exists, filling
                                 // the cache before the object can be used. ReadRange takes true
                                 // only in this kind, the one with an initial value.
                                 link.ReadField();
                                 link.ReadRange(true);
                                 link.step = link.Send<Command::GetFieldModifierValueStep>();
                             })) {}

FrameFieldModifierIncremental::~FrameFieldModifierIncremental() = default;

bool FrameFieldModifierIncremental::Initialize() {
    RegisterAttribute("Initial value", [this] { return InitialValueGet(); });
    RegisterAttribute("Minimum value", [this] { return MinimumGet(); });
    RegisterAttribute("Maximum value", [this] { return MaximumGet(); });
    RegisterAttribute("Step", [this] { return StepGet(); });
    return FrameFieldModifier::Initialize();
}

std::int64_t FrameFieldModifierIncremental::InitialValueGet() const { return link().initial; }
void FrameFieldModifierIncremental::InitialValueSet(std::int64_t initial) {
    link().Send<Command::SetFieldModifierInitialValue>(initial);
    // Reads the values back instead of storing the argument, so the cache follows any change the
    // server made to the other values.
    link().ReadRange(true);
}

std::int64_t FrameFieldModifierIncremental::MinimumGet() const { return link().minimum; }
void FrameFieldModifierIncremental::MinimumSet(std::int64_t minimum) {
    link().Send<Command::SetFieldModifierMinimumValue>(minimum);
    link().ReadRange(true);
}

std::int64_t FrameFieldModifierIncremental::MaximumGet() const { return link().maximum; }
void FrameFieldModifierIncremental::MaximumSet(std::int64_t maximum) {
    link().Send<Command::SetFieldModifierMaximumValue>(maximum);
    link().ReadRange(true);
}

std::int64_t FrameFieldModifierIncremental::StepGet() const { return link().step; }
void FrameFieldModifierIncremental::StepSet(std::int64_t step) {
    link().Send<Command::SetFieldModifierValueStep>(step);
    // Stored from the argument only after Send returned, so a refused step leaves the cached one.
    link().step = step;
}

}  // namespace API
