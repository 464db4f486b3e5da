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
namespace IPv4 {

// Adds the IPv4 protocol on a port: [port remote id] → its remote id.
LS_COMMAND(AddIPv4Protocol, RPC::RemoteId, RPC::RemoteId);

// The port's address, netmask and default gateway: [id, dotted text] and [id] → text.
LS_COMMAND(SetIP, void, RPC::RemoteId, std::string);
LS_COMMAND(GetIP, std::string, RPC::RemoteId);
LS_COMMAND(SetNetmask, void, RPC::RemoteId, std::string);
LS_COMMAND(GetNetmask, std::string, RPC::RemoteId);
LS_COMMAND(SetGateway, void, RPC::RemoteId, std::string);
LS_COMMAND(GetGateway, std::string, RPC::RemoteId);

// [id, address, use cache (INT32 1 or 0)] → the MAC address text. With 1 the
// server may answer from its ARP cache; with 0 it always sends an ARP request.
// An address that does not answer: the server error AddressResolutionFailed.
LS_COMMAND(ResolveIP, std::string, RPC::RemoteId, std::string, int);

// Sends one gratuitous ARP request or reply for the port's address.
LS_COMMAND(SendGratuitousARPRequest, void, RPC::RemoteId);
LS_COMMAND(SendGratuitousARPReply, void, RPC::RemoteId);

}  // namespace IPv4

// Every command of this file (see rpc/Command.h).
using IPv4Commands = RPC::CommandList<IPv4::AddIPv4Protocol, IPv4::SetIP, IPv4::GetIP, IPv4::SetNetmask,
                                      IPv4::GetNetmask, IPv4::SetGateway, IPv4::GetGateway, IPv4::ResolveIP,
                                      IPv4::SendGratuitousARPRequest, IPv4::SendGratuitousARPReply>;

}  // namespace Communication
}  // namespace Morvanta
