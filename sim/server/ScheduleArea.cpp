/*
 * Keeps the schedules in an ObjectStore keyed by remote id. It also keeps, in otherMembers, the
 * run states that group commands set on other areas' objects. "Schedule.*" handlers act on one
 * stored schedule. Group handlers go through setGroup, which checks every id against the store and
 * the admitted predicates before writing anything, then tells the group listeners. The test-facing
 * methods run on the server loop through onLoop. A reset empties the schedules and other members
 * but keeps the predicates and listeners.
 */
#include "sim/server/ScheduleArea.h"

#include <map>
#include <utility>
#include <vector>

#include "sim/core/Listeners.h"
#include "sim/core/ObjectStore.h"
#include "types/ScheduleCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RemoteId;
namespace Commands = Morvanta::Communication;

struct ScheduleArea::State {
    explicit State(SimServer& sim) : sim(sim) {}

    SimServer& sim;
    ObjectStore<ScheduleState> schedules{"schedule"};
    // Only ids that an admitted predicate accepted and a successful group command named are stored
    // here.
    std::map<RemoteId, RunState> otherMembers;  // run states of members of other areas
    std::vector<std::function<bool(const RemoteId&)>> admitted;
    Listeners<std::vector<RemoteId>, RunState> groupListeners;

    bool isOtherMember(const RemoteId& id) const {
        // One accepting predicate is enough. With none admitted, only stored schedules can be
        // group members.
        for (const auto& isMember : admitted) {
            if (isMember(id)) return true;
        }
        return false;
    }

    // A group command: every id is checked before any changes.
    void setGroup(const std::vector<RemoteId>& ids, RunState to, std::int64_t now) {
        // Two passes: if the third id is unknown, the first two keep their states, and no listener
        // hears of the call.
        for (const RemoteId& id : ids) {
            if (!schedules.contains(id) && !isOtherMember(id)) {
                throw Commands::InvalidConfig("Unknown schedule group member: " + id.toString());
            }
        }
        for (const RemoteId& id : ids) {
            // A stored schedule wins over a predicate that also accepts the id, so its state is
            // never shadowed in otherMembers.
            if (ScheduleState* schedule = schedules.find(id)) {
                schedule->state = to;
                // startedAt is stamped only on Start, so after a later Prepare or Stop it still
                // holds the last start time.
                if (to == RunState::Started) schedule->startedAt = now;
            } else {
                otherMembers[id] = to;
            }
        }
        // Listeners get the ids exactly as sent, duplicates and order included.
        groupListeners.tell(ids, to);
    }
};

namespace {

using State = ScheduleArea::State;
using RunState = ScheduleArea::RunState;
using ScheduleState = ScheduleArea::ScheduleState;
using Call = SimServer::Call;

// "Schedule.Prepare", "Schedule.Start", "Schedule.Stop".
template <class Cmd>
void SetRunState(SimServer& sim, const std::shared_ptr<State>& state, RunState to) {
    sim.handle<Cmd>([state, to](Call& call, const RemoteId& id) {
        ScheduleState& schedule = state->schedules.require(id);
        schedule.state = to;
        // Unlike the group path, this single-schedule command cannot name other areas' objects,
        // and it tells no listener.
        if (to == RunState::Started) schedule.startedAt = call.sim.clock().now();
    });
}

// "ScheduleGroup.Prepare", "ScheduleGroup.Start", "ScheduleGroup.Stop".
template <class Cmd>
void SetGroupRunState(SimServer& sim, const std::shared_ptr<State>& state, RunState to) {
    sim.handle<Cmd>([state, to](Call& call, const std::vector<RemoteId>& ids) {
        state->setGroup(ids, to, call.sim.clock().now());
    });
}

}  // namespace

ScheduleArea::ScheduleArea(SimServer& sim) : fState(std::make_shared<State>(sim)) {
    const std::shared_ptr<State> state = fState;
    namespace Schedule = Commands::Schedule;
    namespace ScheduleGroup = Commands::ScheduleGroup;

    sim.handle<Schedule::SetInitialTimeToWait>(
        [state](Call&, const RemoteId& id, long long wait) { state->schedules.require(id).initialTimeToWait = wait; });
    SetRunState<Schedule::Prepare>(sim, state, RunState::Prepared);
    SetRunState<Schedule::Start>(sim, state, RunState::Started);
    SetRunState<Schedule::Stop>(sim, state, RunState::Stopped);
    sim.handle<Schedule::Destroy>([state](Call&, const RemoteId& id) {
        // require throws for an unknown id first, so destroying a missing schedule fails with
        // InvalidConfig.
        state->schedules.require(id);
        state->schedules.remove(id);
    });
    SetGroupRunState<ScheduleGroup::Prepare>(sim, state, RunState::Prepared);
    SetGroupRunState<ScheduleGroup::Start>(sim, state, RunState::Started);
    SetGroupRunState<ScheduleGroup::Stop>(sim, state, RunState::Stopped);
    // The admitted predicates and the group listeners survive a reset, so areas need not register
    // again.
    sim.onReset([state] {
        state->schedules.clear();
        state->otherMembers.clear();
    });
}

RemoteId ScheduleArea::Create(const RemoteId& owner, const std::string& type) {
    const RemoteId id = fState->sim.newId();
    fState->sim.onLoop([&] {
        // Every schedule starts Created with no initial wait and startedAt 0, and it is stored
        // with its owner.
        fState->schedules.insert(id, ScheduleState{owner, type, 0, RunState::Created, 0}, owner);
    });
    return id;
}

void ScheduleArea::AdmitGroupMembers(std::function<bool(const RemoteId&)> isMember) {
    fState->sim.onLoop([&] { fState->admitted.push_back(std::move(isMember)); });
}

void ScheduleArea::OnGroupRun(GroupListener listener) {
    fState->sim.onLoop([&] { fState->groupListeners.add(std::move(listener)); });
}

std::optional<ScheduleArea::ScheduleState> ScheduleArea::Find(const RemoteId& id) const {
    return fState->sim.onLoop([&]() -> std::optional<ScheduleState> {
        const ScheduleState* found = fState->schedules.find(id);
        if (found == nullptr) return std::nullopt;
        return *found;
    });
}

std::optional<ScheduleArea::RunState> ScheduleArea::RunStateOf(const RemoteId& id) const {
    return fState->sim.onLoop([&]() -> std::optional<RunState> {
        if (const ScheduleState* schedule = fState->schedules.find(id)) {
            // A schedule no command has run is reported as nothing, like an id that never ran.
            if (schedule->state == RunState::Created) return std::nullopt;
            return schedule->state;
        }
        auto other = fState->otherMembers.find(id);
        if (other == fState->otherMembers.end()) return std::nullopt;
        return other->second;
    });
}

std::size_t ScheduleArea::Count() const {
    return fState->sim.onLoop([this] { return fState->schedules.size(); });
}

}  // namespace sim
}  // namespace loadspring
