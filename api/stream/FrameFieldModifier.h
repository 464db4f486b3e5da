#pragma once
// The base of a frame's field modifier: the server rewrites the field of
// `length` bytes that starts `offset` bytes into the frame before each
// transmission. A frame holds at most one field modifier, of either kind,
// and creates and releases it (ModifierField...Add and ...Destroy).

#include "api/core/AbstractObject.h"

namespace API {

class Frame;

class FrameFieldModifier : public AbstractObject {
public:
    FrameFieldModifier(const FrameFieldModifier&) = delete;
    FrameFieldModifier& operator=(const FrameFieldModifier&) = delete;
    ~FrameFieldModifier() override;

    /// The first byte of the field, counted from the start of the frame.
    virtual int OffsetGet() const = 0;
    /// Moves the field; the server refuses an offset outside the frame's MDL (ConfigError).
    virtual void OffsetSet(int offset) = 0;
    /// The field's length in bytes.
    virtual int LengthGet() const = 0;
    /// The server takes 1 to 7 bytes (else ConfigError).
    virtual void LengthSet(int length) = 0;

    /// The frame the modifier belongs to.
    Frame* FrameGet() const;

protected:
    FrameFieldModifier(Frame& frame, const char* typeName);

private:
    Frame& fFrame;
};

}  // namespace API
