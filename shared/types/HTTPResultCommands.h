#pragma once
// The result commands of the HTTP session information ("HTTP.SessionInfo." on
// the wire), as types/SessionResultCommandSet.h describes them.

#include "rpc/Command.h"
#include "types/SessionResultCommandSet.h"
#include "types/SessionResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace HTTP {
namespace SessionInfo {

LS_SESSION_RESULT_COMMANDS();

}  // namespace SessionInfo
}  // namespace HTTP

// Every command of this file (see rpc/Command.h).
using HTTPResultCommands = RPC::CommandList<LS_SESSION_RESULT_LIST(HTTP::SessionInfo)>;

}  // namespace Communication
}  // namespace Morvanta
