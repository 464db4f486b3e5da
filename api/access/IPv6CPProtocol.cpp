#include "api/access/IPv6CPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "types/PPPCommands.h"

namespace API {

namespace Command = Morvanta::Communication::PPP::IPv6CP;

class IPv6CPProtocol::Impl {
public:
    explicit Impl(PPPProtocol& link) : link(link) {}
    PPPProtocol& link;
};

IPv6CPProtocol::IPv6CPProtocol(PPPProtocol& link) : PPPNetworkControlProtocol(link, "IPv6CP"), fImpl(new Impl(link)) {}

IPv6CPProtocol::~IPv6CPProtocol() = default;

bool IPv6CPProtocol::Initialize() {
    RegisterAttribute("InterfaceIdentifier", &IPv6CPProtocol::InterfaceIdentifierGet);
    RegisterAttribute("InterfaceIdentifierRemote", &IPv6CPProtocol::InterfaceIdentifierRemoteGet);
    return AbstractObject::Initialize();
}

bool IPv6CPProtocol::Finalize() { return AbstractObject::Finalize(); }

std::string IPv6CPProtocol::InterfaceIdentifierGet() const { return fImpl->link.Send<Command::GetLocalInterfaceId>(); }
std::string IPv6CPProtocol::InterfaceIdentifierRemoteGet() const {
    return fImpl->link.Send<Command::GetRemoteInterfaceId>();
}
void IPv6CPProtocol::Open() { fImpl->link.Send<Command::Open>(); }
void IPv6CPProtocol::Close() { fImpl->link.Send<Command::Close>(); }

}  // namespace API
