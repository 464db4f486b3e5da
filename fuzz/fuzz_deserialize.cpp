// Arbitrary bytes as a message payload: decoding either yields a tree that
// survives a round trip or fails with one of the documented errors.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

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
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RecursiveAttribute tree;
    try {
        tree = Deserialize(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    } catch (const std::logic_error&) {
        return 0;
    }
    // What decodes must encode and decode back to the same tree. Compared as
    // bytes: a NaN double is never equal to itself, but its bits round-trip.
    const std::string once = Serialize(tree);
    if (Serialize(Deserialize(once)) != once) std::abort();
    (void)tree.toString();
    return 0;
}
