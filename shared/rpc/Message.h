#pragma once
// One framed message of the protocol: a 12-byte header (version, flags,
// options, message id, total length; big-endian) followed by the body, which
// is compressed with zlib when it is large and that makes it shorter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

class Message {
public:
    static constexpr std::size_t kHeaderSize = 12;
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::uint8_t kFlagCompressed = 0x01;
    static constexpr std::uint32_t kMaxBodySize = 104857588;   // largest body a sender frames
    static constexpr std::uint32_t kMaxTotalSize = 104857600;  // largest total length accepted
    static constexpr std::size_t kCompressThreshold = 10000;   // smallest body compression is tried on

    // Frames the body with a fresh message id.
    explicit Message(std::string body);
    // Frames the body with the given message id (a reply carries its request's id).
    Message(std::string body, std::uint32_t id);

    // Checks the header in the first 12 bytes; on success resizes the buffer to
    // the announced total length. On failure logs at ERROR and returns false.
    bool decode_header();
    // The same checks on 12 header bytes anywhere; gives the total length.
    static bool check_header(const char* header, std::uint32_t& total);
    // After the body was read: decompresses it when the flag says so (throws
    // what Uncompress throws; the result is capped at kMaxTotalSize).
    void decode_body();

    std::uint8_t version() const { return static_cast<std::uint8_t>(fData[0]); }
    std::uint8_t flags() const { return static_cast<std::uint8_t>(fData[1]); }
    std::uint16_t options() const;
    std::uint32_t id() const;
    std::uint32_t total_length() const;
    void set_id(std::uint32_t id);

    bool compressed() const { return (flags() & kFlagCompressed) != 0; }
    std::string body() const { return fData.substr(kHeaderSize); }
    const char* body_data() const { return fData.data() + kHeaderSize; }
    std::size_t body_size() const { return fData.size() - kHeaderSize; }

    // The whole buffer: header and body.
    std::string& data() { return fData; }
    const std::string& data() const { return fData; }

    static std::uint32_t get_unique_id();

    // On a whole frame that FrameReader handed out: its message id, and its
    // body (decompressed when the flag says so; throws as decode_body does).
    static std::uint32_t id_of(const char* frame);
    static std::string body_of(const char* frame, std::uint32_t size);

private:
    std::string fData;
};

// Splits the bytes received on a connection into whole messages, so that one
// read can deliver many of them. Each header is checked as it is reached.
//
// The read loop of both connection ends: read up to kReadChunk bytes into
// prepare(kReadChunk), then hand their count to deliver(), which says what
// comes next.
class FrameReader {
public:
    enum class Status { NeedMore, Message, BadHeader };
    // What deliver() leaves to its caller: read again, fail the connection
    // (a bad header, or a body that does not decompress, logged), or nothing
    // (the consumer stopped the delivery).
    enum class Next { Read, Fail, Stop };

    static constexpr std::size_t kReadChunk = 64 * 1024;

    // Room for at least `size` more bytes; commit() what was read into it.
    char* prepare(std::size_t size);
    void commit(std::size_t size);

    // Takes the next whole message (not yet decompressed) without a copy:
    // `frame` points at it (header first) in the reader's buffer, valid until
    // the next prepare().
    Status next(const char*& frame, std::uint32_t& size);

    // Commits `size` bytes read and hands every whole message now received,
    // in order, to `consume(id, body)` with its body decompressed.
    // `consume` returns false to stop (the connection closed meanwhile).
    template <typename Consume>
    Next deliver(std::size_t size, Consume&& consume) {
        commit(size);
        for (;;) {
            std::uint32_t id = 0;
            std::string body;
            switch (nextMessage(id, body)) {
                case Status::NeedMore: return Next::Read;
                case Status::BadHeader: return Next::Fail;
                case Status::Message: break;
            }
            if (!consume(id, std::move(body))) return Next::Stop;
        }
    }

private:
    // next() with the message's id and decompressed body; a body that does
    // not decompress is logged and counts as BadHeader.
    Status nextMessage(std::uint32_t& id, std::string& body);

    std::string fBuffer;
    std::size_t fStart = 0;  // first byte not consumed
    std::size_t fEnd = 0;    // end of the received bytes
};

}  // namespace MessageProtocol

std::string Compress(const std::string& data);
std::string Uncompress(const char* begin, const char* end);
std::string Uncompress(const std::string& data);
// Uncompresses as a stream and refuses output beyond `limit` bytes.
std::string Uncompress(const char* begin, const char* end, std::size_t limit);

}  // namespace RPC
}  // namespace Morvanta
