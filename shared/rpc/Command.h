#pragma once
// Declares remote command types: each one's argument tuple and its result.
// A command's wire name follows from where it is declared (see TypeName.h).
//
// The commands of a shared/types/<Area>Commands.h are one list macro, each
// row X(Namespace, Name, Result, Arguments...); a row of a sub-namespace
// names it after the list's own (C::Sub). The file declares them all and
// names them as one CommandList, after the file, for the tools that go over
// every command (the fuzz targets), with one line at the namespace
// Morvanta::Communication, after the types the rows name:
//
//   #define LS_SCHEDULE_COMMANDS(X, C) X(C, Start, void, RPC::RemoteId) X(C, Stop, void, RPC::RemoteId)
//   LS_COMMANDS(ScheduleCommands, LS_SCHEDULE_COMMANDS, Schedule);   // "Schedule.Start", "Schedule.Stop"
//
// (the rows one to a line, with backslashes; a command without arguments is
// X(C, Name, Result); comments between rows as /* ... */). So the
// declarations and the list cannot disagree. A set of commands that
// several areas share is a list macro too, used as a row of the area's list
// (types/ReceiverCommandSet.h, ...); what it declares besides its commands (a
// table of them by role) it hands to X##_EXTRA(Namespace, declarations), which
// the declaring pass puts in the namespace and the listing pass drops.
//
// A result or argument type whose name holds a comma needs an alias first.
//
// An argument that carries a secret (a password, a key) is marked so in its
// row; the command's argument tuple holds the plain type, and whatever shows
// requests (the simulated server's journal) shows a mask in its place:
//
//   X(C, SetSecret, void, RPC::RemoteId, RPC::Secret<std::string>)
//
// LS_COMMAND(Name, Result, Arguments...) declares one command where it stands.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#define LS_COMMAND(Name, ...)                                                                      \
    struct Name {                                                                                  \
        using argument_type = typename ::Morvanta::RPC::Detail::Signature<__VA_ARGS__>::arguments; \
        using result_type = typename ::Morvanta::RPC::Detail::Signature<__VA_ARGS__>::result;      \
        using marked_arguments = typename ::Morvanta::RPC::Detail::Signature<__VA_ARGS__>::marked; \
    }

// The two passes over a list: the declarations (in the row's namespace) and
// the entries of its CommandList (each with a comma first).
#define LS_DECLARE_COMMAND(C, Name, ...) \
    namespace C {                        \
    LS_COMMAND(Name, __VA_ARGS__);       \
    }
#define LS_DECLARE_COMMAND_EXTRA(C, ...) \
    namespace C {                        \
    __VA_ARGS__                          \
    }
#define LS_LIST_COMMAND(C, Name, ...) , C::Name
#define LS_LIST_COMMAND_EXTRA(C, ...)

// The commands of LIST(X, C...) as one CommandList type.
#define LS_COMMAND_LIST_OF(LIST, ...) \
    ::Morvanta::RPC::Detail::CommandListAfter<void LIST(LS_LIST_COMMAND, __VA_ARGS__)>::type

// Declares the commands of LIST(X, C...) and names them as the CommandList Name.
#define LS_COMMANDS(Name, LIST, ...)      \
    LIST(LS_DECLARE_COMMAND, __VA_ARGS__) \
    using Name = LS_COMMAND_LIST_OF(LIST, __VA_ARGS__)

namespace Morvanta {
namespace RPC {

template <class... Commands>
struct CommandList {};

// Marks a secret argument in a command's row.
template <class T>
struct Secret {};

namespace Detail {

template <class First, class... Commands>
struct CommandListAfter {
    using type = CommandList<Commands...>;
};

template <class T>
struct Unmarked {
    using type = T;
    static constexpr bool secret = false;
};
template <class T>
struct Unmarked<Secret<T>> {
    using type = T;
    static constexpr bool secret = true;
};

template <class Result, class... Arguments>
struct Signature {
    using result = Result;
    using arguments = std::tuple<typename Unmarked<Arguments>::type...>;
    using marked = std::tuple<Arguments...>;
};

template <class Cmd, class = void>
struct Marked {
    using type = typename Cmd::argument_type;
};
template <class Cmd>
struct Marked<Cmd, std::void_t<typename Cmd::marked_arguments>> {
    using type = typename Cmd::marked_arguments;
};

template <class... Arguments, std::size_t... Indices>
std::vector<std::size_t> SecretIndices(std::tuple<Arguments...>*, std::index_sequence<Indices...>) {
    std::vector<std::size_t> indices;
    ((Unmarked<Arguments>::secret ? indices.push_back(Indices) : void()), ...);
    return indices;
}

template <template <class...> class Table, class List, class... Leading>
struct ApplyCommandsTo;
template <template <class...> class Table, class... Commands, class... Leading>
struct ApplyCommandsTo<Table, CommandList<Commands...>, Leading...> {
    using type = Table<Leading..., Commands...>;
};

}  // namespace Detail

// Table<Leading..., the commands of List>: a table of commands by role
// (types/ResultCommandTable.h, ...) filled from a list, in its order.
template <template <class...> class Table, class List, class... Leading>
using ApplyCommands = typename Detail::ApplyCommandsTo<Table, List, Leading...>::type;

// The indices of the command's secret arguments (marked RPC::Secret in its
// row); none for a command that marks none.
template <class Cmd>
std::vector<std::size_t> SecretArguments() {
    using Arguments = typename Detail::Marked<Cmd>::type;
    return Detail::SecretIndices(static_cast<Arguments*>(nullptr),
                                 std::make_index_sequence<std::tuple_size<Arguments>::value>());
}

}  // namespace RPC
}  // namespace Morvanta
