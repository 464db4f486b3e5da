#pragma once
// The simulated test server's PPPoE clients and their PPP links, with the
// access concentrator of the segment that answers them:
//
//   "PPPoE.Client.Create"       [port id] -> client id (any number per port)
//   "PPPoE.Client.SetServiceName" [id, text]
//   "PPPoE.Client.Start"        [id] -> session id (the concentrator's next one).
//                               The concentrator must offer the service name
//                               (the empty name asks for any service), else
//                               PPPoEServiceNameError <name>; a silent one:
//                               PPPoEDiscoveryTimeout; credentials that do not
//                               match what it requires (PAP peer id and
//                               password, or a CHAP secret), or failNext:
//                               SessionUnavailable (the text names no secret).
//                               Then the status is SessionActive and every
//                               open control protocol is negotiated
//   "PPPoE.Client.Terminate"    [id]: status Terminated, the protocols down
//   "PPPoE.Client.GetStatus"    [id] -> 0 Initial .. 4 Terminated
//   "PPP.CreateOnTopOfPPPoE"    [client id] -> link id
//   "PPP.PAP.SetConfig"         [link, peer id, password]
//   "PPP.CHAP.SetSecret"        [link, secret]
//   "PPP.IPv4CP.SetLocalIPAddress" [link, text]: no IPv4 address: BadIPv4Address;
//                               "0.0.0.0" asks the peer for one
//   "PPP.IPv4CP.SetLocalIPAddressPeerProvided", "...Open", "...Close"  [link]
//   "PPP.IPv4CP.GetLocalIPAddress"  -> the configured address, the negotiated
//                               one while the session is up (a pool address when
//                               the peer provides it)
//   "PPP.IPv4CP.GetRemoteIPAddress" -> the concentrator's, "0.0.0.0" before a negotiation
//   "PPP.IPv6CP.GetLocalInterfaceId" -> the modified EUI-64 of the port's MAC
//                               (all zero while the port has none)
//   "PPP.IPv6CP.GetRemoteInterfaceId" -> the concentrator's, all zero before
//
// The journal masks the PAP password and the CHAP secret. Clients and links
// go with their port.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class PppoeArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    enum class Authentication { None, PAP, CHAP };

    struct Concentrator {
        std::set<std::string> serviceNames{"internet"};  // offered; "" always matches
        bool silent = false;
        bool failNext = false;  // the next start fails with SessionUnavailable
        Authentication authentication = Authentication::None;
        std::string peerId = "user";      // PAP
        std::string password = "secret";  // PAP
        std::string secret = "secret";    // CHAP
        int nextSessionId = 1;
        std::string address = "203.0.113.1";  // its own IPv4 address
        std::string poolStart = "203.0.113.10";
        std::string interfaceId = "02:00:5e:ff:fe:00:53:02";
    };

    struct Link {
        RemoteId id;
        RemoteId client;
        std::optional<std::string> papPeerId, papPassword, chapSecret;
        std::string requestedAddress = "0.0.0.0";
        bool ipcpOpen = true;
        bool ipv6cpOpen = true;
        std::string localAddress;  // negotiated; empty while down
        std::string remoteAddress = "0.0.0.0";
        std::string remoteInterfaceId = "00:00:00:00:00:00:00:00";
    };

    struct Client {
        RemoteId id;
        RemoteId port;
        std::string serviceName;
        int status = 0;
        int sessionId = 0;
    };

    PppoeArea(SimServer& sim, PortArea ports);

    // ---- test controls ----------------------------------------------------------------------------
    void setConcentrator(Concentrator concentrator);
    Concentrator concentrator() const;
    std::optional<Client> client(const RemoteId& id) const;
    std::optional<Link> link(const RemoteId& id) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
