#include "api/stream/FrameSizeModifier.h"

#include <string>

#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameSizeModifierResultSnapshot.h"
#include "api/stream/Stream.h"

namespace API {

FrameSizeModifier::FrameSizeModifier(Frame& frame, const char* typeName)
    : AbstractObject(frame, typeName), fFrame(frame), fResult(new ResultHolder<FrameSizeModifierResultSnapshot>()) {}

FrameSizeModifier::~FrameSizeModifier() = default;

bool FrameSizeModifier::Finalize() {
    fResult->Reset();
    return AbstractObject::Finalize();
}

Frame* FrameSizeModifier::FrameGet() const { return &fFrame; }

FrameSizeModifierResultSnapshot* FrameSizeModifier::ResultGet() { return fResult->Get(*this); }

void FrameSizeModifier::ResultClear() {
    if (FrameSizeModifierResultSnapshot* snapshot = fResult->Peek()) snapshot->Clear();
}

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
