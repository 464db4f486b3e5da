#pragma once
// The commands of a test-server connection and of its test interfaces. The
// wire name of each is its qualified name below Morvanta::Communication with
// "::" replaced by "." ("Server.GetInterfaces", "Interface.GetSpeed").

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/PhysicalInterfaceDescriptor.h"

namespace Morvanta {
namespace Communication {

namespace Server {

// Per test interface (remote id), the identities of the clients that hold ports on it.
using UserMap = std::map<RPC::RemoteId, std::vector<std::string>>;

}  // namespace Server

#define LS_SERVER_ROWS(X, C)                                                         \
    /* The physical interfaces of the server, in the server's order. */              \
    X(C, GetInterfaces, std::vector<PhysicalInterfaceDescriptor>)                    \
    X(C, GetUsers, UserMap)                                                          \
    /* The server's clock: nanoseconds since the epoch. */                           \
    X(C, GetCurrentTimestamp, long long)                                             \
    /* Starts or stops the given ports (their remote ids, one id list) in one go. */ \
    X(C, StartPorts, void, std::vector<RPC::RemoteId>)                               \
    X(C, StopPorts, void, std::vector<RPC::RemoteId>)                                \
    /* Service information; every reply is one text. Only GetVersion and the */      \
    /* compatibility form GetType are sent without asking the command list first. */ \
    X(C, GetVersion, std::string)                                                    \
    X(C, GetMachineId, std::string)                                                  \
    X(C, GetServiceID, std::string)                                                  \
    X(C, GetServiceType, std::string)                                                \
    X(C, GetSeries, std::string)                                                     \
    /* Older servers: type and series in one text, separated by blanks. */           \
    X(C, GetType, std::string)

#define LS_INTERFACE_ROWS(X, C)                                             \
    /* Maximum transmit speed in bits per second, without VLAN overhead. */ \
    X(C, GetSpeed, long long, RPC::RemoteId)                                \
    /* The switch the interface is on. */                                   \
    X(C, GetSwitchId, long long, RPC::RemoteId)

// The commands of this file, namespace by namespace.
#define LS_SERVER_COMMANDS(X, ...) LS_SERVER_ROWS(X, Server) LS_INTERFACE_ROWS(X, Interface)

LS_COMMANDS(ServerCommands, LS_SERVER_COMMANDS, _);

}  // namespace Communication
}  // namespace Morvanta
