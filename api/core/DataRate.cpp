/*
 * Derives byte and bit rates from a size and a duration, and formats the byte rate with binary
 * prefixes.
 */
#include "api/core/DataRate.h"

#include <ostream>

#include "api/core/UnitFormat.h"

namespace API {

double DataRate::ByteRateGet() const {
    const double bytes = static_cast<double>(fSize.BytesGet());
    const double seconds = fDuration.SecondsGet();
    // A zero span returns the raw count rather than dividing by zero. A negative span divides as
    // usual and gives a negative rate.
    return seconds == 0.0 ? bytes : bytes / seconds;
}

double DataRate::BitRateGet() const {
    // In floating point: eight times a large byte count does not fit 64 bits.
    const double bits = static_cast<double>(fSize.BytesGet()) * 8.0;
    const double seconds = fDuration.SecondsGet();
    return seconds == 0.0 ? bits : bits / seconds;
}

std::string DataRate::toString() const {
    const double seconds = fDuration.SecondsGet();
    if (seconds <= 0.0) return "(unknown)";
    const double r = static_cast<double>(fSize.BytesGet()) / seconds;
    // For example, 3145728 bytes over 2 s is 1572864 B/s. That is at least 1048576, so it prints
    // "1.50 MiB/s".
    if (r >= 1073741824.0) return Detail::TwoDecimals(r / 1073741824.0, " GiB/s");
    if (r >= 1048576.0) return Detail::TwoDecimals(r / 1048576.0, " MiB/s");
    if (r < 1024.0) return Detail::TwoDecimals(r, " B/s");
    return Detail::TwoDecimals(r / 1024.0, " KiB/s");
}

std::ostream& operator<<(std::ostream& os, const DataRate& r) { return os << r.toString(); }

}  // namespace API
