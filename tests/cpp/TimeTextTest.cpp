/*
 * Checks how TimeConvertor parses time texts into nanoseconds, its millisecond conversions and its
 * two regular expressions, and the TimeUnit table with its parse and print functions. Each error
 * case goes through Outcome, which turns whatever a call raised into one string of exception
 * class, info and message. An expected failure is then a single string equality. Refused builds
 * the exact string expected for a rejected time text, including the cut at a zero byte in the
 * message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/core/RegexHelper.h"
#include "api/core/TimeConvertor.h"
#include "api/core/TimeUnit.h"

using API::TimeConvertor;
using API::TimeUnit;
namespace PE = API::PrivateExceptions;

namespace {

// What a call raised: "ok", or the error's class with its code and info.
std::string Outcome(const std::function<void()>& call) {
    // The catch clauses are tried in order, so if one listed type derives from another listed
    // later, the earlier clause is the one that matches. std::exception comes last and takes
    // anything else derived from it; an exception not derived from it escapes the test.
    try {
        call();
        return "ok";
    } catch (const PE::InvalidArgumentException& e) {
        return "InvalidArgument[" + e.getInfo() + "] " + e.what();
    } catch (const PE::InvalidConfig& e) {
        return "InvalidConfig[" + e.getInfo() + "] " + e.what();
    } catch (const PE::OutOfRange& e) {
        return "OutOfRange[" + e.getInfo() + "] " + e.what();
    } catch (const PE::ParseEnumException& e) {
        // For the two enum errors only the info is kept, not what(); TimeUnits.Refusals checks
        // their messages on their own.
        return "ParseEnum[" + e.getInfo() + "]";
    } catch (const API::InvalidEnumException<TimeUnit>& e) {
        return "InvalidEnum[" + e.GetAdditionalInfo() + "]";
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
}

// The info is the whole text; the message (a C string) shows it up to a zero
// byte, and an empty text leaves the template without its ": %s".
std::string Refused(const std::string& text) {
    // Example: "1s\0junk" (7 bytes) gives info with all seven bytes but the message "Invalid
    // argument: 1s". "" gives "InvalidArgument[] Invalid argument". With no zero byte, find gives
    // npos and substr keeps the whole text.
    const std::string message =
        text.empty() ? "Invalid argument" : "Invalid argument: " + text.substr(0, text.find('\0'));
    return "InvalidArgument[" + text + "] " + message;
}

}  // namespace

TEST(TimeText, AcceptedTexts) {
    struct Case {
        const char* text;
        int64_t nanoseconds;
    };
    // Units seen here are ns, us, ms, s, m, d and y, and a bare count means nanoseconds. 1y is 365
    // days: 365 × 86400 s = 31536000 s = 31536000000000000 ns. 2m is 120 s.
    const std::vector<Case> cases = {
        {"250ms", 250000000},
        {"3d", 259200000000000},
        {"1y", 31536000000000000},
        {"2m", 120000000000},
        {"42", 42},
        {"007s", 7000000000},
        {"0", 0},
        {"0y", 0},
        {"5ns", 5},
        {"5us", 5000},
        {"5s", 5000000000},
        // The largest counts that fit: the bare maximum and the largest whole number of years.
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775807ns", std::numeric_limits<int64_t>::max()},
        {"292y", 292LL * 31536000000000000LL},
        {"000000000000000000000000000001s", 1000000000},
    };
    for (const Case& c : cases) {
        // got starts at -1, a value no case expects, so a call that throws before assigning also
        // fails the value check.
        int64_t got = -1;
        EXPECT_EQ(Outcome([&] { got = TimeConvertor(c.text).GetNanoseconds(); }), "ok") << c.text;
        EXPECT_EQ(got, c.nanoseconds) << c.text;
    }
}

TEST(TimeText, RefusedTextsCarryTheText) {
    // Each text must be refused at construction, with the whole text as info. 292y is
    // 9208512000000000000 ns and fits, but 293y is 9240048000000000000, past int64 max
    // 9223372036854775807. 106752d is 106752 × 86400 s = 9223372800000000000 ns, and 9223372037s
    // is 9223372037000000000 ns, both past it. 9223372036s would fit.
    const std::vector<std::string> texts = {
        "5h",
        "10MS",
        "15S",
        "1Ns",
        "1cs",
        "1.5s",
        " 1s",
        "1s ",
        "1 s",
        "-1s",
        "+1s",
        "",
        "s",
        "1e3",
        "1sec",
        "0x10",
        std::string("1s\0junk", 7),
        // Counts beyond a signed 64-bit number of nanoseconds.
        "9223372036854775808",
        "9223372036854775808ns",
        "18446744073709551615ns",
        "18446744073709551616",
        "99999999999999999999999999s",
        "9223372036854775808us",
        "293y",
        "106752d",
        "9223372037s",
    };
    // Refused(text) is the full expected outcome, so class, info and message are all compared; the
    // constructor alone must throw.
    for (const std::string& text : texts) EXPECT_EQ(Outcome([&] { TimeConvertor t(text); }), Refused(text)) << text;
}

TEST(TimeText, MillisecondConversions) {
    EXPECT_EQ(TimeConvertor("2s").ToMillisecondsLong(), 2000);
    EXPECT_EQ(TimeConvertor("0").ToMillisecondsLong(), 0);
    // Both conversions refuse a count that is not a whole number of milliseconds, with
    // InvalidConfig and the nanosecond count as info: 1500us is 1500000 ns, i.e. 1.5 ms, and "1"
    // is 1 ns.
    EXPECT_EQ(Outcome([] { TimeConvertor("1500us").ToMillisecondsLong(); }),
              "InvalidConfig[1500000] Invalid config: 1500000");
    EXPECT_EQ(Outcome([] { TimeConvertor("1500us").ToMillisecondsInt(); }),
              "InvalidConfig[1500000] Invalid config: 1500000");
    EXPECT_EQ(Outcome([] { TimeConvertor("1").ToMillisecondsInt(); }), "InvalidConfig[1] Invalid config: 1");

    // ToMillisecondsInt takes counts up to 4294967295 (2^32 − 1), even past int max (2147483648
    // passes). 4294967296 raises OutOfRange, while ToMillisecondsLong still returns it.
    EXPECT_EQ(TimeConvertor("4294967295ms").ToMillisecondsInt(), 4294967295u);
    EXPECT_EQ(TimeConvertor("2147483648ms").ToMillisecondsInt(), 2147483648u);
    EXPECT_EQ(Outcome([] { TimeConvertor("4294967296ms").ToMillisecondsInt(); }),
              "OutOfRange[4294967296] Value outside of allowed range: 4294967296");
    EXPECT_EQ(TimeConvertor("4294967296ms").ToMillisecondsLong(), 4294967296);
    EXPECT_EQ(TimeConvertor("292y").ToMillisecondsLong(), 292LL * 31536000000LL);

    // Negative int milliseconds are converted too, and even int min × 1000000 = -2147483648000000
    // fits in 64 bits.
    EXPECT_EQ(TimeConvertor::MillisecondsIntToNanoseconds(-3), -3000000);
    EXPECT_EQ(TimeConvertor::MillisecondsIntToNanoseconds(std::numeric_limits<int>::max()), 2147483647000000LL);
    EXPECT_EQ(TimeConvertor::MillisecondsIntToNanoseconds(std::numeric_limits<int>::min()), -2147483648000000LL);

    // The long form's limit in both signs is 9223372036854 ms, giving 9223372036854000000 ns,
    // below int64 max. 9223372036855 ms would be 9223372036855000000 ns and is refused with
    // InvalidArgument.
    EXPECT_EQ(TimeConvertor::MillisecondsLongToNanoseconds(9223372036854LL), 9223372036854000000LL);
    EXPECT_EQ(TimeConvertor::MillisecondsLongToNanoseconds(-9223372036854LL), -9223372036854000000LL);
    EXPECT_EQ(TimeConvertor::MillisecondsLongToNanoseconds(0), 0);
    struct Case {
        long long ms;
        const char* info;
    };
    const std::vector<Case> refused = {
        {9223372036855LL, "9223372036855"},
        {-9223372036855LL, "-9223372036855"},
        {std::numeric_limits<long long>::max(), "9223372036854775807"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Outcome([&] { TimeConvertor::MillisecondsLongToNanoseconds(c.ms); }),
                  std::string("InvalidArgument[") + c.info + "] Invalid argument: " + c.info);
}

// Matching TimeRegex does not make a text accepted: "15S" and "3h" match here, but TimeConvertor
// refuses "15S" and "5h".
TEST(TimeText, Expressions) {
    struct Case {
        const char* text;
        std::vector<std::string> withUnit;  // groups of the time expression; empty: no match
        bool bare;
    };
    const std::vector<Case> cases = {
        {"15s", {"15s", "15", "s"}, false},
        {"15S", {"15S", "15", "S"}, false},
        {"3h", {"3h", "3", "h"}, false},
        {"250ms", {"250ms", "250", "ms"}, false},
        {"15", {}, true},
        {"15 s", {}, false},
        {"1.5s", {}, false},
        {"-1s", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        // getMatches, called with 16, yields the whole match, then the count and unit groups, or
        // an empty vector when nothing matches; matches must agree with it.
        EXPECT_EQ(TimeConvertor::TimeRegex().getMatches(c.text, 16), c.withUnit) << c.text;
        EXPECT_EQ(TimeConvertor::TimeRegex().matches(c.text), !c.withUnit.empty()) << c.text;
        // TimeOnlyRegex matches only a bare count such as "15". TimeRegex needs a unit, so it
        // refuses "15".
        EXPECT_EQ(TimeConvertor::TimeOnlyRegex().matches(c.text), c.bare) << c.text;
    }
}

TEST(TimeUnits, Table) {
    struct Case {
        TimeUnit unit;
        const char* text;
        int64_t nanoseconds;
    };
    const std::vector<Case> cases = {
        {TimeUnit::Seconds, "s", 1000000000},
        {TimeUnit::Milliseconds, "ms", 1000000},
        {TimeUnit::Microseconds, "us", 1000},
        {TimeUnit::Nanoseconds, "ns", 1},
    };
    for (const Case& c : cases) {
        // Each enumerator's value must equal its row index (&c - cases.data()), so Seconds is 0
        // through Nanoseconds 3. Printing, parsing and the nanosecond factor must all agree with
        // the row.
        EXPECT_EQ(static_cast<int>(c.unit), static_cast<int>(&c - cases.data()));
        EXPECT_EQ(API::ConvertTimeUnitToString(c.unit), c.text);
        EXPECT_EQ(API::ParseTimeUnitFromString(c.text), c.unit);
        EXPECT_EQ(API::ToNanoseconds(c.unit), c.nanoseconds);
    }
}

TEST(TimeUnits, Refusals) {
    // Unit parsing is exact and case-sensitive, and it knows only s, ms, us and ns. "m" is refused
    // here even though TimeConvertor accepts "2m".
    for (const char* text : {"MS", "sec", "", " s", "S", "m"})
        EXPECT_EQ(Outcome([&] { API::ParseTimeUnitFromString(text); }),
                  std::string("ParseEnum[Failed to parse TimeUnit: ") + text + ". Valid units are: s, ms, us and ns.]")
            << text;
    // The same parse error is also a ConfigError, with code "ParseEnumException", public name
    // "ConfigError" and a what() that prefixes the parse message.
    try {
        API::ParseTimeUnitFromString("MS");
        FAIL() << "no error";
    } catch (const API::ConfigError& e) {
        EXPECT_EQ(e.GetCode(), "ParseEnumException");
        EXPECT_EQ(e.getPublicName(), "ConfigError");
        EXPECT_EQ(std::string(e.what()),
                  "Failed to parse enum string: Failed to parse TimeUnit: MS. Valid units are: s, ms, us and ns.");
    }

    // 4 is one past Nanoseconds, and -1 and 1000 are out of range too. Printing and conversion
    // both refuse them, giving the enum type name and the raw value as info.
    for (int value : {4, -1, 1000}) {
        const TimeUnit unit = static_cast<TimeUnit>(value);
        const std::string expected = "InvalidEnum[API::TimeUnit: " + std::to_string(value) + "]";
        EXPECT_EQ(Outcome([&] { API::ConvertTimeUnitToString(unit); }), expected);
        EXPECT_EQ(Outcome([&] { API::ToNanoseconds(unit); }), expected);
    }
    try {
        API::ToNanoseconds(static_cast<TimeUnit>(4));
        FAIL() << "no error";
    } catch (const API::InvalidEnumException<TimeUnit>& e) {
        EXPECT_EQ(e.GetCode(), "InvalidEnumException");
        // what() joins the server text, the code and the info with tab characters.
        EXPECT_EQ(std::string(e.what()), e.GetServer() + "\tInvalidEnumException\tAPI::TimeUnit: 4");
    }
}
