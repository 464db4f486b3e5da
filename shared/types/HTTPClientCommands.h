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

// The keys of the reply of SetRequestURI: the parts the server found in the URI.
enum class UriInfoId : std::int32_t { RemoteAddress = 10, RemotePort = 20, RequestPage = 30 };
// The URI's parts; the port as decimal text.
using UriInfo = std::map<UriInfoId, std::string>;

}  // namespace Client
}  // namespace HTTP

#define LS_HTTP_CLIENT_COMMANDS(X, C)                                                                     \
    /* [port remote id] -> the client's remote id. */                                                     \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                                            \
    X(C, Destroy, void, RPC::RemoteId)                                                                    \
    /* The HTTP data (headers and payload) the client captured, as raw bytes; */                          \
    /* empty when it captured nothing. */                                                                 \
    X(C, GetCapture, std::string, RPC::RemoteId)                                                          \
    /* Request control and status. */                                                                     \
    X(C, StartRequest, void, RPC::RemoteId)                                                               \
    X(C, StopRequest, void, RPC::RemoteId)                                                                \
    X(C, GetRequestStatus, std::int32_t, RPC::RemoteId)                                                   \
    X(C, IsFinished, bool, RPC::RemoteId)                                                                 \
    X(C, HasSession, bool, RPC::RemoteId)                                                                 \
    /* Answers nothing, or raises the error that ended the client's request. */                           \
    X(C, RethrowException, void, RPC::RemoteId)                                                           \
    X(C, GetClientId, std::string, RPC::RemoteId)                                                         \
    X(C, GetServerId, std::string, RPC::RemoteId)                                                         \
    /* The server id and the client id together: how HTTP servers know the client. */                     \
    X(C, GetServerClientId, std::string, RPC::RemoteId)                                                   \
    /* What is requested: a size in bytes or a duration in nanoseconds (the last */                       \
    /* accepted wins), or a whole URI. */                                                                 \
    X(C, SetRequestSize, void, RPC::RemoteId, long long)                                                  \
    X(C, SetRequestDuration, void, RPC::RemoteId, long long)                                              \
    X(C, SetRequestURI, UriInfo, RPC::RemoteId, std::string)                                              \
    X(C, GetRequestURI, std::string, RPC::RemoteId)                                                       \
    /* The method as its upper-case text ("GET", "PUT", ...). */                                          \
    X(C, SetMethod, void, RPC::RemoteId, std::string)                                                     \
    X(C, GetMethod, std::string, RPC::RemoteId)                                                           \
    /* The two ends of the TCP connection; the ports travel as INT32. */                                  \
    X(C, SetLocalPort, void, RPC::RemoteId, std::int32_t)                                                 \
    X(C, GetLocalPort, std::int32_t, RPC::RemoteId)                                                       \
    X(C, SetRemoteAddress, void, RPC::RemoteId, std::string)                                              \
    X(C, GetRemoteAddress, std::string, RPC::RemoteId)                                                    \
    X(C, SetRemotePort, void, RPC::RemoteId, std::int32_t)                                                \
    X(C, GetRemotePort, std::int32_t, RPC::RemoteId)                                                      \
    /* The request settings kept by the client (types/HTTPClientSettings.h). */                           \
    LS_SETTING_COMMANDS(X, C, RequestSettings, LS_HTTP_CLIENT_REQUEST_SETTINGS)                           \
    /* TCP, capture, latency and history sampling (types/HTTPClientSettings.h). */                        \
    LS_SETTING_COMMANDS(X, C, TcpSettings, LS_HTTP_CLIENT_TCP_SETTINGS)                                   \
    /* The start type (types/HTTPRequest.h); a Scheduled client starts with its page request schedule, */ \
    /* which "CreatePageRequestSchedule" makes (the schedule's remote id; its */                          \
    /* "Schedule.*" commands configure and run it). */                                                    \
    X(C, SetRequestStartType, void, RPC::RemoteId, RequestStartType)                                      \
    X(C, CreatePageRequestSchedule, RPC::RemoteId, RPC::RemoteId)

LS_COMMANDS(HTTPClientCommands, LS_HTTP_CLIENT_COMMANDS, HTTP::Client);

}  // namespace Communication
}  // namespace Morvanta
