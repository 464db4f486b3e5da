/*
 * Implements the IPCP handle as plain forwarding: each operation sends one IPv4CP command through
 * the owning PPP link. Initialize exposes the two address getters as description attributes, so
 * reading a description queries the server.
 */
#include "api/access/IPv4CPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "types/PPPCommands.h"

namespace API {

namespace Command = Morvanta::Communication::PPP::IPv4CP;

// The type text "IPv4CP" names the handle in the object tree under the link.
IPv4CPProtocol::IPv4CPProtocol(PPPProtocol& link) : PPPNetworkControlProtocol(link, "IPv4CP") {}

IPv4CPProtocol::~IPv4CPProtocol() = default;

bool IPv4CPProtocol::Initialize() {
    RegisterAttribute("IPAddress", &IPv4CPProtocol::IpAddressGet);
    RegisterAttribute("RemoteIPAddress", &IPv4CPProtocol::IpAddressRemoteGet);
    return AbstractObject::Initialize();
}

// The text is not checked here; the server decides whether the address is well formed.
void IPv4CPProtocol::IpAddressSet(const std::string& ipAddress) { Link().Send<Command::SetLocalIPAddress>(ipAddress); }
void IPv4CPProtocol::IpAddressPeerProvided() { Link().Send<Command::SetLocalIPAddressPeerProvided>(); }
std::string IPv4CPProtocol::IpAddressGet() const { return Link().Send<Command::GetLocalIPAddress>(); }
std::string IPv4CPProtocol::IpAddressRemoteGet() const { return Link().Send<Command::GetRemoteIPAddress>(); }
void IPv4CPProtocol::Open() { Link().Send<Command::Open>(); }
void IPv4CPProtocol::Close() { Link().Send<Command::Close>(); }

}  // namespace API
