/*
 * Binds the ICMPv6 session's setters and getters to the shared echo-session base. Hop limit maps
 * to the base's first IP value and traffic class to its second, the same slots the ICMP session
 * uses for time to live and type of service.
 */
#include "api/session/ICMPv6EchoSession.h"

#include "api/session/ICMPv6EchoSessionInfo.h"
#include "api/session/ICMPv6Protocol.h"

namespace API {

ICMPv6EchoSession::ICMPv6EchoSession(ICMPv6Protocol& protocol, const Morvanta::RPC::RemoteId& id, int identifier)
    : EchoSession(protocol, id, identifier) {}

ICMPv6EchoSession::~ICMPv6EchoSession() = default;

void ICMPv6EchoSession::HopLimitSet(int value) { SetFirstIp(value); }
int ICMPv6EchoSession::HopLimitGet() const { return FirstIp(); }
void ICMPv6EchoSession::TrafficClassSet(int value) { SetSecondIp(value); }
int ICMPv6EchoSession::TrafficClassGet() const { return SecondIp(); }
void ICMPv6EchoSession::EchoStatisticsClear() { ClearCounters(); }
// The two overloads let a const session hand out only a const protocol.
ICMPv6Protocol* ICMPv6EchoSession::GetICMPv6Protocol() { return &ProtocolRef(); }
const ICMPv6Protocol* ICMPv6EchoSession::GetICMPv6Protocol() const { return &ProtocolRef(); }

}  // namespace API
