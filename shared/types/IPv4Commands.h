#pragma once
// The commands of a port's IPv4 protocol ("IPv4." on the wire). Every command
// but the add carries the remote id of the IPv4 protocol first. Addresses,
// netmasks and MAC addresses travel as text.

#include <string>
#include <tuple>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

#define LS_IPV4_COMMANDS(X, C)                                                                  \
    /* Adds the IPv4 protocol on a port: [port remote id] → its remote id. */                 \
    X(C, AddIPv4Protocol, RPC::RemoteId, RPC::RemoteId)                                         \
    /* The port's address, netmask and default gateway: [id, dotted text] and [id] → text. */ \
    X(C, SetIP, void, RPC::RemoteId, std::string)                                               \
    X(C, GetIP, std::string, RPC::RemoteId)                                                     \
    X(C, SetNetmask, void, RPC::RemoteId, std::string)                                          \
    X(C, GetNetmask, std::string, RPC::RemoteId)                                                \
    X(C, SetGateway, void, RPC::RemoteId, std::string)                                          \
    X(C, GetGateway, std::string, RPC::RemoteId)                                                \
    /* [id, address, use cache (INT32 1 or 0)] → the MAC address text. With 1 the */          \
    /* server may answer from its ARP cache; with 0 it always sends an ARP request. */          \
    /* An address that does not answer: the server error AddressResolutionFailed. */            \
    X(C, ResolveIP, std::string, RPC::RemoteId, std::string, int)                               \
    /* Sends one gratuitous ARP request or reply for the port's address. */                     \
    X(C, SendGratuitousARPRequest, void, RPC::RemoteId)                                         \
    X(C, SendGratuitousARPReply, void, RPC::RemoteId)

LS_COMMANDS(IPv4Commands, LS_IPV4_COMMANDS, IPv4);

}  // namespace Communication
}  // namespace Morvanta
