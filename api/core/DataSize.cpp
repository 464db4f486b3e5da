/*
 * Converts a byte count to binary units, and formats it in the largest unit whose threshold it
 * reaches.
 */
#include "api/core/DataSize.h"

#include <ostream>

#include "api/core/UnitFormat.h"

namespace API {

namespace {
constexpr double kKiB = 1024.0;
constexpr double kMiB = 1048576.0;
constexpr double kGiB = 1073741824.0;
}  // namespace

double DataSize::KibiBytesGet() const { return static_cast<double>(fBytes) / kKiB; }
double DataSize::MebiBytesGet() const { return static_cast<double>(fBytes) / kMiB; }
double DataSize::GibiBytesGet() const { return static_cast<double>(fBytes) / kGiB; }

std::string DataSize::toString() const {
    // Each threshold is one below its unit, so 1073741824 bytes prints "1.00 GiB". A negative
    // count fails every test and prints plainly in B.
    if (fBytes > 1073741823) return Detail::TwoDecimals(GibiBytesGet(), " GiB");
    if (fBytes > 1048575) return Detail::TwoDecimals(MebiBytesGet(), " MiB");
    if (fBytes > 1023) return Detail::TwoDecimals(KibiBytesGet(), " KiB");
    return std::to_string(fBytes) + " B";
}

// Both comparisons use the byte count alone.
bool operator<(const DataSize& a, const DataSize& b) { return a.BytesGet() < b.BytesGet(); }
bool operator==(const DataSize& a, const DataSize& b) { return a.BytesGet() == b.BytesGet(); }
std::ostream& operator<<(std::ostream& os, const DataSize& s) { return os << s.toString(); }

}  // namespace API
