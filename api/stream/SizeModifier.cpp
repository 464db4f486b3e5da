/*
 * Base of the stream-level size modifiers: it forwards lifecycle calls to AbstractModifier and
 * checks a frame size against the stream's port through CheckFrameSize.
 */
#include "api/stream/SizeModifier.h"

#include "api/stream/FrameSizeCheck.h"
#include "api/stream/Stream.h"

namespace API {

SizeModifier::SizeModifier(Stream& stream, const std::string& typeName, ModifierType kind)
    : AbstractModifier(stream, typeName, kind) {}

SizeModifier::~SizeModifier() = default;

bool SizeModifier::Initialize() { return AbstractModifier::Initialize(); }
bool SizeModifier::Finalize() { return AbstractModifier::Finalize(); }

void SizeModifier::checkSize(std::uint64_t size) const {
    Detail::CheckFrameSize(*GetLoadspringStream()->PortGet(), size);
}

}  // namespace API
