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
namespace Schedule {

LS_COMMAND(SetInitialTimeToWait, void, RPC::RemoteId, long long);  // schedule, nanoseconds
LS_COMMAND(Prepare, void, RPC::RemoteId);
LS_COMMAND(Start, void, RPC::RemoteId);
LS_COMMAND(Stop, void, RPC::RemoteId);
LS_COMMAND(Destroy, void, RPC::RemoteId);

}  // namespace Schedule

namespace ScheduleGroup {

LS_COMMAND(Prepare, void, std::vector<RPC::RemoteId>);
LS_COMMAND(Start, void, std::vector<RPC::RemoteId>);
LS_COMMAND(Stop, void, std::vector<RPC::RemoteId>);

}  // namespace ScheduleGroup

// Every command of this file (see rpc/Command.h).
using ScheduleCommands =
    RPC::CommandList<Schedule::SetInitialTimeToWait, Schedule::Prepare, Schedule::Start, Schedule::Stop,
                     Schedule::Destroy, ScheduleGroup::Prepare, ScheduleGroup::Start, ScheduleGroup::Stop>;

}  // namespace Communication
}  // namespace Morvanta
