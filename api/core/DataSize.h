#pragma once
// An amount of data, held as a signed count of bytes.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace API {

class DataSize {
public:
    /// An amount of `bytes` bytes (default 0).
    explicit DataSize(int64_t bytes = 0) : fBytes(bytes) {}

    /// The amount in bytes.
    int64_t BytesGet() const { return fBytes; }
    /// The amount in KiB (1024 bytes).
    double KibiBytesGet() const;
    /// The amount in MiB (1024 KiB).
    double MebiBytesGet() const;
    /// The amount in GiB (1024 MiB).
    double GibiBytesGet() const;

    /// "1023 B", "1.50 KiB", "1.00 MiB", "5.50 GiB"; negative sizes are written in B.
    std::string toString() const;

private:
    int64_t fBytes;
};

bool operator<(const DataSize& a, const DataSize& b);
bool operator==(const DataSize& a, const DataSize& b);
std::ostream& operator<<(std::ostream& os, const DataSize& s);

}  // namespace API
