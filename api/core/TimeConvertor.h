#pragma once
// Time text ("250ms", "3d", "42") to nanoseconds, and exact conversions between
// nanoseconds and milliseconds.

#include <cstdint>
#include <string>

class RegexHelper;

namespace API {

class TimeConvertor {
public:
    // Digits followed by nothing (nanoseconds) or by one of ns, us, ms, s, m
    // (minutes), d (days) or y (years of 365 days), in lower case; no sign,
    // fraction or blank. Any other text, and a count that does not fit a signed
    // 64-bit number of nanoseconds, throws
    // API::PrivateExceptions::InvalidArgumentException carrying the text.
    explicit TimeConvertor(const std::string& text);

    int64_t GetNanoseconds() const { return fNanoseconds; }

    // Whole milliseconds; a count with a fraction of a millisecond throws
    // API::PrivateExceptions::InvalidConfig carrying the nanosecond count.
    int64_t ToMillisecondsLong() const;
    // The same in 32 bits; 4294967296 ms or more throws
    // API::PrivateExceptions::OutOfRange carrying the millisecond count.
    uint32_t ToMillisecondsInt() const;

    static int64_t MillisecondsIntToNanoseconds(int ms);
    // A value whose product does not fit a signed 64-bit count (above
    // 9223372036854 or below -9223372036854) throws
    // API::PrivateExceptions::InvalidArgumentException carrying the value.
    static int64_t MillisecondsLongToNanoseconds(long long ms);

    // The two expressions of the grammar (POSIX extended, ignoring case),
    // compiled when the library is loaded:
    //   "^([0-9]+)(ns|ms|us|s|m|h|d|y)$"  a number with a unit
    //   "^([0-9]+)$"                      a bare number
    static const RegexHelper& TimeRegex();
    static const RegexHelper& TimeOnlyRegex();

private:
    int64_t fNanoseconds;
};

}  // namespace API
