/*
 * Holds a copy of one tag-metrics reply and serves it to scripts as the "Length" and "Alignment"
 * attributes, with a pointer back to the tag it was read for.
 */
#include "api/stream/FrameTagMetrics.h"

#include <string>

namespace API {

FrameTagMetrics::FrameTagMetrics(FrameTag* tag, AbstractObject* parent, const packet::TagMetrics& metrics)
    : AbstractObject(parent, "FrameTagMetrics"), fTag(tag), fMetrics(metrics) {}

FrameTagMetrics::~FrameTagMetrics() = default;

bool FrameTagMetrics::Initialize() {
    // The attributes read the stored copy through the getters, so reading them never reaches the
    // server.
    RegisterAttribute("Length", [this] { return std::to_string(LengthGet()); });
    RegisterAttribute("Alignment", [this] { return std::to_string(AlignmentGet()); });
    return AbstractObject::Initialize();
}

bool FrameTagMetrics::Finalize() { return AbstractObject::Finalize(); }

// The casts narrow the packet fields to the 32-bit public type.
std::uint32_t FrameTagMetrics::LengthGet() const { return static_cast<std::uint32_t>(fMetrics.length); }
std::uint32_t FrameTagMetrics::AlignmentGet() const { return static_cast<std::uint32_t>(fMetrics.alignment); }

FrameTag* FrameTagMetrics::FrameTagGet() { return fTag; }
const FrameTag* FrameTagMetrics::FrameTagGet() const { return fTag; }

packet::TagMetrics FrameTagMetrics::GetPacketTagMetrics() const { return fMetrics; }

}  // namespace API
