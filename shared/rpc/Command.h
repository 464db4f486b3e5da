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

#include <tuple>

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

namespace Morvanta {
namespace RPC {

template <class... Commands>
struct CommandList {};

}  // namespace RPC
}  // namespace Morvanta
