/*
 * Implements the random field modifier over the shared link. The constructor adds it on the server
 * and reads the field and both bounds into the link. Each bound setter sends its command and then
 * rereads both bounds, and the getters only read the link.
 */
#include "api/stream/FrameFieldModifierRandom.h"

#include "api/stream/FieldModifierLink.h"
#include "api/stream/Frame.h"

namespace API {

namespace Command = Morvanta::Communication::FrameModifier;

FrameFieldModifierRandom::FrameFieldModifierRandom(Frame& frame)
    : FrameFieldModifier(
          frame, "FrameFieldModifierRandom",
          Detail::FieldModifierLink::AddTo<Command::AddRandomFieldModifier>(frame, [](Detail::FieldModifierLink& link) {
              link.ReadField();
              // Runs once the server's modifier exists. The setters below reread the range the
              // same way, so the cache matches what the server holds.
              link.ReadRange(false);
          })) {}

FrameFieldModifierRandom::~FrameFieldModifierRandom() = default;

bool FrameFieldModifierRandom::Initialize() {
    RegisterAttribute("Minimum value", [this] { return MinimumGet(); });
    RegisterAttribute("Maximum value", [this] { return MaximumGet(); });
    return FrameFieldModifier::Initialize();
}

std::int64_t FrameFieldModifierRandom::MinimumGet() const { return link().minimum; }
void FrameFieldModifierRandom::MinimumSet(std::int64_t minimum) {
    link().Send<Command::SetFieldModifierMinimumValue>(minimum);
    link().ReadRange(false);
}

std::int64_t FrameFieldModifierRandom::MaximumGet() const { return link().maximum; }
void FrameFieldModifierRandom::MaximumSet(std::int64_t maximum) {
    link().Send<Command::SetFieldModifierMaximumValue>(maximum);
    link().ReadRange(false);
}

}  // namespace API
