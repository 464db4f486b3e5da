// Arbitrary bytes as a message payload: the decoder accepts and refuses what
// the message library's generated parser does, and makes the same tree of
// them; what decodes encodes to the message library's bytes and round-trips.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "../tests/cpp/WireReference.h"
#include "rpc/RecursiveAttribute.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wireref::SilenceParserLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Morvanta::RPC;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto reference = wireref::Decode(bytes);
    RecursiveAttribute tree;
    try {
        tree = Deserialize(bytes);
    } catch (const std::runtime_error& e) {
        if (reference || std::string(e.what()) != "Failed to deserialize message.") std::abort();
        return 0;
    }
    if (!reference) std::abort();
    // Trees compared through the reference encoding: a NaN double is never
    // equal to itself, but its bits must survive.
    const std::string once = wireref::Encode(tree);
    if (once != wireref::Encode(*reference)) std::abort();
    if (Serialize(tree) != once) std::abort();
    if (Serialize(Deserialize(once)) != once) std::abort();
    (void)tree.toString();
    return 0;
}
