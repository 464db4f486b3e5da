#pragma once
// The receive tag: the tag settings of a receiver (TaggedRx) in the same
// shape as a frame's own tag, so that a script sets where and as what the
// receiver looks for the tag. It keeps no settings: every read and change
// goes to the receiver's tag operations, which send the receiver's own
// commands. What it adds is which of its kept format and metrics objects a
// change drops, once the receiver accepted it: a format change drops both
// (the metrics follow from the format), a metrics change the metrics object,
// a position change neither.
//
// Made by the receiver's FrameTagGet and released with the receiver.

#include <string>

#include "api/core/Proxy.h"
#include "api/stream/FrameTag.h"

namespace API {

class TaggedRx;

class FrameTagRx : public FrameTag, public proxy::Proxiable<FrameTagRx> {
public:
    /// The tag `receiver` reads, of the receiver's `type`; `receiver` is the
    /// parent and outlives the tag. Calls nothing on the receiver.
    FrameTagRx(TaggedRx& receiver, FrameTagType type);
    ~FrameTagRx() override;

    /// Registers "Type" and "Position".
    bool Initialize() override;
    /// Releases the format and metrics objects; calls nothing on the receiver.
    bool Finalize() override;

    /// The position at which the receiver looks for the tag, in bytes from the
    /// end of the frame back to the start of the tag (by default the tag length).
    unsigned int PositionGet() override;
    /// Makes the receiver look for the tag `position` bytes before the end of
    /// the frame; the kept format and metrics objects stay.
    void PositionSet(unsigned int position) override;
    /// Makes the receiver read the tag in `format`, a format object of a tag of
    /// the same type (another tag's, for example). Nothing is sent when it is
    /// the kept format object or holds the same format. A format of the other
    /// tag type raises ConfigError with the message
    /// "Invalid argument: FrameTagFormat is for different Frame Tag Type".
    /// Drops the kept metrics and format objects.
    void FormatSet(const FrameTagFormat& format);
    /// Makes the receiver read the tag in the format named by `text`, in any
    /// letter case ("TimeStamp-10Nanoseconds", "SequenceNumber-0_CRC", ...;
    /// ParseEnumException for a name of no format of this tag's type). Sent
    /// even when it names the current format; drops the kept metrics and
    /// format objects.
    void FormatSetFromString(const std::string& text);
    /// Puts the format back to the receiver's default ("TimeStamp-10Nanoseconds"
    /// for the time tag, "SequenceNumber-0_CRC" for the sequence tag); drops the
    /// kept metrics and format objects.
    void FormatDefaultSet();
    /// Makes the receiver use the length and alignment of `metrics`; drops the
    /// kept metrics object (also when it is `metrics` itself).
    void MetricsSet(const FrameTagMetrics& metrics);
    /// Puts the metrics back to the receiver's default (8 bytes, alignment 1);
    /// drops the kept metrics object.
    void MetricsDefaultSet();
    /// Puts the position back to the receiver's default, the tag length (the
    /// tag in the last bytes of the frame).
    void PositionDefaultSet();

    // The receiver's format, metrics, on every call.
    packet::TagFormat GetFormat() override;
    packet::TagMetrics GetMetrics() override;
    // Sets `format` on the receiver; drops the kept metrics and format objects.
    void SetFormat(const packet::TagFormat& format);
    // The format `text` names for this tag's type (the type is that of the kept
    // format, read when none is kept); changes nothing.
    packet::TagFormat GetFormatFromString(const std::string& text);
    // The receiver, the tag's parent; BadCastException "LoadspringTaggedRx" when
    // the parent is none.
    TaggedRx* GetLoadspringTaggedRx() const;

private:
    TaggedRx& receiver() const;

    TaggedRx* fReceiver;
};

}  // namespace API
