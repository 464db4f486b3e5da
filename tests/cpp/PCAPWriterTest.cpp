// The pcap file writer: files byte for byte in both precisions, the same
// files read back with libpcap, and, when they are installed, with capinfos
// and tshark.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PcapReadSupport.h"
#include "api/capture/PCAPWriter.h"
#include "api/core/Exceptions.h"

namespace {

using API::Detail::PCAPPrecision;
using API::Detail::PCAPWriter;

// One frame to write: a timestamp in nanoseconds since the epoch, signed so that times before it
// can be given, and the frame's bytes.
struct Frame {
    long long timestamp;
    std::vector<unsigned char> bytes;
};

// TempDir returns the directory with a trailing separator, so the name is appended directly.
std::string Path(const std::string& name) { return ::testing::TempDir() + name; }

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opens a writer, writes each frame in order and closes it, so the file is complete when this
// returns; an error thrown by the constructor, by write or by Close reaches the caller.
void Write(const std::string& name, PCAPPrecision precision, const std::vector<Frame>& frames) {
    PCAPWriter writer(name, precision);
    for (const Frame& f : frames) writer.write(f.timestamp, f.bytes.data(), static_cast<unsigned int>(f.bytes.size()));
    writer.Close();
}

// The bytes of a pcap file as this machine writes them, field by field.
class Expected {
public:
    // Appends the value's bytes in this machine's byte order, which is how the writer is expected
    // to lay out every field.
    template <class T>
    Expected& Put(T value) {
        fBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    // The 24-byte global header: the given magic, version 2.4, time zone 0, accuracy 0, the snap
    // length 128000 that records are cut to, and link type 1, which tshark below decodes as
    // Ethernet.
    Expected& Header(std::uint32_t magic) {
        return Put<std::uint32_t>(magic)
            .Put<std::uint16_t>(2)
            .Put<std::uint16_t>(4)
            .Put<std::int32_t>(0)
            .Put<std::uint32_t>(0)
            .Put<std::uint32_t>(128000)
            .Put<std::uint32_t>(1);
    }
    // A record header of seconds, fraction, captured length and original length, followed by only
    // the first captured bytes; for 130000 bytes with captured 128000, the last 2000 are left out
    // while the original length stays 130000.
    Expected& Record(std::uint32_t seconds, std::uint32_t fraction, const std::vector<unsigned char>& bytes,
                     std::uint32_t captured) {
        Put(seconds).Put(fraction).Put(captured).Put(static_cast<std::uint32_t>(bytes.size()));
        fBytes.append(bytes.begin(), bytes.begin() + captured);
        return *this;
    }
    const std::string& Bytes() const { return fBytes; }

private:
    std::string fBytes;
};

// Bytes that change from one to the next, so a byte that is dropped or moved shows in the
// comparison; each value wraps modulo 256.
std::vector<unsigned char> Pattern(std::size_t length) {
    std::vector<unsigned char> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

// Only the magic number tells the two precisions apart in the header.
constexpr std::uint32_t kMicro = 0xA1B2C3D4u;
constexpr std::uint32_t kNano = 0xA1B23C4Du;

// The microsecond and nanosecond expectations of each case differ only in the magic number and in
// the unit of the fraction field.
TEST(PCAPWriter, WritesTheFileByteForByteInBothPrecisions) {
    const std::vector<unsigned char> small = Pattern(60);
    const std::vector<unsigned char> exact = Pattern(128000);
    const std::vector<unsigned char> large = Pattern(130000);
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        Expected micro;
        Expected nano;
    };
    // Worked case: -1500000000 ns floors to -2 s plus 500000000 ns, and -2 in an unsigned 32-bit
    // field is 0xFFFFFFFE; -1 ns floors to -1 s, 0xFFFFFFFF, with 999999999 ns or 999999 us left
    // over.
    const Case cases[] = {
        {"no frames: the header alone", {}, Expected().Header(kMicro), Expected().Header(kNano)},
        {"1.500000123 s: the nanoseconds dropped in microseconds",
         {{1500000123LL, small}},
         Expected().Header(kMicro).Record(1, 500000, small, 60),
         Expected().Header(kNano).Record(1, 500000123, small, 60)},
        {"whole seconds",
         {{1704067200LL * 1000000000LL, small}},
         Expected().Header(kMicro).Record(1704067200u, 0, small, 60),
         Expected().Header(kNano).Record(1704067200u, 0, small, 60)},
        {"before the epoch: floor division keeps the fraction in range",
         {{-1, small}, {-1500000000LL, small}},
         Expected().Header(kMicro).Record(0xFFFFFFFFu, 999999, small, 60).Record(0xFFFFFFFEu, 500000, small, 60),
         Expected().Header(kNano).Record(0xFFFFFFFFu, 999999999, small, 60).Record(0xFFFFFFFEu, 500000000, small, 60)},
        {"exactly 128000 bytes whole; 130000 cut at 128000, the next record right behind",
         {{0, exact}, {0, large}, {0, small}},
         Expected().Header(kMicro).Record(0, 0, exact, 128000).Record(0, 0, large, 128000).Record(0, 0, small, 60),
         Expected().Header(kNano).Record(0, 0, exact, 128000).Record(0, 0, large, 128000).Record(0, 0, small, 60)},
    };
    // One path is reused by every case and by both precisions.
    const std::string file = Path("pcap-writer.pcap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(file, PCAPPrecision::Microseconds, c.frames);
        // The file must match exactly, so a single extra trailing byte fails the case too.
        EXPECT_TRUE(ReadFile(file) == c.micro.Bytes());
        Write(file, PCAPPrecision::Nanoseconds, c.frames);  // overwrites the longer file from the start
        EXPECT_TRUE(ReadFile(file) == c.nano.Bytes());
    }
    std::remove(file.c_str());
}

TEST(PCAPWriter, FilesThatCannotBeOpenedOrWrittenRaise) {
    // The directory does not exist, so the constructor itself fails and the message names the full
    // path.
    const std::string missing = Path("no-such-directory/x.pcap");
    try {
        PCAPWriter writer(missing, PCAPPrecision::Microseconds);
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid argument: Could not open " + missing);
    }
    try {
        // /dev/full opens but every write to it fails for lack of space, so the error surfaces
        // during the frame's write or at Close, and the message names the file.
        Write("/dev/full", PCAPPrecision::Nanoseconds, {{0, Pattern(60)}});
        ADD_FAILURE() << "no error";
    } catch (const API::PrivateExceptions::InvalidArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid argument: Could not write /dev/full");
    }
}

// ---- read back -----------------------------------------------------------------------------------------

using pcaptest::Read;
using pcaptest::ReadWithLibpcap;

TEST(PCAPWriter, LibpcapReadsLargeFramesWholeUpToTheBound) {
    const std::vector<unsigned char> jumbo = Pattern(70000);
    const std::vector<unsigned char> large = Pattern(130000);
    // What libpcap should hand back for the 130000-byte frame: its first 128000 bytes.
    const std::vector<unsigned char> cut(large.begin(), large.begin() + 128000);
    const std::string file = Path("pcap-libpcap.pcap");
    for (PCAPPrecision precision : {PCAPPrecision::Microseconds, PCAPPrecision::Nanoseconds}) {
        const bool nano = precision == PCAPPrecision::Nanoseconds;
        SCOPED_TRACE(nano ? "nanoseconds" : "microseconds");
        // 2000000123 ns is 2 s and 123 ns, stored as 123 in nanoseconds and as 0 in microseconds;
        // -1 ns gives the largest fraction of the second before the epoch.
        Write(file, precision, {{2000000123LL, jumbo}, {-1, large}});
        // ReadWithLibpcap fills this with the snap length taken from the file header.
        int snaplen = 0;
        const std::vector<Read> records = ReadWithLibpcap(file, nano, snaplen);
        EXPECT_EQ(snaplen, 128000);
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].seconds, 2);
        EXPECT_EQ(records[0].fraction, nano ? 123 : 0);
        EXPECT_EQ(records[0].captured, 70000u);
        EXPECT_EQ(records[0].length, 70000u);
        EXPECT_TRUE(records[0].bytes == jumbo);
        EXPECT_EQ(records[1].fraction, nano ? 999999999 : 999999);
        EXPECT_EQ(records[1].captured, 128000u);
        // The original length keeps the full 130000 even though only 128000 bytes were stored.
        EXPECT_EQ(records[1].length, 130000u);
        EXPECT_TRUE(records[1].bytes == cut);
    }
    std::remove(file.c_str());
}

