/*
 * Builds text tables for the tag type and the two layout enumerations, and a table between the
 * API's tag type and the wire's. Each public function is a single lookup in one of them. The
 * tables keep c_str() pointers into the std::string constants above them. Those strings are
 * defined earlier in this file, so they are built first and outlive the tables. Each text table
 * also carries the enumeration name prefix it reports.
 */
#include "api/stream/FrameTagConversions.h"

#include "api/core/EnumTexts.h"

namespace API {

namespace {

// These must stay above the tables, which hold pointers into their buffers.
const std::string tagType_TimeStamp = "TimeStamp";
const std::string tagType_SequenceNumber = "SequenceNumber";
const std::string timeStampFormat_Us = "TimeStamp-Microseconds";
const std::string timeStampFormat_UsCrc = "TimeStamp-Microseconds_CRC";
const std::string timeStampFormat_10Ns = "TimeStamp-10Nanoseconds";
const std::string sequenceNumberFormat_0 = "SequenceNumber-0";
const std::string sequenceNumberFormat_0Crc = "SequenceNumber-0_CRC";

// Two entries; the prefix names the enumeration for errors.
const EnumTexts<FrameTagType> kTagTypes{{{FrameTagType::TimeStamp, tagType_TimeStamp.c_str()},
                                         {FrameTagType::SequenceNumber, tagType_SequenceNumber.c_str()}},
                                        "FrameTagType: "};
// Three time-stamp layouts, in the enum's order.
const EnumTexts<TimeStampFormat> kTimeStampFormats{{{TimeStampFormat::Microseconds, timeStampFormat_Us.c_str()},
                                                    {TimeStampFormat::Microseconds_CRC, timeStampFormat_UsCrc.c_str()},
                                                    {TimeStampFormat::TenNanoseconds, timeStampFormat_10Ns.c_str()}},
                                                   "TimeStampFormat: "};
// Two sequence-number layouts.
const EnumTexts<SequenceNumberFormat> kSequenceNumberFormats{
    {{SequenceNumberFormat::SequenceNumber_0, sequenceNumberFormat_0.c_str()},
     {SequenceNumberFormat::SequenceNumber_0_CRC, sequenceNumberFormat_0Crc.c_str()}},
    "SequenceNumberFormat: "};
// The wire's tag types have the same numbers.
const EnumWire<FrameTagType, packet::TagType> kTagTypeWire{
    {FrameTagType::TimeStamp, packet::TagType::TimeStamp},
    {FrameTagType::SequenceNumber, packet::TagType::SequenceNumber}};

}  // namespace

// The lookup goes through the table, so a value outside its rows gets no text.
std::string ConvertFrameTagTypeToString(FrameTagType type) { return kTagTypes.ToText(type); }
std::string ConvertTimeStampFormatToString(TimeStampFormat format) { return kTimeStampFormats.ToText(format); }
std::string ConvertSequenceNumberFormatToString(SequenceNumberFormat format) {
    return kSequenceNumberFormats.ToText(format);
}

// For example, "timestamp" and "TIMESTAMP" both give FrameTagType::TimeStamp, but " TimeStamp"
// does not.
FrameTagType ConvertFrameTagTypeFromString(const std::string& text) { return kTagTypes.Parse(text); }
TimeStampFormat ConvertTimeStampFormatFromString(const std::string& text) { return kTimeStampFormats.Parse(text); }
SequenceNumberFormat ConvertSequenceNumberFormatFromString(const std::string& text) {
    return kSequenceNumberFormats.Parse(text);
}

// The numbers agree, yet the value is mapped through the table rather than cast.
packet::TagType ConvertFrameTagTypeToPacket(FrameTagType type) { return kTagTypeWire.ToWire(type); }

// A wire value other than the two listed rows is not passed through as an API value.
FrameTagType ConvertFrameTagTypeFromPacket(packet::TagType type) { return kTagTypeWire.FromWire(type); }

}  // namespace API
