/*
 * Simulates PPPoE clients on ports and PPP links on those clients, all answered by a single
 * concentrator whose settings live in the shared State. The client store hangs under the ports and
 * the link store under the clients, matching the parents noted at the stores. Start is the only
 * step that negotiates. It checks the concentrator, then the link's credentials, and fills in the
 * link's addresses for whichever of IPv4CP and IPv6CP is open at that moment. Terminate and the
 * Close handlers clear what was negotiated, a reset restores every default, and the test controls
 * read and write the state on the sim loop.
 */
#include "sim/access/PppoeArea.h"

#include <cstdio>
#include <utility>

#include "sim/access/AddressPool.h"
#include "sim/core/ControlText.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "types/IPv4Address.h"
#include "types/MACAddress.h"
#include "types/PPPCommands.h"
#include "types/PPPoECommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = PppoeArea::RemoteId;
using Client = PppoeArea::Client;
using Link = PppoeArea::Link;
namespace Errors = Morvanta::Communication;
namespace PPPoE = Morvanta::Communication::PPPoE::Client;
namespace PPP = Morvanta::Communication::PPP;
using Status = PPPoE::Status;

// Held by the area and by copies of the shared pointer in every handler, so handlers stay valid
// however long the area object lives; PortLinks supplies the sim and the port store.
struct PppoeArea::State : PortLinks {
    using PortLinks::PortLinks;

    Concentrator concentrator;
    // The next offset into the concentrator's pool, taken by each peer-provided address at Start;
    // only a reset sets it back to 0.
    int nextPoolOffset = 0;
    ObjectStore<Client> clients{"PPPoE client"};  // parent: the port
    ObjectStore<Link> links{"PPP link"};          // parent: the client
};

namespace {

using State = PppoeArea::State;
using Call = SimServer::Call;

// The modified EUI-64 of a MAC text, as eight colon-separated bytes.
std::string InterfaceIdOf(const std::string& mac) {
    // An empty MAC, or one that does not parse, yields the same all-zero interface id that Down
    // writes.
    Morvanta::MACAddress address;
    if (mac.empty() || !address.assign(mac)) return "00:00:00:00:00:00:00:00";
    const auto& b = address.bytes();
    char text[32];
    // The universal/local bit of the first byte is flipped and ff:fe goes in the middle, e.g.
    // 02:00:5e:00:53:01 gives 00:00:5e:ff:fe:00:53:01.
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:ff:fe:%02x:%02x:%02x", b[0] ^ 0x02, b[1], b[2], b[3], b[4], b[5]);
    return text;
}

// The protocols go down: nothing negotiated any more.
void Down(Link& link) {
    // The open flags and the requested address are kept, so a later Start negotiates again with
    // the same settings.
    link.localAddress.clear();
    link.remoteAddress = "0.0.0.0";
    link.remoteInterfaceId = "00:00:00:00:00:00:00:00";
}

// The area's test controls on the control endpoint: pppoe-concentrator silent on|off, pppoe-concentrator fail-next,
// pppoe-concentrator services NAME...
void InstallControls(SimServer& sim, PppoeArea area) {
    sim.addControlVerb("pppoe-concentrator", [area](control::Words& words) mutable {
        // Reads the current settings, changes one of them and writes them all back, so the other
        // settings stay as they were.
        PppoeArea::Concentrator settings = area.concentrator();
        const std::string setting = words.next("silent, fail-next or services");
        if (setting == "silent") {
            settings.silent = control::OnOff(words.next("on or off"));
        } else if (setting == "fail-next") {
            settings.failNext = true;
        } else if (setting == "services") {
            // The listed names replace the whole set; with no names the set is empty, and any
            // Start with a non-empty service name then fails.
            settings.serviceNames = {};
            for (const std::string& name : control::Split(words.rest(), ' ')) {
                if (!name.empty()) settings.serviceNames.insert(name);
            }
        } else {
            throw std::invalid_argument("expected silent, fail-next or services: " + setting);
        }
        // The services setting has already consumed the rest of the words, so only the other two
        // check that nothing follows.
        if (setting != "services") words.end();
        area.setConcentrator(std::move(settings));
        return std::string();
    });
}

}  // namespace

