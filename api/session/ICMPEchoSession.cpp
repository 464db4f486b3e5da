/*
 * Binds the ICMP session's public setters and getters to the shared echo-session base. Time to
 * live maps to the base's first IP value and type of service to its second. Clearing the counters
 * and finding the protocol are passed straight through.
 */
#include "api/session/ICMPEchoSession.h"

#include "api/session/ICMPEchoSessionInfo.h"
#include "api/session/ICMPProtocol.h"

namespace API {

ICMPEchoSession::ICMPEchoSession(ICMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, int identifier)
    : EchoSession(protocol, id, identifier) {}

ICMPEchoSession::~ICMPEchoSession() = default;

void ICMPEchoSession::TtlSet(int value) { SetFirstIp(value); }
int ICMPEchoSession::TtlGet() const { return FirstIp(); }
void ICMPEchoSession::TypeOfServiceSet(int value) { SetSecondIp(value); }
int ICMPEchoSession::TypeOfServiceGet() const { return SecondIp(); }
void ICMPEchoSession::EchoStatsClear() { ClearCounters(); }
// The protocol is held by reference in the base, so the pointer returned here is never null.
ICMPProtocol* ICMPEchoSession::GetICMPProtocol() const { return &ProtocolRef(); }

}  // namespace API
