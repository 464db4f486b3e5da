#pragma once
// The typed value of a capability (API::Capability): a boolean, a 64-bit
// integer or a text. Its type is fixed at construction; updates change the
// value only. Reading it as another type raises
// API::PrivateExceptions::BadCastException (a boolean also reads as the
// integer 1 or 0).

#include <iosfwd>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class CapabilityValue : public AbstractObject, public proxy::Proxiable<CapabilityValue> {
public:
    enum Type : int { BOOLEAN = 0, INTEGER = 1, STRING = 2 };

    CapabilityValue(AbstractObject* parent, bool value);
    CapabilityValue(AbstractObject* parent, long long value);
    CapabilityValue(AbstractObject* parent, std::string value);
    /// Text, not boolean: a character literal would otherwise pick the bool form.
    CapabilityValue(AbstractObject* parent, const char* value);
    ~CapabilityValue() override;

    /// Registers "Value" and "Type".
    bool Initialize() override;
    bool Finalize() override;

    /// The kind of value: CapabilityValue_Type_BOOLEAN, _INTEGER or _STRING.
    Type TypeGet() const { return fType; }
    /// A boolean value; any other kind raises TechnicalError
    /// "BadCastException: Capability value is not a boolean!".
    bool BooleanGet() const;
    /// An integer value, or a boolean as 1 or 0; a text raises TechnicalError
    /// "BadCastException: Capability value is not an integer!".
    long long IntegerGet() const;
    /// A text value; any other kind raises TechnicalError
    /// "BadCastException: Capability value is not a string!".
    std::string StringGet() const;

    /// The boolean, and the integer as 1 or 0.
    void Update(bool value);
    /// The integer, and the boolean as value > 0.
    void Update(long long value);
    void Update(std::string value);
    void Update(const char* value);

private:
    std::string ValueText() const;

    const Type fType;
    bool fBoolean = false;
    long long fInteger = 0;
    std::string fString;
};

/// Writes the text of a capability value type to the output stream `os` and
/// returns `os`: "Boolean", "Integer" or "String" for CapabilityValue_Type_BOOLEAN,
/// _INTEGER and _STRING; any other number "Unknown capability value type <n>".
std::ostream& operator<<(std::ostream& os, CapabilityValue::Type type);

}  // namespace API
