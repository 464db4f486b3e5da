// EnumWire: one table read both ways, and what each direction does with a
// value the table does not hold.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"

namespace enum_wire_test {

enum class Colour { Unknown = -1, Red = 0, Green = 1, Blue = 2 };
// The wire numbers 10, 20 and 30 differ from Colour's 0, 1 and 2, so a round trip that mixed up
// the two enumerations' numbers would fail. Wire values such as 0, 11 and 21 fall between entries
// and belong to none.
enum class WireColour : std::int32_t { Red = 10, Green = 20, Blue = 30 };

// Unknown has no wire value; Blue and Green travel in the wire's own order.
const API::EnumWire<Colour, WireColour> kWire{
    {Colour::Red, WireColour::Red}, {Colour::Green, WireColour::Green}, {Colour::Blue, WireColour::Blue}};

// The information text ("<enumeration>: <value>") of the InvalidEnumException `call` throws.
template <class E>
std::string InvalidEnumInfo(const std::function<void()>& call) {
    // If `call` returns without throwing, a failure is recorded and the empty text is returned, so
    // the case comparing it fails too instead of passing.
    try {
        call();
    } catch (const API::InvalidEnumException<E>& e) {
        return e.GetAdditionalInfo();
    }
    ADD_FAILURE() << "no InvalidEnumException";
    return std::string();
}

// The fallback overload is checked on every entry as well: when the wire value is in the table,
// the fallback Unknown must not be returned.
TEST(EnumWire, EveryEntryGoesToTheWireAndBackToItself) {
    for (const auto& entry : kWire.Entries()) {
        EXPECT_EQ(kWire.ToWire(entry.value), entry.wire);
        EXPECT_EQ(kWire.FromWire(entry.wire), entry.value);
        EXPECT_EQ(kWire.FromWire(entry.wire, Colour::Unknown), entry.value);
    }
    EXPECT_EQ(kWire.ToWire(Colour::Blue), WireColour::Blue);
    EXPECT_EQ(kWire.FromWire(WireColour::Green), Colour::Green);
}

// Each case turns its outcome into text so that refusals, fallbacks and null lookups compare in
// one loop. For example, FromWire(21, Unknown) gives Unknown, printed as "-1".
TEST(EnumWire, AValueOutsideTheTableIsRefusedOrFallsBack) {
    struct Case {
        const char* name;
        std::function<std::string()> call;
        std::string expected;
    };
    const Case cases[] = {
        {"value without a wire value", [] { return InvalidEnumInfo<Colour>([] { kWire.ToWire(Colour::Unknown); }); },
         "enum_wire_test::Colour: -1"},
        {"value outside the enumeration",
         [] { return InvalidEnumInfo<Colour>([] { kWire.ToWire(static_cast<Colour>(7)); }); },
         "enum_wire_test::Colour: 7"},
        {"wire value outside the table",
         [] { return InvalidEnumInfo<WireColour>([] { kWire.FromWire(static_cast<WireColour>(0)); }); },
         "enum_wire_test::WireColour: 0"},
        {"fallback for a wire value outside the table",
         [] { return std::to_string(static_cast<int>(kWire.FromWire(static_cast<WireColour>(21), Colour::Unknown))); },
         "-1"},
        {"no wire value found", [] { return std::string(kWire.FindWire(Colour::Unknown) ? "found" : "null"); }, "null"},
        {"no value found", [] { return std::string(kWire.FindValue(static_cast<WireColour>(11)) ? "found" : "null"); },
         "null"},
    };
    // SCOPED_TRACE adds the case's name to any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }
}

}  // namespace enum_wire_test
