#pragma once
// The format of a frame tag as a script reads it: the tag's kind and the
// layout the server uses for it. Made by the tag that read it and owned by
// that tag; it never changes (a tag with a new format makes a new object and
// releases this one). Sends nothing.

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/stream/FrameTagConversions.h"
#include "types/FrameTag.h"

namespace API {

class FrameTagFormat : public AbstractObject {
public:
    FrameTagFormat(AbstractObject* parent, const packet::TagFormat& format);
    ~FrameTagFormat() override;

    /// Registers "Type" and "Format".
    bool Initialize() override;
    bool Finalize() override;

    /// The kind of tag (FrameTagType_ constants).
    FrameTagType TypeGet() const;
    /// The layout of a time tag (TimeStampFormat_ constants); a sequence tag's
    /// format raises an error.
    TimeStampFormat TimeStampFormatGet() const;
    /// The layout of a sequence tag (SequenceNumberFormat_ constants); a time
    /// tag's format raises an error.
    SequenceNumberFormat SequenceNumberFormatGet() const;
    /// The layout as text, such as "TimeStamp-10Nanoseconds" or "SequenceNumber-0_CRC".
    std::string FormatStringGet() const;

    packet::TagFormat GetPacketTagFormat() const;

private:
    const packet::TagFormat& value() const;

    std::unique_ptr<packet::TagFormat> fFormat;
};

#ifndef SWIG
namespace Detail {
// The tag format as it travels: the tag type and the format's wire number.
packet::TagFormat PacketTagFormat(TimeStampFormat format);
packet::TagFormat PacketTagFormat(SequenceNumberFormat format);
}  // namespace Detail
#endif

}  // namespace API
