#pragma once
// A frame's own tag: the time tag or the sequence tag that the server writes
// into the frame at each transmission. Made by the frame on the first
// request for it and released with the frame. The tag has no server object
// of its own: every command ("Frame.EnableTag", "Frame.SetTagPosition",
// "Frame.SetAutomaticTagPosition", "Frame.GetTagPosition",
// "Frame.GetTagFormat", "Frame.GetTagMetrics") names the frame by its remote
// id on the frame's connection, then the tag by its type.
//
// A new tag sends "Frame.EnableTag" off, so it starts disabled on the
// server. The enabled state is kept once the server accepted it; position,
// format and metrics are asked of the server (the base keeps the format and
// metrics objects). Releasing the tag sends nothing.
//
// The tag reaches its frame through the frame's client object (Impl), handed
// in when it is built, so that frames of every kind carry the same tag.

#include <memory>
#include <utility>

#include "api/core/Proxy.h"
#include "api/stream/FrameTag.h"
#include "rpc/ClientObject.h"

namespace API {

class FrameTagTx : public FrameTag, public proxy::Proxiable<FrameTagTx> {
public:
    // The tag's way to its frame: the frame's client object, handed over when
    // the tag is built, with the tag's type and its last accepted enabled state.
    class Impl {
    public:
        Impl(const Morvanta::RPC::AbstractClientObject& frame, FrameTagType type) : type(type), fFrame(frame) {}

        // Cmd on the frame with the tag's wire type after the frame's id, then
        // `args`, waiting for the reply. A type without a wire value throws
        // InvalidEnumException<FrameTagType> before anything is sent.
        template <class Cmd, class... Args>
        typename Cmd::result_type Send(Args&&... args) const {
            const packet::TagType wire = ConvertFrameTagTypeToPacket(type);
            return fFrame.Send<Cmd>(wire, std::forward<Args>(args)...);
        }

        const FrameTagType type;
        bool enabled = false;

    private:
        const Morvanta::RPC::AbstractClientObject& fFrame;
    };

    /// The tag of `type` on `frame` (its parent), reached through the frame's
    /// client object `frameClient`; sends nothing until Initialize.
    FrameTagTx(AbstractObject& frame, const Morvanta::RPC::AbstractClientObject& frameClient, FrameTagType type);
    ~FrameTagTx() override;

    /// Sends "Frame.EnableTag" with the current state (off for a new tag) and
    /// registers "Enabled", "Type" and "Position".
    bool Initialize() override;
    /// Releases the format and metrics objects; sends nothing (the server keeps the tag's settings).
    bool Finalize() override;

    /// Enables or disables the tag on the server: it writes the tag into the
    /// frame only while it is enabled; enabling or disabling one tag of a frame may move the
    /// automatic position of the other. The state is kept once the server accepted it.
    void Enable(bool enable);
    /// Whether the tag is enabled (the last state the server accepted; false
    /// for a new tag). Sends nothing.
    bool IsEnabled() const;

    /// The tag's position, in bytes from the end of the frame back to the
    /// start of the tag, as the server places it (asked on every call).
    unsigned int PositionGet() override;
    /// Places the tag `position` bytes before the end of the frame. The server
    /// refuses a position below the tag length (8 bytes) or above the frame
    /// length (ConfigError "Invalid config: ..."); the other, automatic tag of
    /// the frame moves out of its way.
    void PositionSet(unsigned int position) override;
    /// Lets the server place the tag (the default):
    /// at the end of the frame; with both tags enabled and automatic, the
    /// sequence tag in front of the time tag; behind a tag with a position
    /// when there is room, else right in front of it.
    void PositionAutomaticSet();

    /// The tag's format, asked of the server on every call.
    packet::TagFormat GetFormat() override;
    /// The tag's metrics, asked of the server on every call.
    packet::TagMetrics GetMetrics() override;

private:
    Impl& access() const;

    std::unique_ptr<Impl> fAccess;
};

}  // namespace API
