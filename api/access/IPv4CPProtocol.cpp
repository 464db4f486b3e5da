#include "api/access/IPv4CPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "types/PPPCommands.h"

namespace API {

namespace Command = Morvanta::Communication::PPP::IPv4CP;

class IPv4CPProtocol::Impl {
public:
    explicit Impl(PPPProtocol& link) : link(link) {}
    PPPProtocol& link;
};

IPv4CPProtocol::IPv4CPProtocol(PPPProtocol& link) : PPPNetworkControlProtocol(link, "IPv4CP"), fImpl(new Impl(link)) {}

IPv4CPProtocol::~IPv4CPProtocol() = default;

bool IPv4CPProtocol::Initialize() {
    RegisterAttribute("IPAddress", &IPv4CPProtocol::IpAddressGet);
    RegisterAttribute("RemoteIPAddress", &IPv4CPProtocol::IpAddressRemoteGet);
    return AbstractObject::Initialize();
}

bool IPv4CPProtocol::Finalize() { return AbstractObject::Finalize(); }

void IPv4CPProtocol::IpAddressSet(const std::string& ipAddress) {
    fImpl->link.Send<Command::SetLocalIPAddress>(ipAddress);
}
void IPv4CPProtocol::IpAddressPeerProvided() { fImpl->link.Send<Command::SetLocalIPAddressPeerProvided>(); }
std::string IPv4CPProtocol::IpAddressGet() const { return fImpl->link.Send<Command::GetLocalIPAddress>(); }
std::string IPv4CPProtocol::IpAddressRemoteGet() const { return fImpl->link.Send<Command::GetRemoteIPAddress>(); }
void IPv4CPProtocol::Open() { fImpl->link.Send<Command::Open>(); }
void IPv4CPProtocol::Close() { fImpl->link.Send<Command::Close>(); }

}  // namespace API
