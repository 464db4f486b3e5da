#pragma once
// The values that describe a frame tag, shared by every tag user: which kind
// of tag (a time stamp or a sequence number) and the layout the server uses
// for it, with their texts and conversions both ways. The server writes and
// reads the tag bytes; a format value only names the layout.
//
// Texts parse regardless of letter case but otherwise exactly (no trimming,
// no abbreviations); a text that names no value throws
// API::PrivateExceptions::ParseEnumException with the enumeration's name,
// ": " and the text as given. A value without a text throws
// API::InvalidEnumException of its enumeration.

#include <string>
#include <tuple>

#include "types/FrameTag.h"

namespace API {

/// The kind of a frame tag (FrameTagType_ constants).
enum class FrameTagType { TimeStamp = 0, SequenceNumber = 1 };

/// The layout of a time tag (TimeStampFormat_ constants):
///   Microseconds     "TimeStamp-Microseconds"
///   Microseconds_CRC "TimeStamp-Microseconds_CRC": 6 bytes of transmit time in
///                    microseconds and a 2-byte word that keeps the payload
///                    checksum constant (older hardware only)
///   TenNanoseconds   "TimeStamp-10Nanoseconds": 8 bytes of transmit time only;
///                    the frame's automatic checksums must be enabled
enum class TimeStampFormat { Microseconds = 0, Microseconds_CRC = 1, TenNanoseconds = 2 };

/// The layout of a sequence tag (SequenceNumberFormat_ constants):
///   SequenceNumber_0     "SequenceNumber-0"
///   SequenceNumber_0_CRC "SequenceNumber-0_CRC": a 6-byte sequence number and a
///                        2-byte word that keeps the payload checksum constant
enum class SequenceNumberFormat { SequenceNumber_0 = 0, SequenceNumber_0_CRC = 1 };

/// "TimeStamp" or "SequenceNumber".
std::string ConvertFrameTagTypeToString(FrameTagType type);
std::string ConvertTimeStampFormatToString(TimeStampFormat format);
std::string ConvertSequenceNumberFormatToString(SequenceNumberFormat format);

FrameTagType ConvertFrameTagTypeFromString(const std::string& text);
TimeStampFormat ConvertTimeStampFormatFromString(const std::string& text);
SequenceNumberFormat ConvertSequenceNumberFormatFromString(const std::string& text);

// Between the API's tag type and the wire's, with the same numbers; any other
// value throws API::InvalidEnumException of the enumeration it came from.
packet::TagType ConvertFrameTagTypeToPacket(FrameTagType type);
FrameTagType ConvertFrameTagTypeFromPacket(packet::TagType type);

// The format of a tag format reply, [type, format] as sent; a tag type other
// than 0 or 1 throws InvalidEnumException<packet::TagType> instead of
// passing for a time tag.
template <class Reply>
packet::TagFormat TagFormatOfReply(const Reply& reply) {
    ConvertFrameTagTypeFromPacket(std::get<0>(reply));
    return packet::TagFormat{std::get<0>(reply), std::get<1>(reply)};
}

}  // namespace API
