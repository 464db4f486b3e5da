#include "sim/server/ScheduleArea.h"

#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RemoteId;
using Tree = SimServer::Tree;

struct ScheduleArea::State {
    mutable std::mutex mutex;
    std::map<RemoteId, ScheduleState> schedules;
    std::map<RemoteId, RunState> otherMembers;  // run states of members of other areas
    std::vector<std::function<bool(const RemoteId&)>> admitted;
    SimServer* sim = nullptr;

    // With the mutex held.
    ScheduleState& schedule(const RemoteId& id) {
        auto found = schedules.find(id);
        if (found == schedules.end())
            throw Morvanta::Communication::InvalidConfig("Unknown schedule: " + id.toString());
        return found->second;
    }
    bool isOtherMember(const RemoteId& id) const {
        for (const auto& isMember : admitted) {
            if (isMember(id)) return true;
        }
        return false;
    }
};

namespace {

RemoteId IdArgument(const Tree& args) {
    std::tuple<RemoteId> id;
    Morvanta::RPC::Unpack(args, id);
    if (std::get<0>(id).empty()) throw Morvanta::Communication::InvalidConfig("Missing schedule id");
    return std::get<0>(id);
}

std::vector<RemoteId> IdListArgument(const Tree& args) {
    std::tuple<std::vector<RemoteId>> ids;
    Morvanta::RPC::Unpack(args, ids);
    return std::get<0>(ids);
}

using State = ScheduleArea::State;
using RunState = ScheduleArea::RunState;

// "Schedule.Prepare", "Schedule.Start", "Schedule.Stop".
SimServer::Handler SetRunState(std::shared_ptr<State> state, RunState to) {
    return [state, to](SimServer::Call& call) {
        const RemoteId id = IdArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->schedule(id).state = to;
        return Tree();
    };
}

// "ScheduleGroup.Prepare", "ScheduleGroup.Start", "ScheduleGroup.Stop".
SimServer::Handler SetGroupRunState(std::shared_ptr<State> state, RunState to) {
    return [state, to](SimServer::Call& call) {
        const std::vector<RemoteId> ids = IdListArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const RemoteId& id : ids) {
            if (state->schedules.count(id) == 0 && !state->isOtherMember(id)) {
                throw Morvanta::Communication::InvalidConfig("Unknown schedule group member: " + id.toString());
            }
        }
        for (const RemoteId& id : ids) {
            auto found = state->schedules.find(id);
            if (found != state->schedules.end()) {
                found->second.state = to;
            } else {
                state->otherMembers[id] = to;
            }
        }
        return Tree();
    };
}

}  // namespace

ScheduleArea::ScheduleArea(SimServer& sim) : fState(std::make_shared<State>()) {
    fState->sim = &sim;
    std::shared_ptr<State> state = fState;

    sim.on("Schedule.SetInitialTimeToWait", [state](SimServer::Call& call) {
        std::tuple<RemoteId, long long> args;
        Morvanta::RPC::Unpack(call.args, args);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->schedule(std::get<0>(args)).initialTimeToWait = std::get<1>(args);
        return Tree();
    });
    sim.on("Schedule.Prepare", SetRunState(state, RunState::Prepared));
    sim.on("Schedule.Start", SetRunState(state, RunState::Started));
    sim.on("Schedule.Stop", SetRunState(state, RunState::Stopped));
    sim.on("Schedule.Destroy", [state](SimServer::Call& call) {
        const RemoteId id = IdArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->schedule(id);
        state->schedules.erase(id);
        return Tree();
    });
    sim.on("ScheduleGroup.Prepare", SetGroupRunState(state, RunState::Prepared));
    sim.on("ScheduleGroup.Start", SetGroupRunState(state, RunState::Started));
    sim.on("ScheduleGroup.Stop", SetGroupRunState(state, RunState::Stopped));
}

RemoteId ScheduleArea::Create(const RemoteId& owner, const std::string& type) {
    const RemoteId id = fState->sim->newId();
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->schedules[id] = ScheduleState{owner, type, 0, RunState::Created};
    return id;
}

void ScheduleArea::AdmitGroupMembers(std::function<bool(const RemoteId&)> isMember) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->admitted.push_back(std::move(isMember));
}

std::optional<ScheduleArea::ScheduleState> ScheduleArea::Find(const RemoteId& id) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    auto found = fState->schedules.find(id);
    if (found == fState->schedules.end()) return std::nullopt;
    return found->second;
}

std::optional<ScheduleArea::RunState> ScheduleArea::RunStateOf(const RemoteId& id) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    auto schedule = fState->schedules.find(id);
    if (schedule != fState->schedules.end()) {
        if (schedule->second.state == RunState::Created) return std::nullopt;
        return schedule->second.state;
    }
    auto other = fState->otherMembers.find(id);
    if (other == fState->otherMembers.end()) return std::nullopt;
    return other->second;
}

std::size_t ScheduleArea::Count() const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    return fState->schedules.size();
}

}  // namespace sim
}  // namespace loadspring
