#include "sim/stream/FrameArea.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/Property.h"
#include "types/FrameCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = FrameArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace Commands = Morvanta::Communication::Frame;

struct FrameArea::State {
    State(SimServer& sim, StreamArea streams) : sim(sim), streams(std::move(streams)) {}

    SimServer& sim;
    StreamArea streams;
    ObjectStore<FrameArea::Frame> frames{"frame"};
    // Told the id on "Frame.ClearCounters".
    std::vector<std::function<void(const RemoteId&)>> clearListeners;
};

namespace {

using State = FrameArea::State;
using Call = SimServer::Call;
using SizeModifier = FrameArea::SizeModifier;

void RefuseBelow(long long value, long long least) {
    if (value < least) throw Errors::InvalidConfig(std::to_string(value));
}

// A size setting the frame's port can send: sizes 60 to the MDL, minimum not above maximum.
void CheckSizes(const State& state, const FrameArea::Frame& f, long long minimum, long long maximum) {
    const long long mdl = state.streams.mdlOf(f.stream);
    for (long long size : {minimum, maximum}) {
        if (size < 60 || size > mdl) throw Errors::InvalidConfig(std::to_string(size));
    }
    if (minimum > maximum) throw Errors::InvalidConfig(std::to_string(minimum));
}

}  // namespace

FrameArea::FrameArea(SimServer& sim, StreamArea streams) : fState(std::make_shared<State>(sim, std::move(streams))) {
    const std::shared_ptr<State> state = fState;
    const auto frame = [state](const RemoteId& id) -> Frame& { return state->frames.require(id); };

    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::frames, [state](const RemoteId& stream) { state->streams.require(stream); },
        [](const RemoteId& id, const RemoteId& stream) {
            Frame added;
            added.id = id;
            added.stream = stream;
            return added;
        });
    sim.handle<Commands::SetBytes>([state, frame](Call&, const RemoteId& id, const std::vector<unsigned char>& bytes) {
        Frame& f = frame(id);
        const int mdl = state->streams.mdlOf(f.stream);
        if (bytes.size() > static_cast<std::size_t>(mdl)) throw Errors::FrameSizeExceedsMDL(mdl);
        f.bytes = bytes;
    });
    HandleProperty<Commands::GetL3AutoChecksumEnabled, Commands::SetL3AutoChecksumEnabled>(sim, frame,
                                                                                           &Frame::l3AutoChecksum);
    HandleProperty<Commands::GetL3AutoLengthEnabled, Commands::SetL3AutoLengthEnabled>(sim, frame,
                                                                                       &Frame::l3AutoLength);
    HandleProperty<Commands::GetL4AutoChecksumEnabled, Commands::SetL4AutoChecksumEnabled>(sim, frame,
                                                                                           &Frame::l4AutoChecksum);
    HandleProperty<Commands::GetL4AutoLengthEnabled, Commands::SetL4AutoLengthEnabled>(sim, frame,
                                                                                       &Frame::l4AutoLength);
    sim.handle<Commands::SetGrowingSizeModifier>([state, frame](Call&, const RemoteId& id, long long minimum,
                                                                long long maximum, long long step,
                                                                long long iteration) {
        Frame& f = frame(id);
        CheckSizes(*state, f, minimum, maximum);
        RefuseBelow(step, 1);
        RefuseBelow(iteration, 1);
        f.sizeModifier = SizeModifier{SizeModifier::Growing, minimum, maximum, step, iteration};
    });
    sim.handle<Commands::SetRandomSizeModifier>(
        [state, frame](Call&, const RemoteId& id, long long minimum, long long maximum) {
            Frame& f = frame(id);
            CheckSizes(*state, f, minimum, maximum);
            f.sizeModifier = SizeModifier{SizeModifier::Random, minimum, maximum, 0, 0};
        });
    sim.handle<Commands::ClearCounters>([state, frame](Call&, const RemoteId& id) {
        ++frame(id).counterClears;
        const auto listeners = state->clearListeners;
        for (const auto& listener : listeners) listener(id);
    });

    state->streams.cascadeTo(Held(state, &State::frames));
}

std::vector<FrameArea::Frame> FrameArea::frames() const {
    return fState->sim.onLoop([&] { return fState->frames.values(); });
}

std::optional<FrameArea::Frame> FrameArea::find(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->frames.copyOf(id); });
}

void FrameArea::require(const RemoteId& id) const { fState->frames.require(id); }

void FrameArea::onClearCounters(std::function<void(const RemoteId& frame)> listener) {
    fState->sim.onLoop([&] { fState->clearListeners.push_back(std::move(listener)); });
}

void FrameArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->frames.cascadeTo(std::move(store)); }

int FrameArea::mdlOf(const RemoteId& id) const { return fState->streams.mdlOf(fState->frames.require(id).stream); }

}  // namespace sim
}  // namespace loadspring
