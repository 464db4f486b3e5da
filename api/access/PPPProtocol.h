#pragma once
// The PPP link over the session of a PPPoE client, created by the client's
// Initialize ("PPP.CreateOnTopOfPPPoE" with the client's remote id) and
// handed out by PppGet. It holds the sub-protocol handles a script adds: PAP
// and CHAP authentication, IPv4 and IPv6 control protocols. None of them has
// a server object of its own: each sends its commands with the link's remote
// id on the link's connection.
//
// Adding and listing handles send nothing; a link may hold any number of each
// kind, kept in the order added until the link is released, which releases
// the IPv6CP handles, then IPv4CP, CHAP and PAP (each list in the order
// added) and sends nothing.

#include <memory>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class CHAPProtocol;
class IPv4CPProtocol;
class IPv6CPProtocol;
class LoadspringPort;
class PAPProtocol;
class PPPoEClient;

class PPPProtocol : public AbstractObject,
                    public Morvanta::RPC::ClientObject<PPPProtocol>,
                    public proxy::Proxiable<PPPProtocol> {
public:
    /// Sends "PPP.CreateOnTopOfPPPoE" with the client's remote id; a failure propagates.
    explicit PPPProtocol(PPPoEClient& client);
    ~PPPProtocol() override;

    /// Registers no attribute.
    bool Initialize() override;
    /// Releases the handles (IPv6CP, IPv4CP, CHAP, PAP); sends nothing.
    bool Finalize() override;

    /// The port of the PPPoE client.
    LoadspringPort* PortGet();
    const LoadspringPort* PortGet() const;

    /// Adds a PAP handle (peer id and password); sends nothing.
    PAPProtocol* AuthProtocolPapAdd();
    /// Adds a CHAP handle (secret); sends nothing.
    CHAPProtocol* AuthProtocolChapAdd();
    /// Adds an IPv4 control protocol (IPCP) handle; sends nothing.
    IPv4CPProtocol* NcpIpcpAdd();
    /// Adds an IPv6 control protocol (IPv6CP) handle; sends nothing.
    IPv6CPProtocol* NcpIpv6cpAdd();

    /// The PAP handles, in the order added.
    std::vector<PAPProtocol*> AuthProtocolPapGet() const;
    /// The CHAP handles, in the order added.
    std::vector<CHAPProtocol*> AuthProtocolChapGet() const;
    /// The IPv4 control protocol handles, in the order added.
    std::vector<IPv4CPProtocol*> NcpIpcpGet() const;
    /// The IPv6 control protocol handles, in the order added.
    std::vector<IPv6CPProtocol*> NcpIpv6cpGet() const;

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
