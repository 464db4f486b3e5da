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

#include <google/protobuf/stubs/logging.h>

// The message library reports each missing required field on stderr; the
// fuzzer meets thousands of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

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

    Message message(std::string(), 0);
    while (reader.next(message) == FrameReader::Status::Message) {
        try {
            message.decode_body();
            const RecursiveAttribute tree = Deserialize(message.body_data(), message.body_size());
            const auto reply = Extract(tree);
            if (reply.first == kResultError) (void)ExtractException(reply.second);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
