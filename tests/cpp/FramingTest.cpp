/*
 * Tests the RPC message framing: the 12-byte big-endian header, the rule that bodies are
 * compressed only when they are large enough and come out shorter, the size limits, process-wide
 * message ids, the header and body checks on receipt, the frame reader that splits a byte stream
 * into messages, the zlib wrappers and the round-trip benchmark log line. Helpers at the top build
 * the inputs: noise that zlib cannot shrink, repetitive text that it can, cheap zlib streams of
 * zeros and hand-made headers. Tests that inspect log output derive from LoggedTest, which routes
 * every delivered line into a vector and resets the logger afterwards.
 */
#include <gtest/gtest.h>

#include "WireTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include "rpc/Benchmark.h"
#include "rpc/Logging.h"
#include "rpc/Message.h"

using Morvanta::Logging::Logger;
using Morvanta::RPC::Compress;
using Morvanta::RPC::Uncompress;
using Morvanta::RPC::MessageProtocol::Message;
namespace Logging = Morvanta::Logging;

namespace {

using wiretest::Bytes;
using wiretest::Hex;
using wiretest::WhatOf;

// Bytes that zlib cannot shrink.
std::string Noise(std::size_t size, std::uint64_t seed = 0x9E3779B97F4A7C15ull) {
    std::string out(size, '\0');
    for (char& c : out) {
        // Xorshift64 steps, with the top byte of each state becoming one output byte, so the same
        // seed always yields the same bytes.
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        c = static_cast<char>(seed >> 56);
    }
    return out;
}

// Repeats a 12-character phrase and cuts it to exactly `size` bytes; such text shrinks well under
// zlib, unlike Noise.
std::string Repeated(std::size_t size) {
    std::string out;
    out.reserve(size);
    while (out.size() < size) out += "load spring ";
    out.resize(size);
    return out;
}

// A zlib stream of `size` zero bytes, built cheaply with run-length matching.
std::string ZeroStream(std::size_t size) {
    // Level 1 with the Z_RLE strategy only searches for runs, which is enough for zeros and keeps
    // large streams fast to build. EXPECT is used rather than ASSERT because gtest's ASSERT only
    // works in functions returning void.
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_RLE), Z_OK);
    // The input is fed from one 1 MiB block of zeros that is reused as often as needed, so `size`
    // may far exceed the memory held.
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buf[1 << 16];
    std::size_t left = size;
    int flush = Z_NO_FLUSH;
    // The outer loop runs at least once, so a `size` of 0 still passes Z_FINISH and yields a
    // complete stream of empty data. Only the last chunk finishes the stream: for 3 MiB, three 1
    // MiB chunks go in and only the third uses Z_FINISH.
    do {
        const std::size_t take = std::min(left, zeros.size());
        left -= take;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        zs.avail_in = static_cast<uInt>(take);
        // A completely filled output buffer may mean deflate still has output pending, so the
        // buffer is drained again until a call leaves room in it.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buf);
            zs.avail_out = sizeof buf;
            deflate(&zs, flush);
            out.append(buf, sizeof buf - zs.avail_out);
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return out;
}

// A receive buffer holding the given header bytes.
Message Received(const std::string& header) {
    // The constructor frames an empty body; its bytes are then replaced wholesale, so the message
    // holds exactly what a reader would have received so far.
    Message m{std::string()};
    m.data() = header;
    return m;
}

// Lays out the 12-byte header: version, flags, options in big-endian order, then four bytes left
// zero where the id goes, then the total length in big-endian order. Header(1, 0, 0, 12) gives 01
// 00 00 00 00 00 00 00 00 00 00 0C.
std::string Header(std::uint8_t version, std::uint8_t flags, std::uint16_t options, std::uint32_t total) {
    std::string h(12, '\0');
    h[0] = static_cast<char>(version);
    h[1] = static_cast<char>(flags);
    h[2] = static_cast<char>(options >> 8);
    h[3] = static_cast<char>(options);
    for (int i = 0; i < 4; ++i) h[8 + i] = static_cast<char>(total >> (24 - 8 * i));
    return h;
}

// Captures every delivered log line; puts the logger back afterwards.
class LoggedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts at WARNING, with every delivered line pushed into `lines`; the sink
        // captures this fixture, so TearDown must replace the sink before the fixture goes away.
        Logger::Instance().setTreshold(Logging::WARNING);
        Logger::Instance().setFlushFunction([this](const Logger::Line& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // Installs a default-constructed sink and the WARNING threshold again, so the next test
        // never reaches this fixture's lambda.
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(Logging::WARNING);
    }
    std::vector<Logger::Line> lines;
};

