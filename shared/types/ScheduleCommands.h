#pragma once
// The commands of schedules and schedule groups. A schedule command carries
// the schedule's remote id first; a schedule group command is addressed to
// the connection and carries the remote ids of the group's members on that
// server as one id list.

#include <tuple>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {

#define LS_SCHEDULE_ROWS(X, C)                                 \
    /* schedule, nanoseconds */                                \
    X(C, SetInitialTimeToWait, void, RPC::RemoteId, long long) \
    X(C, Prepare, void, RPC::RemoteId)                         \
    X(C, Start, void, RPC::RemoteId)                           \
    X(C, Stop, void, RPC::RemoteId)                            \
    X(C, Destroy, void, RPC::RemoteId)

#define LS_SCHEDULE_GROUP_ROWS(X, C)                \
    X(C, Prepare, void, std::vector<RPC::RemoteId>) \
    X(C, Start, void, std::vector<RPC::RemoteId>)   \
    X(C, Stop, void, std::vector<RPC::RemoteId>)

// The commands of this file, namespace by namespace.
#define LS_SCHEDULE_COMMANDS(X, ...) LS_SCHEDULE_ROWS(X, Schedule) LS_SCHEDULE_GROUP_ROWS(X, ScheduleGroup)

LS_COMMANDS(ScheduleCommands, LS_SCHEDULE_COMMANDS, _);

}  // namespace Communication
}  // namespace Morvanta
