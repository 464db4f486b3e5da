#pragma once
// The simulated server's schedules and schedule-group runs.
//
// Schedules are created by the areas whose objects own them (IGMP sessions,
// MLD sessions, HTTP clients) through Create(); this area serves the
// "Schedule.*" commands on them and the connection-level "ScheduleGroup.*"
// commands, whose id lists may also name objects of other areas (streams,
// HTTP clients) that those areas admit with AdmitGroupMembers().
//
// A command naming an unknown id fails with the server error InvalidConfig
// and changes nothing; a group command checks all its ids first.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

class ScheduleArea {
public:
    enum class RunState { Created, Prepared, Started, Stopped };

    struct ScheduleState {
        Morvanta::RPC::RemoteId owner;
        std::string type;
        std::int64_t initialTimeToWait = 0;
        RunState state = RunState::Created;
        std::int64_t startedAt = 0;  // sim clock of the last start ("Schedule.Start", "ScheduleGroup.Start")
    };

    // Installs the handlers on `sim` (before or after it started). The
    // handlers share the area's state, so they stay valid after the area goes.
    explicit ScheduleArea(SimServer& sim);

    // A new schedule of `type` for the object `owner`; its remote id.
    Morvanta::RPC::RemoteId Create(const Morvanta::RPC::RemoteId& owner, const std::string& type);
    // Objects of another area that schedule groups may hold: `isMember` tells
    // whether an id is one of them (called on the server's thread).
    void AdmitGroupMembers(std::function<bool(const Morvanta::RPC::RemoteId&)> isMember);
    // Called (on the server's thread) with the ids of a "ScheduleGroup.*"
    // command after it succeeded, and the run state it set.
    using GroupListener = std::function<void(const std::vector<Morvanta::RPC::RemoteId>& ids, RunState to)>;
    void OnGroupRun(GroupListener listener);

    // The schedule, or nothing when it does not exist (never created or destroyed).
    std::optional<ScheduleState> Find(const Morvanta::RPC::RemoteId& id) const;
    // Run state of any group member (schedules included) after the group
    // commands and schedule commands so far; nothing when it never ran.
    std::optional<RunState> RunStateOf(const Morvanta::RPC::RemoteId& id) const;
    // Number of live schedules.
    std::size_t Count() const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
