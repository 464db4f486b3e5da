#include "api/stream/FrameFieldModifierRandom.h"

#include <stdexcept>

#include "api/stream/FieldModifierLink.h"
#include "api/stream/Frame.h"

namespace API {

namespace Command = Morvanta::Communication::FrameModifier;

FrameFieldModifierRandom::FrameFieldModifierRandom(Frame& frame)
    : FrameFieldModifier(frame, "FrameFieldModifierRandom"),
      fLink(
          Detail::FieldModifierLink::AddTo<Command::AddRandomFieldModifier>(frame, [](Detail::FieldModifierLink& link) {
              link.ReadField();
              link.ReadRange(false);
          })) {}

FrameFieldModifierRandom::~FrameFieldModifierRandom() = default;

bool FrameFieldModifierRandom::Initialize() {
    RegisterAttribute("Offset", [this] { return OffsetGet(); });
    RegisterAttribute("Length", [this] { return LengthGet(); });
    RegisterAttribute("Minimum value", [this] { return MinimumGet(); });
    RegisterAttribute("Maximum value", [this] { return MaximumGet(); });
    return FrameFieldModifier::Initialize();
}

bool FrameFieldModifierRandom::Finalize() {
    fLink.reset();
    return FrameFieldModifier::Finalize();
}

Detail::FieldModifierLink& FrameFieldModifierRandom::link() const {
    if (!fLink) throw std::logic_error("FrameFieldModifierRandom used after it was finalized");
    return *fLink;
}

int FrameFieldModifierRandom::OffsetGet() const { return link().offset; }
void FrameFieldModifierRandom::OffsetSet(int offset) { link().SetOffset(offset); }

int FrameFieldModifierRandom::LengthGet() const { return link().length; }
void FrameFieldModifierRandom::LengthSet(int length) { link().SetLength(length); }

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
