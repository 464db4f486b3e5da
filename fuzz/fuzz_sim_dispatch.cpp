// Random requests to the simulated server with every area, served in process
// (SimServer::dispatchForTest). The input is up to kMostRequests requests in
// a row on one connection, each
//
//   form (1 byte), command (2 bytes), length (2 bytes), `length` bytes
//
// (numbers little endian). The command is an index into the commands the
// server lists (sorted, taken modulo their count). The form's low three bits
// say what the bytes are:
//
//   0  the argument tree
//   1  the arguments after an id: [ID, the elements of the tree the bytes
//      are (none when they are none)], where ID is one of the ids the
//      replies before handed out (a create's result), counted back from the
//      latest by the form's upper bits; 1 before any reply has given one
//   2  the command name itself (the index unused), up to a 0 byte; the
//      bytes after it make the arguments as for 4 (none: an empty list)
//   3  as 1, with the id of the latest object
//   4 to 7  the arguments the command declares, made from the bytes in turn:
//      an id is one byte (below 128: an id the replies handed out, counted
//      back from the latest; else that number less 128), a number four
//      bytes, a truth value one byte, a text or a byte list a length byte
//      and that many bytes, a list a count byte (modulo 4) and its elements,
//      any other value as made by default; missing bytes read as 0 (an
//      undeclared command gets an empty list)
//
// so that an input can make an object, use it and destroy it. Every request
// must get a reply: code 100 or an error reply (101) that decodes, and a
// successful reply to a declared command must read as that command's result
// type.
//
// One sim serves the whole run: between inputs it is reset (SimServer::reset:
// every area's objects and state go, the handlers stay).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "rpc/Client.h"
#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"
#include "rpc/TypeName.h"
#include "ReusedSim.h"
#include "types/AllCommands.h"

namespace {

using loadspring::sim::SimServer;
using Morvanta::RPC::CommandList;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::RemoteId;
using Reader = std::function<void(const RecursiveAttribute&)>;

constexpr std::size_t kMostRequests = 16;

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

// The declared arguments of a request, read from its bytes (form 4).
class ArgumentBytes {
public:
    ArgumentBytes(const std::string& bytes, const std::vector<RemoteId>& ids) : fBytes(bytes), fIds(ids) {}