PppoeArea::PppoeArea(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(sim, ports)) {
    const std::shared_ptr<State> state = fState;
    ports.cascadeTo(Held(state, &State::clients));
    state->clients.cascadeTo(Held(state, &State::links));
    // On reset the concentrator, the pool offset and both stores return to their defaults.
    sim.onReset([state] {
        state->concentrator = Concentrator();
        state->nextPoolOffset = 0;
        state->clients.clear();
        state->links.clear();
    });

    const auto client = [state](const RemoteId& id) -> Client& { return state->clients.require(id); };
    const auto link = [state](const RemoteId& id) -> Link& { return state->links.require(id); };
    // The link of a client; nothing when it has none yet.
    const auto linkOf = [state](const RemoteId& id) { return state->links.firstChildOf(id); };

    // A client can only be created on a port the port store knows.
    HandleCreate<PPPoE::Create>(
        sim, state, &State::clients, [state](const RemoteId& port) { state->ports.require(port); },
        MakeWithIds(&Client::port));
    sim.handle<PPPoE::SetServiceName>(
        [client](Call&, const RemoteId& id, const std::string& name) { client(id).serviceName = name; });
    sim.handle<PPPoE::GetStatus>([client](Call&, const RemoteId& id) { return client(id).status; });

    // The checks run in this order: silence, then service name, then authentication and fail-next.
    // A silent concentrator leaves the status at Discovering, while a service-name mismatch
    // returns it to Initial.
    sim.handle<PPPoE::Start>([state, client, linkOf](Call&, const RemoteId& id) {
        Client& c = client(id);
        Concentrator& concentrator = state->concentrator;
        c.status = static_cast<int>(Status::Discovering);
        if (concentrator.silent) throw Errors::PPPoEDiscoveryTimeout("No PADO received");
        // An empty service name is accepted by any concentrator.
        if (!c.serviceName.empty() && concentrator.serviceNames.count(c.serviceName) == 0) {
            c.status = static_cast<int>(Status::Initial);
            throw Errors::PPPoEServiceNameError(c.serviceName);
        }
        c.status = static_cast<int>(Status::Requesting);
        Link* l = linkOf(id);
        bool authenticated = true;
        // Under PAP or CHAP a client without a link never authenticates, because the credentials
        // are stored on the link.
        switch (concentrator.authentication) {
            case Authentication::None: break;
            case Authentication::PAP:
                authenticated =
                    l != nullptr && l->papPeerId == concentrator.peerId && l->papPassword == concentrator.password;
                break;
            case Authentication::CHAP: authenticated = l != nullptr && l->chapSecret == concentrator.secret; break;
        }
        // fail-next is consumed by the next Start that gets this far, whether that Start fails
        // because of it or because authentication failed.
        if (concentrator.failNext || !authenticated) {
            concentrator.failNext = false;
            c.status = static_cast<int>(Status::Terminated);
            throw Errors::SessionUnavailable(authenticated ? "The session could not be set up"
                                                           : "Authentication failed");
        }
        c.status = static_cast<int>(Status::SessionActive);
        // Each successful Start takes a new session id, also when it restarts an active client.
        c.sessionId = concentrator.nextSessionId++;
        if (l != nullptr) {
            if (l->ipcpOpen) {
                l->localAddress = l->requestedAddress == "0.0.0.0"
                                      ? PoolAddress(concentrator.poolStart, state->nextPoolOffset++)
                                      : l->requestedAddress;
                l->remoteAddress = concentrator.address;
            }
            // A protocol that is opened only after Start gets no addresses until the next Start.
            if (l->ipv6cpOpen) l->remoteInterfaceId = concentrator.interfaceId;
        }
        return c.sessionId;
    });
    sim.handle<PPPoE::Terminate>([client, linkOf](Call&, const RemoteId& id) {
        client(id).status = static_cast<int>(Status::Terminated);
        // A client without a link only changes its status.
        if (Link* l = linkOf(id)) Down(*l);
    });

    // A link can only be created on a known client.
    HandleCreate<PPP::CreateOnTopOfPPPoE>(
        sim, state, &State::links, [state](const RemoteId& clientId) { state->clients.require(clientId); },
        MakeWithIds(&Link::client));
    sim.handle<PPP::PAP::SetConfig>(
        [link](Call&, const RemoteId& id, const std::string& peerId, const std::string& password) {
            Link& l = link(id);
            l.papPeerId = peerId;
            l.papPassword = password;
        });
    sim.handle<PPP::CHAP::SetSecret>(
        [link](Call&, const RemoteId& id, const std::string& secret) { link(id).chapSecret = secret; });

    sim.handle<PPP::IPv4CP::SetLocalIPAddress>([link](Call&, const RemoteId& id, const std::string& text) {
        Link& l = link(id);
        Morvanta::IPv4Address address;
        if (!address.assign(text)) throw Errors::BadIPv4Address(text);
        // Stores the parsed address's own text, so the getter returns it in canonical form.
        l.requestedAddress = address.toString();
    });
    sim.handle<PPP::IPv4CP::SetLocalIPAddressPeerProvided>(
        [link](Call&, const RemoteId& id) { link(id).requestedAddress = "0.0.0.0"; });
    sim.handle<PPP::IPv4CP::GetLocalIPAddress>([link](Call&, const RemoteId& id) {
        const Link& l = link(id);
        // Returns the negotiated address while there is one, otherwise the requested one.
        return l.localAddress.empty() ? l.requestedAddress : l.localAddress;
    });
    sim.handle<PPP::IPv4CP::GetRemoteIPAddress>([link](Call&, const RemoteId& id) { return link(id).remoteAddress; });
    sim.handle<PPP::IPv4CP::Open>([link](Call&, const RemoteId& id) { link(id).ipcpOpen = true; });
    sim.handle<PPP::IPv4CP::Close>([link](Call&, const RemoteId& id) {
        Link& l = link(id);
        l.ipcpOpen = false;
        l.localAddress.clear();
        l.remoteAddress = "0.0.0.0";
    });

    sim.handle<PPP::IPv6CP::GetLocalInterfaceId>([state, link](Call&, const RemoteId& id) {
        // The id comes from the MAC of the client's port; once that port is gone it is all zeros.
        const Client& c = state->clients.require(link(id).client);
        const std::optional<PortArea::Port> port = state->ports.find(c.port);
        return InterfaceIdOf(port ? port->mac : std::string());
    });
    sim.handle<PPP::IPv6CP::GetRemoteInterfaceId>(
        [link](Call&, const RemoteId& id) { return link(id).remoteInterfaceId; });
    sim.handle<PPP::IPv6CP::Open>([link](Call&, const RemoteId& id) { link(id).ipv6cpOpen = true; });
    sim.handle<PPP::IPv6CP::Close>([link](Call&, const RemoteId& id) {
        Link& l = link(id);
        l.ipv6cpOpen = false;
        l.remoteInterfaceId = "00:00:00:00:00:00:00:00";
    });
    InstallControls(sim, *this);
}

void PppoeArea::setConcentrator(Concentrator concentrator) {
    // Runs on the sim loop, like the other accessors, so the state is only touched there.
    fState->sim.onLoop([&] { fState->concentrator = std::move(concentrator); });
}
PppoeArea::Concentrator PppoeArea::concentrator() const {
    return fState->sim.onLoop([this] { return fState->concentrator; });
}

// Returns a copy of the client, empty when the id is unknown, so later changes by the handlers do
// not show through.
std::optional<Client> PppoeArea::client(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->clients.copyOf(id); });
}

std::optional<Link> PppoeArea::link(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->links.copyOf(id); });
}

}  // namespace sim
}  // namespace loadspring
