#pragma once
// The result commands of the TCP session information ("TCP.SessionInfo." on
// the wire), as types/SessionResultCommandSet.h describes them.

#include "rpc/Command.h"
#include "types/SessionResultCommandSet.h"
#include "types/SessionResultRecords.h"

namespace Morvanta {
namespace Communication {

#define LS_TCP_RESULT_COMMANDS(X, C) LS_SESSION_RESULT_COMMANDS(X, C)

LS_COMMANDS(TCPResultCommands, LS_TCP_RESULT_COMMANDS, TCP::SessionInfo);

}  // namespace Communication
}  // namespace Morvanta
