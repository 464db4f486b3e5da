/*
 * Implements the PPP link: the constructor creates the server-side link over the PPPoE client's
 * session, and Impl holds the client's port plus one ChildList per kind of sub-protocol. The Add
 * methods create handles parented to this link, and the Get methods list them. Every accessor goes
 * through impl(), which refuses any use once Finalize has released Impl.
 */
#include "api/access/PPPProtocol.h"

#include <stdexcept>

#include "api/access/CHAPProtocol.h"
#include "api/access/IPv4CPProtocol.h"
#include "api/access/IPv6CPProtocol.h"
#include "api/access/PAPProtocol.h"
#include "api/access/PPPoEClient.h"
#include "api/core/ChildList.h"
#include "types/PPPCommands.h"

namespace API {

class PPPProtocol::Impl {
public:
    explicit Impl(LoadspringPort& port) : port(port) {}

    // Releases the handles in the order IPv6CP, IPv4CP, CHAP, PAP.
    ~Impl() {
        ipv6cp.Clear();
        ipcp.Clear();
        chap.Clear();
        pap.Clear();
    }

    // A reference to the PPPoE client's port, taken at construction; PortGet hands out its
    // address.
    LoadspringPort& port;
    ChildList<PAPProtocol> pap;
    ChildList<CHAPProtocol> chap;
    ChildList<IPv4CPProtocol> ipcp;
    ChildList<IPv6CPProtocol> ipv6cp;
};

// The create command goes out in the member initializer, with the client's remote id, before Impl
// exists; if it throws, no Impl is allocated.
PPPProtocol::PPPProtocol(PPPoEClient& client)
    : AbstractObject(client, "PPP"),
      ClientObject(client.getClient(), client.Send<Morvanta::Communication::PPP::CreateOnTopOfPPPoE>()),
      fImpl(new Impl(*client.PortGet())) {}

PPPProtocol::~PPPProtocol() = default;

bool PPPProtocol::Initialize() { return AbstractObject::Initialize(); }

bool PPPProtocol::Finalize() {
    // Moving Impl out first makes impl() throw from this point on, even while the handles are
    // being released.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    return AbstractObject::Finalize();
}

PPPProtocol::Impl& PPPProtocol::impl() const {
    // Any accessor called after Finalize ends up here, because Finalize leaves fImpl null.
    if (!fImpl) throw std::logic_error("PPPProtocol used after it was finalized");
    return *fImpl;
}

LoadspringPort* PPPProtocol::PortGet() { return &impl().port; }
const LoadspringPort* PPPProtocol::PortGet() const { return &impl().port; }

// Each Add creates a handle with this link as its parent and appends it to the list for its kind.
PAPProtocol* PPPProtocol::AuthProtocolPapAdd() { return impl().pap.Create(*this); }
CHAPProtocol* PPPProtocol::AuthProtocolChapAdd() { return impl().chap.Create(*this); }
IPv4CPProtocol* PPPProtocol::NcpIpcpAdd() { return impl().ipcp.Create(*this); }
IPv6CPProtocol* PPPProtocol::NcpIpv6cpAdd() { return impl().ipv6cp.Create(*this); }

std::vector<PAPProtocol*> PPPProtocol::AuthProtocolPapGet() const { return impl().pap.Items(); }
std::vector<CHAPProtocol*> PPPProtocol::AuthProtocolChapGet() const { return impl().chap.Items(); }
std::vector<IPv4CPProtocol*> PPPProtocol::NcpIpcpGet() const { return impl().ipcp.Items(); }
std::vector<IPv6CPProtocol*> PPPProtocol::NcpIpv6cpGet() const { return impl().ipv6cp.Items(); }

}  // namespace API
