#pragma once
// The commands of the HTTP session informations ("HTTP.SessionInfo." on the
// wire) that describe a session: its creation for a client or for one client
// of a server, the request it carries, the status of a server's session and
// its release. The create commands carry the owner's remote id (and the
// server's client id); every other command carries the session
// information's remote id first.
//
// The request type travels as INT32 (types/HTTPRequest.h: 1 Size, 2
// Duration), the value as INT64 (bytes or nanoseconds), the method as its
// upper-case text, the status as INT32 (100 Configuration to 160 Error).

#include <cstdint>
#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

#define LS_HTTP_SESSION_INFO_COMMANDS(X, C)                                                          \
    /* [client remote id] -> the session information's remote id. */                                 \
    X(C, CreateClientInfo, RPC::RemoteId, RPC::RemoteId)                                             \
    /* [server remote id, the client's id on that server] -> the session information's remote id. */ \
    X(C, CreateServerInfoForClient, RPC::RemoteId, RPC::RemoteId, std::string)                       \
    X(C, GetRequestType, std::int32_t, RPC::RemoteId)                                                \
    X(C, GetRequestValue, long long, RPC::RemoteId)                                                  \
    X(C, GetMethod, std::string, RPC::RemoteId)                                                      \
    /* The status of a server's session. */                                                          \
    X(C, GetRequestStatus, std::int32_t, RPC::RemoteId)                                              \
    X(C, Destroy, void, RPC::RemoteId)

LS_COMMANDS(HTTPSessionInfoCommands, LS_HTTP_SESSION_INFO_COMMANDS, HTTP::SessionInfo);

}  // namespace Communication
}  // namespace Morvanta
