#include "api/stream/FrameSizeModifier.h"

#include <string>

#include "api/core/Exceptions.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/Frame.h"
#include "api/stream/Stream.h"

namespace API {

FrameSizeModifier::FrameSizeModifier(Frame& frame, const char* typeName)
    : AbstractObject(frame, typeName), fFrame(frame) {}

FrameSizeModifier::~FrameSizeModifier() = default;

Frame* FrameSizeModifier::FrameGet() const { return &fFrame; }

void FrameSizeModifier::checkSize(std::int64_t size) const {
    if (size < DEFAULT_MIN_SIZE) throw PrivateExceptions::FrameTooSmall(std::to_string(size));
    if (size > static_cast<std::int64_t>(fFrame.StreamGet()->PortGet()->MDLMaximumGet())) {
        throw PrivateExceptions::FrameSizeExceedsMDL(std::to_string(size));
    }
}

void FrameSizeModifier::checkSizes(std::int64_t minimum, std::int64_t maximum) const {
    checkSize(minimum);
    checkSize(maximum);
}

}  // namespace API
