#pragma once
// The simulated test server's HTTP servers, on ports:
//
//   "HTTP.Server.Create"      [port id] -> new server id (InvalidConfig for an
//                             unknown port); servers go with their port
//   "HTTP.Server.Destroy"     [server id]
//   "HTTP.Server.Start"       [server]: Running (100); a TCP port that a
//                             running server of the same port listens on:
//                             PortNumberAlreadyUsed
//   "HTTP.Server.Stop"        [server]: Stopped (110, the state of a new server)
//   "HTTP.Server.GetStatus"   [server] -> INT32 100, 110, or 900 after failServer
//   "HTTP.Server.SetPort"     [server, INT32] (80 at first): a port outside 1 to
//                             65535: InvalidPortNumber; one another server of
//                             the same port holds: PortNumberAlreadyUsed
//   "HTTP.Server.GetPort"     [server] -> INT32
//   "HTTP.Server.GetClientIdentifiers" [server] -> the server-client ids of the
//                             sessions it keeps whose connection is established
//                             by the clock's now, in the order served
//   the rows of types/HTTPServerSettings.h: stored and answered from their
//   defaults; a negative size or time: InvalidConfig; a window scale outside 0
//   to 8: InvalidWindowScaleFactor; an unknown algorithm text: InvalidCongestionAvoider;
//   a segment size or history sampling out of range (sim/http/ServerChecks.h): InvalidConfig.
//   "HTTP.Server.StoreSessions" [server, bool]: while on (at first), a session
//   the server serves is kept by the client's server-client id (a new request
//   of the same client replaces it); sessions kept stay when it goes off.
//
// A command naming an unknown server fails with InvalidConfig.
//
// The HTTP clients (sim/http/HTTPClientArea.h) find a listening server here
// by the remote address (the IPv4 or IPv6 address of a port) and TCP port of
// their request, and hand it each exchange (sim/http/HTTPExchange.h) it serves.
//
// Test controls (run on the server loop; a server that does not live:
// std::invalid_argument):
//   servers()                  the live servers' ids, in creation order
//   failServer(server)         the server reports status 900 and listens no
//                              more, until its next start or stop
//   clientIdentifiers(server)  the ids of the sessions it keeps (established or not)
// On the control endpoint: "http-server-fail SERVER".
//
// Copies share their state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/http/HTTPExchange.h"
#include "sim/port/IPv4Area.h"
#include "sim/port/IPv6Area.h"
#include "sim/port/PortArea.h"
#include "sim/server/ServerArea.h"

namespace loadspring {
namespace sim {

class HTTPServerArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    HTTPServerArea(SimServer& sim, ServerArea server, PortArea ports, IPv4Area ipv4, IPv6Area ipv6);

    // ---- for other areas (on the server's thread) ------------------------------------------------
    // The running server listening on `tcpPort` of the port that holds
    // `address` (IPv4 or IPv6 text); nothing when nobody listens there.
    std::optional<RemoteId> listenerAt(const std::string& address, std::int32_t tcpPort) const;
    // The maximum segment size of the server's new connections.
    std::int32_t maximumSegmentSize(const RemoteId& server) const;
    // How the server runs its new connections (its TCP settings now).
    HTTPExchange::TcpEnd tcpEnd(const RemoteId& server) const;
    // The bytes per second the link between two ports carries: the slower of
    // their test interfaces (a missing port: 1 Gbit/s).
    std::int64_t bytesPerSecondBetween(const RemoteId& portA, const RemoteId& portB) const;
    // The port a server is on.
    RemoteId portOf(const RemoteId& server) const;
    // The server serves `exchange` for the client `clientId` (its
    // server-client id); kept while session storage is on.
    void serve(const RemoteId& server, const std::string& clientId, std::shared_ptr<HTTPExchange> exchange) const;
    // The exchange of the session kept for `clientId`; null when there is none.
    std::shared_ptr<const HTTPExchange> session(const RemoteId& server, const std::string& clientId) const;

    // ---- test controls ----------------------------------------------------------------------------
    std::vector<RemoteId> servers() const;
    void failServer(const RemoteId& server);
    std::vector<std::string> clientIdentifiers(const RemoteId& server) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
