#pragma once
// The commands of the HTTP multi-session clients of ports ("HTTP.MultiClient."
// on the wire). "HTTP.MultiClient.Create" carries the port's remote id; every
// other command carries the client's remote id first.
//
// The flow's status travels as INT32: 100 Configuration, 110 Scheduled, 120
// Running, 130 Finished, 140 Stopped. Counter sets are LIST [INT32 ids, INT64
// values] (types/CounterIds.h, HTTP::MultiClient::CounterId); the server's
// multi-session counters use the same ids and the same history record.

#include <cstdint>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/CounterIds.h"
#include "types/CounterMap.h"
#include "types/HTTPMultiClientSettings.h"
#include "types/ResultRecords.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {
namespace HTTP {
namespace MultiClient {

enum class Status : std::int32_t { Configuration = 100, Scheduled = 110, Running = 120, Finished = 130, Stopped = 140 };

}  // namespace MultiClient
}  // namespace HTTP

#define LS_HTTP_MULTI_CLIENT_COMMANDS(X, C)                                                      \
    /* [port remote id] -> the client's remote id. */                                            \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                                   \
    X(C, Destroy, void, RPC::RemoteId)                                                           \
    /* Flow control and state. */                                                                \
    X(C, Start, void, RPC::RemoteId)                                                             \
    X(C, Stop, void, RPC::RemoteId)                                                              \
    X(C, IsFinished, bool, RPC::RemoteId)                                                        \
    X(C, GetStatus, std::int32_t, RPC::RemoteId)                                                 \
    /* The local TCP port range: [client, minimum, maximum]; read back as [minimum, maximum]. */ \
    X(C, SetLocalPortRange, void, RPC::RemoteId, std::int32_t, std::int32_t)                     \
    X(C, GetLocalPortRange, std::vector<std::int32_t>, RPC::RemoteId)                            \
    /* The flow's cumulative counters now, and the history samples (also "/Batch", */            \
    /* with the list of client ids as the one argument). */                                      \
    X(C, GetCumulativeSnapshot, CounterMap, RPC::RemoteId)                                       \
    X(C, GetHistory, History, RPC::RemoteId)                                                     \
    /* The settings of types/HTTPMultiClientSettings.h. */                                       \
    LS_SETTING_COMMANDS(X, C, Settings, LS_HTTP_MULTI_CLIENT_SETTINGS)

LS_COMMANDS(HTTPMultiClientCommands, LS_HTTP_MULTI_CLIENT_COMMANDS, HTTP::MultiClient);

}  // namespace Communication
}  // namespace Morvanta
