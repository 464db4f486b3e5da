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

#define LS_TCP_SESSION_INFO_COMMANDS(X, C)                                                 \
    /* [HTTP session information remote id] -> the TCP session information's remote id. */ \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                             \
    X(C, GetConnectionState, std::int32_t, RPC::RemoteId)                                  \
    X(C, GetCongestionAvoidanceAlgorithm, std::string, RPC::RemoteId)                      \
    /* The largest segment the connection may send, in bytes. */                           \
    X(C, GetMaximumSegmentSize, std::int32_t, RPC::RemoteId)                               \
    X(C, IsPragueEnabled, bool, RPC::RemoteId)

LS_COMMANDS(TCPSessionInfoCommands, LS_TCP_SESSION_INFO_COMMANDS, TCP::SessionInfo);

}  // namespace Communication
}  // namespace Morvanta
