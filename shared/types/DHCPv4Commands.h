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

namespace DHCPv4 {

// [port remote id] -> the client's remote id.
LS_COMMAND(Create, RPC::RemoteId, RPC::RemoteId);

// Runs the whole exchange (discover, offer, request, ack); a failed exchange
// is the server error DHCPFailed.
LS_COMMAND(Perform, void, RPC::RemoteId);
// Gives the lease back.
LS_COMMAND(Release, void, RPC::RemoteId);

LS_COMMAND(GetBroadcastFlag, bool, RPC::RemoteId);
LS_COMMAND(SetBroadcastFlag, void, RPC::RemoteId, bool);
LS_COMMAND(GetRetransmissionPolicy, std::int32_t, RPC::RemoteId);
LS_COMMAND(SetRetransmissionPolicy, void, RPC::RemoteId, std::int32_t);
LS_COMMAND(GetReleaseEnabled, bool, RPC::RemoteId);
LS_COMMAND(SetReleaseEnabled, void, RPC::RemoteId, bool);
// The retransmission settings of Discover and Request (types/DHCPv4Settings.h).
LS_SETTING_COMMANDS(RetransmissionSettings, LS_DHCPV4_RETRANSMISSION_SETTINGS);

namespace SessionInfo {

// [client remote id] -> the session information's remote id.
LS_COMMAND(CreateSessionInfo, RPC::RemoteId, RPC::RemoteId);
LS_COMMAND(GetCurrentStats, DHCPCounterSnapshot, RPC::RemoteId);
LS_COMMAND(GetSiAddr, std::string, RPC::RemoteId);
LS_COMMAND(GetGiAddr, std::string, RPC::RemoteId);
LS_COMMAND(GetDHCPServerAddr, std::string, RPC::RemoteId);
LS_COMMAND(GetDHCPOptions, DHCPOptionMap, RPC::RemoteId);
// [id] -> INT64 nanoseconds.
LS_COMMAND(GetLeaseTime, long long, RPC::RemoteId);
LS_COMMAND(GetTransactionID, int, RPC::RemoteId);

}  // namespace SessionInfo
}  // namespace DHCPv4

// Every command of this file (see rpc/Command.h).
using DHCPv4Commands = RPC::CommandList<
    DHCPv4::Create, DHCPv4::Perform, DHCPv4::Release, DHCPv4::GetBroadcastFlag, DHCPv4::SetBroadcastFlag,
    DHCPv4::GetRetransmissionPolicy, DHCPv4::SetRetransmissionPolicy, DHCPv4::GetReleaseEnabled,
    DHCPv4::SetReleaseEnabled LS_SETTING_LIST(DHCPv4, LS_DHCPV4_RETRANSMISSION_SETTINGS),
    DHCPv4::SessionInfo::CreateSessionInfo, DHCPv4::SessionInfo::GetCurrentStats, DHCPv4::SessionInfo::GetSiAddr,
    DHCPv4::SessionInfo::GetGiAddr, DHCPv4::SessionInfo::GetDHCPServerAddr, DHCPv4::SessionInfo::GetDHCPOptions,
    DHCPv4::SessionInfo::GetLeaseTime, DHCPv4::SessionInfo::GetTransactionID>;

}  // namespace Communication
}  // namespace Morvanta