// The output of a command, or nothing when the program is not on PATH.
bool OnPath(const std::string& program) {
    // command -v exits with 0 only when the shell finds the program; its output is discarded, so
    // only the exit status counts.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}
// Runs the command through the shell and returns everything it printed on standard output, or an
// empty string when popen fails.
std::string Output(const std::string& command) {
    std::string text;
    // The deleter runs pclose on every return path, which also waits for the command to exit.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) text.append(buffer, n);
    return text;
}

// The test is skipped, not failed, when neither tool is installed, and each tool is checked only
// when present.
TEST(PCAPWriter, CapinfosAndTsharkReadTheFiles) {
    const bool capinfos = OnPath("capinfos");
    const bool tshark = OnPath("tshark");
    if (!capinfos && !tshark) GTEST_SKIP() << "neither capinfos nor tshark on PATH";
    std::vector<unsigned char> frame = Pattern(60);
    std::fill(frame.begin(), frame.begin() + 6, 0xFF);  // broadcast
    const std::string file = Path("pcap-tools.pcap");
    for (PCAPPrecision precision : {PCAPPrecision::Microseconds, PCAPPrecision::Nanoseconds}) {
        const bool nano = precision == PCAPPrecision::Nanoseconds;
        SCOPED_TRACE(nano ? "nanoseconds" : "microseconds");
        // 1704067200500000123 ns is 1704067200 s and 500000123 ns; the microsecond file stores
        // 500000, which tshark prints as .500000000. The 70000-byte second frame fits under 128000
        // and stays whole.
        Write(file, precision, {{1704067200500000123LL, frame}, {1704067201000000000LL, Pattern(70000)}});
        if (capinfos) {
            // 2>&1 brings the error text into the captured output, so a failing expectation prints
            // it.
            const std::string info = Output("capinfos -c -l " + file + " 2>&1");
            EXPECT_NE(info.find("Number of packets:"), std::string::npos) << info;
            EXPECT_NE(info.find("2"), std::string::npos) << info;
            // The snap length from the header must appear in the -l output.
            EXPECT_NE(info.find("128000"), std::string::npos) << info;
        }
        if (tshark) {
            const std::string fields =
                Output("tshark -r " + file + " -T fields -e frame.len -e frame.cap_len -e eth.dst 2>/dev/null");
            // Tab-separated fields for each frame: original length, captured length and
            // destination address, the last one made of the six 0xFF bytes set above.
            EXPECT_NE(fields.find("60\t60\tff:ff:ff:ff:ff:ff"), std::string::npos) << fields;
            EXPECT_NE(fields.find("70000\t70000"), std::string::npos) << fields;
            const std::string times = Output("tshark -r " + file + " -T fields -e frame.time_epoch 2>/dev/null");
            EXPECT_NE(times.find(nano ? "1704067200.500000123" : "1704067200.500000000"), std::string::npos) << times;
        }
    }
    std::remove(file.c_str());
}

}  // namespace
