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

// ---- the retransmission settings of the five messages --------------------------------------
LS_COMMAND(GetSolicitInitialTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetSolicitInitialTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetSolicitMaxTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetSolicitMaxTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetSolicitMaxRetries, int, RPC::RemoteId);
LS_COMMAND(SetSolicitMaxRetries, void, RPC::RemoteId, int);
LS_COMMAND(GetSolicitMaxDuration, long long, RPC::RemoteId);
LS_COMMAND(SetSolicitMaxDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetRequestInitialTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetRequestInitialTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetRequestMaxTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetRequestMaxTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetRequestMaxRetries, int, RPC::RemoteId);
LS_COMMAND(SetRequestMaxRetries, void, RPC::RemoteId, int);
LS_COMMAND(GetRequestMaxDuration, long long, RPC::RemoteId);
LS_COMMAND(SetRequestMaxDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetConfirmInitialTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetConfirmInitialTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetConfirmMaxTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetConfirmMaxTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetConfirmMaxRetries, int, RPC::RemoteId);
LS_COMMAND(SetConfirmMaxRetries, void, RPC::RemoteId, int);
LS_COMMAND(GetConfirmMaxDuration, long long, RPC::RemoteId);
LS_COMMAND(SetConfirmMaxDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetRenewInitialTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetRenewInitialTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetRenewMaxTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetRenewMaxTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetRenewMaxRetries, int, RPC::RemoteId);
LS_COMMAND(SetRenewMaxRetries, void, RPC::RemoteId, int);
LS_COMMAND(GetRenewMaxDuration, long long, RPC::RemoteId);
LS_COMMAND(SetRenewMaxDuration, void, RPC::RemoteId, long long);
LS_COMMAND(GetInformInitialTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetInformInitialTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetInformMaxTimeout, long long, RPC::RemoteId);
LS_COMMAND(SetInformMaxTimeout, void, RPC::RemoteId, long long);
LS_COMMAND(GetInformMaxRetries, int, RPC::RemoteId);
LS_COMMAND(SetInformMaxRetries, void, RPC::RemoteId, int);
LS_COMMAND(GetInformMaxDuration, long long, RPC::RemoteId);
LS_COMMAND(SetInformMaxDuration, void, RPC::RemoteId, long long);

namespace SessionInfo {

// [client remote id] -> the session information's remote id.
LS_COMMAND(CreateSessionInfo, RPC::RemoteId, RPC::RemoteId);
// [id] -> [INT64 timestamp, {STRING counter name: INT64 value}].
LS_COMMAND(GetCurrentStats, DHCPCounterSnapshot, RPC::RemoteId);

}  // namespace SessionInfo
}  // namespace DHCPv6

// Every command of this file (see rpc/Command.h).
using DHCPv6Commands = RPC::CommandList<
    DHCPv6::Create, DHCPv6::Perform, DHCPv6::Release, DHCPv6::GetRetransmissionPolicy, DHCPv6::SetRetransmissionPolicy,
    DHCPv6::GetReleaseEnabled, DHCPv6::SetReleaseEnabled, DHCPv6::GetSolicitInitialTimeout,
    DHCPv6::SetSolicitInitialTimeout, DHCPv6::GetSolicitMaxTimeout, DHCPv6::SetSolicitMaxTimeout,
    DHCPv6::GetSolicitMaxRetries, DHCPv6::SetSolicitMaxRetries, DHCPv6::GetSolicitMaxDuration,
    DHCPv6::SetSolicitMaxDuration, DHCPv6::GetRequestInitialTimeout, DHCPv6::SetRequestInitialTimeout,
    DHCPv6::GetRequestMaxTimeout, DHCPv6::SetRequestMaxTimeout, DHCPv6::GetRequestMaxRetries,
    DHCPv6::SetRequestMaxRetries, DHCPv6::GetRequestMaxDuration, DHCPv6::SetRequestMaxDuration,
    DHCPv6::GetConfirmInitialTimeout, DHCPv6::SetConfirmInitialTimeout, DHCPv6::GetConfirmMaxTimeout,
    DHCPv6::SetConfirmMaxTimeout, DHCPv6::GetConfirmMaxRetries, DHCPv6::SetConfirmMaxRetries,
    DHCPv6::GetConfirmMaxDuration, DHCPv6::SetConfirmMaxDuration, DHCPv6::GetRenewInitialTimeout,
    DHCPv6::SetRenewInitialTimeout, DHCPv6::GetRenewMaxTimeout, DHCPv6::SetRenewMaxTimeout, DHCPv6::GetRenewMaxRetries,
    DHCPv6::SetRenewMaxRetries, DHCPv6::GetRenewMaxDuration, DHCPv6::SetRenewMaxDuration,
    DHCPv6::GetInformInitialTimeout, DHCPv6::SetInformInitialTimeout, DHCPv6::GetInformMaxTimeout,
    DHCPv6::SetInformMaxTimeout, DHCPv6::GetInformMaxRetries, DHCPv6::SetInformMaxRetries, DHCPv6::GetInformMaxDuration,
    DHCPv6::SetInformMaxDuration, DHCPv6::SessionInfo::CreateSessionInfo, DHCPv6::SessionInfo::GetCurrentStats>;

}  // namespace Communication
}  // namespace Morvanta
