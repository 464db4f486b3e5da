#pragma once
// What the simulated server's receive objects of ports share (the basic
// triggers, the out-of-sequence checkers, ...): each hangs on a port, selects
// the frames the port receives by its filter and counts them from its
// creation or last clear on, with the results of a sampled family. An area
// keeps them in a Receivers<State> and installs its commands
// (types/ReceiverCommandSet.h) in one call, and a tagged receiver's nine tag
// commands (sim/rx/TagSettings.h, on its state's `tag`) in another:
//
//   HandleReceivers<Commands::ReceiverCommands>(receivers);
//   HandleReceiverTags(receivers, Commands::TagCommandList());
//
//   Create          [port] -> new id; counts from now on, with the empty filter
//                   (an unknown port: InvalidConfig)
//   Destroy         [id]
//   SetFilter       [id, text]: a BPF filter for Ethernet frames (empty: every
//                   frame); a text libpcap refuses, or one with a NUL byte:
//                   BadFilter with libpcap's message, and the filter stays
//   ClearCounters   [id]: counts afresh from now on, no closed samples; the
//                   sampling settings stay
//   the result commands (sim/core/SampledResults.h; 1 s and 10 samples at
//   first), counted from the traffic on the sim clock, the history's
//   intervals closing on the clock from the creation, the clear or a new
//   interval duration on
// A command naming an unknown object fails with InvalidConfig and changes
// nothing. A destroyed port's objects go with it.
//
// The stored state derives from ReceiverState<CounterMap> and says what its
// counters are, given the contents its port received in a window (not yet
// filtered), the sample's timestamp and interval duration, and the traffic
// (its link delay):
//   CounterMap counted(const std::vector<Content>& received, long long timestamp, long long duration,
//                      const Traffic& traffic) const;

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/core/Segment.h"
#include "sim/core/SimServer.h"
#include "sim/core/OwnerTable.h"
#include "sim/rx/EndpointFilter.h"
#include "sim/rx/ReceiveFilter.h"
#include "sim/rx/TagSettings.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

template <class CounterMap>
struct ReceiverState : SampledState<CounterMap> {
    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultBufferLength = 10;

    ReceiverState(Morvanta::RPC::RemoteId port, long long now)
        : SampledState<CounterMap>(kDefaultIntervalDuration, kDefaultBufferLength),
          port(std::move(port)),
          countFrom(now) {
        this->samples.startAt(now);
    }

    Morvanta::RPC::RemoteId port;  // the owner: a port, or an endpoint device
    ReceiveFilter filter;
    EndpointFilterSettings endpoint;  // an endpoint device's receiver only
    long long countFrom;              // creation or last clear

    // What the port received in [t0, t1), from the last clear on.
    std::vector<Content> received(const Traffic& traffic, long long t0, long long t1) const {
        return traffic.contents(port, std::max(t0, countFrom), t1);
    }
};

namespace Detail {

// What a receive object reports (SampledResults' defaults): counted from the traffic.
template <class State>
struct CountedFromTraffic {
    SimServer* sim;
    Traffic traffic;

    auto counters(const State& state, long long now, long long duration) const {
        return state.counted(state.received(traffic, state.countFrom, now), now, duration, traffic);
    }
    // The interval that starts at `start`, as far as it has run.
    auto running(const State& state, long long start, long long duration) const {
        const long long end = std::min<long long>(start + duration, sim->clock().now());
        return std::make_pair(state.counted(state.received(traffic, start, end), start, duration, traffic),
                              state.counted(state.received(traffic, state.countFrom, end), start, duration, traffic));
    }
    static constexpr bool closesOnClock = true;
};

}  // namespace Detail

// An area's receive objects and what they hang on and count; shared by the
// area and its handlers. Test controls (run on the server loop; an object
// that does not live: std::invalid_argument):
//   read(id, f)  f(state) of the object
//   filter(id)   the filter text the server holds
//   ids()        the live objects' ids, in creation order
template <class State>
struct Receivers {
    using RemoteId = Morvanta::RPC::RemoteId;
    using Receiver = State;

    // `kind` names the objects in errors ("Unknown <kind>: <id>"); they hang
    // on the owners of `ports` (a port area, or a meeting server's devices).
    Receivers(SimServer& sim, OwnerTable ports, Traffic traffic, std::string kind)
        : sim(sim), ports(std::move(ports)), traffic(std::move(traffic)), objects(std::move(kind)) {}

    SimServer& sim;
    OwnerTable ports;
    Traffic traffic;

