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

// [port remote id] -> the server's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);
LS_COMMAND(GetStatus, std::int32_t, RPC::RemoteId);

// The listening TCP port, INT32.
LS_COMMAND(SetPort, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetPort, std::int32_t, RPC::RemoteId);

// The server-client ids of the clients whose sessions the server keeps, in
// the order it served them.
LS_COMMAND(GetClientIdentifiers, std::vector<std::string>, RPC::RemoteId);

// The settings of types/HTTPServerSettings.h.
LS_SETTING_COMMANDS(Settings, LS_HTTP_SERVER_SETTINGS);

}  // namespace Server
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPServerCommands =
    RPC::CommandList<HTTP::Server::Create, HTTP::Server::Destroy, HTTP::Server::Start, HTTP::Server::Stop,
                     HTTP::Server::GetStatus, HTTP::Server::SetPort, HTTP::Server::GetPort,
                     HTTP::Server::GetClientIdentifiers LS_SETTING_LIST(HTTP::Server, LS_HTTP_SERVER_SETTINGS)>;

}  // namespace Communication
}  // namespace Morvanta
