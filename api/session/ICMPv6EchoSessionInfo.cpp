/*
 * Gives ICMPv6 echo statistics a concrete type; the shared echo-statistics base does all the work.
 */
#include "api/session/ICMPv6EchoSessionInfo.h"

#include "api/session/ICMPv6EchoSession.h"

namespace API {

ICMPv6EchoSessionInfo::ICMPv6EchoSessionInfo(ICMPv6EchoSession& session) : EchoSessionInfo(session) {}

ICMPv6EchoSessionInfo::~ICMPv6EchoSessionInfo() = default;

}  // namespace API
