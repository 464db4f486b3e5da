#pragma once
// The commands of a test port ("Port." on the wire). Each command's wire name
// is its qualified name below Morvanta::Communication with "::" replaced by
// "." ("Port.Create", "Port.GetMaximumMDL"). Every command on an existing port
// carries the port's remote id first.

#include <string>
#include <tuple>

#include "rpc/RemoteId.h"
#include "types/Capability.h"

namespace Morvanta {
namespace Communication {
namespace Port {

// Creates a port on a test interface: [interface remote id, identity of the
// client's user ("user@host")] → the port's remote id.
struct Create {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = RPC::RemoteId;
};

// Releases the port on the server, with everything configured on it.
struct Destroy {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

// Starts or stops the streams and schedulable objects of the port.
struct Start {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
struct Stop {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

// The largest frame the port may send (header included, CRC excluded), and
// the largest value the port accepts for it. INT32 on the wire.
struct SetMDL {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = void;
};
struct GetMDL {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = int;
};
struct GetMaximumMDL {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = int;
};

// The port's MAC address, as text; the server judges its syntax.
struct SetMAC {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = void;
};

// The capabilities the server reports for the port: [booleans, integers, texts].
struct CapabilitiesGet {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = CapabilityList;
};

// Clears the port's receive counters on the server.
struct ResetCounters {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

}  // namespace Port
}  // namespace Communication
}  // namespace Morvanta
