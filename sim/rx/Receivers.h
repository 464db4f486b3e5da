#pragma once
// What the receive objects of ports share on the simulated server (the basic
// triggers, the latency receivers, ...): each hangs on a port, selects what
// the port receives with its filter (ReceiveFilter: once per distinct
// content), counts from its creation or last clear on, and reports samples
// through the one sample-buffer model (sim/core/SampledResults.h).
//
//   struct XState : ReceiverState<CounterMap> { ... };
//   HandleReceivers<X::Create, X::Destroy, X::SetFilter, X::ClearCounters>(
//       sim, state, &State::receivers, state->ports, [](const RemoteId& port, long long now) { ... });
//   HandleSampledResults<X::ResultCommands>(sim, find,
//       CountedFromTraffic<XState, Count>{&sim, traffic, count}, check);
//
//   Create          [port] -> a new id; an unknown port: InvalidConfig. The
//                   object counts from now on, with the empty filter.
//   Destroy         [id]
//   SetFilter       [id, text]: compiled first, so a text libpcap refuses
//                   (BadFilter) changes nothing
//   ClearCounters   [id]: counts afresh from now on, no closed samples; the
//                   sampling settings stay
// A command naming an unknown object fails with InvalidConfig and changes
// nothing. A destroyed port's objects go with it.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/core/Segment.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/rx/ReceiveFilter.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

// The state of one receive object whose samples are `Sample`.
template <class Sample>
struct ReceiverState : SampledState<Sample> {
    ReceiverState(Morvanta::RPC::RemoteId port, long long now, long long intervalDuration, long long bufferLength)
        : SampledState<Sample>(intervalDuration, bufferLength), port(std::move(port)), countFrom(now) {
        this->samples.startAt(now);
    }

    Morvanta::RPC::RemoteId port;
    ReceiveFilter filter;
    long long countFrom;  // creation or last clear

    // The contents the port received in [t0, t1), from the last clear on, that the filter matches.
    std::vector<Content> matched(const Traffic& traffic, long long t0, long long t1) const {
        std::vector<Content> kept;
        for (Content& c : traffic.contents(port, std::max(t0, countFrom), t1)) {
            if (filter.matches(c)) kept.push_back(std::move(c));
        }
        return kept;
    }
    // Their frames: packets, bytes, first and last time, sizes.
    TxCount received(const Traffic& traffic, long long t0, long long t1) const {
        TxCount total;
        for (const Content& c : matched(traffic, t0, t1)) AddTo(total, c);
        return total;
    }

    void clear(long long now) {
        this->restart(now);
        countFrom = now;
    }
};

// What a receive object reports (HandleSampledResults' defaults policy):
// `count(state, matched contents, timestamp, intervalDuration)` makes a
// sample of what the filter matched in a window; the intervals close on the
// clock.
template <class State, class Count>
struct CountedFromTraffic {
    SimServer* sim;
    Traffic traffic;
    Count count;

    auto counters(const State& state, long long now, long long duration) const {
        return count(state, state.matched(traffic, state.countFrom, now), now, duration);
    }
    // The interval that starts at `start`, as far as it has run, and the cumulative counts to its end.
    auto running(const State& state, long long start, long long duration) const {
        const long long end = std::min<long long>(start + duration, sim->clock().now());
        return std::make_pair(count(state, state.matched(traffic, start, end), start, duration),
                              count(state, state.matched(traffic, state.countFrom, end), start, duration));
    }
    static constexpr bool closesOnClock = true;
};

// The create, destroy, filter and clear commands of one kind of receive
// object kept in `store` of `owner`; `make(port, now)` builds a new object's
// state.
template <class Create, class Destroy, class SetFilter, class ClearCounters, class Owner, class State, class Make>
void HandleReceivers(SimServer& sim, const std::shared_ptr<Owner>& owner, ObjectStore<State> Owner::*store,
                     PortArea& ports, Make make) {
    using RemoteId = Morvanta::RPC::RemoteId;
    HandleCreateDestroy<Create, Destroy>(
        sim, owner, store, [ports](const RemoteId& port) { ports.require(port); },
        [&sim, make](const RemoteId&, const RemoteId& port) { return make(port, sim.clock().now()); });
    sim.handle<SetFilter>([owner, store](SimServer::Call&, const RemoteId& id, const std::string& text) {
        State& receiver = ((*owner).*store).require(id);
        receiver.filter = ReceiveFilter(text);  // compiled first: a refused text changes nothing
    });
    sim.handle<ClearCounters>([owner, store](SimServer::Call& call, const RemoteId& id) {
        ((*owner).*store).require(id).clear(call.sim.clock().now());
    });
    ports.cascadeTo(Held(owner, store));
}

}  // namespace sim
}  // namespace loadspring
