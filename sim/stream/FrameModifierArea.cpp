/*
 * Serves the field-modifier commands of the simulated server from one ObjectStore of FieldModifier
 * records, each tied to a frame, kept in a shared State that every handler lambda captures.
 * Creating a modifier first checks the frame through FrameArea::require, so an unknown frame adds
 * nothing. Each setter checks its value and throws InvalidConfig through Refuse before the field
 * is written. The store is handed to the frames' cascade, so a destroyed frame takes its modifiers
 * with it, and it is emptied on server reset.
 */
#include "sim/stream/FrameModifierArea.h"

#include <algorithm>
#include <string>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/Property.h"
#include "types/FrameModifierCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = FrameModifierArea::RemoteId;
using FieldModifier = FrameModifierArea::FieldModifier;
namespace Errors = Morvanta::Communication;
namespace Commands = Morvanta::Communication::FrameModifier;

// Shared by every handler and by each copy of the area; the handlers keep it alive through their
// captured shared_ptr.
struct FrameModifierArea::State {
    State(SimServer& sim, FrameArea frames) : sim(sim), frames(std::move(frames)) {}

    SimServer& sim;
    FrameArea frames;
    ObjectStore<FieldModifier> fields{"field modifier"};
};

namespace {

using State = FrameModifierArea::State;
using Call = SimServer::Call;

// Declared to return T so it can stand as the refusing branch of a conditional next to the
// accepted value; it never returns.
template <class T>
T Refuse(T value) {
    throw Errors::InvalidConfig(std::to_string(value));
}

// The initial value within a (new) range.
void MoveInitialIntoRange(FieldModifier& m) { m.initial = std::min(std::max(m.initial, m.minimum), m.maximum); }

}  // namespace

FrameModifierArea::FrameModifierArea(SimServer& sim, FrameArea frames)
    : fState(std::make_shared<State>(sim, std::move(frames))) {
    const std::shared_ptr<State> state = fState;
    // Every Get/Set handler below goes through this lookup, so an unknown modifier is refused
    // before any field is read or written.
    const auto field = [state](const RemoteId& id) -> FieldModifier& { return state->fields.require(id); };

    // The incremental factory only sets the id and frame, so a new modifier keeps the struct
    // defaults (offset 56, length 2, range 0 to 65535, step 1).
    HandleCreateDestroy<Commands::AddIncrementalFieldModifier, Commands::DestroyFieldModifier>(
        sim, state, &State::fields, [state](const RemoteId& frame) { state->frames.require(frame); },
        [](const RemoteId& id, const RemoteId& frame) {
            FieldModifier added;
            added.id = id;
            added.frame = frame;
            return added;
        });
    // Random modifiers are created by hand with the same frame check, a fresh server id and the
    // random flag, and are inserted with the frame passed alongside.
    sim.handle<Commands::AddRandomFieldModifier>([state](Call& call, const RemoteId& frame) {
        state->frames.require(frame);
        FieldModifier added;
        added.id = call.sim.newId();
        added.frame = frame;
        added.random = true;
        state->fields.insert(added.id, added, frame);
        return added.id;
    });
    HandleProperty<Commands::GetFieldModifierOffset, Commands::SetFieldModifierOffset>(
        sim, field, &FieldModifier::offset, [state](const FieldModifier& m, std::int32_t offset) {
            // The MDL is read on each call; with an MDL of 1518, offset 1517 is taken and 1518
            // refused.
            return offset >= 0 && offset < state->frames.mdlOf(m.frame) ? offset : Refuse(offset);
        });
    HandleProperty<Commands::GetFieldModifierLength, Commands::SetFieldModifierLength>(
        sim, field, &FieldModifier::length,
        [](const FieldModifier&, std::int32_t length) { return length >= 1 && length <= 7 ? length : Refuse(length); });
    // Not checked or clamped here, so an initial value may lie outside the range until the next
    // minimum or maximum is set.
    HandleProperty<Commands::GetFieldModifierInitialValue, Commands::SetFieldModifierInitialValue>(
        sim, field, &FieldModifier::initial);
    // Only zero is refused; a negative step is accepted.
    HandleProperty<Commands::GetFieldModifierValueStep, Commands::SetFieldModifierValueStep>(
        sim, field, &FieldModifier::step,
        [](const FieldModifier&, long long step) { return step != 0 ? step : Refuse(step); });

    sim.handle<Commands::GetFieldModifierMinimumValue>(
        [field](Call&, const RemoteId& id) { return field(id).minimum; });
    sim.handle<Commands::SetFieldModifierMinimumValue>([field](Call&, const RemoteId& id, long long minimum) {
        FieldModifier& m = field(id);
        // The minimum must stay strictly below the current maximum; with the default maximum
        // 65535, a minimum of 65535 is refused.
        if (minimum >= m.maximum) Refuse(minimum);
        m.minimum = minimum;
        // With initial 0 and a new minimum of 100, the initial value becomes 100.
        MoveInitialIntoRange(m);
    });
    sim.handle<Commands::GetFieldModifierMaximumValue>(
        [field](Call&, const RemoteId& id) { return field(id).maximum; });
    sim.handle<Commands::SetFieldModifierMaximumValue>([field](Call&, const RemoteId& id, long long maximum) {
        FieldModifier& m = field(id);
        if (maximum <= m.minimum) Refuse(maximum);
        m.maximum = maximum;
        // With initial 100 and a new maximum of 50, the initial value becomes 50.
        MoveInitialIntoRange(m);
    });

    // Ties the modifier store to the frames, so destroying a frame also removes its modifiers.
    state->frames.cascadeTo(Held(state, &State::fields));
    sim.clearOnReset(state, &State::fields);
}

std::vector<FieldModifier> FrameModifierArea::fieldModifiers() const {
    // Runs on the server loop and returns copies, so the caller never holds references into the
    // store.
    return fState->sim.onLoop([&] { return fState->fields.values(); });
}

std::optional<FieldModifier> FrameModifierArea::findField(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->fields.copyOf(id); });
}

}  // namespace sim
}  // namespace loadspring