// "RPC: <name> <decimal> us"
bool IsRoundTripLine(const std::string& line, const std::string& name) {
    // Accepts a line such as "RPC: Port.GetCounters 42 us". The strict size check requires at
    // least one character between prefix and suffix, and each such character must be a decimal
    // digit.
    const std::string prefix = "RPC: " + name + " ";
    const std::string suffix = " us";
    if (line.size() <= prefix.size() + suffix.size()) return false;
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    if (line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    const std::string digits = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

// Exact texts that Uncompress throws for a corrupt stream and for output over its limit; the tests
// compare exception messages against them.
const char kDataError[] = "Data error occurred during decompression.";
const char kLimitError[] = "Data error occurred during decompression: output exceeds the size limit.";

}  // namespace

// ---- framing ----------------------------------------------------------------

TEST(Framing, HeaderLayoutIsBigEndian) {
    // Version 1 goes first, flags and options are zero, the id fills bytes 4 to 7, and the total
    // length is 0x0F, which is 12 header bytes plus 3 body bytes.
    const Message m(std::string("abc"), 0x01020304u);
    EXPECT_EQ(Hex(m.data()), "01 00 00 00 01 02 03 04 00 00 00 0F 61 62 63");
    EXPECT_EQ(m.id(), 0x01020304u);
    EXPECT_EQ(m.total_length(), 15u);

    // An empty body still gets a full header whose length field is 12, and the largest 32-bit id
    // is kept as given.
    const Message empty(std::string(), 0xFFFFFFFFu);
    EXPECT_EQ(Hex(empty.data()), "01 00 00 00 FF FF FF FF 00 00 00 0C");
}

TEST(Framing, LargeBodiesAreCompressedOnlyWhenThatMakesThemShorter) {
    struct Case {
        const char* name;
        std::string body;
        bool compressed;
    };
    // Compression is tried only from 10000 bytes on: 9999 repeated bytes stay plain while 10000
    // are compressed. Noise of any size stays plain because compressing it does not shorten it.
    const std::vector<Case> cases = {
        {"empty", std::string(), false},
        {"small", "hello", false},
        {"9999 repeated bytes", Repeated(9999), false},
        {"10000 repeated bytes", Repeated(10000), true},
        {"10000 noise bytes", Noise(10000), false},
        {"one megabyte of noise", Noise(1 << 20), false},
        {"one megabyte of text", Repeated(1 << 20), true},
    };
    for (const Case& c : cases) {
        const Message m(c.body, 1);
        // Flag value 1 marks a compressed body. Version stays 1 and options 0 in every case, and
        // the length field always matches the bytes framed.
        EXPECT_EQ(m.flags(), c.compressed ? 1 : 0) << c.name;
        EXPECT_EQ(m.version(), 1) << c.name;
        EXPECT_EQ(m.options(), 0) << c.name;
        EXPECT_EQ(m.total_length(), m.data().size()) << c.name;
        if (c.compressed) {
            EXPECT_LT(m.body_size(), c.body.size()) << c.name;
            EXPECT_EQ(m.body(), Compress(c.body)) << c.name;
        } else {
            EXPECT_EQ(m.body(), c.body) << c.name;
        }
    }
}

TEST(Framing, TheSizeLimitAppliesToTheBodyAfterCompression) {
    // Beyond the largest body, but it compresses far below it.
    const Message m(std::string(Message::kMaxBodySize + 1, 'a'), 1);
    // The limit applies to what is framed: a body of kMaxBodySize + 1 copies of one letter is
    // accepted, because its compressed form is below 1 MiB.
    EXPECT_EQ(m.flags(), 1);
    EXPECT_LT(m.body_size(), 1u << 20);
    EXPECT_EQ(m.total_length(), 12 + m.body_size());
}

// The exact boundary needs ~100 MB of noise that zlib must fail to shrink,
// which costs seconds of compression per case, so the suite is a slow one.
TEST(SlowFraming, IncompressibleBodiesAtTheSizeLimit) {
    // At the limit, noise stays plain and fills the frame to 104857600 bytes, 12 of them header.
    const std::string atLimit = Noise(Message::kMaxBodySize);
    const Message m(atLimit, 1);
    EXPECT_EQ(m.flags(), 0);
    EXPECT_EQ(m.total_length(), 104857600u);

    // One byte more cannot be shrunk, so construction throws with the body size in the text.
    const std::string overLimit = Noise(Message::kMaxBodySize + 1);
    EXPECT_EQ(WhatOf([&] { Message tooLong(overLimit, 1); }), "Message is too long: 104857589");
}

TEST(Framing, EveryMessageTakesTheNextProcessWideId) {
    // Each constructed Message and each get_unique_id call takes the next id, so the first four
    // draws are first to first + 3, the compressed message included.
    const std::uint32_t first = Message(std::string()).id();
    EXPECT_EQ(Message(std::string("x")).id(), first + 1);
    EXPECT_EQ(Message::get_unique_id(), first + 2);
    EXPECT_EQ(Message(Repeated(20000)).id(), first + 3);

    // Next, 8 threads draw 2000 ids each. There are 16000 distinct values, the smallest first + 4
    // and the largest first + 3 + 16000, so they can only form the contiguous range: no id was
    // lost or handed out twice under contention.
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<std::uint32_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&seen, t] {
            for (int i = 0; i < kPerThread; ++i) seen[t].push_back(Message(std::string("m")).id());
        });
    }
    for (std::thread& t : threads) t.join();
    std::set<std::uint32_t> ids;
    for (const auto& v : seen) ids.insert(v.begin(), v.end());
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(*ids.begin(), first + 4);
    EXPECT_EQ(*ids.rbegin(), first + 3 + kThreads * kPerThread);
}

