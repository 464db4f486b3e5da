#pragma once
// Writes frames to a local file in the classic pcap savefile format, version
// 2.4, link type Ethernet, in the byte order of this machine, with
// microsecond or nanosecond timestamps. Internal to the library: the capture
// result snapshot writes its frames with it (PcapSave, PcapNanoSave).
//
// File layout: a 24-byte global header (magic 0xA1B2C3D4 for microseconds,
// 0xA1B23C4D for nanoseconds; version 2.4; zone 0; sigfigs 0; snapshot length
// 128000; link type 1), then per frame a 16-byte record header (seconds,
// sub-second part, captured length, full length) and the captured bytes.
//
// A record holds at most 128000 bytes of its frame; the header's snapshot
// length is that same bound, since readers cut every record down to the
// header's snapshot length. A timestamp (signed nanoseconds since the epoch)
// is split by floor division, so a time before the epoch has a sub-second
// part in range (-1 ns: second -1, sub-second 999999999 ns).
//
// Errors are raised as API::PrivateExceptions::InvalidArgumentException
// (OutputFile.h): "Could not open <name>" by the constructor, "Could not
// write <name>" by write() and Close(). The destructor closes the file and
// ignores errors.

#include <cstdint>
#include <string>

#include "api/capture/OutputFile.h"

namespace API {
namespace Detail {

enum class PCAPPrecision { Microseconds = 0, Nanoseconds = 1 };

class PCAPWriter {
public:
    static constexpr std::uint32_t kMaxCapturedLength = 128000;

    // Creates or truncates the file and writes the global header.
    PCAPWriter(const std::string& fileName, PCAPPrecision precision);

    // Appends one record for `length` bytes at `data`, stamped `timestamp`.
    void write(long long timestamp, const unsigned char* data, unsigned int length);
    // Writes out what is buffered and closes the file; the file is complete
    // once this returns.
    void Close();

private:
    const PCAPPrecision fPrecision;
    OutputFile fFile;
};

}  // namespace Detail
}  // namespace API
