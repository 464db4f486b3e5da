#pragma once
// The size of a frame tag as a script reads it: how many bytes of the frame
// it overwrites and the alignment of its start. Made by the tag that read it
// and owned by that tag (normally also its parent); it never changes (a tag
// with new metrics makes a new object and releases this one). Sends nothing.

#include <cstdint>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "types/FrameTag.h"

namespace API {

class FrameTag;

class FrameTagMetrics : public AbstractObject, public proxy::Proxiable<FrameTagMetrics> {
public:
    // `tag` is the tag the metrics were read for, not owned; `parent` is its
    // place in the object tree, the tag itself wherever there is one.
    FrameTagMetrics(FrameTag* tag, AbstractObject* parent, const packet::TagMetrics& metrics);
    ~FrameTagMetrics() override;

    /// Registers "Length" and "Alignment".
    bool Initialize() override;
    bool Finalize() override;

    /// The number of bytes of the frame the tag overwrites.
    std::uint32_t LengthGet() const;
    /// The tag starts at a multiple of this many bytes from the start of the frame (1: anywhere).
    std::uint32_t AlignmentGet() const;

    /// (private) The tag these metrics belong to.
    FrameTag* FrameTagGet();
    /// (private) The tag these metrics belong to.
    const FrameTag* FrameTagGet() const;

    packet::TagMetrics GetPacketTagMetrics() const;

private:
    FrameTag* fTag;
    packet::TagMetrics fMetrics;
};

}  // namespace API
