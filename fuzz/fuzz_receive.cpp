// The receive path of a connection, from the bytes read to the decoded
// replies: frame splitting and header checks, decompression with its size cap,
// payload decoding and the reply split into result code and result.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "rpc/Client.h"
#include "rpc/Message.h"
#include "rpc/RecursiveAttribute.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Morvanta::RPC;
    using MessageProtocol::FrameReader;
    using MessageProtocol::Message;

    // The bytes arrive in two reads, as they might on a socket.
    FrameReader reader;
    const std::size_t first = size / 2;
    std::memcpy(reader.prepare(first), data, first);
    reader.commit(first);
    std::memcpy(reader.prepare(size - first), data + first, size - first);
    reader.commit(size - first);

    // Frames are taken as the client's read loop takes them: in place.
    const char* frame = nullptr;
    std::uint32_t frameSize = 0;
    while (reader.next(frame, frameSize) == FrameReader::Status::Message) {
        try {
            (void)Message::id_of(frame);
            const std::string body = Message::body_of(frame, frameSize);
            const RecursiveAttribute tree = Deserialize(body.data(), body.size());
            const auto reply = Extract(tree);
            if (reply.first == kResultError) (void)ExtractException(reply.second);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
