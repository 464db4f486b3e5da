#pragma once
// The commands of the TCP session informations ("TCP.SessionInfo." on the
// wire): the TCP view of one HTTP session. "TCP.SessionInfo.Create" carries
// the HTTP session information's remote id; every other command carries the
// TCP session information's remote id. The area has no destroy command: a
// TCP session information goes with its HTTP session information.
//
// The connection state travels as INT32 (1 CLOSED to 11 TIME_WAIT), the
// congestion avoidance algorithm as its lower-case text ("newreno", ...).

#include <cstdint>
#include <string>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace TCP {
namespace SessionInfo {

// [HTTP session information remote id] -> the TCP session information's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(GetConnectionState, std::int32_t, RPC::RemoteId);
LS_COMMAND(GetCongestionAvoidanceAlgorithm, std::string, RPC::RemoteId);
// The largest segment the connection may send, in bytes.
LS_COMMAND(GetMaximumSegmentSize, std::int32_t, RPC::RemoteId);
LS_COMMAND(IsPragueEnabled, bool, RPC::RemoteId);

}  // namespace SessionInfo
}  // namespace TCP

// Every command of this file (see rpc/Command.h).
using TCPSessionInfoCommands =
    RPC::CommandList<TCP::SessionInfo::Create, TCP::SessionInfo::GetConnectionState,
                     TCP::SessionInfo::GetCongestionAvoidanceAlgorithm, TCP::SessionInfo::GetMaximumSegmentSize,
                     TCP::SessionInfo::IsPragueEnabled>;

}  // namespace Communication
}  // namespace Morvanta
