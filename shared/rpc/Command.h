#pragma once
// Declares a remote command type: its argument tuple and its result. The
// command's wire name follows from where it is declared (see TypeName.h):
//
//   namespace Morvanta::Communication::Schedule {
//   LS_COMMAND(Start, void, RPC::RemoteId);        // "Schedule.Start"
//   }
//   LS_COMMAND0(GetVersion, std::string);            // no arguments
//
// A result or argument type whose name holds a comma needs an alias first.
//
// Every shared/types/<Area>Commands.h ends with the list of the commands it
// declares, named after the file, for the tools that go over all commands
// (the fuzz targets):
//
//   using ScheduleCommands = RPC::CommandList<Schedule::Start, ...>;
//
// cmake/CommandLists.cmake refuses to configure while a list misses a
// command of its file or names one the file does not declare.
//
// An argument that carries a secret (a password, a key) is declared so right
// after its command, by its index in the argument tuple; whatever shows
// requests (the simulated server's journal) shows a mask in its place:
//
//   LS_COMMAND(SetSecret, void, RPC::RemoteId, std::string);
//   LS_SECRET_ARGUMENTS(SetSecret, 1);

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#define LS_COMMAND(Name, Result, ...)                  \
    struct Name {                                      \
        using argument_type = std::tuple<__VA_ARGS__>; \
        using result_type = Result;                    \
    }

#define LS_COMMAND0(Name, Result)           \
    struct Name {                           \
        using argument_type = std::tuple<>; \
        using result_type = Result;         \
    }

// Declared only, found by argument-dependent lookup in the command's
// namespace; SecretArguments<Cmd>() reads it.
#define LS_SECRET_ARGUMENTS(Name, ...) ::std::index_sequence<__VA_ARGS__> SecretArgumentsOf(const Name*)

namespace Morvanta {
namespace RPC {

template <class... Commands>
struct CommandList {};

namespace Detail {

template <class Cmd, class = void>
struct SecretIndices {
    using type = std::index_sequence<>;
};
template <class Cmd>
struct SecretIndices<Cmd, std::void_t<decltype(SecretArgumentsOf(static_cast<const Cmd*>(nullptr)))>> {
    using type = decltype(SecretArgumentsOf(static_cast<const Cmd*>(nullptr)));
};

template <class Cmd, std::size_t... Indices>
std::vector<std::size_t> SecretArgumentList(std::index_sequence<Indices...>) {
    static_assert(((Indices < std::tuple_size<typename Cmd::argument_type>::value) && ...),
                  "a secret argument's index is beyond the command's arguments");
    return {Indices...};
}

}  // namespace Detail

// The indices of the command's secret arguments (LS_SECRET_ARGUMENTS); none
// for a command that declares none.
template <class Cmd>
std::vector<std::size_t> SecretArguments() {
    return Detail::SecretArgumentList<Cmd>(typename Detail::SecretIndices<Cmd>::type());
}

}  // namespace RPC
}  // namespace Morvanta
