#pragma once
// The IPv4 control protocol (IPCP) of a PPP link: negotiates the session's
// IPv4 addresses on the server. The handle keeps nothing: every operation is
// one command with the link's remote id on the link's connection, and every
// getter asks the server. Addresses are dotted texts, passed on unchanged;
// the server refuses a malformed one (BadIPv4Address).

#include <string>

#include "api/access/PPPNetworkControlProtocol.h"
#include "api/core/Proxy.h"

namespace API {

class IPv4CPProtocol : public PPPNetworkControlProtocol, public proxy::Proxiable<IPv4CPProtocol> {
public:
    /// Sends nothing.
    explicit IPv4CPProtocol(PPPProtocol& link);
    ~IPv4CPProtocol() override;

    /// Registers "IPAddress" and "RemoteIPAddress" (each asks the server).
    bool Initialize() override;

    /// The address the local end proposes in the negotiation ("0.0.0.0": the
    /// peer provides one), as dotted text.
    void IpAddressSet(const std::string& ipAddress);
    /// Asks the peer to provide the local address in the negotiation.
    void IpAddressPeerProvided();
    /// The local address: the configured one before the negotiation, the
    /// negotiated one after it.
    std::string IpAddressGet() const;
    /// The address the peer requested in the last negotiation; "0.0.0.0" before any.
    std::string IpAddressRemoteGet() const;
    /// The administrative Open event: the protocol comes up with the session.
    void Open();
    /// The administrative Close event: the protocol stays down, or goes down.
    void Close();
};

}  // namespace API
