#pragma once
// The commands only the HTTP client of an endpoint device sends, on the
// meeting-server connection ("HTTP.Client." on the wire, the client's remote
// id first): the settings of types/HTTPClientSettings.h that a port's client
// lacks. Every other command of that client is one of types/HTTPClientCommands.h.

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/HTTPClientSettings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {

#define LS_HTTP_CLIENT_ENDPOINT_COMMANDS(X, C)                            \
    /* Restart after a failed connection and the initial time to wait. */ \
    LS_SETTING_COMMANDS(X, C, EndpointSettings, LS_HTTP_CLIENT_ENDPOINT_SETTINGS)

LS_COMMANDS(HTTPClientEndpointCommands, LS_HTTP_CLIENT_ENDPOINT_COMMANDS, HTTP::Client);

}  // namespace Communication
}  // namespace Morvanta
