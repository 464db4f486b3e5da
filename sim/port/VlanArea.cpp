#include "sim/port/VlanArea.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rpc/Pack.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::Pack;
using RemoteId = VlanArea::RemoteId;
using Tree = SimServer::Tree;
namespace Errors = Morvanta::Communication;

namespace {

constexpr int kInnerProtocolId = 0x8100;
constexpr int kOuterProtocolId = 0x88a8;

struct StoredTag {
    int id = 0;
    int priority = 0;
    bool dropEligible = false;
    std::optional<int> protocolId;  // unset: by position
};
using Stack = std::vector<StoredTag>;

int ProtocolIdOf(const Stack& stack, std::size_t index) {
    return stack[index].protocolId.value_or(index + 1 == stack.size() ? kInnerProtocolId : kOuterProtocolId);
}

// One setting of a tag, served in both generations (plain: also without index).
struct Field {
    const char* name;
    int maximum;  // below 0: any value (taken as a flag)
    bool plain;
    int (*get)(const Stack&, std::size_t);
    void (*set)(StoredTag&, int);
};

const Field kFields[] = {
    {"Id", 0xFFF, true, [](const Stack& s, std::size_t i) { return s[i].id; }, [](StoredTag& t, int v) { t.id = v; }},
    {"Priority", 7, true, [](const Stack& s, std::size_t i) { return s[i].priority; },
     [](StoredTag& t, int v) { t.priority = v; }},
    {"DropEligible", -1, true, [](const Stack& s, std::size_t i) { return s[i].dropEligible ? 1 : 0; },
     [](StoredTag& t, int v) { t.dropEligible = v != 0; }},
    {"ProtocolId", 0xFFFF, false, ProtocolIdOf, [](StoredTag& t, int v) { t.protocolId = v; }},
};

const Tree kEmpty = Tree(std::vector<Tree>());

}  // namespace

struct VlanArea::State {
    explicit State(PortArea ports) : ports(std::move(ports)) {}

    PortArea ports;
    mutable std::mutex mutex;
    std::map<RemoteId, Stack> stacks;
    int maximum = 4;

    // With the mutex held: the tag at `index` of the port's stack.
    std::pair<Stack*, std::size_t> at(const RemoteId& port, int index) {
        Stack& stack = stacks[port];
        if (index < 0 || static_cast<std::size_t>(index) >= stack.size()) {
            throw Errors::InvalidConfig("No VLAN tag at index " + std::to_string(index));
        }
        return {&stack, static_cast<std::size_t>(index)};
    }
};

namespace {

using State = VlanArea::State;

// Element `index` of the arguments as an int.
int IntArgument(const Tree& args, std::size_t index) {
    int value = 0;
    Morvanta::RPC::Unpack(args.require<Tree>().at(index), value);
    return value;
}

// The handlers of one field: the index (if any) follows the port, the value follows that.
void Install(SimServer& sim, const std::shared_ptr<State>& state, const Field& field, bool byIndex) {
    const std::string suffix = byIndex ? "ByIndex" : "";
    const std::size_t valueAt = byIndex ? 2 : 1;

    sim.on(std::string("VLAN.Get") + field.name + suffix, [state, field, byIndex](SimServer::Call& call) {
        const RemoteId port = state->ports.portArgument(call.args);
        const int index = byIndex ? IntArgument(call.args, 1) : 0;
        std::lock_guard<std::mutex> lock(state->mutex);
        const auto tag = state->at(port, index);
        return Pack(field.get(*tag.first, tag.second));
    });
    sim.on(std::string("VLAN.Set") + field.name + suffix, [state, field, byIndex, valueAt](SimServer::Call& call) {
        const RemoteId port = state->ports.portArgument(call.args);
        const int index = byIndex ? IntArgument(call.args, 1) : 0;
        const int value = IntArgument(call.args, valueAt);
        if (field.maximum >= 0 && (value < 0 || value > field.maximum)) throw Errors::InvalidConfig(value);
        std::lock_guard<std::mutex> lock(state->mutex);
        const auto tag = state->at(port, index);
        field.set((*tag.first)[tag.second], value);
        return kEmpty;
    });
}

}  // namespace

VlanArea::VlanArea(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(ports)) {
    const std::shared_ptr<State> state = fState;

    sim.on("VLAN.AddVLANTag", [state](SimServer::Call& call) {
        const RemoteId port = state->ports.portArgument(call.args);
        const std::vector<std::string> listed = call.sim.listedCommands();
        const bool stacking = std::find(listed.begin(), listed.end(), "VLAN.GetCount") != listed.end();
        std::lock_guard<std::mutex> lock(state->mutex);
        Stack& stack = state->stacks[port];
        if (!stacking && !stack.empty()) throw Errors::TechnicalError("Only one VLAN tag per port");
        if (static_cast<int>(stack.size()) >= state->maximum) throw Errors::MaxVLANCountExceeded(state->maximum);
        stack.emplace_back();
        return kEmpty;
    });
    sim.on("VLAN.GetCount", [state](SimServer::Call& call) {
        const RemoteId port = state->ports.portArgument(call.args);
        std::lock_guard<std::mutex> lock(state->mutex);
        return Pack(static_cast<int>(state->stacks[port].size()));
    });
    for (const Field& field : kFields) {
        Install(sim, state, field, true);
        if (field.plain) Install(sim, state, field, false);
    }

    std::weak_ptr<State> weak = state;
    fState->ports.onDestroy([weak](const RemoteId& port) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            std::lock_guard<std::mutex> lock(alive->mutex);
            alive->stacks.erase(port);
        }
    });
}

void VlanArea::setMaximum(int maximum) {
    std::lock_guard<std::mutex> lock(fState->mutex);
    fState->maximum = maximum;
}

std::vector<VlanArea::Tag> VlanArea::tags(const RemoteId& port) const {
    std::lock_guard<std::mutex> lock(fState->mutex);
    std::vector<Tag> result;
    const auto found = fState->stacks.find(port);
    if (found == fState->stacks.end()) return result;
    const Stack& stack = found->second;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        result.push_back(Tag{stack[i].id, stack[i].priority, stack[i].dropEligible, ProtocolIdOf(stack, i)});
    }
    return result;
}

}  // namespace sim
}  // namespace loadspring
