/*
 * Forwards each tag operation to the frame's server object through Impl, which puts the tag's wire
 * type after the frame's id, and keeps only the enabled flag locally. Finalize drops Impl, and
 * from then on every call, IsEnabled included, throws logic_error through access().
 */
#include "api/stream/FrameTagTx.h"

#include <stdexcept>
#include <tuple>

#include "types/FrameCommands.h"

namespace API {

namespace Command = Morvanta::Communication::Frame;

FrameTagTx::FrameTagTx(AbstractObject& frame, const Morvanta::RPC::AbstractClientObject& frameClient, FrameTagType type)
    : FrameTag(frame, "FrameTagTx", type), fAccess(new Impl(frameClient, type)) {}

FrameTagTx::~FrameTagTx() = default;

bool FrameTagTx::Initialize() {
    // Pushes the stored state (false for a new Impl) to the server before the "Enabled" attribute
    // is registered, so server and client agree from the start.
    Enable(IsEnabled());
    RegisterAttribute("Enabled", [this] { return IsEnabled() ? "1" : "0"; });
    return FrameTag::Initialize();
}

bool FrameTagTx::Finalize() {
    // After this reset access() throws for every later call.
    fAccess.reset();
    return FrameTag::Finalize();
}

FrameTagTx::Impl& FrameTagTx::access() const {
    if (!fAccess) throw std::logic_error("FrameTagTx used after it was finalized");
    return *fAccess;
}

void FrameTagTx::Enable(bool enable) {
    // The command is sent first: if it throws, the kept state is left as it was.
    access().Send<Command::EnableTag>(enable);
    access().enabled = enable;
}

bool FrameTagTx::IsEnabled() const { return access().enabled; }

unsigned int FrameTagTx::PositionGet() { return static_cast<unsigned int>(access().Send<Command::GetTagPosition>()); }

void FrameTagTx::PositionSet(unsigned int position) {
    // The wire carries the same 32 bits signed: 4294967295 travels as -1.
    access().Send<Command::SetTagPosition>(static_cast<int>(position));
}

void FrameTagTx::PositionAutomaticSet() { access().Send<Command::SetAutomaticTagPosition>(); }

packet::TagFormat FrameTagTx::GetFormat() { return TagFormatOfReply(access().Send<Command::GetTagFormat>()); }

packet::TagMetrics FrameTagTx::GetMetrics() { return access().Send<Command::GetTagMetrics>(); }

}  // namespace API
