#pragma once
// The commands of the HTTP clients of ports ("HTTP.Client." on the wire).
// "HTTP.Client.Create" carries the port's remote id; every other command
// carries the HTTP client's remote id first.
//
// The request status travels as INT32 (types/HTTPRequest.h: 100 Configuration
// to 160 Error).

#include <cstdint>
#include <map>
#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/HTTPClientSettings.h"
#include "types/HTTPRequest.h"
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

// What is requested: a size in bytes or a duration in nanoseconds (the last
// accepted wins), or a whole URI.
LS_COMMAND(SetRequestSize, void, RPC::RemoteId, long long);
LS_COMMAND(SetRequestDuration, void, RPC::RemoteId, long long);

// The keys of the reply of SetRequestURI: the parts the server found in the URI.
enum class UriInfoId : std::int32_t { RemoteAddress = 10, RemotePort = 20, RequestPage = 30 };
// The URI's parts; the port as decimal text.
using UriInfo = std::map<UriInfoId, std::string>;
LS_COMMAND(SetRequestURI, UriInfo, RPC::RemoteId, std::string);
LS_COMMAND(GetRequestURI, std::string, RPC::RemoteId);

// The method as its upper-case text ("GET", "PUT", ...).
LS_COMMAND(SetMethod, void, RPC::RemoteId, std::string);
LS_COMMAND(GetMethod, std::string, RPC::RemoteId);

// The two ends of the TCP connection; the ports travel as INT32.
LS_COMMAND(SetLocalPort, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetLocalPort, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetRemoteAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(GetRemoteAddress, std::string, RPC::RemoteId);
LS_COMMAND(SetRemotePort, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetRemotePort, std::int32_t, RPC::RemoteId);

// The request settings kept by the client (types/HTTPClientSettings.h).
LS_SETTING_COMMANDS(RequestSettings, LS_HTTP_CLIENT_REQUEST_SETTINGS);
// TCP, capture, latency and history sampling (types/HTTPClientSettings.h).
LS_SETTING_COMMANDS(TcpSettings, LS_HTTP_CLIENT_TCP_SETTINGS);

// The start type (types/HTTPRequest.h); a Scheduled client starts with its page request schedule,
// which "CreatePageRequestSchedule" makes (the schedule's remote id; its
// "Schedule.*" commands configure and run it).
LS_COMMAND(SetRequestStartType, void, RPC::RemoteId, RequestStartType);
LS_COMMAND(CreatePageRequestSchedule, RPC::RemoteId, RPC::RemoteId);

}  // namespace Client
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPClientCommands =
    RPC::CommandList<HTTP::Client::Create, HTTP::Client::Destroy, HTTP::Client::GetCapture, HTTP::Client::StartRequest,
                     HTTP::Client::StopRequest, HTTP::Client::GetRequestStatus, HTTP::Client::IsFinished,
                     HTTP::Client::HasSession, HTTP::Client::RethrowException, HTTP::Client::GetClientId,
                     HTTP::Client::GetServerId, HTTP::Client::GetServerClientId, HTTP::Client::SetRequestSize,
                     HTTP::Client::SetRequestDuration, HTTP::Client::SetRequestURI, HTTP::Client::GetRequestURI,
                     HTTP::Client::SetMethod, HTTP::Client::GetMethod, HTTP::Client::SetLocalPort,
                     HTTP::Client::GetLocalPort, HTTP::Client::SetRemoteAddress, HTTP::Client::GetRemoteAddress,
                     HTTP::Client::SetRemotePort,
                     HTTP::Client::GetRemotePort LS_SETTING_LIST(HTTP::Client, LS_HTTP_CLIENT_REQUEST_SETTINGS)
                         LS_SETTING_LIST(HTTP::Client, LS_HTTP_CLIENT_TCP_SETTINGS),
                     HTTP::Client::SetRequestStartType, HTTP::Client::CreatePageRequestSchedule>;

}  // namespace Communication
}  // namespace Morvanta
