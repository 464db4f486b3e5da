// Random requests to the simulated server with every area, served in process
// (SimServer::dispatchForTest). The input is a few requests in a row on one
// connection, each
//
//   selector (1 byte), length (2 bytes, little endian), `length` bytes
//
// A selector below 0xf0 names one of the commands the server lists and the
// bytes are the argument tree; from 0xf0 up the bytes are the command name
// itself and the arguments an empty list. Every request must get a reply:
// code 100 or an error reply (101) that decodes, and a successful reply to a
// declared command must read as that command's result type.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/TypeName.h"
#include "sim/core/SimServer.h"
#include "sim/Areas.h"
#include "types/AllCommands.h"

#include <google/protobuf/stubs/logging.h>

namespace {

using Morvanta::RPC::CommandList;
using Morvanta::RPC::RecursiveAttribute;
using Reader = std::function<void(const RecursiveAttribute&)>;

constexpr std::size_t kMostRequests = 8;
constexpr std::uint8_t kNamedCommand = 0xf0;

[[noreturn]] void Fail(const std::string& command, const std::string& what) {
    std::fprintf(stderr, "fuzz_sim_dispatch: %s: %s\n", command.c_str(), what.c_str());
    std::abort();
}

template <class... Commands>
void AddReaders(std::map<std::string, Reader>& readers, CommandList<Commands...>) {
    (readers.emplace(Morvanta::Communication::GetTypeName(Morvanta::RPC::Identity<Commands>()),
                     [](const RecursiveAttribute& result) {
                         Morvanta::RPC::Detail::ResultReader<typename Commands::result_type>::read(result);
                     }),
     ...);
}

template <class... Lists>
std::map<std::string, Reader> MakeReaders(std::tuple<Lists...>) {
    std::map<std::string, Reader> readers;
    (AddReaders(readers, Lists()), ...);
    return readers;
}

// The declared commands by wire name: reads a result as the command's result type.
const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers = MakeReaders(Morvanta::Communication::AllCommandLists());
    return readers;
}

void Check(const std::string& command, const std::string& body) {
    std::pair<Morvanta::RPC::ResultCode, RecursiveAttribute> reply;
    try {
        reply = Morvanta::RPC::Extract(Morvanta::RPC::Deserialize(body));
    } catch (const std::exception& e) {
        Fail(command, std::string("reply does not decode: ") + e.what());
    }
    if (reply.first == Morvanta::RPC::kResultError) {
        try {
            (void)Morvanta::RPC::ExtractException(reply.second);
        } catch (const std::exception& e) {
            Fail(command, std::string("error reply does not decode: ") + e.what());
        }
        return;
    }
    if (reply.first != Morvanta::RPC::kResultOk) Fail(command, "result code " + std::to_string(reply.first));
    const auto reader = Readers().find(command);
    if (reader == Readers().end()) return;
    try {
        reader->second(reply.second);
    } catch (const std::exception& e) {
        Fail(command, "result " + reply.second.toString() + " is not of the declared type: " + e.what());
    }
}

}  // namespace

// The message library reports each missing required field on stderr; the
// fuzzer meets thousands of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace loadspring::sim;
    SimServer sim;
    Areas areas(sim);
    std::vector<std::string> listed = sim.listedCommands();
    std::sort(listed.begin(), listed.end());  // the same selector, the same command

    std::size_t at = 0;
    for (std::size_t n = 0; n < kMostRequests && size - at >= 3; ++n) {
        const std::uint8_t selector = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const std::string bytes(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;

        std::string command;
        RecursiveAttribute args{std::vector<RecursiveAttribute>()};
        if (selector >= kNamedCommand) {
            command = bytes;
        } else {
            command = listed[selector % listed.size()];
            try {
                args = Morvanta::RPC::Deserialize(bytes);
            } catch (const std::exception&) {
                continue;
            }
        }
        Check(command, sim.dispatchForTest(command, args));
    }
    return 0;
}
