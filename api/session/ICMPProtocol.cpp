/*
 * Gives the ICMP echo protocol its concrete type on an IPv4 configuration and registers it as that
 * configuration's ICMP protocol.
 */
#include "api/session/ICMPProtocol.h"

#include "api/port/AttachedChildren.h"
#include "api/port/IPv4Configuration.h"
#include "api/session/ICMPEchoSession.h"
#include "api/session/ICMPEchoSessionInfo.h"

namespace API {

ICMPProtocol::ICMPProtocol(IPv4Configuration& configuration) : EchoProtocol(configuration) {}

ICMPProtocol::~ICMPProtocol() = default;

// With no server object of its own, the protocol reaches the server through its configuration.
LoadspringServer* ICMPProtocol::ServerGet() const { return ConfigurationRef().ServerGet(); }

// The configuration's ProtocolIcmpGet.
LS_CONFIGURATION_PROTOCOL(IPv4Configuration, ICMPProtocol, Icmp, new ICMPProtocol(*this))

}  // namespace API
