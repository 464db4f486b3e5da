#pragma once
// The stream-level random size modifier (deprecated since 2.3.0: give the
// frames their own, Frame::ModifierSizeRandomSet). Added with the stream's
// RandomSizeModifierAdd, which replaces the stream's size modifier of either
// kind.
//
// It keeps minimum and maximum on the client (60 and 1514 at first) and
// writes them into the random size modifier of every frame the stream holds
// when it is added and on every change: two frame setters per frame, each
// checking the sizes against the port and sending
// "Frame.SetRandomSizeModifier"; a frame without one (or with a growing one)
// gets a new random one first. Frames added later keep their own settings
// until ReCommitValues. Releasing the modifier sends nothing and leaves the
// frames' modifiers as they are.

#include <cstdint>
#include <memory>

#include "api/core/Proxy.h"
#include "api/stream/SizeModifier.h"

namespace API {

class Frame;

class StreamRandomSizeModifier : public SizeModifier, public proxy::Proxiable<StreamRandomSizeModifier> {
public:
    /// Checks the default sizes against the port and writes the defaults into every frame of the stream.
    explicit StreamRandomSizeModifier(Stream& stream);
    ~StreamRandomSizeModifier() override;

    /// Registers "Minimum" and "Maximum".
    bool Initialize() override;
    /// Sends nothing: the frames keep their size modifiers.
    bool Finalize() override;

    /// The smallest frame size in bytes, without the frame check sequence (60 by default).
    std::int64_t MinimumGet() const;
    /// Sets the smallest frame size in bytes and writes both values into every frame of the
    /// stream. Below 60 raises FrameTooSmall, above the port's maximum MDL (a negative size and
    /// one beyond 32 bits included) FrameSizeExceedsMDL, a size within that maximum but beyond
    /// 2147483647 OutOfRange; nothing is kept or sent to the frames then.
    /// The frames' servers refuse a minimum above the maximum (ConfigError); the frames before
    /// the refusing one keep the new values, and so does this modifier.
    void MinimumSet(std::int64_t minimum);
    /// The largest frame size in bytes (1514 by default).
    std::int64_t MaximumGet() const;
    /// Sets the largest frame size in bytes (at most the port's maximum MDL) and writes both
    /// values into every frame of the stream; refused as MinimumSet.
    void MaximumSet(std::int64_t maximum);

    /// Writes both values into one frame's random size modifier, giving the frame one first
    /// when it has none; for frames added after the modifier or its last change.
    void ReCommitValues(Frame& frame);

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
