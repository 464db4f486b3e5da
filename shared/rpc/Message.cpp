/*
 * Builds and parses the protocol's framed messages. The constructor compresses a large body when
 * zlib makes it shorter, then writes the 12-byte big-endian header in front of it. check_header
 * validates version, options and total length for both Message::decode_header and FrameReader.
 * FrameReader keeps received bytes in one buffer between fStart and fEnd and hands out whole
 * frames in place; nextMessage then extracts each frame's id and decoded body. Compress and
 * Uncompress wrap zlib, and the bounded Uncompress grows its output in chunks and throws once the
 * output would pass its limit.
 */
#include "rpc/Message.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include <zlib.h>

#include "rpc/Logging.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

namespace {

// Writes v most significant byte first; s must already hold at least at + 4 bytes. For example,
// 0x0000012C is written as 00 00 01 2C.
void PutBE32(std::string& s, std::size_t at, std::uint32_t v) {
    s[at] = static_cast<char>((v >> 24) & 0xff);
    s[at + 1] = static_cast<char>((v >> 16) & 0xff);
    s[at + 2] = static_cast<char>((v >> 8) & 0xff);
    s[at + 3] = static_cast<char>(v & 0xff);
}

// Each byte goes through unsigned char first, so a byte of 0x80 or more is not sign-extended into
// the high bits.
std::uint32_t GetBE32(const std::string& s, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace

// Relaxed ordering is enough because only distinct values are needed, not ordering with other
// memory. After 2^32 ids the counter wraps back to 0.
std::uint32_t Message::get_unique_id() {
    static std::atomic<std::uint32_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

Message::Message(std::string body) : Message(std::move(body), get_unique_id()) {}

Message::Message(std::string body, std::uint32_t id) {
    bool compressed = false;
    // Compression is tried only on bodies of at least kCompressThreshold bytes, and the packed
    // form is kept only when strictly shorter, so incompressible data goes out plain with the flag
    // clear.
    if (body.size() >= kCompressThreshold) {
        std::string packed = Compress(body);
        if (packed.size() < body.size()) {
            body = std::move(packed);
            compressed = true;
        }
    }
    // The limit applies after compression, so a larger body still frames if it packs below it.
    // kMaxBodySize plus the 12 header bytes is kMaxTotalSize (104857588 + 12 = 104857600), so the
    // length cast below cannot overflow.
    if (body.size() > kMaxBodySize) {
        throw std::runtime_error("Message is too long: " + std::to_string(body.size()));
    }
    fData.reserve(kHeaderSize + body.size());
    // The zero fill leaves the option bytes 2 and 3 at zero, which check_header demands on the
    // receiving side.
    fData.assign(kHeaderSize, '\0');
    fData[0] = static_cast<char>(kVersion);
    fData[1] = static_cast<char>(compressed ? kFlagCompressed : 0);
    PutBE32(fData, 4, id);
    PutBE32(fData, 8, static_cast<std::uint32_t>(kHeaderSize + body.size()));
    fData += body;
}

std::uint16_t Message::options() const {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(fData[2]) << 8) |
                                      static_cast<unsigned char>(fData[3]));
}
std::uint32_t Message::id() const { return GetBE32(fData, 4); }
std::uint32_t Message::total_length() const { return GetBE32(fData, 8); }
void Message::set_id(std::uint32_t id) { PutBE32(fData, 4, id); }

// header must point at 12 readable bytes. Version is checked first, then options, then length.
bool Message::check_header(const char* header, std::uint32_t& total) {
    const auto byte = [header](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[i])); };
    const std::uint32_t version = byte(0);
    if (version != kVersion) {
        LS_LOG(ERROR, "RPC Error: unsupported version: " << version);
        return false;
    }
    if (byte(2) != 0 || byte(3) != 0) {
        LS_LOG(ERROR, "RPC Error: Unsupported Message options detected.");
        return false;
    }
    total = (byte(8) << 24) | (byte(9) << 16) | (byte(10) << 8) | byte(11);
    if (total > kMaxTotalSize) {
        LS_LOG(ERROR, "RPC Error: Message exceeds maximum allowed length " << total << "/" << kMaxBodySize);
        return false;
    }
    // A total below 12 would make FrameReader::next advance by less than a header, or not at all
    // for zero, and parse the same bytes again.
    if (total < kHeaderSize) {
        LS_LOG(ERROR, "RPC Error: Message is shorter than its header: " << total);
        return false;
    }
    return true;
}

