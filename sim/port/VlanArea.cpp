/*
 * Keeps a stack of VLAN tags for each port and answers the VLAN commands on the simulated server.
 * Each port's Stack lives in an ObjectStore kept by port. stackOf checks the port with the port
 * area, and at also checks the index, so every handler goes through one of the two. HandleProperty
 * builds the field getters and setters over StoredTag members, and UpTo supplies their range
 * checks. A stack goes with its port through the cascade, and a server reset empties all stacks
 * and restores the default maximum.
 */
#include "sim/port/VlanArea.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "sim/core/ObjectStore.h"
#include "sim/core/Property.h"
#include "sim/port/PortLinks.h"
#include "types/ServerErrors.h"
#include "types/VLANCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = VlanArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace VLAN = Morvanta::Communication::VLAN;

namespace {

// Until a tag's protocol id is set, the innermost tag reports 0x8100 and every outer tag reports
// 0x88a8.
constexpr int kInnerProtocolId = 0x8100;
constexpr int kOuterProtocolId = 0x88a8;

struct StoredTag {
    int id = 0;
    int priority = 0;
    bool dropEligible = false;
    std::optional<int> protocolId;  // unset: by position
};
using Stack = std::vector<StoredTag>;

// Gives the set value, or else a value by position. For example, in a stack of 3 tags, index 2
// (the last added) gives 0x8100, and indexes 0 and 1 give 0x88a8.
int ProtocolIdOf(const Stack& stack, std::size_t index) {
    return stack[index].protocolId.value_or(index + 1 == stack.size() ? kInnerProtocolId : kOuterProtocolId);
}

// A setting check: values outside 0..maximum are refused with InvalidConfig (the value as text).
auto UpTo(int maximum) {
    // Returns the value to store; the tag argument is not used by this check.
    return [maximum](const StoredTag&, int value) {
        if (value < 0 || value > maximum) throw Errors::InvalidConfig(value);
        return value;
    };
}

}  // namespace

struct VlanArea::State : PortLinks {
    using PortLinks::PortLinks;

    ObjectStore<Stack> stacks{"VLAN tag stack"};  // by port
    // One maximum applies to every port.
    static constexpr int kDefaultMaximum = 4;
    int maximum = kDefaultMaximum;

    // The port's stack (empty at first); InvalidConfig for an unknown port.
    Stack& stackOf(const RemoteId& port) {
        ports.require(port);
        return stacks.at(port, port);
    }
    // The tag at `index` of the port's stack.
    StoredTag& at(const RemoteId& port, int index) {
        Stack& stack = stackOf(port);
        // The negative check runs before the cast, so an index such as -1 cannot turn into a huge
        // size_t.
        if (index < 0 || static_cast<std::size_t>(index) >= stack.size()) {
            throw Errors::InvalidConfig("No VLAN tag at index " + std::to_string(index));
        }
        return stack[static_cast<std::size_t>(index)];
    }
};

namespace {

using State = VlanArea::State;
using Call = SimServer::Call;

}  // namespace

VlanArea::VlanArea(SimServer& sim, PortArea ports) : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    // byIndex serves the indexed commands. first serves the unindexed ones as index 0, so a port
    // without tags gets InvalidConfig.
    const auto byIndex = [state](const RemoteId& port, int index) -> StoredTag& { return state->at(port, index); };
    const auto first = [state](const RemoteId& port) -> StoredTag& { return state->at(port, 0); };

    sim.handle<VLAN::AddVLANTag>([state](Call& call, const RemoteId& port) {
        Stack& stack = state->stackOf(port);
        // The server generation is read from the current command list: if "VLAN.GetCount" is
        // hidden, the server is of the older, one-tag kind.
        const std::vector<std::string> listed = call.sim.listedCommands();
        const bool stacking = std::find(listed.begin(), listed.end(),
                                        Morvanta::RPC::Detail::CommandName<VLAN::GetCount>()) != listed.end();
        // The generation check comes before the maximum, so an old-generation port that already
        // has one tag gets TechnicalError even if the maximum allows more.
        if (!stacking && !stack.empty()) throw Errors::TechnicalError("Only one VLAN tag per port");
        // For example, with a maximum of 4, a port that already has 4 tags is refused.
        if (static_cast<int>(stack.size()) >= state->maximum) throw Errors::MaxVLANCountExceeded(state->maximum);
        stack.emplace_back();
    });
    sim.handle<VLAN::GetCount>(
        [state](Call&, const RemoteId& port) { return static_cast<int>(state->stackOf(port).size()); });

    HandleProperty<VLAN::GetIdByIndex, VLAN::SetIdByIndex>(sim, byIndex, &StoredTag::id, UpTo(0xFFF));
    HandleProperty<VLAN::GetPriorityByIndex, VLAN::SetPriorityByIndex>(sim, byIndex, &StoredTag::priority, UpTo(7));
    HandleProperty<VLAN::GetDropEligibleByIndex, VLAN::SetDropEligibleByIndex>(sim, byIndex, &StoredTag::dropEligible);
    HandleProperty<VLAN::GetId, VLAN::SetId>(sim, first, &StoredTag::id, UpTo(0xFFF));
    HandleProperty<VLAN::GetPriority, VLAN::SetPriority>(sim, first, &StoredTag::priority, UpTo(7));
    HandleProperty<VLAN::GetDropEligible, VLAN::SetDropEligible>(sim, first, &StoredTag::dropEligible);
    // The protocol id reads back by position until one is set.
    sim.handle<VLAN::GetProtocolIdByIndex>([state, byIndex](Call&, const RemoteId& port, int index) {
        // Called only for its port and index checks, so a bad request throws before the stack is
        // read.
        byIndex(port, index);
        return ProtocolIdOf(state->stacks.require(port), static_cast<std::size_t>(index));
    });
    sim.handle<VLAN::SetProtocolIdByIndex>([byIndex](Call&, const RemoteId& port, int index, int value) {
        StoredTag& tag = byIndex(port, index);
        // Once stored, the set value replaces the position-based default in ProtocolIdOf.
        tag.protocolId = UpTo(0xFFFF)(tag, value);
    });

    state->ports.cascadeTo(Held(state, &State::stacks));
    sim.onReset([state] {
        state->stacks.clear();
        state->maximum = State::kDefaultMaximum;
    });
}

void VlanArea::setMaximum(int maximum) {
    // Only later AddVLANTag calls check the maximum; stacks already above a lowered maximum keep
    // their tags.
    fState->sim.onLoop([&] { fState->maximum = maximum; });
}

std::vector<VlanArea::Tag> VlanArea::tags(const RemoteId& port) const {
    return fState->sim.onLoop([&] {
        std::vector<Tag> result;
        // find is used instead of stackOf, so an unknown port gives an empty result and no error.
        const Stack* stack = fState->stacks.find(port);
        if (stack == nullptr) return result;
        for (std::size_t i = 0; i < stack->size(); ++i) {
            const StoredTag& tag = (*stack)[i];
            result.push_back(Tag{tag.id, tag.priority, tag.dropEligible, ProtocolIdOf(*stack, i)});
        }
        return result;
    });
}

}  // namespace sim
}  // namespace loadspring
