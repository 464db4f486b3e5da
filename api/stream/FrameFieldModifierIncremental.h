#pragma once
// The incremental field modifier of a frame: the server writes the field
// starting from the initial value, changing it by the step with each frame,
// within minimum and maximum. Added by Frame::ModifierFieldIncrementalAdd
// ("FrameModifier.AddIncrementalFieldModifier" with the frame's remote id),
// released by Frame::ModifierFieldIncrementalDestroy or with the frame.
//
// The six values are the server's: read back at construction, kept after the
// server accepted a change, and read again after a new initial value, minimum
// or maximum (the server may move the initial value into a new range). The
// getters send nothing. A construction that fails after the server added the
// modifier (a read-back) sends "FrameModifier.DestroyFieldModifier" without
// waiting before the error propagates; Finalize sends it the same way.

#include <cstdint>

#include "api/core/Proxy.h"
#include "api/stream/FrameFieldModifier.h"

namespace API {

class FrameFieldModifierIncremental : public FrameFieldModifier,
                                      public proxy::Proxiable<FrameFieldModifierIncremental> {
public:
    /// Adds the modifier to the frame on the server; a server without field
    /// modifiers raises API::UnsupportedFeature ("Frame Field Modifiers") and
    /// nothing is sent.
    explicit FrameFieldModifierIncremental(Frame& frame);
    ~FrameFieldModifierIncremental() override;

    /// Registers "Initial value", "Minimum value", "Maximum value" and "Step".
    bool Initialize() override;

    /// The value written first (0 for a new modifier).
    std::int64_t InitialValueGet() const;
    /// Sets the value written first on the server; then reads initial value,
    /// minimum and maximum back from the server.
    void InitialValueSet(std::int64_t initial);
    /// The smallest value written (0 for a new modifier).
    std::int64_t MinimumGet() const;
    /// Sets the smallest value on the server: the minimum must stay below the
    /// maximum (else ConfigError); then reads the three values back.
    void MinimumSet(std::int64_t minimum);
    /// The largest value written (65535 for a new modifier).
    std::int64_t MaximumGet() const;
    /// Sets the largest value on the server: the maximum must stay above the
    /// minimum (else ConfigError); then reads the three values back.
    void MaximumSet(std::int64_t maximum);
    /// The change from one frame to the next (1 for a new modifier).
    std::int64_t StepGet() const;
    /// Sets the change from one frame to the next on the server: positive or
    /// negative, not 0 (else ConfigError).
    void StepSet(std::int64_t step);
};

}  // namespace API
