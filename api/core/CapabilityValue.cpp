/*
 * Holds one capability value whose kind is set by the constructor chosen. The getters check that
 * kind, and Update keeps the boolean and integer fields in step. Initialize exposes the value as
 * text and its kind as description attributes.
 */
#include "api/core/CapabilityValue.h"

#include <ostream>
#include <utility>

#include <boost/lexical_cast.hpp>

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"

namespace API {

namespace {
// One metadata type name shared by all four constructors.
const char kTypeName[] = "Capability.Value";
}  // namespace

CapabilityValue::CapabilityValue(AbstractObject* parent, bool value)
    : AbstractObject(parent, kTypeName), fType(BOOLEAN), fBoolean(value) {}

CapabilityValue::CapabilityValue(AbstractObject* parent, long long value)
    : AbstractObject(parent, kTypeName), fType(INTEGER), fInteger(value) {}

CapabilityValue::CapabilityValue(AbstractObject* parent, std::string value)
    : AbstractObject(parent, kTypeName), fType(STRING), fString(std::move(value)) {}

// A null pointer becomes the empty text, which CapabilitySupported counts as unsupported.
CapabilityValue::CapabilityValue(AbstractObject* parent, const char* value)
    : CapabilityValue(parent, std::string(value ? value : "")) {}

CapabilityValue::~CapabilityValue() = default;

bool CapabilityValue::Initialize() {
    RegisterAttribute("Value", [this] { return ValueText(); });
    RegisterAttribute("Type", &CapabilityValue::TypeGet);
    return AbstractObject::Initialize();
}

bool CapabilityValue::Finalize() { return AbstractObject::Finalize(); }

bool CapabilityValue::BooleanGet() const {
    if (fType != BOOLEAN) throw PrivateExceptions::BadCastException("Capability value is not a boolean!");
    return fBoolean;
}

long long CapabilityValue::IntegerGet() const {
    if (fType == INTEGER) return fInteger;
    if (fType == BOOLEAN) return fBoolean ? 1 : 0;
    throw PrivateExceptions::BadCastException("Capability value is not an integer!");
}

std::string CapabilityValue::StringGet() const {
    if (fType != STRING) throw PrivateExceptions::BadCastException("Capability value is not a string!");
    return fString;
}

void CapabilityValue::Update(bool value) {
    fBoolean = value;
    fInteger = value ? 1 : 0;
}

// The type stays fixed: on a boolean value, Update(5) makes BooleanGet true and IntegerGet 1,
// since IntegerGet reads the boolean for that kind.
void CapabilityValue::Update(long long value) {
    fInteger = value;
    fBoolean = value > 0;
}

void CapabilityValue::Update(std::string value) { fString = std::move(value); }

void CapabilityValue::Update(const char* value) { Update(std::string(value ? value : "")); }

// Booleans read as yes or no and integers go through lexical_cast, so -3 reads as "-3"; the last
// return is reached only for a type outside the three.
std::string CapabilityValue::ValueText() const {
    switch (fType) {
        case BOOLEAN: return BooleanGet() ? "yes" : "no";
        case INTEGER: return boost::lexical_cast<std::string>(IntegerGet());
        case STRING: return StringGet();
    }
    return "Unsupported type";
}

namespace {

const EnumTexts<CapabilityValue::Type> kTypes{
    {{CapabilityValue::BOOLEAN, "Boolean"}, {CapabilityValue::INTEGER, "Integer"}, {CapabilityValue::STRING, "String"}},
    "CapabilityValue::Type: "};

}  // namespace

// Unlisted numbers print with their value, so 7 prints as "Unknown capability value type 7".
std::ostream& operator<<(std::ostream& os, CapabilityValue::Type type) {
    if (const char* text = kTypes.Find(type)) return os << text;
    return os << "Unknown capability value type " << static_cast<int>(type);
}

}  // namespace API