// ---- receiving ------------------------------------------------------------------

using HeaderCheck = LoggedTest;

TEST_F(HeaderCheck, EachHeaderErrorIsLoggedAndRefused) {
    struct Case {
        const char* name;
        std::string header;
        const char* error;  // nullptr: accepted
    };
    // A null error means the header is accepted. The cases pin the order of checks: version, then
    // options, then length; flags are never looked at. Lengths from 12 to 104857600 pass,
    // 104857601 up to 0xFFFFFFFF are too long, and values below 12 are shorter than the header
    // itself.
    const std::vector<Case> cases = {
        {"empty body", Header(1, 0, 0, 12), nullptr},
        {"flags are not checked", Header(1, 0xFF, 0, 20), nullptr},
        {"largest total length", Header(1, 0, 0, 104857600), nullptr},
        {"version 2", Header(2, 0, 0, 12), "RPC Error: unsupported version: 2"},
        {"version 0", Header(0, 0, 0, 12), "RPC Error: unsupported version: 0"},
        {"version 255", Header(255, 0, 0, 12), "RPC Error: unsupported version: 255"},
        {"options 1", Header(1, 0, 1, 12), "RPC Error: Unsupported Message options detected."},
        {"options in the high byte", Header(1, 0, 0x100, 12), "RPC Error: Unsupported Message options detected."},
        {"version is checked first", Header(3, 0, 1, 0xFFFFFFFF), "RPC Error: unsupported version: 3"},
        {"options before length", Header(1, 0, 1, 0xFFFFFFFF), "RPC Error: Unsupported Message options detected."},
        {"one byte too long", Header(1, 0, 0, 104857601),
         "RPC Error: Message exceeds maximum allowed length 104857601/104857588"},
        {"largest length field", Header(1, 0, 0, 0xFFFFFFFF),
         "RPC Error: Message exceeds maximum allowed length 4294967295/104857588"},
        {"shorter than the header", Header(1, 0, 0, 11), "RPC Error: Message is shorter than its header: 11"},
        {"zero length", Header(1, 0, 0, 0), "RPC Error: Message is shorter than its header: 0"},
    };
    for (const Case& c : cases) {
        // Lines are cleared per case, so each case must log exactly its own line.
        lines.clear();
        Message m = Received(c.header);
        const bool accepted = m.decode_header();
        if (c.error == nullptr) {
            EXPECT_TRUE(accepted) << c.name;
            EXPECT_TRUE(lines.empty()) << c.name;
            // On acceptance the buffer is resized to the full frame with the header bytes kept,
            // ready for the body to be read in behind them. On refusal the buffer is untouched and
            // exactly one ERROR line is logged.
            EXPECT_EQ(m.data().size(), m.total_length()) << c.name;
            EXPECT_EQ(m.data().substr(0, 12), c.header) << c.name;
        } else {
            EXPECT_FALSE(accepted) << c.name;
            EXPECT_EQ(lines, (std::vector<Logger::Line>{{Logging::ERROR, c.error}})) << c.name;
            EXPECT_EQ(m.data(), c.header) << c.name;
        }
    }
}

