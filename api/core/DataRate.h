#pragma once
// An amount of data transferred over a time span.

#include <iosfwd>
#include <string>

#include "api/core/DataSize.h"
#include "api/core/Duration.h"

namespace API {

class DataRate {
public:
    /// `size` moved in `duration`.
    DataRate(const DataSize& size, const Duration& duration) : fSize(size), fDuration(duration) {}

    /// The amount of data (a copy).
    const DataSize& SizeGet() const { return fSize; }
    /// The time span it was moved in (a copy).
    const Duration& DurationGet() const { return fDuration; }

    /// Bytes per second; over a zero span the byte count itself.
    double ByteRateGet() const;
    /// Bits per second (decimal prefixes below); over a zero span the bit count itself.
    double BitRateGet() const;
    /// Kilobits per second (1000 bits).
    double KbpsGet() const { return BitRateGet() / 1e3; }
    /// Megabits per second (10^6 bits).
    double MbpsGet() const { return BitRateGet() / 1e6; }
    /// Gigabits per second (10^9 bits).
    double GbpsGet() const { return BitRateGet() / 1e9; }

    /// Older name of BitRateGet.
    double bitrate() const { return BitRateGet(); }
    /// Older name of ByteRateGet.
    double byterate() const { return ByteRateGet(); }

    /// Bytes per second with binary prefixes ("2.00 KiB/s"); "(unknown)" over a
    /// span that is not positive.
    std::string toString() const;

private:
    DataSize fSize;
    Duration fDuration;
};

std::ostream& operator<<(std::ostream& os, const DataRate& r);

}  // namespace API
