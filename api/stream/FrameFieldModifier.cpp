/*
 * Implements the part shared by both field modifiers. The concrete class creates the server's
 * modifier and hands over its link, offset and length are read from and written through that link,
 * and Finalize drops the link, after which link() throws std::logic_error.
 */
#include "api/stream/FrameFieldModifier.h"

#include <stdexcept>
#include <utility>

#include "api/stream/FieldModifierLink.h"
#include "api/stream/Frame.h"

namespace API {

FrameFieldModifier::FrameFieldModifier(Frame& frame, const char* typeName,
                                       std::unique_ptr<Detail::FieldModifierLink> link)
    : AbstractObject(frame, typeName), fFrame(frame), fLink(std::move(link)) {}

FrameFieldModifier::~FrameFieldModifier() = default;

bool FrameFieldModifier::Initialize() {
    RegisterAttribute("Offset", [this] { return OffsetGet(); });
    RegisterAttribute("Length", [this] { return LengthGet(); });
    return AbstractObject::Initialize();
}

bool FrameFieldModifier::Finalize() {
    // Dropping the link ends all access: later getters and setters throw through link().
    fLink.reset();
    return AbstractObject::Finalize();
}

Detail::FieldModifierLink& FrameFieldModifier::link() const {
    if (!fLink) throw std::logic_error("Frame field modifier used after it was finalized");
    return *fLink;
}

int FrameFieldModifier::OffsetGet() const { return link().offset; }
void FrameFieldModifier::OffsetSet(int offset) { link().SetOffset(offset); }

int FrameFieldModifier::LengthGet() const { return link().length; }
void FrameFieldModifier::LengthSet(int length) { link().SetLength(length); }

Frame* FrameFieldModifier::FrameGet() const { return &fFrame; }

}  // namespace API
