/*
 * Wraps one packet::TagFormat, a wire tag type plus an int format number, as a read-only object.
 * The format number means different things by type. A time-stamp tag reads it through the
 * time-stamp table, and a sequence tag through the sequence table. The typed getters refuse a tag
 * of the other type with BadCastException, while FormatStringGet picks the table by type. The kept
 * copy lives on the heap until Finalize, after which every getter throws logic_error through
 * value(). The Detail functions go the other way, building a TagFormat from an API layout.
 */
#include "api/stream/FrameTagFormat.h"

#include <stdexcept>

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"

namespace API {

namespace {

using WireTimeStampFormat = packet::TagFormat::TimeStampFormat;
using WireSequenceNumberFormat = packet::TagFormat::SequenceNumberFormat;

// The server's format numbers are those of the API's layouts.
const EnumWire<TimeStampFormat, WireTimeStampFormat> kTimeStampFormatWire{
    {TimeStampFormat::Microseconds, WireTimeStampFormat::Microseconds},
    {TimeStampFormat::Microseconds_CRC, WireTimeStampFormat::Microseconds_CRC},
    {TimeStampFormat::TenNanoseconds, WireTimeStampFormat::TenNanoseconds}};
// Only the two listed numbers map; any other sequence format number has no row.
const EnumWire<SequenceNumberFormat, WireSequenceNumberFormat> kSequenceNumberFormatWire{
    {SequenceNumberFormat::SequenceNumber_0, WireSequenceNumberFormat::SequenceNumber_0},
    {SequenceNumberFormat::SequenceNumber_0_CRC, WireSequenceNumberFormat::SequenceNumber_0_CRC}};

// The int is cast to the wire enum and looked up; for example, 2 gives TenNanoseconds.
TimeStampFormat TimeStampFormatOf(int format) {
    return kTimeStampFormatWire.FromWire(static_cast<WireTimeStampFormat>(format));
}

SequenceNumberFormat SequenceNumberFormatOf(int format) {
    return kSequenceNumberFormatWire.FromWire(static_cast<WireSequenceNumberFormat>(format));
}

}  // namespace

// The format is copied onto the heap, so the caller's value need not outlive this object.
FrameTagFormat::FrameTagFormat(AbstractObject* parent, const packet::TagFormat& format)
    : AbstractObject(parent, "FrameTagFormat"), fFormat(new packet::TagFormat(format)) {}

FrameTagFormat::~FrameTagFormat() = default;

bool FrameTagFormat::Initialize() {
    RegisterAttribute("Type", [this] { return ConvertFrameTagTypeToString(TypeGet()); });
    RegisterAttribute("Format", [this] { return FormatStringGet(); });
    return AbstractObject::Initialize();
}

bool FrameTagFormat::Finalize() {
    // After this, value() throws, so any attribute read later fails as well.
    fFormat.reset();
    return AbstractObject::Finalize();
}

const packet::TagFormat& FrameTagFormat::value() const {
    if (!fFormat) throw std::logic_error("FrameTagFormat used after it was finalized");
    return *fFormat;
}

// The type goes through the wire table rather than a cast.
FrameTagType FrameTagFormat::TypeGet() const { return ConvertFrameTagTypeFromPacket(value().type); }

// The type check matters: a sequence tag's format 1 would otherwise read as Microseconds_CRC.
TimeStampFormat FrameTagFormat::TimeStampFormatGet() const {
    if (value().type != packet::TagType::TimeStamp)
        throw PrivateExceptions::BadCastException("LoadspringPacketTagFormat::TimeStampFormat");
    return TimeStampFormatOf(value().format);
}

SequenceNumberFormat FrameTagFormat::SequenceNumberFormatGet() const {
    if (value().type != packet::TagType::SequenceNumber)
        throw PrivateExceptions::BadCastException("LoadspringPacketTagFormat::SequenceNumberFormat");
    return SequenceNumberFormatOf(value().format);
}

// The table is chosen by type; for example, {SequenceNumber, 1} gives "SequenceNumber-0_CRC".
std::string FrameTagFormat::FormatStringGet() const {
    switch (value().type) {
        case packet::TagType::TimeStamp: return ConvertTimeStampFormatToString(TimeStampFormatOf(value().format));
        case packet::TagType::SequenceNumber:
            return ConvertSequenceNumberFormatToString(SequenceNumberFormatOf(value().format));
    }
    // Reached only for a stored type that matches neither case.
    throw PrivateExceptions::BadCastException("LoadspringPacketTagFormat::PacketTagFormat");
}

// Returns a copy of the kept value; after Finalize it throws.
packet::TagFormat FrameTagFormat::GetPacketTagFormat() const { return value(); }

namespace Detail {

// This is the reverse of TimeStampFormatOf; for example, TenNanoseconds gives {TimeStamp, 2}.
packet::TagFormat PacketTagFormat(TimeStampFormat format) {
    return packet::TagFormat{packet::TagType::TimeStamp, static_cast<int>(kTimeStampFormatWire.ToWire(format))};
}

// For example, SequenceNumber_0 gives {SequenceNumber, 0}.
packet::TagFormat PacketTagFormat(SequenceNumberFormat format) {
    return packet::TagFormat{packet::TagType::SequenceNumber,
                             static_cast<int>(kSequenceNumberFormatWire.ToWire(format))};
}

}  // namespace Detail

}  // namespace API
