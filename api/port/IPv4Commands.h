#pragma once
// The commands of a port's IPv4 protocol ("IPv4." on the wire). Every command
// but the add carries the remote id of the IPv4 protocol first. Addresses,
// netmasks and MAC addresses travel as text.

#include <string>
#include <tuple>

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace IPv4 {

// Adds the IPv4 protocol on a port: [port remote id] → its remote id.
struct AddIPv4Protocol {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = RPC::RemoteId;
};

// The port's address, netmask and default gateway: [id, dotted text] and [id] → text.
struct SetIP {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = void;
};
struct GetIP {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::string;
};
struct SetNetmask {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = void;
};
struct GetNetmask {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::string;
};
struct SetGateway {
    using argument_type = std::tuple<RPC::RemoteId, std::string>;
    using result_type = void;
};
struct GetGateway {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = std::string;
};

// [id, address, use cache (INT32 1 or 0)] → the MAC address text. With 1 the
// server may answer from its ARP cache; with 0 it always sends an ARP request.
// An address that does not answer: the server error AddressResolutionFailed.
struct ResolveIP {
    using argument_type = std::tuple<RPC::RemoteId, std::string, int>;
    using result_type = std::string;
};

// Sends one gratuitous ARP request or reply for the port's address.
struct SendGratuitousARPRequest {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
struct SendGratuitousARPReply {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

}  // namespace IPv4
}  // namespace Communication
}  // namespace Morvanta
