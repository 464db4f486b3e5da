#pragma once
// The commands of the HTTP clients of ports ("HTTP.Client." on the wire).
// "HTTP.Client.Create" carries the port's remote id; every other command
// carries the HTTP client's remote id first.
//
// The request status travels as INT32 (types/HTTPRequest.h: 100 Configuration
// to 160 Error).

#include <cstdint>
#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/HTTPClientSettings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {
namespace HTTP {
namespace Client {

// [port remote id] -> the client's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

// The HTTP data (headers and payload) the client captured, as raw bytes;
// empty when it captured nothing.
LS_COMMAND(GetCapture, std::string, RPC::RemoteId);

// Request control and status.
LS_COMMAND(StartRequest, void, RPC::RemoteId);
LS_COMMAND(StopRequest, void, RPC::RemoteId);
LS_COMMAND(GetRequestStatus, std::int32_t, RPC::RemoteId);
LS_COMMAND(IsFinished, bool, RPC::RemoteId);
LS_COMMAND(HasSession, bool, RPC::RemoteId);
// Answers nothing, or raises the error that ended the client's request.
LS_COMMAND(RethrowException, void, RPC::RemoteId);
LS_COMMAND(GetClientId, std::string, RPC::RemoteId);
LS_COMMAND(GetServerId, std::string, RPC::RemoteId);
// The server id and the client id together: how HTTP servers know the client.
LS_COMMAND(GetServerClientId, std::string, RPC::RemoteId);

// The request settings kept by the client (types/HTTPClientSettings.h).
LS_SETTING_COMMANDS(RequestSettings, LS_HTTP_CLIENT_REQUEST_SETTINGS);

}  // namespace Client
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPClientCommands =
    RPC::CommandList<HTTP::Client::Create, HTTP::Client::Destroy, HTTP::Client::GetCapture, HTTP::Client::StartRequest,
                     HTTP::Client::StopRequest, HTTP::Client::GetRequestStatus, HTTP::Client::IsFinished,
                     HTTP::Client::HasSession, HTTP::Client::RethrowException, HTTP::Client::GetClientId,
                     HTTP::Client::GetServerId,
                     HTTP::Client::GetServerClientId LS_SETTING_LIST(HTTP::Client, LS_HTTP_CLIENT_REQUEST_SETTINGS)>;

}  // namespace Communication
}  // namespace Morvanta
