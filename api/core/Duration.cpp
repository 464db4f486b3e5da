/*
 * Converts a nanosecond count to larger units as doubles, and formats it in the largest unit it
 * reaches.
 */
#include "api/core/Duration.h"

#include <ostream>

#include "api/core/UnitFormat.h"

namespace API {

double Duration::MicrosecondsGet() const { return static_cast<double>(fNanoseconds) / 1e3; }
double Duration::MillisecondsGet() const { return static_cast<double>(fNanoseconds) / 1e6; }
double Duration::SecondsGet() const { return static_cast<double>(fNanoseconds) / 1e9; }

std::string Duration::toString() const {
    const double v = static_cast<double>(fNanoseconds);
    if (v >= 1e9) return Detail::TwoDecimals(SecondsGet(), "s");
    if (v >= 1e6) return Detail::TwoDecimals(MillisecondsGet(), "ms");
    // A negative span is below 1e3 and prints in ns. 1500 ns skips this test and prints "1.50us".
    if (v < 1e3) return Detail::TwoDecimals(v, "ns");
    return Detail::TwoDecimals(MicrosecondsGet(), "us");
}

// Ordering and equality compare only the nanosecond count.
bool operator<(const Duration& a, const Duration& b) { return a.NanosecondsGet() < b.NanosecondsGet(); }
bool operator==(const Duration& a, const Duration& b) { return a.NanosecondsGet() == b.NanosecondsGet(); }
std::ostream& operator<<(std::ostream& os, const Duration& d) { return os << d.toString(); }

}  // namespace API
