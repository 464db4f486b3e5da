#pragma once
// Handlers registered by command type (SimServer::handle): the request's
// arguments are unpacked into the command's argument types before the
// handler runs, and its result is packed as the command's result type.
//
// A request whose argument is missing or cannot be read as its declared type
// gets one answer in every area: code 101, the type names ["TechnicalError"]
// and the text "<command>: argument <index> is missing or of the wrong type"
// (index from 0). The handler does not run.

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"

namespace loadspring {
namespace sim {
namespace Detail {

using Tree = Morvanta::RPC::RecursiveAttribute;

// Throws the uniform error for argument `index` of `command`.
[[noreturn]] void BadArgument(const std::string& command, std::size_t index);

// Reads one argument; false when the node does not hold that type. Ids must
// come as INT64 or STRING arrays (a list of ids may also be empty of any kind).
bool ReadArgument(const Tree& node, Morvanta::RPC::RemoteId& value);
bool ReadArgument(const Tree& node, std::vector<Morvanta::RPC::RemoteId>& value);
template <class T>
bool ReadArgument(const Tree& node, T& value) {
    using Morvanta::RPC::Unpack;
    Unpack(node, value);
    return true;
}

// Element `index` of the argument list, read as T.
template <class T>
T Argument(const Tree& args, const std::string& command, std::size_t index) {
    T value{};
    bool read = false;
    try {
        const std::vector<Tree>* list = args.values<Tree>();
        read = list != nullptr && index < list->size() && ReadArgument((*list)[index], value);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) BadArgument(command, index);
    return value;
}

template <class Args, std::size_t... I>
Args Arguments(const Tree& args, const std::string& command, std::index_sequence<I...>) {
    // Braced initialisation reads the arguments in order, so the first bad one is named.
    return Args{Argument<std::tuple_element_t<I, Args>>(args, command, I)...};
}

// Calls `handler(call, arguments...)` and packs what it returns; a void command answers [].
template <class Cmd, class Call, class F>
Tree Invoke(F& handler, Call& call) {
    using Args = typename Cmd::argument_type;
    using Result = typename Cmd::result_type;
    Args args = Arguments<Args>(call.args, call.command, std::make_index_sequence<std::tuple_size<Args>::value>());
    auto run = [&handler, &call](auto&... values) -> decltype(auto) { return handler(call, values...); };
    if constexpr (std::is_void<Result>::value) {
        std::apply(run, args);
        return Tree(std::vector<Tree>());
    } else {
        using Morvanta::RPC::Pack;
        return Pack(static_cast<Result>(std::apply(run, args)));
    }
}

}  // namespace Detail
}  // namespace sim
}  // namespace loadspring
