#pragma once
// The result commands of the HTTP session information ("HTTP.SessionInfo." on
// the wire), as types/SessionResultCommandSet.h describes them.

#include "rpc/Command.h"
#include "types/SessionResultCommandSet.h"
#include "types/SessionResultRecords.h"

namespace Morvanta {
namespace Communication {

#define LS_HTTP_RESULT_COMMANDS(X, C) LS_SESSION_RESULT_COMMANDS(X, C)

LS_COMMANDS(HTTPResultCommands, LS_HTTP_RESULT_COMMANDS, HTTP::SessionInfo);

}  // namespace Communication
}  // namespace Morvanta