    ObjectStore<State> objects;  // by id, hanging on their ports
    // Runs on each object made, before it is stored (an endpoint device's
    // receiver composes its filter); none: nothing to do.
    std::function<void(State&)> made;

    template <class Read>
    auto read(const RemoteId& id, Read f) const {
        return sim.onLoop([&] {
            const State* state = objects.find(id);
            if (state == nullptr) throw std::invalid_argument("no live receive object " + id.toString());
            return f(*state);
        });
    }
    std::string filter(const RemoteId& id) const {
        return read(id, [](const State& state) { return state.filter.expression(); });
    }
    std::vector<RemoteId> ids() const {
        return sim.onLoop([&] { return objects.ids(); });
    }
};

// `Commands` is the area's ReceiverCommandTable.
template <class Commands, class State>
void HandleReceivers(const std::shared_ptr<Receivers<State>>& receivers) {
    using RemoteId = Morvanta::RPC::RemoteId;
    using Create = typename Commands::Create;
    using Destroy = typename Commands::Destroy;
    using SetFilter = typename Commands::SetFilter;
    using ClearCounters = typename Commands::ClearCounters;
    SimServer& sim = receivers->sim;
    const auto find = [receivers](const RemoteId& id) -> State& { return receivers->objects.require(id); };

    HandleCreateDestroy<Create, Destroy>(
        sim, receivers, &Receivers<State>::objects,
        [receivers](const RemoteId& port) { receivers->ports.require(port); },
        [&sim, receivers](const RemoteId&, const RemoteId& port) {
            State state(port, sim.clock().now());
            if (receivers->made) receivers->made(state);
            return state;
        });

    sim.handle<SetFilter>([find](SimServer::Call&, const RemoteId& id, const std::string& text) {
        find(id).filter = ReceiveFilter(text);  // compiled first: a refused text changes nothing
    });
    sim.handle<ClearCounters>([find](SimServer::Call& call, const RemoteId& id) {
        State& state = find(id);
        const long long now = call.sim.clock().now();
        state.restart(now);
        state.countFrom = now;
    });

    HandleSampledResults<typename Commands::ResultCommands>(sim, find,
                                                            Detail::CountedFromTraffic<State>{&sim, receivers->traffic},
                                                            [find](const RemoteId& id) { find(id); });

    receivers->ports.cascadeTo(Held(receivers, &Receivers<State>::objects));
    sim.clearOnReset(receivers, &Receivers<State>::objects);
}

// The tag commands of receivers whose state holds its TagSettings as `tag`.
template <class State, class TagCommandList>
void HandleReceiverTags(const std::shared_ptr<Receivers<State>>& receivers, TagCommandList commands) {
    HandleTagSettings(receivers->sim, commands, [receivers](const Morvanta::RPC::RemoteId& id) -> TagSettings& {
        return receivers->objects.require(id).tag;
    });
}

// Makes a receive area's state (`AreaState` derives from Receivers and inherits
// its constructor) and installs its handlers: the area's ReceiverCommandTable,
// and its TagCommandList when it has one.
template <class AreaState, class ReceiverCommands, class... TagCommandList>
std::shared_ptr<AreaState> MakeReceivers(SimServer& sim, OwnerTable ports, Traffic traffic, std::string kind,
                                         TagCommandList... tagCommands) {
    const auto state = std::make_shared<AreaState>(sim, std::move(ports), std::move(traffic), std::move(kind));
    const std::shared_ptr<Receivers<typename AreaState::Receiver>> receivers = state;
    HandleReceivers<ReceiverCommands>(receivers);
    (HandleReceiverTags(receivers, tagCommands), ...);
    return state;
}

// The endpoint filter commands of receivers of endpoint devices
// (sim/rx/EndpointFilter.h); `FilterCommands` is the family's
// EndpointFilterCommands. With `filterOf`, each receiver selects its frames by
// the filter it composes, from its creation and each setting on.
template <class FilterCommands, class State, class DurationOf>
void HandleEndpointReceivers(const std::shared_ptr<Receivers<State>>& receivers, DurationOf scenarioDurationOf,
                             EndpointFilterOf filterOf) {
    const auto refilter = [filterOf](State& state) {
        if (filterOf) state.filter = filterOf(state.port, state.endpoint);
    };
    receivers->made = refilter;
    HandleEndpointFilter<FilterCommands>(
        receivers->sim,
        [receivers](const Morvanta::RPC::RemoteId& id) -> State& { return receivers->objects.require(id); },
        std::move(scenarioDurationOf), refilter);
}

}  // namespace sim
}  // namespace loadspring
