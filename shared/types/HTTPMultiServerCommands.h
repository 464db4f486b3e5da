#pragma once
// The commands of the HTTP multi-session servers of ports ("HTTP.MultiServer."
// on the wire). "HTTP.MultiServer.Create" carries the port's remote id; every
// other command carries the server's remote id first. Its counters and
// history use the multi-session client's counter ids and record
// (types/HTTPMultiClientCommands.h).

#include <cstdint>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"
#include "types/HTTPMultiServerSettings.h"
#include "types/ResultRecords.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {

#define LS_HTTP_MULTI_SERVER_COMMANDS(X, C)                                     \
    /* [port remote id] -> the server's remote id. */                           \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                  \
    X(C, Destroy, void, RPC::RemoteId)                                          \
    X(C, Start, void, RPC::RemoteId)                                            \
    X(C, Stop, void, RPC::RemoteId)                                             \
    /* The listening TCP port, INT32. */                                        \
    X(C, SetPort, void, RPC::RemoteId, std::int32_t)                            \
    X(C, GetPort, std::int32_t, RPC::RemoteId)                                  \
    /* The cumulative counters now, and the history samples (also "/Batch"). */ \
    X(C, GetCumulativeSnapshot, MultiClient::CounterMap, RPC::RemoteId)         \
    X(C, GetHistory, MultiClient::History, RPC::RemoteId)                       \
    /* The settings of types/HTTPMultiServerSettings.h. */                      \
    LS_SETTING_COMMANDS(X, C, Settings, LS_HTTP_MULTI_SERVER_SETTINGS)

LS_COMMANDS(HTTPMultiServerCommands, LS_HTTP_MULTI_SERVER_COMMANDS, HTTP::MultiServer);

}  // namespace Communication
}  // namespace Morvanta
