#pragma once
// The tag a transmitted frame can carry (a time stamp or a sequence number),
// as the frame-tag settings travel: which tag in which encoding (TagFormat),
// and how many bytes it takes and how it is aligned (TagMetrics).

#include <cstdint>

#include "rpc/RecursiveAttribute.h"

namespace packet {

// Only these two kinds exist; the reader ignores any other.
enum class TagType : std::int32_t { TimeStamp = 0, SequenceNumber = 1 };

struct TagFormat {
    // The encodings of each tag type, numbered as `format` carries them.
    enum class TimeStampFormat : std::int32_t { Microseconds = 0, Microseconds_CRC = 1, TenNanoseconds = 2 };
    enum class SequenceNumberFormat : std::int32_t { SequenceNumber_0 = 0, SequenceNumber_0_CRC = 1 };

    TagType type = TagType::TimeStamp;
    int format = 0;  // the encoding within the tag type

    // Equal only for the same known type (0 or 1) and the same format.
    friend bool operator==(const TagFormat& a, const TagFormat& b) {
        return a.type == b.type && (a.type == TagType::TimeStamp || a.type == TagType::SequenceNumber) &&
               a.format == b.format;
    }
    friend bool operator!=(const TagFormat& a, const TagFormat& b) { return !(a == b); }
};

struct TagMetrics {
    int length = 0;     // bytes of the frame the tag overwrites
    int alignment = 0;  // the tag starts at a multiple of this many bytes

    friend bool operator==(const TagMetrics& a, const TagMetrics& b) {
        return a.length == b.length && a.alignment == b.alignment;
    }
    friend bool operator!=(const TagMetrics& a, const TagMetrics& b) { return !(a == b); }
};

// [INT32 type, INT32 format]; a type other than 0 or 1 throws
// std::logic_error "Invalid tag format".
Morvanta::RPC::RecursiveAttribute Pack(TagFormat format);
// [INT32 length, INT32 alignment].
Morvanta::RPC::RecursiveAttribute Pack(TagMetrics metrics);

// Reads [type, format]; a type other than 0 or 1 leaves the target unchanged.
// A LIST shorter than two elements throws std::out_of_range.
void Unpack(const Morvanta::RPC::RecursiveAttribute& source, TagFormat& target);
// Reads [length, alignment]; a LIST shorter than two throws std::out_of_range.
void Unpack(const Morvanta::RPC::RecursiveAttribute& source, TagMetrics& target);

}  // namespace packet
