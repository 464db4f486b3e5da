#pragma once
// The base of a frame's field modifier: the server rewrites the field of
// `length` bytes that starts `offset` bytes into the frame before each
// transmission. A frame holds at most one field modifier, of either kind,
// and creates and releases it (ModifierField...Add and ...Destroy).

#include <memory>

#include "api/core/AbstractObject.h"

namespace API {

class Frame;

namespace Detail {
class FieldModifierLink;
}

class FrameFieldModifier : public AbstractObject {
public:
    FrameFieldModifier(const FrameFieldModifier&) = delete;
    FrameFieldModifier& operator=(const FrameFieldModifier&) = delete;
    ~FrameFieldModifier() override;

    /// Registers "Offset" and "Length".
    bool Initialize() override;
    /// Sends "FrameModifier.DestroyFieldModifier" without waiting.
    bool Finalize() override;

    /// The first byte of the field, counted from the start of the frame (56 for a new modifier).
    int OffsetGet() const;
    /// Sets the field's first byte on the server: it refuses an offset below 0
    /// or not below the port's MDL (ConfigError).
    void OffsetSet(int offset);
    /// The field's length in bytes (2 for a new modifier).
    int LengthGet() const;
    /// Sets the field's length on the server: it takes 1 to 7 bytes (else ConfigError).
    void LengthSet(int length);

    /// The frame the modifier belongs to.
    Frame* FrameGet() const;

protected:
    // Takes over the server's modifier the concrete class added.
    FrameFieldModifier(Frame& frame, const char* typeName, std::unique_ptr<Detail::FieldModifierLink> link);
    // The server's modifier; std::logic_error once the modifier was finalized.
    Detail::FieldModifierLink& link() const;

private:
    Frame& fFrame;
    std::unique_ptr<Detail::FieldModifierLink> fLink;  // until Finalize
};

}  // namespace API
