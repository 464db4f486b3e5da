/*
 * Keeps a tagged receiver's fixed tag type and its lazily made receive tag in a private Impl, and
 * maps the script-facing tag calls onto that receive tag. FrameTagSet copies a transmit tag's
 * format, metrics and position onto it, and FrameTagDefaultSet restores the server defaults. Once
 * Finalize has dropped the Impl, every tag call raises std::logic_error.
 */
#include "api/rx/TaggedRx.h"

#include <stdexcept>

#include "api/core/Exceptions.h"
#include "api/core/ResultHolder.h"
#include "api/rx/FrameTagRx.h"
#include "api/stream/FrameTagTx.h"

namespace API {

class TaggedRx::Impl {
public:
    explicit Impl(FrameTagType type) : type(type) {}

    const FrameTagType type;
    ResultHolder<FrameTagRx> tag;
};

TaggedRx::TaggedRx(AbstractObject& owner, const std::string& type, FrameTagType tagType)
    : Rx(owner, type), fImpl(new Impl(tagType)) {}

TaggedRx::~TaggedRx() = default;

bool TaggedRx::Initialize() { return Rx::Initialize(); }

bool TaggedRx::Finalize() {
    // The tag is released while its holder still exists. The null check lets a repeated Finalize
    // pass.
    if (fImpl) fImpl->tag.Reset();
    fImpl.reset();
    return Rx::Finalize();
}

TaggedRx::Impl& TaggedRx::impl() const {
    if (!fImpl) throw std::logic_error("TaggedRx used after it was finalized");
    return *fImpl;
}

FrameTagRx* TaggedRx::FrameTagGet() { return impl().tag.Get(*this, impl().type); }

void TaggedRx::FrameTagSet(FrameTagTx& tag) {
    if (tag.TypeGet() != impl().type)
        throw PrivateExceptions::InvalidArgumentException("FrameTag is of incorrect Type");
    FrameTagFormat* format = tag.FormatGet();
    FrameTagMetrics* metrics = tag.MetricsGet();
    const unsigned int position = tag.PositionGet();
    // This may create the receive tag; all three values are read from the transmit tag first.
    FrameTagRx* received = FrameTagGet();
    // These are three separate calls, so one that raises skips the ones after it.
    received->FormatSet(*format);
    received->MetricsSet(*metrics);
    received->PositionSet(position);
}

void TaggedRx::FrameTagDefaultSet() {
    FrameTagRx* received = FrameTagGet();
    received->FormatDefaultSet();
    received->MetricsDefaultSet();
    received->PositionDefaultSet();
}

}  // namespace API
