#pragma once
// The base of a receiver that reads one kind of frame tag in the frames it
// receives (the sequence tag for out-of-sequence checks, the time tag for
// latency). The concrete receiver keeps the tag settings on its server and
// implements the nine tag operations with its own commands; the receive tag
// (FrameTagRx, made on the first FrameTagGet and released with the
// receiver) gives scripts the same view of them as a frame's own tag.

#include <memory>
#include <string>

#include "api/rx/Rx.h"
#include "api/stream/FrameTagConversions.h"
#include "types/FrameTag.h"

namespace API {

class FrameTagRx;
class FrameTagTx;

class TaggedRx : public Rx {
public:
    // `tagType` is the kind of tag the receiver reads, fixed for its life.
    TaggedRx(AbstractObject& owner, const std::string& type, FrameTagType tagType);
    ~TaggedRx() override;

    bool Initialize() override;
    /// Releases the receive tag (handles to it become invalid).
    bool Finalize() override;

    /// The receiver's tag: made on the first call, the same object afterwards.
    FrameTagRx* FrameTagGet();
    /// Looks for the tag where and as `tag`, a frame's tag of the same type,
    /// writes it: its format (sent only when it differs), metrics and
    /// position, in this order. A tag of the other type raises
    /// InvalidArgumentException "FrameTag is of incorrect Type" and changes nothing.
    void FrameTagSet(FrameTagTx& tag);
    /// Puts the tag's format, metrics and position back to the server's
    /// defaults, in this order.
    void FrameTagDefaultSet();

    // The receiver's tag settings, as its server keeps them.
    virtual void SetTagFormat(const packet::TagFormat& format) = 0;
    virtual void SetTagMetrics(const packet::TagMetrics& metrics) = 0;
    virtual void SetTagPosition(unsigned int position) = 0;
    virtual void SetDefaultTagFormat() = 0;
    virtual void SetDefaultTagMetrics() = 0;
    virtual void SetDefaultTagPosition() = 0;
    virtual packet::TagFormat GetTagFormat() const = 0;
    virtual packet::TagMetrics GetTagMetrics() const = 0;
    virtual unsigned int GetTagPosition() const = 0;

private:
    class Impl;
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
