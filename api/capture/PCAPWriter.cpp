/*
 * Lays out the pcap headers byte by byte in small stack buffers and hands them to an OutputFile,
 * which raises on any failure. The constructor writes the global header once. Each write() then
 * appends a record header followed by the captured bytes.
 */
#include "api/capture/PCAPWriter.h"

#include <algorithm>
#include <cstring>

namespace API {
namespace Detail {

namespace {

constexpr std::uint32_t kMagicMicroseconds = 0xA1B2C3D4u;
constexpr std::uint32_t kMagicNanoseconds = 0xA1B23C4Du;
constexpr std::uint32_t kLinkTypeEthernet = 1;
constexpr long long kNanosecondsPerSecond = 1000000000LL;

template <class T>
void Put(unsigned char*& at, T value) {
    // memcpy copies the value's bytes in this machine's order and needs no alignment; callers size
    // the buffer to fit every Put.
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}

}  // namespace

PCAPWriter::PCAPWriter(const std::string& fileName, PCAPPrecision precision) : fPrecision(precision), fFile(fileName) {
    unsigned char header[24];
    unsigned char* at = header;
    Put<std::uint32_t>(at, precision == PCAPPrecision::Nanoseconds ? kMagicNanoseconds : kMagicMicroseconds);
    // The version is 2.4, written as major then minor.
    Put<std::uint16_t>(at, 2);
    Put<std::uint16_t>(at, 4);
    Put<std::int32_t>(at, 0);
    Put<std::uint32_t>(at, 0);
    Put<std::uint32_t>(at, kMaxCapturedLength);
    Put<std::uint32_t>(at, kLinkTypeEthernet);
    fFile.write(header, sizeof header);
}

void PCAPWriter::write(long long timestamp, const unsigned char* data, unsigned int length) {
    // This is floor division. For example, -1500000000 ns gives seconds -1 and remainder
    // -500000000, which is corrected to seconds -2 and remainder 500000000.
    long long seconds = timestamp / kNanosecondsPerSecond;
    long long remainder = timestamp % kNanosecondsPerSecond;
    if (remainder < 0) {
        remainder += kNanosecondsPerSecond;
        --seconds;
    }
    const std::uint32_t subSecond =
        static_cast<std::uint32_t>(fPrecision == PCAPPrecision::Nanoseconds ? remainder : remainder / 1000);
    // A longer frame is cut here, while the record still carries its full length, so readers can
    // see the cut.
    const std::uint32_t captured = std::min<std::uint32_t>(length, kMaxCapturedLength);

    unsigned char header[16];
    unsigned char* at = header;
    // Going through unsigned keeps the low 32 bits, so negative seconds wrap.
    Put<std::uint32_t>(at, static_cast<std::uint32_t>(static_cast<unsigned long long>(seconds)));
    Put<std::uint32_t>(at, subSecond);
    Put<std::uint32_t>(at, captured);
    Put<std::uint32_t>(at, length);
    fFile.write(header, sizeof header);
    fFile.write(data, captured);
}

void PCAPWriter::Close() { fFile.Close(); }

}  // namespace Detail
}  // namespace API
