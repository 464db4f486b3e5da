/*
 * Gives the ICMPv6 echo protocol its concrete type on an IPv6 configuration and registers it as
 * that configuration's ICMP protocol; the session work lives in the shared base.
 */
#include "api/session/ICMPv6Protocol.h"

#include "api/port/AttachedChildren.h"
#include "api/port/IPv6Configuration.h"
#include "api/session/ICMPv6EchoSession.h"
#include "api/session/ICMPv6EchoSessionInfo.h"

namespace API {

ICMPv6Protocol::ICMPv6Protocol(IPv6Configuration& configuration) : EchoProtocol(configuration) {}

ICMPv6Protocol::~ICMPv6Protocol() = default;

// The configuration's ProtocolIcmpGet.
LS_CONFIGURATION_PROTOCOL(IPv6Configuration, ICMPv6Protocol, Icmp, new ICMPv6Protocol(*this))

}  // namespace API
