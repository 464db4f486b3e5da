// Frame tag values: the texts of tag types and formats both ways, the wire
// tag type, and the read-only format and metrics objects a tag hands out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Exceptions.h"
#include "api/stream/FrameTagConversions.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"

namespace frame_tag_values_test {

using API::FrameTagType;
using API::SequenceNumberFormat;
using API::TimeStampFormat;
using packet::TagFormat;
using packet::TagType;
namespace PE = API::PrivateExceptions;

// The information text ("<enumeration>: <value>") of the InvalidEnumException
// `call` throws, failing when it throws something else.
template <class E>
std::string InvalidEnumInfo(const std::function<void()>& call) {
    // The call runs inside the try, so only an InvalidEnumException for exactly the enumeration E
    // is caught here; an exception of any other type, including one for a different enumeration,
    // propagates out of the helper and fails the test on its own.
    try {
        call();
    } catch (const API::InvalidEnumException<E>& e) {
        // The code text is compared as well as the type, so an exception of the right type
        // carrying another code is still reported.
        EXPECT_EQ(e.GetCode(), "InvalidEnumException");
        return e.GetAdditionalInfo();
    }
    // Reached only when call returned normally; the empty string then also fails the caller's
    // EXPECT_EQ, which shows the expected text next to nothing.
    ADD_FAILURE() << "no InvalidEnumException";
    return std::string();
}

// The message of the ParseEnumException or BadCastException `call` throws.
template <class X>
std::string ErrorMessage(const std::function<void()>& call) {
    // Keyed on the exception type X alone and returning getMessage, unlike InvalidEnumInfo, which
    // also checks a code and returns the additional info.
    try {
        call();
    } catch (const X& e) {
        return e.getMessage();
    }
    // Reached only when call returned without throwing; an exception of another type is not caught
    // and escapes the helper.
    ADD_FAILURE() << "no exception of the expected type";
    return std::string();
}

// Each pair is checked in both directions, so a text that prints correctly but parses to a
// different value still fails on the second expectation.
TEST(FrameTagConversions, EveryValueReadsBackFromItsText) {
    const std::pair<FrameTagType, const char*> types[] = {{FrameTagType::TimeStamp, "TimeStamp"},
                                                          {FrameTagType::SequenceNumber, "SequenceNumber"}};
    for (const auto& c : types) {
        EXPECT_EQ(API::ConvertFrameTagTypeToString(c.first), c.second);
        EXPECT_EQ(API::ConvertFrameTagTypeFromString(c.second), c.first);
    }
    // The format texts start with their tag type's text, e.g. TenNanoseconds prints as
    // "TimeStamp-10Nanoseconds", so an enumerator name and its text differ.
    const std::pair<TimeStampFormat, const char*> stamps[] = {
        {TimeStampFormat::Microseconds, "TimeStamp-Microseconds"},
        {TimeStampFormat::Microseconds_CRC, "TimeStamp-Microseconds_CRC"},
        {TimeStampFormat::TenNanoseconds, "TimeStamp-10Nanoseconds"}};
    for (const auto& c : stamps) {
        EXPECT_EQ(API::ConvertTimeStampFormatToString(c.first), c.second);
        EXPECT_EQ(API::ConvertTimeStampFormatFromString(c.second), c.first);
    }
    // Only these two sequence-number formats are listed; the refusal test below casts 2 to this
    // enumeration as a value that has no text.
    const std::pair<SequenceNumberFormat, const char*> sequences[] = {
        {SequenceNumberFormat::SequenceNumber_0, "SequenceNumber-0"},
        {SequenceNumberFormat::SequenceNumber_0_CRC, "SequenceNumber-0_CRC"}};
    for (const auto& c : sequences) {
        EXPECT_EQ(API::ConvertSequenceNumberFormatToString(c.first), c.second);
        EXPECT_EQ(API::ConvertSequenceNumberFormatFromString(c.second), c.first);
    }
}

// Each accepted spelling differs from the canonical text only in letter case, e.g.
// "SequenceNumber-0_crc" still gives SequenceNumber_0_CRC.
TEST(FrameTagConversions, ParsingIgnoresLetterCaseOnly) {
    EXPECT_EQ(API::ConvertTimeStampFormatFromString("timestamp-10nanoseconds"), TimeStampFormat::TenNanoseconds);
    EXPECT_EQ(API::ConvertTimeStampFormatFromString("TIMESTAMP-10NANOSECONDS"), TimeStampFormat::TenNanoseconds);
    EXPECT_EQ(API::ConvertSequenceNumberFormatFromString("SequenceNumber-0_crc"),
              SequenceNumberFormat::SequenceNumber_0_CRC);
    EXPECT_EQ(API::ConvertFrameTagTypeFromString("sequencenumber"), FrameTagType::SequenceNumber);

    // No trimming, no prefixes, no other enumeration's texts; the message keeps the caller's text.
    const struct {
        // Runs one parse so that ErrorMessage can catch the ParseEnumException it raises.
        std::function<void()> parse;
        // The part after the fixed prefix: the enumeration name, a colon and a space, then the
        // input unchanged, so a leading blank shows as two spaces.
        std::string message;
    } refused[] = {
        {[] { API::ConvertTimeStampFormatFromString(" TimeStamp-Microseconds"); },
         "TimeStampFormat:  TimeStamp-Microseconds"},
        {[] { API::ConvertTimeStampFormatFromString("TimeStamp-Microseconds "); },
         "TimeStampFormat: TimeStamp-Microseconds "},
        {[] { API::ConvertTimeStampFormatFromString("TimeStamp-Micro"); }, "TimeStampFormat: TimeStamp-Micro"},
        {[] { API::ConvertTimeStampFormatFromString("SequenceNumber-0_CRC"); },
         "TimeStampFormat: SequenceNumber-0_CRC"},
        {[] { API::ConvertSequenceNumberFormatFromString(""); }, "SequenceNumberFormat: "},
        {[] { API::ConvertFrameTagTypeFromString("Time"); }, "FrameTagType: Time"},
    };
    // A parse that succeeds, or one that throws another type, fails inside ErrorMessage; here only
    // the wording is compared.
    for (const auto& c : refused)
        EXPECT_EQ(ErrorMessage<PE::ParseEnumException>(c.parse), "Failed to parse enum string: " + c.message);
}

// The casts give values no converter has a text for; the info names the enumeration with its
// namespace, then the number.
TEST(FrameTagConversions, ValuesWithoutATextAreRefusedWithTheirEnumeration) {
    EXPECT_EQ(InvalidEnumInfo<SequenceNumberFormat>(
                  [] { API::ConvertSequenceNumberFormatToString(static_cast<SequenceNumberFormat>(2)); }),
              "API::SequenceNumberFormat: 2");
    EXPECT_EQ(
        InvalidEnumInfo<TimeStampFormat>([] { API::ConvertTimeStampFormatToString(static_cast<TimeStampFormat>(3)); }),
        "API::TimeStampFormat: 3");
    // -1 shows that the number is printed as a signed integer, not as a wrapped unsigned value.
    EXPECT_EQ(InvalidEnumInfo<FrameTagType>([] { API::ConvertFrameTagTypeToString(static_cast<FrameTagType>(-1)); }),
              "API::FrameTagType: -1");
}

// The conversions pair TimeStamp with TimeStamp and SequenceNumber with SequenceNumber across the
// API and packet enumerations.
TEST(FrameTagConversions, WireTagTypeKeepsItsNumbers) {
    EXPECT_EQ(API::ConvertFrameTagTypeToPacket(FrameTagType::SequenceNumber), TagType::SequenceNumber);
    EXPECT_EQ(API::ConvertFrameTagTypeFromPacket(TagType::TimeStamp), FrameTagType::TimeStamp);
    // A refusal when going to the packet side names API::FrameTagType, the enumeration the value
    // came in as.
    EXPECT_EQ(InvalidEnumInfo<FrameTagType>([] { API::ConvertFrameTagTypeToPacket(static_cast<FrameTagType>(2)); }),
              "API::FrameTagType: 2");
    // Going the other way, the refusal names packet::TagType, so the message tells which direction
    // failed.
    EXPECT_EQ(InvalidEnumInfo<TagType>([] { API::ConvertFrameTagTypeFromPacket(static_cast<TagType>(2)); }),
              "packet::TagType: 2");
}

// Equality needs both the same type and the same format number.
TEST(FrameTagConversions, TagFormatsAreEqualOnlyForTheSameKnownTypeAndFormat) {
    EXPECT_EQ((TagFormat{TagType::TimeStamp, 1}), (TagFormat{TagType::TimeStamp, 1}));
    EXPECT_NE((TagFormat{TagType::TimeStamp, 1}), (TagFormat{TagType::SequenceNumber, 1}));
    EXPECT_NE((TagFormat{TagType::TimeStamp, 1}), (TagFormat{TagType::TimeStamp, 2}));
    // Both sides hold type 5 and format 0, yet they compare unequal: a type outside the known ones
    // never matches, not even an identical copy.
    EXPECT_NE((TagFormat{static_cast<TagType>(5), 0}), (TagFormat{static_cast<TagType>(5), 0}));
}

// A stand-in for the tag that owns the value objects.
class Owner : public API::AbstractObject {
public:
    // Built with a null first argument and the name "Owner"; the format and metrics objects below
    // take its address as their owner.
    Owner() : API::AbstractObject(nullptr, "Owner") {}
    // Both overrides forward to AbstractObject unchanged, so Owner adds no behaviour of its own.
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
};

// One table row per held TagFormat; an empty expectation means that getter must raise a bad cast,
// which is checked by wording rather than by exact text.
struct FormatCase {
    // Passed to FrameTagFormat's constructor and expected back unchanged from GetPacketTagFormat.
    TagFormat held;
    std::string type;    // TypeGet as text, or the InvalidEnumException info
    std::string stamp;   // TimeStampFormatGet as text, or the error
    std::string number;  // SequenceNumberFormatGet as text, or the error
    std::string text;    // FormatStringGet, or the error
};

// Each getter's answer as text: the value's text or the error it raised.
std::string Outcome(const std::function<std::string()>& get) {
    // Folds a value and the two expected error kinds into one string, so one table cell can hold
    // any of them; any other exception escapes and fails the test.
    try {
        return get();
    } catch (const PE::BadCastException& e) {
        // Bad casts are prefixed with "BadCast" and the test checks only a substring of their
        // message.
        return "BadCast " + e.getMessage();
    } catch (const RemoteException& e) {
        // Other remote errors become "<code> <info>", e.g. "InvalidEnumException packet::TagType:
        // 4".
        return e.GetCode() + " " + e.GetAdditionalInfo();
    }
}

TEST(FrameTagFormat, GettersFollowTheHeldType) {
    const std::string kBadCast = "BadCast Bad cast: ";
    // The rows cover a valid timestamp format, a valid sequence-number format, each type with a
    // format number out of range, and the unknown type 4.
    const FormatCase cases[] = {
        {{TagType::TimeStamp, 2}, "TimeStamp", "TimeStamp-10Nanoseconds", "", "TimeStamp-10Nanoseconds"},
        {{TagType::SequenceNumber, 1}, "SequenceNumber", "", "SequenceNumber-0_CRC", "SequenceNumber-0_CRC"},
        {{TagType::TimeStamp, 3},
         "TimeStamp",
         "InvalidEnumException packet::TagFormat::TimeStampFormat: 3",
         "",
         "InvalidEnumException packet::TagFormat::TimeStampFormat: 3"},
        {{TagType::SequenceNumber, 2},
         "SequenceNumber",
         "",
         "InvalidEnumException packet::TagFormat::SequenceNumberFormat: 2",
         "InvalidEnumException packet::TagFormat::SequenceNumberFormat: 2"},
        {{static_cast<TagType>(4), 0}, "InvalidEnumException packet::TagType: 4", "", "", ""},
    };
    Owner owner;
    for (const FormatCase& c : cases) {
        // Type and format are traced as one number, e.g. type 4 with format 0 shows as 40.
        SCOPED_TRACE(static_cast<int>(c.held.type) * 10 + c.held.format);
        // A fresh object is created for each row and is never initialized; all getters are read
        // from it directly.
        API::FrameTagFormat format(&owner, c.held);
        // For type 4 this is the only exact expectation; the other three cells of that row are
        // empty, so they must be bad casts.
        EXPECT_EQ(Outcome([&] { return API::ConvertFrameTagTypeToString(format.TypeGet()); }), c.type);
        const std::string stamp =
            Outcome([&] { return API::ConvertTimeStampFormatToString(format.TimeStampFormatGet()); });
        const std::string number =
            Outcome([&] { return API::ConvertSequenceNumberFormatToString(format.SequenceNumberFormatGet()); });
        // FormatStringGet gives the same text as the matching ToString of the held type's format,
        // or the same InvalidEnumException when the number is out of range.
        const std::string text = Outcome([&] { return format.FormatStringGet(); });
        // Empty expectations stand for the bad-cast errors, checked by their wording below.
        if (!c.stamp.empty())
            EXPECT_EQ(stamp, c.stamp);
        else
            EXPECT_NE(stamp.find("LoadspringPacketTagFormat::TimeStampFormat"), std::string::npos) << stamp;
        if (!c.number.empty())
            EXPECT_EQ(number, c.number);
        else
            EXPECT_NE(number.find("LoadspringPacketTagFormat::SequenceNumberFormat"), std::string::npos) << number;
        if (!c.text.empty())
            EXPECT_EQ(text, c.text);
        else
            EXPECT_NE(text.find("LoadspringPacketTagFormat::PacketTagFormat"), std::string::npos) << text;
        // The packet value comes back as held even when its type or format has no text.
        EXPECT_EQ(format.GetPacketTagFormat().type, c.held.type);
        EXPECT_EQ(format.GetPacketTagFormat().format, c.held.format);
    }
}

TEST(FrameTagValueObjects, DescribeThemselves) {
    Owner owner;
    API::FrameTagFormat format(&owner, TagFormat{TagType::SequenceNumber, 0});
    // ASSERT stops the test if Initialize fails, before the description is read.
    ASSERT_TRUE(format.Initialize());
    // Keys appear as Format, then Type, each indented two spaces, inside braces, with a trailing
    // newline.
    EXPECT_EQ(format.DescriptionGet(), "FrameTagFormat: {\n  Format: SequenceNumber-0\n  Type: SequenceNumber\n}\n");

    // A null first argument, then the owner, then TagMetrics holding length 8 and alignment 1, in
    // that order, as the two getters below confirm.
    API::FrameTagMetrics metrics(nullptr, &owner, packet::TagMetrics{8, 1});
    ASSERT_TRUE(metrics.Initialize());
    EXPECT_EQ(metrics.LengthGet(), 8u);
    EXPECT_EQ(metrics.AlignmentGet(), 1u);
    EXPECT_EQ(metrics.GetPacketTagMetrics(), (packet::TagMetrics{8, 1}));
    // Alignment is listed before Length, the reverse of the order the TagMetrics value is built
    // in.
    EXPECT_EQ(metrics.DescriptionGet(), "FrameTagMetrics: {\n  Alignment: 1\n  Length: 8\n}\n");
    // Both are finalized before owner leaves scope, in the reverse order of their creation.
    metrics.Finalize();
    format.Finalize();
}

}  // namespace frame_tag_values_test
