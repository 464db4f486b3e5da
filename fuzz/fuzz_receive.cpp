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

    const auto consume = [](std::uint32_t, std::string body) {
        try {
            const RecursiveAttribute tree = Deserialize(body.data(), body.size());
            const auto reply = Extract(tree);
            if (reply.first == kResultError) (void)ExtractException(reply.second);
        } catch (const std::exception&) {
        }
        return true;
    };

    // The bytes arrive in two reads, as they might on a socket, and frames
    // are taken as both connection ends take them: in place, each read's
    // whole frames at once.
    FrameReader reader;
    const std::size_t first = size / 2;
    std::memcpy(reader.prepare(first), data, first);
    if (reader.deliver(first, consume) != FrameReader::Next::Read) return 0;
    std::memcpy(reader.prepare(size - first), data + first, size - first);
    (void)reader.deliver(size - first, consume);
    return 0;
}
