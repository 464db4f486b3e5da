#pragma once
// The commands of a port's ICMPv6 echo sessions ("ICMPv6." on the wire),
// as types/EchoCommandSet.h describes them; the IP-layer settings are the
// hop limit (SetHopLimit) and the traffic class (SetTrafficClass).

#include "rpc/Command.h"
#include "types/EchoCommandSet.h"

namespace Morvanta {
namespace Communication {

#define LS_ICMPV6_COMMANDS(X, C) LS_ECHO_COMMANDS(X, C, SetHopLimit, SetTrafficClass)

LS_COMMANDS(ICMPv6Commands, LS_ICMPV6_COMMANDS, ICMPv6);

}  // namespace Communication
}  // namespace Morvanta
