#pragma once
// The commands of schedules and schedule groups. A schedule command carries
// the schedule's remote id first; a schedule group command is addressed to
// the connection and carries the remote ids of the group's members on that
// server as one id list.

#include <tuple>
#include <vector>

#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace Schedule {

struct SetInitialTimeToWait {
    using argument_type = std::tuple<RPC::RemoteId, long long>;  // schedule, nanoseconds
    using result_type = void;
};
struct Prepare {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
struct Start {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
struct Stop {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
struct Destroy {
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};

}  // namespace Schedule

namespace ScheduleGroup {

struct Prepare {
    using argument_type = std::tuple<std::vector<RPC::RemoteId>>;
    using result_type = void;
};
struct Start {
    using argument_type = std::tuple<std::vector<RPC::RemoteId>>;
    using result_type = void;
};
struct Stop {
    using argument_type = std::tuple<std::vector<RPC::RemoteId>>;
    using result_type = void;
};

}  // namespace ScheduleGroup
}  // namespace Communication
}  // namespace Morvanta