TEST_F(HeaderCheck, RefusedEvenWhenTheLineIsFilteredOut) {
    // With the threshold at CRITICAL the ERROR line is filtered out, yet a length of 5, below the
    // 12-byte header, is still refused.
    Logger::Instance().setTreshold(Logging::CRITICAL);
    Message m = Received(Header(1, 0, 0, 5));
    EXPECT_FALSE(m.decode_header());
    EXPECT_TRUE(lines.empty());
}

TEST(Receiving, ACompressedBodyIsReplacedByItsPlainForm) {
    // 50000 repeated bytes are above the compression size, so the sent message is compressed.
    const std::string body = Repeated(50000);
    const Message sent(body, 77);
    ASSERT_TRUE(sent.compressed());

    // Mimics a reader: first only the header arrives, decode_header sizes the buffer, and then the
    // body bytes are copied in behind the header.
    Message received = Received(sent.data().substr(0, 12));
    ASSERT_TRUE(received.decode_header());
    std::copy(sent.data().begin() + 12, sent.data().end(), received.data().begin() + 12);
    received.decode_body();
    // decode_body replaces the body with its plain form and clears the flags, while the id and the
    // received length field stay as they were.
    EXPECT_EQ(received.body(), body);
    EXPECT_EQ(received.flags(), 0);
    EXPECT_EQ(received.id(), 77u);
    EXPECT_EQ(received.total_length(), sent.total_length());  // left as received

    // A plain frame passes through decode_body unchanged.
    Message plain = Received(Message(std::string("abc"), 1).data());
    plain.decode_body();
    EXPECT_EQ(plain.body(), "abc");

    // Flag 1 on a body that is not zlib data makes decode_body throw the data error.
    Message broken = Received(Header(1, 1, 0, 15) + "abc");
    EXPECT_EQ(WhatOf([&] { broken.decode_body(); }), kDataError);
}

// ---- the read loop of both connection ends -------------------------------------

using FrameDelivery = LoggedTest;
using Morvanta::RPC::MessageProtocol::FrameReader;
using Delivered = std::vector<std::pair<std::uint32_t, std::string>>;

// Feeds `stream` to a fresh reader in reads of at most `chunk` bytes, as long
// as the reader asks for more; `keepGoing` answers after each message.
std::pair<Delivered, FrameReader::Next> Deliver(const std::string& stream, std::size_t chunk,
                                                std::function<bool(const Delivered&)> keepGoing = nullptr) {
    // Each round asks the reader for n writable bytes, copies the next slice of the stream into
    // them and hands them over. The loop ends when the stream is used up or the reader answers
    // anything but Read. The callback records each message and returns true to continue unless
    // keepGoing says otherwise.
    FrameReader reader;
    Delivered got;
    FrameReader::Next next = FrameReader::Next::Read;
    for (std::size_t at = 0; at < stream.size() && next == FrameReader::Next::Read; at += chunk) {
        const std::size_t n = std::min(chunk, stream.size() - at);
        std::copy_n(stream.data() + at, n, reader.prepare(n));
        next = reader.deliver(n, [&](std::uint32_t id, std::string body) {
            got.emplace_back(id, std::move(body));
            return !keepGoing || keepGoing(got);
        });
    }
    return {got, next};
}

