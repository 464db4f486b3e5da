// Capability objects: the capability built from a wire capability, its typed
// value, wrong-type reads, updates and the description texts.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "api/core/Capability.h"
#include "api/core/CapabilityValue.h"
#include "api/core/ChildList.h"
#include "api/core/Exceptions.h"
#include "types/Capability.h"

namespace capobj_test {

using Morvanta::Communication::CapabilityType;
using WireBool = Morvanta::Communication::Capability<bool>;
using WireInt = Morvanta::Communication::Capability<long long>;
using WireText = Morvanta::Communication::Capability<std::string>;
using Value = API::CapabilityValue;

// Builds a wire capability. The type is cast from a plain int with no range check, so tests can
// use numbers the client has no name for, such as 105.
template <class T>
Morvanta::Communication::Capability<T> Wire(int type, T value, std::string description, std::string version) {
    Morvanta::Communication::Capability<T> capability;
    capability.setType(static_cast<CapabilityType>(type));
    capability.setValue(std::move(value));
    capability.setDescription(std::move(description));
    capability.setVersionAdded(std::move(version));
    return capability;
}

// The owner: a port or an endpoint device holds its capabilities like this.
class Owner : public API::AbstractObject {
public:
    // A root object with no parent. Each capability created through Add gets this object as its
    // parent, which CapabilityObject checks.
    Owner() : API::AbstractObject(nullptr, "Owner") {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
    template <class T>
    API::Capability* Add(const Morvanta::Communication::Capability<T>& wire) {
        return capabilities.Create(this, wire);
    }
    // Holds the capabilities; Remove on this list is how the release test drops one.
    API::ChildList<API::Capability> capabilities;
};

// Which typed reads succeed, with what, and the description texts, per kind.
struct ValueCase {
    const char* what;
    std::function<API::Capability*(Owner&)> build;
    Value::Type type;
    const char* boolean;  // "true"/"false", or null when the read raises
    const char* integer;  // decimal text, or null when the read raises
    const char* text;     // null when the read raises
    // The text expected after "Value: " in the value's description, e.g. "yes" for a true boolean.
    const char* valueAttribute;
    // The text expected after "Type: ", the name printed for the value's kind.
    const char* typeAttribute;
};

std::string Describe(API::AbstractObject& object) { return object.DescriptionGet(); }

TEST(CapabilityValueReads, EachKindReadsAsItselfAndRefusesTheOthers) {
    // Booleans also read as integers 1 and 0, but integers and text refuse the boolean read, and
    // only text reads as a string. For example, the integer -3 reads as "-3", and its description
    // shows "Value: -3".
    const ValueCase cases[] = {
        {"boolean true", [](Owner& o) { return o.Add(Wire<bool>(1, true, "d", "2.0.0")); }, Value::BOOLEAN, "true", "1",
         nullptr, "yes", "Boolean"},
        {"boolean false", [](Owner& o) { return o.Add(Wire<bool>(2, false, "d", "2.0.0")); }, Value::BOOLEAN, "false",
         "0", nullptr, "no", "Boolean"},
        {"integer", [](Owner& o) { return o.Add(Wire<long long>(3, -3, "d", "2.0.0")); }, Value::INTEGER, nullptr, "-3",
         nullptr, "-3", "Integer"},
        {"text", [](Owner& o) { return o.Add(Wire<std::string>(130, "abc", "d", "2.0.0")); }, Value::STRING, nullptr,
         nullptr, "abc", "abc", "String"},
    };
    for (const ValueCase& c : cases) {
        // A fresh owner for each case, so cases do not share capabilities.
        Owner owner;
        API::Capability* capability = c.build(owner);
        Value* value = capability->ValueGet();
        EXPECT_EQ(value->TypeGet(), c.type) << c.what;
        if (c.boolean) {
            EXPECT_EQ(value->BooleanGet() ? "true" : "false", std::string(c.boolean)) << c.what;
        } else {
            try {
                value->BooleanGet();
                ADD_FAILURE() << c.what << ": BooleanGet did not raise";
            } catch (const API::PrivateExceptions::BadCastException& e) {
                // The exact message, prefix included, is checked; the integer refusal below checks
                // only the exception type.
                EXPECT_STREQ(e.what(), "BadCastException: Capability value is not a boolean!") << c.what;
            }
        }
        if (c.integer) {
            EXPECT_EQ(std::to_string(value->IntegerGet()), c.integer) << c.what;
        } else {
            EXPECT_THROW(value->IntegerGet(), API::PrivateExceptions::BadCastException) << c.what;
        }
        if (c.text) {
            EXPECT_EQ(value->StringGet(), c.text) << c.what;
        } else {
            try {
                value->StringGet();
                ADD_FAILURE() << c.what << ": StringGet did not raise";
            } catch (const API::PrivateExceptions::BadCastException& e) {
                EXPECT_STREQ(e.what(), "BadCastException: Capability value is not a string!") << c.what;
            }
        }
        // For the text case this expects "Capability.Value: {\n  Type: String\n  Value: abc\n}\n".
        EXPECT_EQ(Describe(*value), std::string("Capability.Value: {\n  Type: ") + c.typeAttribute +
                                        "\n  Value: " + c.valueAttribute + "\n}\n")
            << c.what;
    }
}

TEST(CapabilityObject, TakesNameFromTheTableAndTextsFromTheWire) {
    Owner owner;
    // Type 3 is looked up in the client's name table, giving Vlan.Stacking, while the description
    // and version come verbatim from the wire.
    API::Capability* known = owner.Add(Wire<long long>(3, 4, "four tags", "2.20.0"));
    EXPECT_EQ(known->TypeGet(), CapabilityType::VlanStacking);
    EXPECT_EQ(known->NameGet(), "Vlan.Stacking");
    EXPECT_EQ(known->CapabilityDescriptionGet(), "four tags");
    EXPECT_EQ(known->VersionAddedGet(), "2.20.0");
    EXPECT_EQ(known->ParentGet(), &owner);
    EXPECT_EQ(known->ValueGet()->ParentGet(), known);

    // A type with no entry in the table keeps its raw number but is named "UNKNOWN".
    API::Capability* unknown = owner.Add(Wire<bool>(105, true, "from a newer server", "3.1.0"));
    EXPECT_EQ(static_cast<int>(unknown->TypeGet()), 105);
    EXPECT_EQ(unknown->NameGet(), "UNKNOWN");
    EXPECT_EQ(unknown->CapabilityDescriptionGet(), "from a newer server");

    // The capability's description lists its own texts, then nests its value's block indented two
    // more spaces.
    EXPECT_EQ(Describe(*known),
              "Capability: {\n"
              "  Description: four tags\n"
              "  Name: Vlan.Stacking\n"
              "  Version Added: 2.20.0\n"
              "  Capability.Value: {\n"
              "    Type: Integer\n"
              "    Value: 4\n"
              "  }\n"
              "}\n");
}

TEST(CapabilityObject, UpdateChangesTextsAndValueButNeverTypeOrName) {
    Owner owner;
    API::Capability* capability = owner.Add(Wire<bool>(1, false, "old", "2.0.0"));
    Value* value = capability->ValueGet();

    // The capability keeps its construction-time type, name and value object, and the value keeps
    // its BOOLEAN kind while converting what it is given: 5 reads back as true and as integer 1.
    capability->Update(Wire<long long>(2, 5, "new", "2.1.0"));  // another wire type and kind
    EXPECT_EQ(capability->TypeGet(), CapabilityType::IPv4);
    EXPECT_EQ(capability->NameGet(), "IPv4");
    EXPECT_EQ(capability->CapabilityDescriptionGet(), "new");
    EXPECT_EQ(capability->VersionAddedGet(), "2.1.0");
    EXPECT_EQ(capability->ValueGet(), value);
    EXPECT_EQ(value->TypeGet(), Value::BOOLEAN);
    EXPECT_TRUE(value->BooleanGet());
    EXPECT_EQ(value->IntegerGet(), 1);

    // The integer -2 converts to false, which reads as integer 0.
    capability->Update(Wire<long long>(1, -2, "new", "2.1.0"));
    EXPECT_FALSE(value->BooleanGet());
    EXPECT_EQ(value->IntegerGet(), 0);

    // A boolean true again reads back as integer 1.
    capability->Update(Wire<bool>(1, true, "new", "2.1.0"));
    EXPECT_EQ(value->IntegerGet(), 1);
}

TEST(CapabilityObject, ReleasingTheCapabilityReleasesItsValue) {
    Owner owner;
    API::Capability* capability = owner.Add(Wire<std::string>(123, "x", "d", "1.0.0"));
    // After the removal, both the value proxy and the capability proxy must read as null, and the
    // owner must have no children left.
    proxy::Proxy<API::CapabilityValue> value(capability->ValueGet());
    proxy::Proxy<API::Capability> weak(capability);
    owner.capabilities.Remove(capability);
    EXPECT_TRUE(value.IsNull());
    EXPECT_TRUE(weak.IsNull());
    EXPECT_TRUE(owner.GetMetaDataChildren().empty());
}

TEST(CapabilityValueText, NamesTheTypesAndNumbersOthers) {
    // Kinds 0 to 2 print their names; any other number, e.g. 7, prints as "Unknown capability
    // value type 7".
    const std::pair<int, const char*> cases[] = {
        {0, "Boolean"}, {1, "Integer"}, {2, "String"}, {7, "Unknown capability value type 7"}};
    for (const auto& c : cases) {
        std::ostringstream text;
        text << static_cast<Value::Type>(c.first);
        EXPECT_EQ(text.str(), c.second);
    }
}

TEST(CapabilityValueText, TextLiteralMakesATextValue) {
    // A string literal must make a STRING value, and Update with a literal must keep it text. In
    // C++ a const char* argument converts to bool by a standard conversion, which ranks ahead of
    // conversion to std::string.
    Value value(nullptr, "abc");
    EXPECT_EQ(value.TypeGet(), Value::STRING);
    value.Update("def");
    EXPECT_EQ(value.StringGet(), "def");
}

}  // namespace capobj_test
