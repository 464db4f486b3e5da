/*
 * Maps TimeUnit values to their texts and their lengths in nanoseconds. Text in both directions
 * goes through one exact-match table; the length comes from an array indexed by the enumerator's
 * value.
 */
#include "api/core/TimeUnit.h"

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"

namespace API {

namespace {

const EnumTexts<TimeUnit> kUnits{{{TimeUnit::Seconds, "s"},
                                  {TimeUnit::Milliseconds, "ms"},
                                  {TimeUnit::Microseconds, "us"},
                                  {TimeUnit::Nanoseconds, "ns"}},
                                 "Failed to parse TimeUnit: ",
                                 ". Valid units are: s, ms, us and ns.",
                                 EnumTexts<TimeUnit>::Match::Exact};

constexpr int kUnitCount = 4;
// Indexed by the enumerator's value, so the order must follow the enum: Microseconds is 2, which
// gives 1000.
constexpr int64_t kUnitNanoseconds[kUnitCount] = {1000000000, 1000000, 1000, 1};

// The table index of the unit; a value outside the table throws.
unsigned int CheckedIndex(TimeUnit unit) {
    // Cast to unsigned, a negative value becomes large and fails the same bound as 4 or more.
    const unsigned int index = static_cast<unsigned int>(unit);
    if (index >= kUnitCount) throw InvalidEnumException<TimeUnit>(unit);
    return index;
}

}  // namespace

std::string ConvertTimeUnitToString(TimeUnit unit) { return kUnits.ToText(unit); }

TimeUnit ParseTimeUnitFromString(const std::string& text) { return kUnits.Parse(text); }

int64_t ToNanoseconds(TimeUnit unit) { return kUnitNanoseconds[CheckedIndex(unit)]; }

}  // namespace API