TEST_F(FrameDelivery, WholeMessagesGoOutInOrderWhateverTheReadSizes) {
    const std::string large = Repeated(20000);  // travels compressed
    const std::string stream =
        Message(std::string("first"), 1).data() + Message(large, 2).data() + Message(std::string(), 3).data();
    const Delivered expected{{1, "first"}, {2, large}, {3, ""}};
    // Reads of 1 byte, of just under a header, of exactly a header, of a mixed size and of the
    // whole stream each split the frames differently. All must yield the same three messages, with
    // the compressed one delivered in plain form.
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{11}, std::size_t{12}, std::size_t{100}, stream.size()}) {
        const auto [got, next] = Deliver(stream, chunk);
        EXPECT_EQ(got, expected) << "reads of " << chunk;
        EXPECT_EQ(next, FrameReader::Next::Read) << "reads of " << chunk;
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(FrameDelivery, AConsumerStopsItAndABadFrameFailsItAfterWhatCameBefore) {
    const std::string two = Message(std::string("a"), 1).data() + Message(std::string("b"), 2).data();
    // The consumer refuses after the first message, so the reader answers Stop, and the second
    // message is not delivered although it arrived in the same read.
    const auto stopped = Deliver(two, two.size(), [](const Delivered&) { return false; });
    EXPECT_EQ(stopped.first, (Delivered{{1, "a"}}));
    EXPECT_EQ(stopped.second, FrameReader::Next::Stop);

    const std::string first = Message(std::string("ok"), 5).data();
    // For a bad header after a good frame, the good message is delivered first, then the reader
    // answers Fail and the version error is logged once.
    const auto badHeader = Deliver(first + Header(2, 0, 0, 12), 64);
    EXPECT_EQ(badHeader.first, (Delivered{{5, "ok"}}));
    EXPECT_EQ(badHeader.second, FrameReader::Next::Fail);
    EXPECT_EQ(lines, (std::vector<Logger::Line>{{Logging::ERROR, "RPC Error: unsupported version: 2"}}));

    lines.clear();
    // A compressed flag on a non-zlib body fails with a CRITICAL line carrying the data error, and
    // the good frame after it is never delivered.
    const auto badBody = Deliver(first + Header(1, 1, 0, 15) + "abc" + first, 64);
    EXPECT_EQ(badBody.first, (Delivered{{5, "ok"}}));
    EXPECT_EQ(badBody.second, FrameReader::Next::Fail);
    EXPECT_EQ(lines,
              (std::vector<Logger::Line>{
                  {Logging::CRITICAL, std::string("RPC Error: Message decompression failed. Reason: ") + kDataError}}));
}

// ---- zlib ------------------------------------------------------------------------

TEST(Compression, RoundTripsAndStaysReadableByZlib) {
    std::string allBytes;
    // 10240 bytes that cycle 40 times through all 256 byte values.
    for (int i = 0; i < 256 * 40; ++i) allBytes += static_cast<char>(i);
    const std::vector<std::string> inputs = {"a", std::string(1, '\0'), Repeated(1 << 20), Noise(65536), allBytes};
    for (const std::string& data : inputs) {
        const std::string packed = Compress(data);
        EXPECT_EQ(Uncompress(packed), data) << data.size();
        // Both Uncompress forms, the string and the pointer range, must return the original input.
        EXPECT_EQ(Uncompress(packed.data(), packed.data() + packed.size()), data) << data.size();

        // zlib's own uncompress, given a buffer of exactly the input size, must read what Compress
        // wrote, so the output is a standard zlib stream.
        std::string viaZlib(data.size(), '\0');
        uLongf len = static_cast<uLongf>(viaZlib.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&viaZlib[0]), &len, reinterpret_cast<const Bytef*>(packed.data()),
                             static_cast<uLong>(packed.size())),
                  Z_OK);
        EXPECT_EQ(len, data.size());
    }

    const std::string text = Repeated(3000);
    // The other direction: a stream made by zlib at level 9 must be accepted by Uncompress.
    std::string best(compressBound(static_cast<uLong>(text.size())), '\0');
    uLongf len = static_cast<uLongf>(best.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&best[0]), &len, reinterpret_cast<const Bytef*>(text.data()),
                        static_cast<uLong>(text.size()), 9),
              Z_OK);
    best.resize(len);
    EXPECT_EQ(Uncompress(best), text);
}

TEST(Compression, EmptyInputAndBrokenStreams) {
    const std::string good = Compress(Repeated(5000));
    std::string badChecksum = good;
    // Flipping the lowest bit of the last byte corrupts the trailing checksum while the deflate
    // data stays intact.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    struct Case {
        const char* name;
        std::string input;
        std::string result;
    };
    // Only empty input decodes, to empty output. Truncation anywhere, a missing or wrong checksum
    // and data without the zlib header all give the data error.
    const std::vector<Case> cases = {
        {"empty", std::string(), "ok"},
        {"not a zlib stream", "not zlib at all", kDataError},
        {"one header byte", Bytes("78"), kDataError},
        {"truncated", good.substr(0, good.size() / 2), kDataError},
        {"missing checksum", good.substr(0, good.size() - 4), kDataError},
        {"bad checksum", badChecksum, kDataError},
        {"raw deflate without header", Bytes("4B 04 00"), kDataError},
    };
    EXPECT_EQ(Compress(std::string()), "");
    for (const Case& c : cases) {
        // `out` starts as a marker, so the check below proves that the empty case really assigned
        // an empty result.
        std::string out = "unset";
        EXPECT_EQ(WhatOf([&] { out = Uncompress(c.input); }), c.result) << c.name;
        if (c.result == "ok") {
            EXPECT_EQ(out, "") << c.name;
        }
    }
    const char* p = good.data();
    // An empty pointer range also yields an empty string.
    EXPECT_EQ(Uncompress(p, p), "");
}