bool Message::decode_header() {
    // Padding a short buffer with zeros gives the checks defined bytes to read, and an all-zero
    // header then fails the version check.
    if (fData.size() < kHeaderSize) fData.resize(kHeaderSize);
    std::uint32_t total = 0;
    if (!check_header(fData.data(), total)) return false;
    // After this, body_size() is the announced total minus 12.
    fData.resize(total);
    return true;
}

std::uint32_t Message::id_of(const char* frame) {
    const auto b = [frame](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(frame[i])); };
    return (b(4) << 24) | (b(5) << 16) | (b(6) << 8) | b(7);
}

// size is the whole frame length including the header. An uncompressed body is copied as is; a
// compressed one is inflated with a cap of kMaxTotalSize and throws on corrupt or over-long data.
std::string Message::body_of(const char* frame, std::uint32_t size) {
    const char* body = frame + kHeaderSize;
    const char* end = frame + size;
    if ((static_cast<unsigned char>(frame[1]) & kFlagCompressed) == 0) return std::string(body, end);
    return Uncompress(body, end, kMaxTotalSize);
}

// Clearing the flag afterwards makes a second call a no-op. Header bytes 8 to 11 are not
// rewritten, so total_length() keeps the length as received.
void Message::decode_body() {
    if (!compressed()) return;
    std::string plain = body_of(fData.data(), static_cast<std::uint32_t>(fData.size()));
    fData.resize(kHeaderSize);
    fData += plain;
    fData[1] = static_cast<char>(flags() & ~kFlagCompressed);
}

// If everything is consumed, both indices reset to reuse the front. Otherwise, when the room after
// fEnd is too small, the unconsumed tail moves to the front before growing. Example: size 65536,
// fStart 60000, fEnd 65536 leaves 5536 bytes at the front, and the buffer grows to 71072. The
// returned pointer is invalidated by the next prepare.
char* FrameReader::prepare(std::size_t size) {
    if (fStart == fEnd) {
        fStart = fEnd = 0;
    } else if (fStart > 0 && fBuffer.size() - fEnd < size) {
        fBuffer.erase(0, fStart);  // move the unconsumed tail to the front
        fEnd -= fStart;
        fStart = 0;
    }
    if (fBuffer.size() - fEnd < size) fBuffer.resize(fEnd + size);
    return &fBuffer[fEnd];
}

// size must not exceed the room the last prepare() gave.
void FrameReader::commit(std::size_t size) { fEnd += size; }

FrameReader::Status FrameReader::next(const char*& frame, std::uint32_t& size) {
    const std::size_t available = fEnd - fStart;
    if (available < Message::kHeaderSize) return Status::NeedMore;
    std::uint32_t total = 0;
    if (!Message::check_header(&fBuffer[fStart], total)) return Status::BadHeader;
    // Memory follows what has arrived, not what a header announces.
    if (available < total) return Status::NeedMore;
    frame = &fBuffer[fStart];
    size = total;
    // Advancing fStart consumes the frame; its bytes stay in place until a later prepare compacts
    // or reuses them.
    fStart += total;
    return Status::Message;
}

FrameReader::Status FrameReader::nextMessage(std::uint32_t& id, std::string& body) {
    const char* frame = nullptr;
    std::uint32_t size = 0;
    const Status status = next(frame, size);
    if (status != Status::Message) return status;
    try {
        // The frame is already consumed at this point, so a body that fails to decompress is
        // reported as BadHeader rather than being retried.
        body = Message::body_of(frame, size);
    } catch (const std::exception& e) {
        LS_LOG(CRITICAL, "RPC Error: Message decompression failed. Reason: " << e.what());
        return Status::BadHeader;
    }
    id = Message::id_of(frame);
    return Status::Message;
}

}  // namespace MessageProtocol

