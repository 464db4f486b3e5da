#include "api/stream/FrameSizeModifier.h"

#include "api/stream/Frame.h"
#include "api/stream/FrameSizeCheck.h"
#include "api/stream/Stream.h"

namespace API {

FrameSizeModifier::FrameSizeModifier(Frame& frame, const char* typeName)
    : AbstractObject(frame, typeName), fFrame(frame) {}

FrameSizeModifier::~FrameSizeModifier() = default;

Frame* FrameSizeModifier::FrameGet() const { return &fFrame; }

void FrameSizeModifier::checkSize(std::int64_t size) const {
    Detail::CheckFrameSize(*fFrame.StreamGet()->PortGet(), size);
}

}  // namespace API
