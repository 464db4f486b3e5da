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

#define LS_PPP_COMMANDS(X, C)                                                        \
    /* [PPPoE client remote id] -> the link's remote id. */                          \
    X(C, CreateOnTopOfPPPoE, RPC::RemoteId, RPC::RemoteId)                           \
    /* [link, peer id, password]. */                                                 \
    X(C::PAP, SetConfig, void, RPC::RemoteId, std::string, RPC::Secret<std::string>) \
    /* [link, secret]. */                                                            \
    X(C::CHAP, SetSecret, void, RPC::RemoteId, RPC::Secret<std::string>)             \
    /* The address the local end proposes ("0.0.0.0": the peer provides one); a */   \
    /* text that is no IPv4 address: BadIPv4Address. */                              \
    X(C::IPv4CP, SetLocalIPAddress, void, RPC::RemoteId, std::string)                \
    X(C::IPv4CP, SetLocalIPAddressPeerProvided, void, RPC::RemoteId)                 \
    X(C::IPv4CP, GetLocalIPAddress, std::string, RPC::RemoteId)                      \
    X(C::IPv4CP, GetRemoteIPAddress, std::string, RPC::RemoteId)                     \
    X(C::IPv4CP, Open, void, RPC::RemoteId)                                          \
    X(C::IPv4CP, Close, void, RPC::RemoteId)                                         \
    /* Interface identifiers as eight colon-separated hex bytes. */                  \
    X(C::IPv6CP, GetLocalInterfaceId, std::string, RPC::RemoteId)                    \
    X(C::IPv6CP, GetRemoteInterfaceId, std::string, RPC::RemoteId)                   \
    X(C::IPv6CP, Open, void, RPC::RemoteId)                                          \
    X(C::IPv6CP, Close, void, RPC::RemoteId)

LS_COMMANDS(PPPCommands, LS_PPP_COMMANDS, PPP);

}  // namespace Communication
}  // namespace Morvanta