// Empty input returns an empty string, not a zlib stream.
std::string Compress(const std::string& data) {
    if (data.empty()) return std::string();
    // Room for incompressible data, which compress2 needs to succeed at once.
    std::string out(compressBound(static_cast<uLong>(data.size())), '\0');
    for (;;) {
        uLongf len = static_cast<uLongf>(out.size());
        const int rc = compress2(reinterpret_cast<Bytef*>(&out[0]), &len, reinterpret_cast<const Bytef*>(data.data()),
                                 static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
        switch (rc) {
            case Z_OK: out.resize(len); return out;
            case Z_BUF_ERROR: out.resize(out.size() * 2); break;
            case Z_MEM_ERROR: throw std::runtime_error("Memory error occurred during compression.");
            case Z_STREAM_ERROR: throw std::runtime_error("Compression failed due to invalid level parameter.");
            default:
                throw std::runtime_error("Unknown error occurred during compression. Error code: " +
                                         std::to_string(rc));
        }
    }
}

// An empty range returns empty without inflating. Guard runs inflateEnd on every return and throw
// after a successful init.
std::string Uncompress(const char* begin, const char* end, std::size_t limit) {
    if (begin == end) return std::string();
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw std::runtime_error("Memory error occurred during decompression.");
    struct Guard {
        z_stream& zs;
        ~Guard() { inflateEnd(&zs); }
    } guard{zs};

    const std::size_t inputSize = static_cast<std::size_t>(end - begin);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(begin));
    zs.avail_in = static_cast<uInt>(inputSize);

    // One byte beyond the limit tells an over-long stream from one that fits
    // exactly; a limit of SIZE_MAX means no limit and must not wrap to zero room.
    const std::size_t room = limit < std::numeric_limits<std::size_t>::max() ? limit + 1 : limit;
    std::string out;
    // The first chunk is twice the input size, at least 256 bytes, and at most room. For example,
    // 1000 input bytes with a limit of 100 give room 101 and a chunk of 101.
    std::size_t chunk = std::min<std::size_t>(std::max<std::size_t>(inputSize * 2, 256), room);
    for (;;) {
        const std::size_t used = out.size();
        if (used > limit)
            throw std::runtime_error("Data error occurred during decompression: output exceeds the size limit.");
        // grow never exceeds room - used, so the output stops at limit + 1 bytes, which is then
        // caught above or on stream end.
        const std::size_t grow = std::min(chunk, room - used);
        out.resize(used + grow);
        zs.next_out = reinterpret_cast<Bytef*>(&out[used]);
        zs.avail_out = static_cast<uInt>(grow);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // Trims the output to the bytes inflate actually wrote in this step.
        out.resize(used + (grow - zs.avail_out));
        switch (rc) {
            case Z_STREAM_END:
                if (out.size() > limit) {
                    throw std::runtime_error(
                        "Data error occurred during decompression: output exceeds the size limit.");
                }
                return out;
            case Z_OK: break;
            case Z_BUF_ERROR:
                // No progress possible: either the input is truncated or more room is needed.
                if (zs.avail_in == 0) throw std::runtime_error("Data error occurred during decompression.");
                break;
            case Z_MEM_ERROR: throw std::runtime_error("Memory error occurred during decompression.");
            case Z_DATA_ERROR:
            case Z_NEED_DICT: throw std::runtime_error("Data error occurred during decompression.");
            default:
                throw std::runtime_error("Unknown error occurred during decompression. Error code: " +
                                         std::to_string(rc));
        }
        // Z_OK with all input used and output room left means the stream is truncated. With
        // avail_out at zero, the loop runs again for more room.
        if (zs.avail_in == 0 && rc == Z_OK && zs.avail_out != 0) {
            // All input consumed without reaching the end of the stream.
            throw std::runtime_error("Data error occurred during decompression.");
        }
        // Doubling is capped at 16 MiB per step.
        chunk = std::min<std::size_t>(chunk * 2, 16u << 20);
    }
}

// The default limit is the largest total length a frame may announce.
std::string Uncompress(const char* begin, const char* end) {
    return Uncompress(begin, end, MessageProtocol::Message::kMaxTotalSize);
}

std::string Uncompress(const std::string& data) { return Uncompress(data.data(), data.data() + data.size()); }

}  // namespace RPC
}  // namespace Morvanta
