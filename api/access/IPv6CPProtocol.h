#pragma once
// The IPv6 control protocol (IPv6CP) of a PPP link: negotiates the session's
// interface identifiers on the server. The handle keeps nothing: every
// operation is one command with the link's remote id on the link's
// connection. Identifiers are texts of eight colon-separated hex bytes,
// passed on unchanged.

#include <string>

#include "api/access/PPPNetworkControlProtocol.h"
#include "api/core/Proxy.h"

namespace API {

class IPv6CPProtocol : public PPPNetworkControlProtocol, public proxy::Proxiable<IPv6CPProtocol> {
public:
    /// Sends nothing.
    explicit IPv6CPProtocol(PPPProtocol& link);
    ~IPv6CPProtocol() override;

    /// Registers "InterfaceIdentifier" and "InterfaceIdentifierRemote" (each asks the server).
    bool Initialize() override;

    /// The local interface identifier: at first derived from the port's MAC
    /// address, the negotiated one after a negotiation.
    std::string InterfaceIdentifierGet() const;
    /// The identifier the peer requested in the last negotiation;
    /// "00:00:00:00:00:00:00:00" before any.
    std::string InterfaceIdentifierRemoteGet() const;
    /// The administrative Open event: the protocol comes up with the session.
    void Open();
    /// The administrative Close event: the protocol stays down, or goes down.
    void Close();
};

}  // namespace API
