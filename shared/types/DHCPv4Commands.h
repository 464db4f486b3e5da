#pragma once
// The commands of a port's DHCPv4 client ("DHCPv4." on the wire) and of its
// session information ("DHCPv4.SessionInfo."). The create commands carry the
// remote id of the owner (the port, the client); every other command carries
// the remote id of its object first. Durations travel as INT64 nanoseconds,
// counts as INT32, booleans as INT32 0 or 1.
//
// The retransmission policy travels as INT32: 110 for the timing the DHCP
// standard suggests, 120 for a fixed timing. The area has no destroy command.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/DHCPv4Settings.h"
#include "types/SettingTable.h"

namespace Morvanta {
namespace Communication {

// The counter snapshot of a DHCP session information: [INT64 timestamp (ns
// since the epoch), {STRING counter name: INT64 value}]. DHCPv6 shares it.
using DHCPCounterSnapshot = std::tuple<long long, std::map<std::string, long long>>;
// Received DHCPv4 options: {INT64 option number: STRING value}.
using DHCPOptionMap = std::map<long long, std::string>;

// The retransmission policy of the DHCP clients on the wire (DHCPv6 shares it).
namespace DHCPRetransmission {
constexpr std::int32_t kRfcSuggested = 110;  // the timing the DHCP standard suggests
constexpr std::int32_t kFixedTiming = 120;   // the initial timeout every time
}  // namespace DHCPRetransmission

#define LS_DHCPV4_COMMANDS(X, C)                                                         \
    /* [port remote id] -> the client's remote id. */                                    \
    X(C, Create, RPC::RemoteId, RPC::RemoteId)                                           \
    /* Runs the whole exchange (discover, offer, request, ack); a failed exchange */     \
    /* is the server error DHCPFailed. */                                                \
    X(C, Perform, void, RPC::RemoteId)                                                   \
    /* Gives the lease back. */                                                          \
    X(C, Release, void, RPC::RemoteId)                                                   \
    X(C, GetBroadcastFlag, bool, RPC::RemoteId)                                          \
    X(C, SetBroadcastFlag, void, RPC::RemoteId, bool)                                    \
    X(C, GetRetransmissionPolicy, std::int32_t, RPC::RemoteId)                           \
    X(C, SetRetransmissionPolicy, void, RPC::RemoteId, std::int32_t)                     \
    X(C, GetReleaseEnabled, bool, RPC::RemoteId)                                         \
    X(C, SetReleaseEnabled, void, RPC::RemoteId, bool)                                   \
    /* The retransmission settings of Discover and Request (types/DHCPv4Settings.h). */  \
    LS_SETTING_COMMANDS(X, C, RetransmissionSettings, LS_DHCPV4_RETRANSMISSION_SETTINGS) \
    /* [client remote id] -> the session information's remote id. */                     \
    X(C::SessionInfo, CreateSessionInfo, RPC::RemoteId, RPC::RemoteId)                   \
    X(C::SessionInfo, GetCurrentStats, DHCPCounterSnapshot, RPC::RemoteId)               \
    X(C::SessionInfo, GetSiAddr, std::string, RPC::RemoteId)                             \
    X(C::SessionInfo, GetGiAddr, std::string, RPC::RemoteId)                             \
    X(C::SessionInfo, GetDHCPServerAddr, std::string, RPC::RemoteId)                     \
    X(C::SessionInfo, GetDHCPOptions, DHCPOptionMap, RPC::RemoteId)                      \
    /* [id] -> INT64 nanoseconds. */                                                     \
    X(C::SessionInfo, GetLeaseTime, long long, RPC::RemoteId)                            \
    X(C::SessionInfo, GetTransactionID, int, RPC::RemoteId)

LS_COMMANDS(DHCPv4Commands, LS_DHCPV4_COMMANDS, DHCPv4);

}  // namespace Communication
}  // namespace Morvanta
