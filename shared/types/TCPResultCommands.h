#pragma once
// The result commands of the TCP session information ("TCP.SessionInfo." on
// the wire), as types/SessionResultCommandSet.h describes them.

#include "rpc/Command.h"
#include "types/SessionResultCommandSet.h"
#include "types/SessionResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace TCP {
namespace SessionInfo {

LS_SESSION_RESULT_COMMANDS();

}  // namespace SessionInfo
}  // namespace TCP

// Every command of this file (see rpc/Command.h).
using TCPResultCommands = RPC::CommandList<LS_SESSION_RESULT_LIST(TCP::SessionInfo)>;

}  // namespace Communication
}  // namespace Morvanta
