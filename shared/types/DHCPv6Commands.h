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
namespace DHCPv6 {

// [port remote id] -> the client's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);

// Runs the whole exchange (Solicit, Advertise, Request, Reply); a failed
// exchange is the server error DHCPFailed.
LS_COMMAND(Perform, void, RPC::RemoteId);
// Gives the address back.
LS_COMMAND(Release, void, RPC::RemoteId);

LS_COMMAND(GetRetransmissionPolicy, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetRetransmissionPolicy, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetReleaseEnabled, bool, RPC::RemoteId);
LS_COMMAND(SetReleaseEnabled, void, RPC::RemoteId, bool);

// The retransmission settings of the five messages (types/DHCPv6Settings.h).
LS_SETTING_COMMANDS(RetransmissionSettings, LS_DHCPV6_RETRANSMISSION_SETTINGS);

namespace SessionInfo {

// [client remote id] -> the session information's remote id.
LS_COMMAND(CreateSessionInfo, RPC::RemoteId, RPC::RemoteId);
// [id] -> [INT64 timestamp, {STRING counter name: INT64 value}].
LS_COMMAND(GetCurrentStats, DHCPCounterSnapshot, RPC::RemoteId);

}  // namespace SessionInfo
}  // namespace DHCPv6

// Every command of this file (see rpc/Command.h).
using DHCPv6Commands =
    RPC::CommandList<DHCPv6::Create, DHCPv6::Perform, DHCPv6::Release, DHCPv6::GetRetransmissionPolicy,
                     DHCPv6::SetRetransmissionPolicy, DHCPv6::GetReleaseEnabled,
                     DHCPv6::SetReleaseEnabled LS_SETTING_LIST(DHCPv6, LS_DHCPV6_RETRANSMISSION_SETTINGS),
                     DHCPv6::SessionInfo::CreateSessionInfo, DHCPv6::SessionInfo::GetCurrentStats>;

}  // namespace Communication
}  // namespace Morvanta
