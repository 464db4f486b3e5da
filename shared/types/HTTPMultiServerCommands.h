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
namespace HTTP {
namespace MultiServer {

// [port remote id] -> the server's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);

// The listening TCP port, INT32.
LS_COMMAND(SetPort, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetPort, std::int32_t, RPC::RemoteId);

// The cumulative counters now, and the history samples (also "/Batch").
LS_COMMAND(GetCumulativeSnapshot, MultiClient::CounterMap, RPC::RemoteId);
LS_COMMAND(GetHistory, MultiClient::History, RPC::RemoteId);

// The settings of types/HTTPMultiServerSettings.h.
LS_SETTING_COMMANDS(Settings, LS_HTTP_MULTI_SERVER_SETTINGS);

}  // namespace MultiServer
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPMultiServerCommands =
    RPC::CommandList<HTTP::MultiServer::Create, HTTP::MultiServer::Destroy, HTTP::MultiServer::Start,
                     HTTP::MultiServer::Stop, HTTP::MultiServer::SetPort, HTTP::MultiServer::GetPort,
                     HTTP::MultiServer::GetCumulativeSnapshot,
                     HTTP::MultiServer::GetHistory LS_SETTING_LIST(HTTP::MultiServer, LS_HTTP_MULTI_SERVER_SETTINGS)>;

}  // namespace Communication
}  // namespace Morvanta
