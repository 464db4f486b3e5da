#pragma once
// The commands of the PPP link over a PPPoE session ("PPP." on the wire) and
// of its sub-protocols. Only the link has a remote id of its own: the PAP,
// CHAP, IPCP and IPv6CP commands carry the link's remote id first. No command
// destroys anything.
//
// The PAP password and the CHAP secret travel in clear; they are declared
// secret arguments, so that the server's journal masks them.

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace PPP {

// [PPPoE client remote id] -> the link's remote id.
LS_COMMAND(CreateOnTopOfPPPoE, RPC::RemoteId, RPC::RemoteId);

namespace PAP {
// [link, peer id, password].
LS_COMMAND(SetConfig, void, RPC::RemoteId, std::string, std::string);
LS_SECRET_ARGUMENTS(SetConfig, 2);
}  // namespace PAP

namespace CHAP {
// [link, secret].
LS_COMMAND(SetSecret, void, RPC::RemoteId, std::string);
LS_SECRET_ARGUMENTS(SetSecret, 1);
}  // namespace CHAP

namespace IPv4CP {
// The address the local end proposes ("0.0.0.0": the peer provides one); a
// text that is no IPv4 address: BadIPv4Address.
LS_COMMAND(SetLocalIPAddress, void, RPC::RemoteId, std::string);
LS_COMMAND(SetLocalIPAddressPeerProvided, void, RPC::RemoteId);
LS_COMMAND(GetLocalIPAddress, std::string, RPC::RemoteId);
LS_COMMAND(GetRemoteIPAddress, std::string, RPC::RemoteId);
LS_COMMAND(Open, void, RPC::RemoteId);
LS_COMMAND(Close, void, RPC::RemoteId);
}  // namespace IPv4CP

namespace IPv6CP {
// Interface identifiers as eight colon-separated hex bytes.
LS_COMMAND(GetLocalInterfaceId, std::string, RPC::RemoteId);
LS_COMMAND(GetRemoteInterfaceId, std::string, RPC::RemoteId);
LS_COMMAND(Open, void, RPC::RemoteId);
LS_COMMAND(Close, void, RPC::RemoteId);
}  // namespace IPv6CP

}  // namespace PPP

// Every command of this file (see rpc/Command.h).
using PPPCommands = RPC::CommandList<PPP::CreateOnTopOfPPPoE, PPP::PAP::SetConfig, PPP::CHAP::SetSecret,
                                     PPP::IPv4CP::SetLocalIPAddress, PPP::IPv4CP::SetLocalIPAddressPeerProvided,
                                     PPP::IPv4CP::GetLocalIPAddress, PPP::IPv4CP::GetRemoteIPAddress, PPP::IPv4CP::Open,
                                     PPP::IPv4CP::Close, PPP::IPv6CP::GetLocalInterfaceId,
                                     PPP::IPv6CP::GetRemoteInterfaceId, PPP::IPv6CP::Open, PPP::IPv6CP::Close>;

}  // namespace Communication
}  // namespace Morvanta
