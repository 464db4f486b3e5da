#pragma once
// The commands of a test-server connection and of its test interfaces. The
// wire name of each is its qualified name below Morvanta::Communication with
// "::" replaced by "." ("Server.GetInterfaces", "Interface.GetSpeed").

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/RemoteId.h"
#include "types/PhysicalInterfaceDescriptor.h"

namespace Morvanta {
namespace Communication {

namespace Server {

// The physical interfaces of the server, in the server's order.
struct GetInterfaces {
    using argument_type = std::tuple<>;
    using result_type = std::vector<PhysicalInterfaceDescriptor>;
};

// Per test interface (remote id), the identities of the clients that hold ports on it.
struct GetUsers {
    using argument_type = std::tuple<>;
    using result_type = std::map<RPC::RemoteId, std::vector<std::string>>;
};

// The server's clock: nanoseconds since the epoch.
struct GetCurrentTimestamp {
    using argument_type = std::tuple<>;
    using result_type = long long;
};

// Starts or stops the given ports (their remote ids, one id list) in one go.
struct StartPorts {
    using argument_type = std::tuple<std::vector<RPC::RemoteId>>;
    using result_type = void;
};
struct StopPorts {
    using argument_type = std::tuple<std::vector<RPC::RemoteId>>;
    using result_type = void;
};

// Service information; every reply is one text. Only GetVersion and the
// compatibility form GetType are sent without asking the command list first.
struct GetVersion {
    using argument_type = std::tuple<>;
    using result_type = std::string;
};
struct GetMachineId {
    using argument_type = std::tuple<>;
    using result_type = std::string;
};
struct GetServiceID {
    using argument_type = std::tuple<>;
    using result_type = std::string;
};
struct GetServiceType {
    using argument_type = std::tuple<>;
    using result_type = std::string;
};
struct GetSeries {
    using argument_type = std::tuple<>;
    using result_type = std::string;
};
// Older servers: type and series in one text, separated by blanks.
struct GetType {
    using argument_type = std::tuple<>;
    using result_type = std::string;
};

}  // namespace Server

namespace Interface {

// Maximum transmit speed in bits per second, without VLAN overhead.
struct GetSpeed {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = long long;
};

// The switch the interface is on.
struct GetSwitchId {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = long long;
};

}  // namespace Interface

}  // namespace Communication
}  // namespace Morvanta
