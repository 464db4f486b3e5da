#pragma once
// The random field modifier of a frame: the server fills the field with
// random values between minimum and maximum. Added by
// Frame::ModifierFieldRandomAdd ("FrameModifier.AddRandomFieldModifier" with
// the frame's remote id), released by Frame::ModifierFieldRandomDestroy or
// with the frame.
//
// The four values are the server's: read back at construction, kept after
// the server accepted a new offset or length, and both bounds read again
// after a new minimum or maximum. The getters send nothing. A construction
// that fails after the server added the modifier (a read-back) sends
// "FrameModifier.DestroyFieldModifier" without waiting before the error
// propagates; Finalize sends it the same way.

#include <cstdint>

#include "api/core/Proxy.h"
#include "api/stream/FrameFieldModifier.h"

namespace API {

class FrameFieldModifierRandom : public FrameFieldModifier, public proxy::Proxiable<FrameFieldModifierRandom> {
public:
    /// Adds the modifier to the frame on the server; a server without field
    /// modifiers raises API::UnsupportedFeature ("Frame Field Modifiers") and
    /// nothing is sent.
    explicit FrameFieldModifierRandom(Frame& frame);
    ~FrameFieldModifierRandom() override;

    /// Registers "Minimum value" and "Maximum value".
    bool Initialize() override;

    /// The smallest value written (0 for a new modifier).
    std::int64_t MinimumGet() const;
    /// Sets the smallest value on the server: the minimum must stay below the
    /// maximum (else ConfigError); then reads minimum and maximum back.
    void MinimumSet(std::int64_t minimum);
    /// The largest value written (65535 for a new modifier).
    std::int64_t MaximumGet() const;
    /// Sets the largest value on the server: the maximum must stay above the
    /// minimum (else ConfigError); then reads minimum and maximum back.
    void MaximumSet(std::int64_t maximum);
};

}  // namespace API
