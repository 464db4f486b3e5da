#pragma once
// The base of a frame tag object, on the transmit side (FrameTagTx, a frame's
// own tag) and on the receive side (FrameTagRx, the tag a receiver looks
// for): its type, fixed at construction, its position, and its format and
// metrics as read-only objects that the tag reads once and keeps as its
// children until they are dropped (FormatDestroy, MetricsDestroy, a change
// of a receive tag, or the tag's release). How the values are read and the
// position is kept is the concrete tag's business; the base sends nothing.

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/stream/FrameTagConversions.h"
#include "types/FrameTag.h"

namespace API {

class FrameTagFormat;
class FrameTagMetrics;

class FrameTag : public AbstractObject {
public:
    ~FrameTag() override;

    /// Registers "Type" and "Position" (the position is asked each time a
    /// description is made).
    bool Initialize() override;
    /// Releases the metrics object, then the format object.
    bool Finalize() override;

    /// The kind of tag (FrameTagType_ constants), fixed when the tag was made.
    FrameTagType TypeGet() const;

    /// The tag's format: read on the first call and kept; later calls return
    /// the same object and send nothing, until FormatDestroy.
    FrameTagFormat* FormatGet();
    /// The tag's length and alignment: read on the first call and kept; later
    /// calls return the same object and send nothing, until MetricsDestroy.
    FrameTagMetrics* MetricsGet();
    /// The format as text, such as "TimeStamp-10Nanoseconds" (reads the format
    /// when none is kept yet).
    std::string FormatStringGet();
    /// Releases the kept format object (handles to it become invalid); the next
    /// FormatGet reads the format again.
    void FormatDestroy();
    /// Releases the kept metrics object (handles to it become invalid); the
    /// next MetricsGet reads the metrics again.
    void MetricsDestroy();

    /// The tag position: the number of bytes from the end of the frame back to
    /// the start of the tag.
    virtual unsigned int PositionGet() = 0;
    /// Places the tag `position` bytes before the end of the frame (from the
    /// tag length up to the frame length; the server checks it).
    virtual void PositionSet(unsigned int position) = 0;

    // The values behind FormatGet and MetricsGet, read on every call.
    virtual packet::TagFormat GetFormat() = 0;
    virtual packet::TagMetrics GetMetrics() = 0;

protected:
    // `type` names the concrete class ("FrameTagTx", "FrameTagRx"); sends nothing.
    FrameTag(AbstractObject& parent, const std::string& type, FrameTagType tagType);

private:
    class Data;
    Data& data() const;

    std::unique_ptr<Data> fData;
};

}  // namespace API
