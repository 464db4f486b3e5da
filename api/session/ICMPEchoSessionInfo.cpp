/*
 * Gives ICMP echo statistics a concrete type; the shared echo-statistics base does all the work.
 */
#include "api/session/ICMPEchoSessionInfo.h"

#include "api/session/ICMPEchoSession.h"

namespace API {

ICMPEchoSessionInfo::ICMPEchoSessionInfo(ICMPEchoSession& session) : EchoSessionInfo(session) {}

ICMPEchoSessionInfo::~ICMPEchoSessionInfo() = default;

}  // namespace API
