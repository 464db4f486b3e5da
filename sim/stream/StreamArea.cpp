#include "sim/stream/StreamArea.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "types/ServerErrors.h"
#include "types/StreamCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = StreamArea::RemoteId;
namespace Errors = Morvanta::Communication;
namespace Commands = Morvanta::Communication::Stream;

struct StreamArea::State {
    State(SimServer& sim, PortArea ports) : sim(sim), ports(std::move(ports)) {}

    SimServer& sim;
    PortArea ports;
    ObjectStore<StreamArea::Stream> streams{"stream"};
    // Told the id on "Stream.ClearCounters".
    std::vector<std::function<void(const RemoteId&)>> clearListeners;
};

namespace {

using State = StreamArea::State;
using Call = SimServer::Call;
using Setting = std::int64_t StreamArea::Stream::*;

// A setter of one field; values for which `refused(value)` holds get InvalidConfig.
template <class Cmd>
void HandleSetting(SimServer& sim, const std::shared_ptr<State>& state, Setting field, bool (*refused)(long long)) {
    sim.handle<Cmd>([state, field, refused](Call&, const RemoteId& id, long long value) {
        StreamArea::Stream& stream = state->streams.require(id);
        if (refused(value)) throw Errors::InvalidConfig(std::to_string(value));
        stream.*field = value;
    });
}

}  // namespace

StreamArea::StreamArea(SimServer& sim, PortArea ports, ScheduleArea& schedules)
    : fState(std::make_shared<State>(sim, std::move(ports))) {
    const std::shared_ptr<State> state = fState;
    const auto stream = [state](const RemoteId& id) -> Stream& { return state->streams.require(id); };

    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::streams, [state](const RemoteId& port) { state->ports.require(port); },
        [](const RemoteId& id, const RemoteId& port) {
            Stream added;
            added.id = id;
            added.port = port;
            return added;
        });
    sim.handle<Commands::Start>([stream](Call&, const RemoteId& id) { stream(id).running = true; });
    sim.handle<Commands::Stop>([stream](Call&, const RemoteId& id) { stream(id).running = false; });
    sim.handleBatched<Commands::GetRuntimeStatus>([stream](Call& call, const RemoteId& id) {
        return Commands::RuntimeStatusResult(call.sim.clock().now(), stream(id).runtimeStatus);
    });
    sim.handle<Commands::ClearCounters>([state, stream](Call&, const RemoteId& id) {
        ++stream(id).counterClears;
        const auto listeners = state->clearListeners;
        for (const auto& listener : listeners) listener(id);
    });

    HandleSetting<Commands::SetNumberOfFrames>(sim, state, &Stream::numberOfFrames, [](long long v) { return v < -1; });
    HandleSetting<Commands::SetInterFrameGap>(sim, state, &Stream::interFrameGap, [](long long v) { return v <= 0; });
    HandleSetting<Commands::SetInitialTimeToWait>(sim, state, &Stream::initialTimeToWait,
                                                  [](long long v) { return v < 0; });

    sim.handle<Commands::SetMultipleBurstModifier>(
        [stream](Call&, const RemoteId& id, long long interBurstGap, long long burstSize) {
            Stream& s = stream(id);
            if (interBurstGap < 0) throw Errors::InvalidConfig(std::to_string(interBurstGap));
            if (burstSize < 1) throw Errors::InvalidConfig(std::to_string(burstSize));
            s.timing = Stream::Timing::MultipleBurst;
            s.interBurstGap = interBurstGap;
            s.burstSize = burstSize;
        });
    sim.handle<Commands::SetNormalDistributionModifier>([stream](Call&, const RemoteId& id, long long variance) {
        Stream& s = stream(id);
        if (variance < 0) throw Errors::InvalidConfig(std::to_string(variance));
        s.timing = Stream::Timing::NormalDistribution;
        s.variance = variance;
    });

    state->ports.cascadeTo(Held(state, &State::streams));
    schedules.AdmitGroupMembers([state](const RemoteId& id) { return state->streams.contains(id); });
}

void StreamArea::require(const RemoteId& id) const { fState->streams.require(id); }

void StreamArea::onClearCounters(std::function<void(const RemoteId& stream)> listener) {
    fState->sim.onLoop([&] { fState->clearListeners.push_back(std::move(listener)); });
}

void StreamArea::cascadeTo(std::weak_ptr<StoreBase> store) { fState->streams.cascadeTo(std::move(store)); }

int StreamArea::mdlOf(const RemoteId& id) const { return fState->ports.find(fState->streams.require(id).port)->mdl; }

std::vector<StreamArea::Stream> StreamArea::streams() const {
    return fState->sim.onLoop([&] { return fState->streams.values(); });
}

bool StreamArea::setRuntimeStatus(const RemoteId& id,
                                  const std::map<Morvanta::Communication::Stream::RuntimeStatusId, int>& codes) {
    return fState->sim.onLoop([&] {
        Stream* found = fState->streams.find(id);
        if (found == nullptr) return false;
        for (const auto& code : codes) found->runtimeStatus[code.first] = code.second;
        return true;
    });
}

std::optional<StreamArea::Stream> StreamArea::find(const RemoteId& id) const {
    return fState->sim.onLoop([&] { return fState->streams.copyOf(id); });
}

}  // namespace sim
}  // namespace loadspring
