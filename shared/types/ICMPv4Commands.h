#pragma once
// The commands of a port's ICMPv4 echo sessions ("ICMPv4." on the wire),
// as types/EchoCommandSet.h describes them; the IP-layer settings are the
// time to live (SetTTL) and the type-of-service byte (SetTypeOfService).

#include "rpc/Command.h"
#include "types/EchoCommandSet.h"

namespace Morvanta {
namespace Communication {
namespace ICMPv4 {

LS_ECHO_COMMANDS(SetTTL, SetTypeOfService);

}  // namespace ICMPv4

// Every command of this file (see rpc/Command.h).
using ICMPv4Commands = RPC::CommandList<LS_ECHO_LIST(ICMPv4, SetTTL, SetTypeOfService)>;

}  // namespace Communication
}  // namespace Morvanta
