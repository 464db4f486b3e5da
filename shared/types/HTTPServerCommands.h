#pragma once
// The commands of the HTTP servers of ports ("HTTP.Server." on the wire).
// "HTTP.Server.Create" carries the port's remote id; every other command
// carries the HTTP server's remote id first.
//
// The status travels as INT32: 100 running, 110 stopped, 900 failed.

#include <cstdint>
#include <string>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/HTTPServerSettings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {
namespace HTTP {
namespace Server {

enum class Status : std::int32_t { Running = 100, Stopped = 110, Error = 900 };

}  // namespace Server
}  // namespace HTTP

#define LS_HTTP_SERVER_COMMANDS(X, C)                                              \
    /* [port remote id] -> the server's remote id. */                              \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                     \
    X(C, Destroy, void, RPC::RemoteId)                                             \
    X(C, Start, void, RPC::RemoteId)                                               \
    X(C, Stop, void, RPC::RemoteId)                                                \
    X(C, GetStatus, std::int32_t, RPC::RemoteId)                                   \
    /* The listening TCP port, INT32. */                                           \
    X(C, SetPort, void, RPC::RemoteId, std::int32_t)                               \
    X(C, GetPort, std::int32_t, RPC::RemoteId)                                     \
    /* The server-client ids of the clients whose sessions the server keeps, in */ \
    /* the order it served them. */                                                \
    X(C, GetClientIdentifiers, std::vector<std::string>, RPC::RemoteId)            \
    /* The settings of types/HTTPServerSettings.h. */                              \
    LS_SETTING_COMMANDS(X, C, Settings, LS_HTTP_SERVER_SETTINGS)

LS_COMMANDS(HTTPServerCommands, LS_HTTP_SERVER_COMMANDS, HTTP::Server);

}  // namespace Communication
}  // namespace Morvanta
