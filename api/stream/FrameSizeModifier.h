#pragma once
// The base of a frame's size modifier: the server varies the frame's length
// from one transmission to the next. A size modifier is a setting of the
// frame on the server ("Frame.Set...SizeModifier" with the frame's remote
// id, sent with every change); a frame holds at most one, of either kind,
// and sets, replaces and releases it. Releasing one sends nothing, so the
// server keeps the last setting.
//
// Every size is checked before anything is sent: below 60 bytes raises
// API::PrivateExceptions::FrameTooSmall, above the port's maximum MDL
// ("Port.GetMaximumMDL", asked on each check) FrameSizeExceedsMDL.

#include <cstdint>

#include "api/core/AbstractObject.h"

namespace API {

class Frame;

class FrameSizeModifier : public AbstractObject {
public:
    static const int DEFAULT_MIN_SIZE = 60;
    static const int DEFAULT_MAX_SIZE = 1514;

    FrameSizeModifier(const FrameSizeModifier&) = delete;
    FrameSizeModifier& operator=(const FrameSizeModifier&) = delete;
    ~FrameSizeModifier() override;

    /// The frame the modifier belongs to.
    Frame* FrameGet() const;

    /// Raises API::PrivateExceptions::FrameTooSmall for a size below 60 and
    /// FrameSizeExceedsMDL above the port's maximum MDL ("Port.GetMaximumMDL").
    void checkSize(std::int64_t size) const;

protected:
    FrameSizeModifier(Frame& frame, const char* typeName);

private:
    Frame& fFrame;
};

}  // namespace API