    template <class T>
    T make() {
        if constexpr (std::is_same<T, RemoteId>::value) {
            const std::uint8_t b = byte();
            if (b < 128 && !fIds.empty()) return fIds[fIds.size() - 1 - b % fIds.size()];
            return RemoteId(static_cast<long long>(b & 127));
        } else if constexpr (std::is_same<T, bool>::value) {
            return (byte() & 1) != 0;
        } else if constexpr (std::is_enum<T>::value || std::is_arithmetic<T>::value) {
            std::uint32_t value = 0;
            for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(byte()) << (8 * i);
            return static_cast<T>(static_cast<std::int32_t>(value));
        } else if constexpr (std::is_same<T, std::string>::value) {
            return text<T>();
        } else if constexpr (std::is_same<T, std::vector<unsigned char>>::value) {
            return text<T>();
        } else if constexpr (IsVector<T>::value) {
            T items;
            for (std::uint8_t n = byte() % 4; n > 0; --n) items.push_back(make<typename T::value_type>());
            return items;
        } else {
            return T();
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {};

    std::uint8_t byte() { return fAt < fBytes.size() ? static_cast<std::uint8_t>(fBytes[fAt++]) : 0; }
    template <class T>
    T text() {
        const std::size_t length = std::min<std::size_t>(byte(), fBytes.size() - fAt);
        T made(fBytes.begin() + static_cast<std::ptrdiff_t>(fAt),
               fBytes.begin() + static_cast<std::ptrdiff_t>(fAt + length));
        fAt += length;
        return made;
    }

    const std::string& fBytes;
    const std::vector<RemoteId>& fIds;
    std::size_t fAt = 0;
};

using Maker = std::function<RecursiveAttribute(ArgumentBytes&)>;

template <class... Types>
RecursiveAttribute MakeArguments(ArgumentBytes& in, std::tuple<Types...>*) {
    // Braces: the arguments are made in order.
    return Morvanta::RPC::Pack(std::tuple<Types...>{in.make<Types>()...});
}

template <class... Commands>
void AddMakers(std::map<std::string, Maker>& makers, CommandList<Commands...>) {
    (makers.emplace(
         Morvanta::Communication::GetTypeName(Morvanta::RPC::Identity<Commands>()),
         [](ArgumentBytes& in) { return MakeArguments(in, static_cast<typename Commands::argument_type*>(nullptr)); }),
     ...);
}

template <class... Lists>
std::map<std::string, Maker> MakeMakers(std::tuple<Lists...>) {
    std::map<std::string, Maker> makers;
    (AddMakers(makers, Lists()), ...);
    return makers;
}

// The declared commands by wire name: makes arguments of the declared types.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> makers = MakeMakers(Morvanta::Communication::AllCommandLists());
    return makers;
}

// Checks the reply; the id it hands out, when it is one.
std::optional<RemoteId> Check(const std::string& command, const std::string& body) {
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
        return std::nullopt;
    }
    if (reply.first != Morvanta::RPC::kResultOk) Fail(command, "result code " + std::to_string(reply.first));
    const auto reader = Readers().find(command);
    if (reader != Readers().end()) {
        try {
            reader->second(reply.second);
        } catch (const std::exception& e) {
            Fail(command, "result " + reply.second.toString() + " is not of the declared type: " + e.what());
        }
    }
    const auto* integer = reply.second.values<long long>();
    const auto* text = reply.second.values<std::string>();
    if (integer && integer->size() == 1) return RemoteId(integer->front());
    if (text && text->size() == 1) return RemoteId(text->front());
    return std::nullopt;
}

struct Sim : loadspring::sim::fuzz::ReusedSim {
    std::vector<std::string> listed;  // the same index, the same command
};

Sim& TheSim() {
    static Sim* const sim = [] {
        auto* made = new Sim;  // never destroyed: the run ends with the process
        made->listed = made->server.listedCommands();
        std::sort(made->listed.begin(), made->listed.end());
        return made;
    }();
    return *sim;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loadspring::sim::fuzz::QuietMessageLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Sim& sim = TheSim();
    sim.reset();

    std::vector<RemoteId> ids;  // handed out by the replies, in order
    std::size_t at = 0;
    for (std::size_t n = 0; n < kMostRequests && size - at >= 5; ++n) {
        const std::uint8_t form = data[at];
        const std::size_t index = data[at + 1] | (data[at + 2] << 8);
        const std::size_t length = std::min<std::size_t>(data[at + 3] | (data[at + 4] << 8), size - at - 5);
        const std::string bytes(reinterpret_cast<const char*>(data + at + 5), length);
        at += 5 + length;

        std::string command = sim.listed[index % sim.listed.size()];
        RecursiveAttribute args{std::vector<RecursiveAttribute>()};
        if ((form & 7) == 2 || (form & 7) >= 4) {
            std::string typed = bytes;
            if ((form & 7) == 2) {
                const std::size_t end = std::min(bytes.find('\0'), bytes.size());
                command = bytes.substr(0, end);
                typed = end < bytes.size() ? bytes.substr(end + 1) : std::string();
            }
            const auto maker = Makers().find(command);
            if (maker != Makers().end() && !typed.empty()) {
                ArgumentBytes in(typed, ids);
                args = maker->second(in);
            }
        } else {
            std::optional<RecursiveAttribute> tree;
            try {
                tree = Morvanta::RPC::Deserialize(bytes);
            } catch (const std::exception&) {
            }
            if ((form & 7) == 0) {
                if (!tree) continue;
                args = std::move(*tree);
            } else {
                const std::size_t back = (form & 7) == 3 || ids.empty() ? 0 : (form >> 3) % ids.size();
                std::vector<RecursiveAttribute> items{
                    Morvanta::RPC::Pack(ids.empty() ? RemoteId(1LL) : ids[ids.size() - 1 - back])};
                if (tree && tree->values<RecursiveAttribute>()) {
                    for (const RecursiveAttribute& item : *tree->values<RecursiveAttribute>()) items.push_back(item);
                }
                args = RecursiveAttribute(std::move(items));
            }
        }
        if (const std::optional<RemoteId> id = Check(command, sim.server.dispatchForTest(command, args))) {
            ids.push_back(*id);
        }
    }
    return 0;
}
