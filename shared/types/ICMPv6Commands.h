#pragma once
// The commands of a port's ICMPv6 echo sessions ("ICMPv6." on the wire),
// as types/EchoCommandSet.h describes them; the IP-layer settings are the
// hop limit (SetHopLimit) and the traffic class (SetTrafficClass).

#include "rpc/Command.h"
#include "types/EchoCommandSet.h"

namespace Morvanta {
namespace Communication {
namespace ICMPv6 {

LS_ECHO_COMMANDS(SetHopLimit, SetTrafficClass);

}  // namespace ICMPv6

// Every command of this file (see rpc/Command.h).
using ICMPv6Commands = RPC::CommandList<LS_ECHO_LIST(ICMPv6, SetHopLimit, SetTrafficClass)>;

}  // namespace Communication
}  // namespace Morvanta
