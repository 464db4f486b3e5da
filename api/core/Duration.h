#pragma once
// A time span, held as a signed count of nanoseconds (the unit the servers report).

#include <cstdint>
#include <iosfwd>
#include <string>

namespace API {

class Duration {
public:
    /// A span of `nanoseconds` nanoseconds (default 0).
    explicit Duration(int64_t nanoseconds = 0) : fNanoseconds(nanoseconds) {}

    /// The span in nanoseconds.
    int64_t NanosecondsGet() const { return fNanoseconds; }
    /// The span in microseconds.
    double MicrosecondsGet() const;
    /// The span in milliseconds.
    double MillisecondsGet() const;
    /// The span in seconds.
    double SecondsGet() const;

    /// "1.50s", "2.50ms", "1.23us", "999.00ns"; negative spans are written in ns.
    std::string toString() const;

private:
    int64_t fNanoseconds;
};

bool operator<(const Duration& a, const Duration& b);
bool operator==(const Duration& a, const Duration& b);
std::ostream& operator<<(std::ostream& os, const Duration& d);

}  // namespace API
