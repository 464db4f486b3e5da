// The receive path of a connection, from the 12 header bytes to the decoded
// reply: header checks, decompression with its size cap, payload decoding and
// the reply split into result code and result.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "rpc/Client.h"
#include "rpc/Message.h"
#include "rpc/RecursiveAttribute.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Morvanta::RPC;
    using MessageProtocol::Message;
    if (size < Message::kHeaderSize) return 0;

    Message message(std::string(), 0);
    std::memcpy(&message.data()[0], data, Message::kHeaderSize);
    if (!message.decode_header()) return 0;
    // The announced body comes from what follows, zero-filled when short.
    const std::size_t body = message.total_length() - Message::kHeaderSize;
    const std::size_t available = size - Message::kHeaderSize;
    std::memcpy(&message.data()[0] + Message::kHeaderSize, data + Message::kHeaderSize, std::min(body, available));
    try {
        message.decode_body();
        const RecursiveAttribute tree = Deserialize(message.body_data(), message.body_size());
        const auto reply = Extract(tree);
        if (reply.first == kResultError) (void)ExtractException(reply.second);
    } catch (const std::exception&) {
    }
    return 0;
}
