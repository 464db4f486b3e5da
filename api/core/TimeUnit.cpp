#include "api/core/TimeUnit.h"

#include "api/core/Exceptions.h"

namespace API {

namespace {

constexpr int kUnitCount = 4;
const char* const kUnitText[kUnitCount] = {"s", "ms", "us", "ns"};
constexpr int64_t kUnitNanoseconds[kUnitCount] = {1000000000, 1000000, 1000, 1};

// The table index of the unit; a value outside the table throws.
unsigned int CheckedIndex(TimeUnit unit) {
    const unsigned int index = static_cast<unsigned int>(unit);
    if (index >= kUnitCount) throw InvalidEnumException<TimeUnit>(unit);
    return index;
}

}  // namespace

std::string ConvertTimeUnitToString(TimeUnit unit) { return kUnitText[CheckedIndex(unit)]; }

TimeUnit ParseTimeUnitFromString(const std::string& text) {
    for (int i = 0; i < kUnitCount; ++i) {
        const TimeUnit unit = static_cast<TimeUnit>(i);
        if (text == ConvertTimeUnitToString(unit)) return unit;
    }
    throw PrivateExceptions::ParseEnumException("Failed to parse TimeUnit: " + text +
                                                ". Valid units are: s, ms, us and ns.");
}

int64_t ToNanoseconds(TimeUnit unit) { return kUnitNanoseconds[CheckedIndex(unit)]; }

}  // namespace API
