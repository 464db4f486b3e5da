/*
 * Turns time text into a nanosecond count and converts exactly between nanoseconds and
 * milliseconds. The constructor tries the unit expression first, then the bare-number one, and
 * refuses anything else. Digits go through an overflow-checked parse, and the unit's factor is
 * looked up by the matched unit text. Both expressions are function-local statics, built at load
 * by the two references below.
 */
#include "api/core/TimeConvertor.h"

#include <limits>
#include <map>

#include "api/core/Exceptions.h"
#include "api/core/RegexHelper.h"

namespace API {

namespace {

constexpr uint64_t kNanosecondsPerMillisecond = 1000000;
// 9223372036854 is the largest millisecond count whose nanoseconds still fit int64; kMaxCount is
// the int64 maximum held unsigned, so the checked arithmetic below is unsigned.
constexpr long long kMaxMillisecondsForNanoseconds = std::numeric_limits<int64_t>::max() / 1000000;
constexpr uint64_t kMaxCount = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

// Nanoseconds per unit text. "cs" cannot be reached through the grammar and
// "h" of the grammar has no entry, so an hour text is refused.
const std::map<std::string, uint64_t>& FactorMapping() {
    static const std::map<std::string, uint64_t> sFactorMapping = {
        {"ns", 1ULL},         {"us", 1000ULL},       {"ms", 1000000ULL},       {"cs", 10000000ULL},
        {"s", 1000000000ULL}, {"m", 60000000000ULL}, {"d", 86400000000000ULL}, {"y", 31536000000000000ULL},
    };
    return sFactorMapping;
}

[[noreturn]] void RefuseText(const std::string& text) { throw PrivateExceptions::InvalidArgumentException(text); }

// The decimal digits as a count of at most kMaxCount; larger counts refuse the text.
uint64_t ParseCount(const std::string& digits, const std::string& text) {
    uint64_t value = 0;
    for (char c : digits) {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Refuses before value * 10 + digit can pass kMaxCount: for "9223372036854775808" the last
        // step has value 922337203685477580 and digit 8, and (kMaxCount - 8) / 10 is
        // 922337203685477579, so the text is refused; a last digit of 7 passes and gives exactly
        // kMaxCount.
        if (value > (kMaxCount - digit) / 10) RefuseText(text);
        value = value * 10 + digit;
    }
    return value;
}

// Compiled while the library loads, before any caller can match.
[[maybe_unused]] const RegexHelper& gTimeRegexReady = TimeConvertor::TimeRegex();
[[maybe_unused]] const RegexHelper& gTimeOnlyRegexReady = TimeConvertor::TimeOnlyRegex();

}  // namespace

const RegexHelper& TimeConvertor::TimeRegex() {
    static const RegexHelper sTimeRegex("^([0-9]+)(ns|ms|us|s|m|h|d|y)$", REG_EXTENDED | REG_ICASE);
    return sTimeRegex;
}

const RegexHelper& TimeConvertor::TimeOnlyRegex() {
    static const RegexHelper sTimeOnlyRegex("^([0-9]+)$", REG_EXTENDED | REG_ICASE);
    return sTimeOnlyRegex;
}

TimeConvertor::TimeConvertor(const std::string& text) : fNanoseconds(0) {
    const std::vector<std::string> parts = TimeRegex().getMatches(text, 16);
    // A match gives the whole text and its two groups. The expression ignores case but the factor
    // lookup does not, so "5MS" matches, finds no factor and is refused.
    if (parts.size() == 3) {
        const auto factor = FactorMapping().find(parts[2]);
        if (factor == FactorMapping().end()) RefuseText(text);
        const uint64_t count = ParseCount(parts[1], text);
        // Refuses a product above kMaxCount: "292y" is about 9.21e18 and passes, "300y" about
        // 9.46e18 and is refused; a zero count skips the division.
        if (count != 0 && factor->second > kMaxCount / count) RefuseText(text);
        fNanoseconds = static_cast<int64_t>(count * factor->second);
        return;
    }
    if (TimeOnlyRegex().matches(text)) {
        fNanoseconds = static_cast<int64_t>(ParseCount(text, text));
        return;
    }
    RefuseText(text);
}

int64_t TimeConvertor::ToMillisecondsLong() const {
    // The count is never negative: the constructor takes no sign.
    const uint64_t count = static_cast<uint64_t>(fNanoseconds);
    // 1500000 ns leaves a remainder of 500000 and throws; 2000000 ns gives 2.
    if (count % kNanosecondsPerMillisecond != 0)
        throw PrivateExceptions::InvalidConfig(static_cast<long long>(fNanoseconds));
    return static_cast<int64_t>(count / kNanosecondsPerMillisecond);
}

uint32_t TimeConvertor::ToMillisecondsInt() const {
    const unsigned long long ms = static_cast<unsigned long long>(ToMillisecondsLong());
    // The long form runs first, so a fractional millisecond throws InvalidConfig before the range
    // is checked.
    if (ms > std::numeric_limits<uint32_t>::max()) throw PrivateExceptions::OutOfRange(ms);
    return static_cast<uint32_t>(ms);
}

int64_t TimeConvertor::MillisecondsIntToNanoseconds(int ms) {
    // An int times a million stays within about 2.2e15, so this form needs no range check.
    return static_cast<int64_t>(ms) * static_cast<int64_t>(kNanosecondsPerMillisecond);
}

int64_t TimeConvertor::MillisecondsLongToNanoseconds(long long ms) {
    if (ms > kMaxMillisecondsForNanoseconds || ms < -kMaxMillisecondsForNanoseconds)
        throw PrivateExceptions::InvalidArgumentException(ms);
    return static_cast<int64_t>(ms) * static_cast<int64_t>(kNanosecondsPerMillisecond);
}

}  // namespace API
