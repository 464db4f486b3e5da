#pragma once
// The base of a frame's size modifier: the server varies the frame's length
// from one transmission to the next. A size modifier is a setting of the
// frame on the server ("Frame.Set...SizeModifier" with the frame's remote
// id, sent with every change); a frame holds at most one, of either kind,
// and sets, replaces and releases it. Releasing one sends nothing, so the
// server keeps the last setting. Its result snapshot counts the frame's
// packets per size.
//
// Every size is checked before anything is sent: below 60 bytes raises
// API::PrivateExceptions::FrameTooSmall, above the port's maximum MDL
// ("Port.GetMaximumMDL", asked on each check) FrameSizeExceedsMDL.

#include <cstdint>
#include <memory>

#include "api/core/AbstractObject.h"

namespace API {

class Frame;
class FrameSizeModifierResultSnapshot;
template <class T>
class ResultHolder;

class FrameSizeModifier : public AbstractObject {
public:
    static const int DEFAULT_MIN_SIZE = 60;
    static const int DEFAULT_MAX_SIZE = 1514;

    FrameSizeModifier(const FrameSizeModifier&) = delete;
    FrameSizeModifier& operator=(const FrameSizeModifier&) = delete;
    ~FrameSizeModifier() override;

    /// Releases the result snapshot; sends nothing.
    bool Finalize() override;

    /// The frame the modifier belongs to.
    Frame* FrameGet() const;

    /// What the server counted for the modifier, the packets per frame size
    /// with the frame's counters: built on the first call, which fetches them
    /// once, the same object afterwards. A failing first call keeps nothing.
    FrameSizeModifierResultSnapshot* ResultGet();
    /// Forgets the counters of the result snapshot, if any, on the client
    /// side; sends nothing (the frame's ResultClear clears the server's).
    void ResultClear();

    /// Raises ConfigError "Frame too small: ..." for a size below 60 and
    /// ConfigError "Frame size exceeds MDL of ..." above the port's maximum MDL
    /// (asked of the server).
    void checkSize(std::int64_t size) const;

protected:
    FrameSizeModifier(Frame& frame, const char* typeName);

private:
    Frame& fFrame;
    std::unique_ptr<ResultHolder<FrameSizeModifierResultSnapshot>> fResult;
};

}  // namespace API
