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
namespace HTTP {
namespace SessionInfo {

// [client remote id] -> the session information's remote id.
LS_COMMAND(CreateClientInfo, RPC::RemoteId, RPC::RemoteId);
// [server remote id, the client's id on that server] -> the session information's remote id.
LS_COMMAND(CreateServerInfoForClient, RPC::RemoteId, RPC::RemoteId, std::string);
LS_COMMAND(GetRequestType, std::int32_t, RPC::RemoteId);
LS_COMMAND(GetRequestValue, long long, RPC::RemoteId);
LS_COMMAND(GetMethod, std::string, RPC::RemoteId);
// The status of a server's session.
LS_COMMAND(GetRequestStatus, std::int32_t, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

}  // namespace SessionInfo
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPSessionInfoCommands =
    RPC::CommandList<HTTP::SessionInfo::CreateClientInfo, HTTP::SessionInfo::CreateServerInfoForClient,
                     HTTP::SessionInfo::GetRequestType, HTTP::SessionInfo::GetRequestValue,
                     HTTP::SessionInfo::GetMethod, HTTP::SessionInfo::GetRequestStatus, HTTP::SessionInfo::Destroy>;

}  // namespace Communication
}  // namespace Morvanta
