#pragma once
// The simulated test server's TCP sockets of test ports, which move real
// bytes over real connections (sim/session/SocketLink.h), on the server's
// loop without ever blocking it:
//
//   "TCP.Socket.Create"           [port] -> a new socket id; unknown port: InvalidConfig
//   "TCP.Socket.SetRemotePort"    [id, port]; outside 1..65535: InvalidPortNumber
//   "TCP.Socket.SetRemoteAddress" [id, text]; not an IPv4 or IPv6 address: BadIPAddress
//   "TCP.Socket.Open"             [id]; answers once connected. Only loopback
//                                 addresses (or a test route) are reached; anything
//                                 else, or a refused connect: TCPConnectionRefused
//                                 "<address>:<port>". No port or address set:
//                                 IncompleteConfig "RemotePort" or "RemoteAddress";
//                                 open already: TCPAlreadyConnected
//   "TCP.Socket.Receive"          [id] -> the next bytes (at most 1 MiB) or "" at the
//                                 end of the stream: answered when they arrive. A reset
//                                 connection: TCPConnectionResetByPeer; not open: InvalidConfig
//   "TCP.Socket.Send"             [id, bytes] (at most 1 MiB, else InvalidConfig);
//                                 answered once the bytes are written. After a reset:
//                                 TCPConnectionResetByPeer; not open or shut down: InvalidConfig
//   "TCP.Socket.Shutdown"         [id]: ends the sending direction after the queued bytes
//   "TCP.Socket.Destroy"          [id]: closes the connection; a waiting receive is
//                                 answered with TCPConnectionResetByPeer
//
// Unknown ids are InvalidConfig. A port's sockets go (closed) with the port.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class SocketRoutes;

class TCPSocketArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    TCPSocketArea(SimServer& sim, PortArea ports);

    // ---- test controls ----------------------------------------------------------------------------
    // Connections to address:port go to 127.0.0.1:loopbackPort (until the reset).
    void addRoute(const std::string& address, int port, std::uint16_t loopbackPort);
    // The live sockets, in creation order.
    std::vector<RemoteId> sockets() const;
    // Bytes the sockets took from the script ("Send") and gave to it ("Receive"), all sockets together.
    std::int64_t bytesSent() const;
    std::int64_t bytesReceived() const;

    // The routes, shared with the other areas that open real connections.
    const std::shared_ptr<SocketRoutes>& routes() const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
