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
