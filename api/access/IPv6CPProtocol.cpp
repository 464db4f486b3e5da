/*
 * Implements the IPv6CP handle like the IPCP one: Initialize publishes the local and remote
 * interface identifiers as attributes, and each getter and the Open and Close events send a single
 * IPv6CP command through the owning link.
 */
#include "api/access/IPv6CPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "types/PPPCommands.h"

namespace API {

namespace Command = Morvanta::Communication::PPP::IPv6CP;

// Unlike IPCP there is no setter: the local identifier can only be read.
IPv6CPProtocol::IPv6CPProtocol(PPPProtocol& link) : PPPNetworkControlProtocol(link, "IPv6CP") {}

IPv6CPProtocol::~IPv6CPProtocol() = default;

bool IPv6CPProtocol::Initialize() {
    RegisterAttribute("InterfaceIdentifier", &IPv6CPProtocol::InterfaceIdentifierGet);
    RegisterAttribute("InterfaceIdentifierRemote", &IPv6CPProtocol::InterfaceIdentifierRemoteGet);
    return AbstractObject::Initialize();
}

std::string IPv6CPProtocol::InterfaceIdentifierGet() const { return Link().Send<Command::GetLocalInterfaceId>(); }
std::string IPv6CPProtocol::InterfaceIdentifierRemoteGet() const {
    return Link().Send<Command::GetRemoteInterfaceId>();
}
void IPv6CPProtocol::Open() { Link().Send<Command::Open>(); }
void IPv6CPProtocol::Close() { Link().Send<Command::Close>(); }

}  // namespace API
