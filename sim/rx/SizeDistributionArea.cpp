/*
 * Serves the size distribution trigger commands for ports. Each trigger is a SizeTrigger held in
 * the area's ObjectStore under its port, and it stores no running counts. GetCounters recomputes
 * the report from the traffic its port received between countFrom and the current sim clock.
 * Create, SetFilter and ClearCounters only move countFrom or swap the filter, and setSizeRange
 * only changes how an existing report splits the sizes. The handlers capture a shared_ptr to
 * State, and the test controls reach it through onLoop. A port's destruction cascades to its
 * triggers, and a server reset clears them all.
 */
#include "sim/rx/SizeDistributionArea.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/port/PortLinks.h"
#include "sim/rx/ReceiveFilter.h"
#include "types/SizeDistributionCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = SizeDistributionArea::RemoteId;
namespace Commands = Morvanta::Communication::SizeDistribution;
using CounterMap = Commands::CounterMap;
using Id = Commands::CounterId;

namespace {

struct SizeTrigger {
    RemoteId port;
    ReceiveFilter filter;
    long long countFrom;  // creation, last clear or last filter
    std::int64_t minimum = SizeDistributionArea::kDefaultMinimumSize;
    std::int64_t maximum = SizeDistributionArea::kDefaultMaximumSize;

    // What the trigger counted up to `now`, with the frames per size of its range.
    Commands::SizeDistributionCounters report(const Traffic& traffic, long long now) const {
        // The window always runs from countFrom to `now`, so every call re-derives the counts
        // instead of accumulating them between calls.
        const TxCount received = filter.count(traffic.contents(port, countFrom, now));
        Commands::SizeDistributionCounters record;
        record.timestamp = now;
        record.counters = TrafficCounterMapOf<CounterMap>(received, now);
        long long below = 0;
        long long above = 0;
        // Example with the default range [60, 1514] and sizes {40: 3, 64: 5, 1518: 2}: below is 3,
        // packetCountPerSize holds only 64 -> 5, and above is 2. PacketCount still counts all 10
        // frames because it comes from `received`.
        for (const auto& size : received.sizes) {
            if (size.first < minimum) {
                below += size.second;
            } else if (size.first > maximum) {
                above += size.second;
            } else {
                // The int cast holds because setSizeRange caps maximum at INT_MAX, so every
                // in-range size fits.
                record.packetCountPerSize[static_cast<int>(size.first)] = size.second;
            }
        }
        // Both counters are written on every report, as 0 when no frame falls outside the range.
        record.counters[Id::PacketCountBelowMinimum] = below;
        record.counters[Id::PacketCountAboveMaximum] = above;
        return record;
    }
};

}  // namespace

struct SizeDistributionArea::State : PortTrafficLinks {
    using PortTrafficLinks::PortTrafficLinks;

    ObjectStore<SizeTrigger> triggers{"size distribution trigger"};  // by trigger, hanging on its port

    // Test controls use this instead of require, so a dead trigger gives std::invalid_argument
    // rather than the server error the command handlers report.
    SizeTrigger& live(const RemoteId& trigger) {
        SizeTrigger* state = triggers.find(trigger);
        if (state == nullptr) {
            throw std::invalid_argument("SizeDistributionArea: no live trigger " + trigger.toString());
        }
        return *state;
    }
};

SizeDistributionArea::SizeDistributionArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    // The lambdas capture this copy, so each handler shares ownership of State with fState.
    const std::shared_ptr<State> state = fState;

    // Create checks the port first, so an unknown port fails before any trigger exists. A new
    // trigger counts from the current clock with the default filter and the default size range.
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::triggers, [state](const RemoteId& port) { state->ports.require(port); },
        [state](const RemoteId&, const RemoteId& port) {
            return SizeTrigger{port, ReceiveFilter(), state->sim.clock().now()};
        });

    sim.handle<Commands::SetFilter>([state](SimServer::Call& call, const RemoteId& id, const std::string& text) {
        SizeTrigger& trigger = state->triggers.require(id);
        trigger.filter = ReceiveFilter(text);  // compiled first: a refused text changes nothing
        // The counting restarts only after the filter assignment succeeded, so frames matched
        // under the old filter never mix with the new one.
        trigger.countFrom = call.sim.clock().now();
    });
    sim.handle<Commands::ClearCounters>([state](SimServer::Call& call, const RemoteId& id) {
        state->triggers.require(id).countFrom = call.sim.clock().now();
    });
    // The second lambda checks every id of a "/Batch" before any is answered, so one unknown
    // trigger fails the whole batch.
    sim.handleBatched<Commands::GetCounters>(
        [state](SimServer::Call& call, const RemoteId& id) {
            return state->triggers.require(id).report(state->traffic, call.sim.clock().now());
        },
        [state](const RemoteId& id) { state->triggers.require(id); });

    state->ports.cascadeTo(Held(state, &State::triggers));
    sim.clearOnReset(state, &State::triggers);
}

std::string SizeDistributionArea::filter(const RemoteId& trigger) const {
    return fState->sim.onLoop([&] { return fState->live(trigger).filter.expression(); });
}

std::vector<RemoteId> SizeDistributionArea::triggers() const {
    return fState->sim.onLoop([&] { return fState->triggers.ids(); });
}

void SizeDistributionArea::setSizeRange(const RemoteId& trigger, std::int64_t minimum, std::int64_t maximum) {
    // This check runs before going onto the loop, and it requires 0 <= minimum <= maximum <=
    // INT_MAX. For example, (100, 50) and (-1, 10) both throw, and nothing changes.
    if (minimum > maximum || minimum < 0 || maximum > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("SizeDistributionArea: size range [" + std::to_string(minimum) + ", " +
                                    std::to_string(maximum) + "]");
    }
    // countFrom is left alone, so the next report applies the new range to the same window of
    // frames.
    fState->sim.onLoop([&] {
        SizeTrigger& state = fState->live(trigger);
        state.minimum = minimum;
        state.maximum = maximum;
    });
}

}  // namespace sim
}  // namespace loadspring