TEST(Compression, OutputBeyondTheLimitIsRefused) {
    const std::size_t size = 1 << 20;
    // 1 MiB of zeros fits in well under 2000 bytes, which shows how far a small stream can expand.
    const std::string bomb = ZeroStream(size);
    ASSERT_LT(bomb.size(), 2000u);
    const std::string nothing = ZeroStream(0);
    struct Case {
        const char* name;
        const std::string& stream;
        std::size_t limit;
        std::string result;
        std::size_t outSize;
    };
    // The limit is inclusive: output of exactly `limit` bytes passes, and one byte more than the
    // limit fails. A limit of 0 fails for any nonempty output but passes for a stream of nothing.
    // On failure `out` stays empty because the throwing call never assigns it.
    const std::vector<Case> cases = {
        {"exactly the limit", bomb, size, "ok", size},
        {"generous limit", bomb, size * 4, "ok", size},
        {"no limit", bomb, std::numeric_limits<std::size_t>::max(), "ok", size},
        {"one byte over", bomb, size - 1, kLimitError, 0},
        {"far over", bomb, 4096, kLimitError, 0},
        {"zero limit", bomb, 0, kLimitError, 0},
        {"empty output, zero limit", nothing, 0, "ok", 0},
    };
    for (const Case& c : cases) {
        std::string out;
        const char* b = c.stream.data();
        EXPECT_EQ(WhatOf([&] { out = Uncompress(b, b + c.stream.size(), c.limit); }), c.result) << c.name;
        EXPECT_EQ(out, std::string(c.outSize, '\0')) << c.name;
    }
}

TEST(Receiving, ABodyThatInflatesBeyondTheLargestMessageIsRefused) {
    // A stream that inflates to one byte more than kMaxTotalSize, framed with a valid header and
    // the compressed flag, is refused by decode_body with the limit error, so the decompression
    // limit follows the largest message.
    const std::string bomb = ZeroStream(std::size_t{Message::kMaxTotalSize} + 1);
    Message received = Received(Header(1, 1, 0, static_cast<std::uint32_t>(12 + bomb.size())));
    ASSERT_TRUE(received.decode_header());
    std::copy(bomb.begin(), bomb.end(), received.data().begin() + 12);
    EXPECT_EQ(WhatOf([&] { received.decode_body(); }), kLimitError);
}

// ---- round-trip benchmark ---------------------------------------------------------

using BenchmarkLog = LoggedTest;

TEST_F(BenchmarkLog, ReportsTheRoundTripExactlyOnce) {
    using Morvanta::RPC::Detail::Benchmark;
    struct Case {
        const char* name;
        Logging::LogLevel threshold;
        bool reportExplicitly;
        Logging::LogLevel thresholdAtDestruction;
        std::size_t lines;
    };
    // Each case sets one threshold before construction and another before destruction. The line is
    // logged at INFO and appears only if INFO passes when report runs, either explicitly or from
    // the destructor when report was never called. An explicit report while filtered out still
    // counts, so the destructor adds no line even after the threshold is lowered.
    const std::vector<Case> cases = {
        {"reported, then destroyed", Logging::INFO, true, Logging::INFO, 1},
        {"never answered: reported on destruction", Logging::INFO, false, Logging::INFO, 1},
        {"default threshold: no line", Logging::WARNING, false, Logging::WARNING, 0},
        {"reported while filtered out counts as reported", Logging::WARNING, true, Logging::INFO, 0},
    };
    for (const Case& c : cases) {
        lines.clear();
        Logger::Instance().setTreshold(c.threshold);
        {
            // The braces bound the Benchmark's life, so its destructor runs before the lines are
            // checked.
            Benchmark b("Port.GetCounters");
            if (c.reportExplicitly) b.report();
            Logger::Instance().setTreshold(c.thresholdAtDestruction);
        }
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        for (const Logger::Line& l : lines) {
            EXPECT_EQ(l.first, Logging::INFO) << c.name;
            EXPECT_TRUE(IsRoundTripLine(l.second, "Port.GetCounters")) << c.name << ": " << l.second;
        }
    }
}
