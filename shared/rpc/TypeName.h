#pragma once
// Command naming: the wire name of a command type is its qualified name
// without "Morvanta::Communication::" and with every "::" replaced by ".".

#include <string>
#include <typeinfo>

namespace Morvanta {
namespace RPC {

template <class Cmd>
struct Identity {};

// Readable form of a compiler type name; the input unchanged when it cannot be read.
std::string Demangle(const char* name);
// Replaces every non-overlapping occurrence of `find`, scanning from the start.
void Replace(std::string& text, const std::string& find, const std::string& replacement);
// The wire name of the type whose compiler name is given.
std::string CommandNameOf(const char* mangledName);

// The command that lists a server's commands.
namespace Detail {
struct GetCommands {};
inline std::string GetTypeName(Identity<GetCommands>) { return "RPC.Server.GetCommands"; }
}  // namespace Detail

}  // namespace RPC

namespace Communication {

template <class Cmd>
std::string GetTypeName(RPC::Identity<Cmd>) {
    return RPC::CommandNameOf(typeid(Cmd).name());
}

}  // namespace Communication

namespace RPC {
namespace Detail {

// The wire name of a command, computed once per command type.
template <class Cmd>
const std::string& CommandName() {
    using Communication::GetTypeName;
    static const std::string name = GetTypeName(Identity<Cmd>());
    return name;
}

template <class Cmd>
const std::string& BatchCommandName() {
    static const std::string name = CommandName<Cmd>() + "/Batch";
    return name;
}

}  // namespace Detail
}  // namespace RPC
}  // namespace Morvanta
