#include "sim/rx/OutOfSequenceArea.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/rx/ReceiveFilter.h"
#include "sim/rx/TagSettings.h"
#include "types/OutOfSequenceCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = OutOfSequenceArea::RemoteId;
namespace Commands = Morvanta::Communication::OutOfSequence;
using CounterMap = Commands::CounterMap;
using Id = Commands::CounterId;

namespace {

struct CheckerState : SampledState<CounterMap> {
    CheckerState(RemoteId port, long long now)
        : SampledState<CounterMap>(OutOfSequenceArea::kDefaultIntervalDuration,
                                   OutOfSequenceArea::kDefaultBufferLength),
          port(std::move(port)),
          countFrom(now) {
        samples.startAt(now);
    }

    RemoteId port;
    ReceiveFilter filter;
    TagSettings tag{packet::TagType::SequenceNumber};
    long long countFrom;  // creation or last clear

    // The counters of what the filter matched of what the port received in
    // [t0, t1), stamped `timestamp` (see the header for the mapping).
    CounterMap counted(const Traffic& traffic, long long t0, long long t1, long long timestamp,
                       long long duration) const {
        const std::vector<Content> received = traffic.contents(port, std::max(t0, countFrom), t1);
        CounterMap map = CounterMapOf<CounterMap>(filter.count(received), timestamp, duration);
        long long outOfSequence = 0, invalid = 0, missing = 0, gap = 0;
        for (const Content& content : received) {
            if (!filter.matches(content)) continue;
            if (content.sequenceTag) {
                outOfSequence += content.outOfSequence;
                missing += content.missing;
                gap = std::max<long long>(gap, content.biggestGap);
            } else {
                invalid += content.count;
            }
        }
        map[Id::OutOfSequenceCount] = outOfSequence;
        map[Id::InvalidSequenceCount] = invalid;
        map[Id::MissingPacketCount] = missing;
        map[Id::BiggestSequenceGap] = gap;
        return map;
    }
};

// What a checker reports (SampledResults' defaults): counted from the traffic.
struct FromTraffic {
    SimServer* sim;
    Traffic traffic;

    CounterMap counters(const CheckerState& state, long long now, long long duration) const {
        return state.counted(traffic, state.countFrom, now, now, duration);
    }
    // The interval that starts at `start`, as far as it has run.
    std::pair<CounterMap, CounterMap> running(const CheckerState& state, long long start, long long duration) const {
        const long long end = std::min<long long>(start + duration, sim->clock().now());
        return {state.counted(traffic, start, end, start, duration),
                state.counted(traffic, state.countFrom, end, start, duration)};
    }
    static constexpr bool closesOnClock = true;
};

}  // namespace

struct OutOfSequenceArea::State {
    State(SimServer& sim, PortArea ports, Traffic traffic)
        : sim(sim), ports(std::move(ports)), traffic(std::move(traffic)) {}

    SimServer& sim;
    PortArea ports;
    Traffic traffic;
    ObjectStore<CheckerState> checkers{"out-of-sequence checker"};  // by checker, hanging on its port

    const CheckerState& live(const RemoteId& checker) const {
        const CheckerState* state = checkers.find(checker);
        if (state == nullptr) throw std::invalid_argument("OutOfSequenceArea: no live checker " + checker.toString());
        return *state;
    }
};

OutOfSequenceArea::OutOfSequenceArea(SimServer& sim, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;

    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::checkers, [state](const RemoteId& port) { state->ports.require(port); },
        [state](const RemoteId&, const RemoteId& port) { return CheckerState(port, state->sim.clock().now()); });

    sim.handle<Commands::SetFilter>([state](SimServer::Call&, const RemoteId& id, const std::string& text) {
        CheckerState& checker = state->checkers.require(id);
        checker.filter = ReceiveFilter(text);  // compiled first: a refused text changes nothing
    });
    sim.handle<Commands::ClearCounters>([state](SimServer::Call& call, const RemoteId& id) {
        CheckerState& checker = state->checkers.require(id);
        const long long now = call.sim.clock().now();
        checker.restart(now);
        checker.countFrom = now;
    });

    HandleTagSettings(sim, Commands::TagCommandList(),
                      [state](const RemoteId& id) -> TagSettings& { return state->checkers.require(id).tag; });

    HandleSampledResults<Commands::ResultCommands>(
        sim, [state](const RemoteId& id) -> CheckerState& { return state->checkers.require(id); },
        FromTraffic{&sim, state->traffic}, [state](const RemoteId& id) { state->checkers.require(id); });

    state->ports.cascadeTo(Held(state, &State::checkers));
}

std::string OutOfSequenceArea::filter(const RemoteId& checker) const {
    return fState->sim.onLoop([&] { return fState->live(checker).filter.expression(); });
}

std::vector<RemoteId> OutOfSequenceArea::checkers() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->checkers.forEach([&](const RemoteId& id, const CheckerState&) { ids.push_back(id); });
        return ids;
    });
}

}  // namespace sim
}  // namespace loadspring
