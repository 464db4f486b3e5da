#pragma once
// The commands of a port's ICMPv4 echo sessions ("ICMPv4." on the wire),
// as types/EchoCommandSet.h describes them; the IP-layer settings are the
// time to live (SetTTL) and the type-of-service byte (SetTypeOfService).

#include "rpc/Command.h"
#include "types/EchoCommandSet.h"

namespace Morvanta {
namespace Communication {

#define LS_ICMPV4_COMMANDS(X, C) LS_ECHO_COMMANDS(X, C, SetTTL, SetTypeOfService)

LS_COMMANDS(ICMPv4Commands, LS_ICMPV4_COMMANDS, ICMPv4);

}  // namespace Communication
}  // namespace Morvanta
