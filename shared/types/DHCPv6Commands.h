#pragma once
// The commands of a port's DHCPv6 client ("DHCPv6." on the wire) and of its
// session information ("DHCPv6.SessionInfo."). The create commands carry the
// remote id of the owner (the port, the client); every other command carries
// the remote id of its object first.
//
// Each of the client messages Solicit, Request, Confirm, Renew and Inform has
// four retransmission settings, a getter and a setter each: InitialTimeout,
// MaxTimeout and MaxDuration (INT64 nanoseconds) and MaxRetries (INT32). The
// retransmission policy travels as INT32 (110 or 120, as for DHCPv4). The
// area has no destroy command.

#include <cstdint>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/DHCPv4Commands.h"
#include "types/DHCPv6Settings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {

#define LS_DHCPV6_COMMANDS(X, C)                                                         \
    /* [port remote id] -> the client's remote id. */                                    \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                           \
    /* Runs the whole exchange (Solicit, Advertise, Request, Reply); a failed */         \
    /* exchange is the server error DHCPFailed. */                                       \
    X(C, Perform, void, RPC::RemoteId)                                                   \
    /* Gives the address back. */                                                        \
    X(C, Release, void, RPC::RemoteId)                                                   \
    X(C, GetRetransmissionPolicy, std::int32_t, RPC::RemoteId)                           \
    X(C, SetRetransmissionPolicy, void, RPC::RemoteId, std::int32_t)                     \
    X(C, GetReleaseEnabled, bool, RPC::RemoteId)                                         \
    X(C, SetReleaseEnabled, void, RPC::RemoteId, bool)                                   \
    /* The retransmission settings of the five messages (types/DHCPv6Settings.h). */     \
    LS_SETTING_COMMANDS(X, C, RetransmissionSettings, LS_DHCPV6_RETRANSMISSION_SETTINGS) \
    /* [client remote id] -> the session information's remote id. */                     \
    X(C::SessionInfo, CreateSessionInfo, RPC::RemoteId, RPC::RemoteId)                   \
    /* [id] -> [INT64 timestamp, {STRING counter name: INT64 value}]. */                 \
    X(C::SessionInfo, GetCurrentStats, DHCPCounterSnapshot, RPC::RemoteId)

LS_COMMANDS(DHCPv6Commands, LS_DHCPV6_COMMANDS, DHCPv6);

}  // namespace Communication
}  // namespace Morvanta
