// Arbitrary bytes as a value tree, read as the result and as the arguments of
// every declared command (types/AllCommands.h gathers the command lists of
// shared/types, so a new command is covered without a change here): each
// read gives a value or a clear error (a std::exception), never a crash, a
// hang or an allocation beyond what the tree itself holds.
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>

#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "types/AllCommands.h"

#include <google/protobuf/stubs/logging.h>

namespace {

using Morvanta::RPC::CommandList;
using Morvanta::RPC::RecursiveAttribute;

template <class Command>
void ReadAs(const RecursiveAttribute& tree) {
    // The result as the client reads a reply of the command.
    try {
        Morvanta::RPC::Detail::ResultReader<typename Command::result_type>::read(tree);
    } catch (const std::exception&) {
    }
    // The arguments as a server reads a request of the command.
    try {
        typename Command::argument_type arguments;
        Morvanta::RPC::Unpack(tree, arguments);
    } catch (const std::exception&) {
    }
}

template <class... Commands>
void ReadAsEach(const RecursiveAttribute& tree, CommandList<Commands...>) {
    (ReadAs<Commands>(tree), ...);
}

template <class... Lists>
void ReadAsEvery(const RecursiveAttribute& tree, std::tuple<Lists...>) {
    (ReadAsEach(tree, Lists()), ...);
}

}  // namespace

// The message library reports each missing required field on stderr; the
// fuzzer meets thousands of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RecursiveAttribute tree;
    try {
        tree = Morvanta::RPC::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    ReadAsEvery(tree, Morvanta::Communication::AllCommandLists());
    return 0;
}
