#include "api/stream/FrameFieldModifier.h"

#include "api/stream/Frame.h"

namespace API {

FrameFieldModifier::FrameFieldModifier(Frame& frame, const char* typeName)
    : AbstractObject(frame, typeName), fFrame(frame) {}

FrameFieldModifier::~FrameFieldModifier() = default;

Frame* FrameFieldModifier::FrameGet() const { return &fFrame; }

}  // namespace API
