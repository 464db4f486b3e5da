#pragma once
// The command that every server answers by itself (the list of its commands),
// and the tags that select how a server registers a command.

#include <string>

#include "rpc/TypeName.h"

namespace Morvanta {
namespace RPC {
namespace Detail {

// "RPC.Server.GetCommands".
inline const std::string& CommandListName() {
    static const std::string name = GetTypeName(Identity<GetCommands>());
    return name;
}

// Registration tags: whether a command takes arguments, and its result type.
template <bool IsVoid>
struct ArgumentTypeIsVoid {};

template <class Result>
struct ResultTypeTag {};

}  // namespace Detail
}  // namespace RPC
}  // namespace Morvanta
