#pragma once
// The commands of a test-server connection and of its test interfaces. The
// wire name of each is its qualified name below Morvanta::Communication with
// "::" replaced by "." ("Server.GetInterfaces", "Interface.GetSpeed").

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"
#include "types/PhysicalInterfaceDescriptor.h"

namespace Morvanta {
namespace Communication {

namespace Server {

// The physical interfaces of the server, in the server's order.
LS_COMMAND0(GetInterfaces, std::vector<PhysicalInterfaceDescriptor>);

// Per test interface (remote id), the identities of the clients that hold ports on it.
using UserMap = std::map<RPC::RemoteId, std::vector<std::string>>;
LS_COMMAND0(GetUsers, UserMap);

// The server's clock: nanoseconds since the epoch.
LS_COMMAND0(GetCurrentTimestamp, long long);

// Starts or stops the given ports (their remote ids, one id list) in one go.
LS_COMMAND(StartPorts, void, std::vector<RPC::RemoteId>);
LS_COMMAND(StopPorts, void, std::vector<RPC::RemoteId>);

// Service information; every reply is one text. Only GetVersion and the
// compatibility form GetType are sent without asking the command list first.
LS_COMMAND0(GetVersion, std::string);
LS_COMMAND0(GetMachineId, std::string);
LS_COMMAND0(GetServiceID, std::string);
LS_COMMAND0(GetServiceType, std::string);
LS_COMMAND0(GetSeries, std::string);
// Older servers: type and series in one text, separated by blanks.
LS_COMMAND0(GetType, std::string);

}  // namespace Server

namespace Interface {

// Maximum transmit speed in bits per second, without VLAN overhead.
LS_COMMAND(GetSpeed, long long, RPC::RemoteId);

// The switch the interface is on.
LS_COMMAND(GetSwitchId, long long, RPC::RemoteId);

}  // namespace Interface

// Every command of this file (see rpc/Command.h).
using ServerCommands = RPC::CommandList<Server::GetInterfaces, Server::GetUsers, Server::GetCurrentTimestamp,
                                        Server::StartPorts, Server::StopPorts, Server::GetVersion, Server::GetMachineId,
                                        Server::GetServiceID, Server::GetServiceType, Server::GetSeries,
                                        Server::GetType, Interface::GetSpeed, Interface::GetSwitchId>;

}  // namespace Communication
}  // namespace Morvanta
