/*
 * Forwards every tag read and change to the owning TaggedRx through a pointer that Finalize
 * clears. After that, each operation throws std::logic_error. Each change calls the receiver first
 * and only then drops the kept metrics or format objects, so a refused change keeps them.
 * FormatSet skips sending when nothing would change, and rejects a format of the other tag type.
 */
#include "api/rx/FrameTagRx.h"

#include <stdexcept>

#include "api/core/Exceptions.h"
#include "api/rx/TaggedRx.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"

namespace API {

FrameTagRx::FrameTagRx(TaggedRx& receiver, FrameTagType type)
    : FrameTag(receiver, "FrameTagRx", type), fReceiver(&receiver) {}

FrameTagRx::~FrameTagRx() = default;

bool FrameTagRx::Initialize() { return FrameTag::Initialize(); }

bool FrameTagRx::Finalize() {
    fReceiver = nullptr;
    return FrameTag::Finalize();
}

TaggedRx& FrameTagRx::receiver() const {
    // Guards every forwarding call once Finalize has cleared the pointer.
    if (fReceiver == nullptr) throw std::logic_error("FrameTagRx used after it was finalized");
    return *fReceiver;
}

unsigned int FrameTagRx::PositionGet() { return receiver().GetTagPosition(); }

void FrameTagRx::PositionSet(unsigned int position) { receiver().SetTagPosition(position); }

packet::TagFormat FrameTagRx::GetFormat() { return receiver().GetTagFormat(); }

packet::TagMetrics FrameTagRx::GetMetrics() { return receiver().GetTagMetrics(); }

void FrameTagRx::SetFormat(const packet::TagFormat& format) {
    receiver().SetTagFormat(format);
    // A format change invalidates both kept objects, because the metrics follow from the format.
    MetricsDestroy();
    FormatDestroy();
}

void FrameTagRx::FormatSet(const FrameTagFormat& format) {
    const FrameTagFormat* current = FormatGet();
    // Checked in this order: the same object, then an equal format, then the type. An equal format
    // is therefore accepted before its type is compared.
    if (&format == current) return;
    if (format.GetPacketTagFormat() == current->GetPacketTagFormat()) return;
    if (current->TypeGet() != format.TypeGet())
        throw PrivateExceptions::InvalidArgumentException("FrameTagFormat is for different Frame Tag Type");
    SetFormat(format.GetPacketTagFormat());
}

packet::TagFormat FrameTagRx::GetFormatFromString(const std::string& text) {
    // The type comes from the kept format object. Each known type returns from its case, so
    // falling out of the switch throws.
    switch (FormatGet()->TypeGet()) {
        case FrameTagType::TimeStamp: return Detail::PacketTagFormat(ConvertTimeStampFormatFromString(text));
        case FrameTagType::SequenceNumber: return Detail::PacketTagFormat(ConvertSequenceNumberFormatFromString(text));
    }
    throw std::logic_error("FrameTagRx: unknown tag type");
}

// Unlike FormatSet, this sends even when the text names the current format.
void FrameTagRx::FormatSetFromString(const std::string& text) { SetFormat(GetFormatFromString(text)); }

void FrameTagRx::FormatDefaultSet() {
    receiver().SetDefaultTagFormat();
    MetricsDestroy();
    FormatDestroy();
}

void FrameTagRx::MetricsSet(const FrameTagMetrics& metrics) {
    // The receiver reads `metrics` before MetricsDestroy runs, which matters when `metrics` is the
    // kept object itself.
    receiver().SetTagMetrics(metrics.GetPacketTagMetrics());
    MetricsDestroy();
}

void FrameTagRx::MetricsDefaultSet() {
    receiver().SetDefaultTagMetrics();
    MetricsDestroy();
}

void FrameTagRx::PositionDefaultSet() { receiver().SetDefaultTagPosition(); }

TaggedRx* FrameTagRx::GetLoadspringTaggedRx() const {
    // Finds the receiver through the parent, not through fReceiver; const_cast lets a const method
    // call ParentGet.
    auto* receiver = dynamic_cast<TaggedRx*>(const_cast<FrameTagRx*>(this)->ParentGet());
    if (receiver == nullptr) throw PrivateExceptions::BadCastException("LoadspringTaggedRx");
    return receiver;
}

}  // namespace API
