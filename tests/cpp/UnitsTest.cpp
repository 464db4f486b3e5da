/*
 * Checks Duration, DataSize and DataRate against tables of raw 64-bit counts. It covers the text
 * each type gives through toString and through stream insertion, which must agree, along with the
 * unit getters, signed ordering, and the rates derived from a size over a span. The fixture swaps
 * the process-wide locale for one test and restores it afterwards, showing that the text forms do
 * not follow it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "api/core/DataRate.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"

using API::DataRate;
using API::DataSize;
using API::Duration;

namespace {

struct TextCase {
    int64_t value;
    const char* text;
};

// A locale whose numbers are grouped in threes with a comma and use a comma
// as decimal point, to show that the text forms ignore the program's locale.
struct GroupingPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    // Groups are separated by '.', so a formatter that followed this locale would write 1234567 as
    // 1.234.567.
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class UnitsInLocale : public ::testing::Test {
protected:
    // std::locale::global returns the locale it replaces, which is kept for TearDown; the new
    // locale owns the facet and deletes it when its last copy goes.
    void SetUp() override { fSaved = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct)); }
    void TearDown() override { std::locale::global(fSaved); }
    std::locale fSaved;
};

}  // namespace

TEST(Units, DurationText) {
    const std::vector<TextCase> cases = {
        {1500000000, "1.50s"},
        {60000000000, "60.00s"},
        {1000000000, "1.00s"},
        {2500000, "2.50ms"},
        {1000000, "1.00ms"},
        {1234, "1.23us"},
        {1000, "1.00us"},
        {999, "999.00ns"},
        {0, "0.00ns"},
        {-5, "-5.00ns"},
        {-5000000000, "-5000000000.00ns"},
        {999999, "1000.00us"},
        {999999999, "1000.00ms"},
        {std::numeric_limits<int64_t>::max(), "9223372036.85s"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808.00ns"},
    };
    // The unit is picked from the raw count before rounding to two places, so 999999 ns is 999.999
    // us and shows as 1000.00us rather than 1.00ms; negative counts stay in ns.
    for (const TextCase& c : cases) {
        const Duration d(c.value);
        EXPECT_EQ(d.toString(), c.text) << c.value;
        std::ostringstream os;
        os << d;
        EXPECT_EQ(os.str(), c.text) << c.value;
    }
}

TEST(Units, DurationGetters) {
    const Duration d(1500);
    EXPECT_EQ(d.NanosecondsGet(), 1500);
    EXPECT_DOUBLE_EQ(d.MicrosecondsGet(), 1.5);
    EXPECT_DOUBLE_EQ(d.MillisecondsGet(), 0.0015);
    EXPECT_DOUBLE_EQ(d.SecondsGet(), 0.0000015);
    EXPECT_DOUBLE_EQ(Duration(-2500000000).SecondsGet(), -2.5);
}

TEST(Units, ComparisonsAreSigned) {
    EXPECT_TRUE(Duration(-1) < Duration(0));
    EXPECT_FALSE(Duration(0) < Duration(-1));
    EXPECT_TRUE(Duration(7) == Duration(7));
    EXPECT_FALSE(Duration(7) == Duration(-7));

    EXPECT_TRUE(DataSize(-1) < DataSize(0));
    EXPECT_FALSE(DataSize(0) < DataSize(-1));
    // Sizes are ordered as signed 64-bit values, so the most negative size sits below the largest.
    EXPECT_TRUE(DataSize(std::numeric_limits<int64_t>::min()) < DataSize(std::numeric_limits<int64_t>::max()));
    EXPECT_TRUE(DataSize(1024) == DataSize(1024));
    EXPECT_FALSE(DataSize(1024) == DataSize(-1024));
}

TEST(Units, DataSizeText) {
    const std::vector<TextCase> cases = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KiB"},
        {1536, "1.50 KiB"},
        {1048575, "1024.00 KiB"},
        {1048576, "1.00 MiB"},
        {1073741823, "1024.00 MiB"},
        {1073741824, "1.00 GiB"},
        {5905580032, "5.50 GiB"},
        {-5, "-5 B"},
        {-5000000, "-5000000 B"},
        {std::numeric_limits<int64_t>::max(), "8589934592.00 GiB"},
    };
    // Sizes under 1024 bytes, and every negative size, print as a whole byte count. From 1024 up,
    // the binary unit is chosen from the raw count, so 1048575 bytes shows as 1024.00 KiB. GiB is
    // the largest unit, giving 8589934592.00 GiB for the maximum.
    for (const TextCase& c : cases) {
        const DataSize s(c.value);
        EXPECT_EQ(s.toString(), c.text) << c.value;
        std::ostringstream os;
        os << s;
        EXPECT_EQ(os.str(), c.text) << c.value;
    }
}

TEST(Units, DataSizeGetters) {
    const DataSize s(3221225472);
    EXPECT_EQ(s.BytesGet(), 3221225472);
    // 3221225472 bytes is exactly 3 GiB, so each getter divides by a further 1024: 3145728 KiB,
    // then 3072 MiB.
    EXPECT_DOUBLE_EQ(s.KibiBytesGet(), 3145728.0);
    EXPECT_DOUBLE_EQ(s.MebiBytesGet(), 3072.0);
    EXPECT_DOUBLE_EQ(s.GibiBytesGet(), 3.0);
    EXPECT_DOUBLE_EQ(DataSize(-512).KibiBytesGet(), -0.5);
}

TEST(Units, DataRate) {
    struct Case {
        int64_t bytes;
        int64_t nanoseconds;
        double byteRate;
        double bitRate;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1000, 1000000000, 1000.0, 8000.0, "1000.00 B/s"},
        {2048, 1000000000, 2048.0, 16384.0, "2.00 KiB/s"},
        {3145728, 2000000000, 1572864.0, 12582912.0, "1.50 MiB/s"},
        {125000000, 1000000000, 125000000.0, 1e9, "119.21 MiB/s"},
        {2147483648, 1000000000, 2147483648.0, 17179869184.0, "2.00 GiB/s"},
        {0, 1000000000, 0.0, 0.0, "0.00 B/s"},
        // Over no time the count itself comes back, undivided.
        {5, 0, 5.0, 40.0, "(unknown)"},
        // Over a negative span the rates are negative and the text unknown.
        {1000, -1000000000, -1000.0, -8000.0, "(unknown)"},
        // Eight times the count does not fit 64 bits; the bit rate still does not wrap.
        {std::numeric_limits<int64_t>::max(), 0, 9223372036854775807.0, 73786976294838206464.0, "(unknown)"},
    };
    // The byte rate is bytes divided by seconds, and the bit rate is eight times that. The text
    // uses binary units, so 125000000 B/s divided by 1048576 is 119.209... and shows as 119.21
    // MiB/s; a zero or negative span prints (unknown).
    for (const Case& c : cases) {
        const DataRate r(DataSize(c.bytes), Duration(c.nanoseconds));
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes over " + std::to_string(c.nanoseconds) + " ns");
        EXPECT_DOUBLE_EQ(r.ByteRateGet(), c.byteRate);
        EXPECT_DOUBLE_EQ(r.byterate(), c.byteRate);
        EXPECT_DOUBLE_EQ(r.BitRateGet(), c.bitRate);
        EXPECT_DOUBLE_EQ(r.bitrate(), c.bitRate);
        // The kbps, Mbps and Gbps getters scale the bit rate by powers of 1000, unlike the binary
        // units of the text.
        EXPECT_DOUBLE_EQ(r.KbpsGet(), c.bitRate / 1e3);
        EXPECT_DOUBLE_EQ(r.MbpsGet(), c.bitRate / 1e6);
        EXPECT_DOUBLE_EQ(r.GbpsGet(), c.bitRate / 1e9);
        EXPECT_EQ(r.toString(), c.text);
        std::ostringstream os;
        os << r;
        EXPECT_EQ(os.str(), c.text);
    }
    // 125000000 B/s times 8 is 1e9 bit/s, i.e. 1000 Mbps, though its text reads 119.21 MiB/s.
    EXPECT_DOUBLE_EQ(DataRate(DataSize(125000000), Duration(1000000000)).MbpsGet(), 1000.0);
}

TEST_F(UnitsInLocale, TextFormsIgnoreTheProgramLocale) {
    // 1234567000000000 ns is 1234567 s, written with no grouping and a '.' decimal point despite
    // the installed locale; 1234567 bytes divided by 1048576 is 1.177..., hence 1.18 MiB.
    EXPECT_EQ(Duration(1234567000000000).toString(), "1234567.00s");
    EXPECT_EQ(DataSize(1234567).toString(), "1.18 MiB");
    EXPECT_EQ(DataSize(1023).toString(), "1023 B");
    EXPECT_EQ(DataRate(DataSize(1000), Duration(1000000000)).toString(), "1000.00 B/s");
}
