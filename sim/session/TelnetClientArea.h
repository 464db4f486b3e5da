#pragma once
// The simulated test server's telnet clients of test ports. A client's
// session is a real TCP connection (sim/session/SocketLink.h) to its remote
// address and port, run on the server's loop without ever blocking it:
//
//   "Telnet.Client.Create"            [port] -> a new id; unknown port: InvalidConfig
//   "Telnet.Client.Destroy"           [id]: closes the session
//   "Telnet.Client.Set/GetRemoteAddress" text; not an IPv4 or IPv6 address: BadIPAddress
//                                     (default "")
//   "Telnet.Client.Set/GetRemotePort" INT32 1..65535, else InvalidPortNumber (default 23)
//   "Telnet.Client.Set/GetLocalPort"  INT32 1..65535, else InvalidPortNumber (default 0;
//                                     while open and never set: the session's local port)
//   "Telnet.Client.Open"              answers once connected. Only loopback addresses (or
//                                     a test route of the TCP socket area) are reached;
//                                     else TCPConnectionRefused "<address>:<port>". No
//                                     address: IncompleteConfig; open already: TCPAlreadyConnected
//   "Telnet.Client.Send"              [id, bytes]: answered once written; not open:
//                                     InvalidConfig; after a reset: TCPConnectionResetByPeer
//   "Telnet.Client.Receive"           -> every byte that arrived since the last call (at
//                                     most 1 MiB; "" when none), at once
//   "Telnet.Client.Close"             ends the session (nothing when none is open)
//   "Telnet.Client.GetConnectionState" 1 CLOSED without a session, 5 ESTABLISHED, 9
//                                     CLOSE_WAIT once the peer ended
//   "Telnet.Client.GetByteCounters"   [INT64[received], INT64[transmitted]] over the client's life
//
// Unknown ids are InvalidConfig. A port's clients go (closed) with the port.

#include <memory>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/session/TCPSocketArea.h"

namespace loadspring {
namespace sim {

class TelnetClientArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    // Connections follow the routes of `sockets`.
    TelnetClientArea(SimServer& sim, PortArea ports, const TCPSocketArea& sockets);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
