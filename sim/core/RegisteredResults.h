#pragma once
// The result commands of an area whose owners come alive elsewhere (an
// HTTP session's HTTP and TCP counters): an owner id is registered with a
// function that yields its counter map at a time, and the family's commands
// (sim/core/SampledResults.h) answer for it, the history's intervals closing
// on the clock. An id never registered, or removed: InvalidConfig.
//
//   RegisteredResults<Traits> results(sim);
//   results.add(id, [](long long now) { return counters at now; });
//
// Traits names Commands (the ResultCommandTable), CounterMap, the ids
// kTimestamp and kIntervalDuration that every sample is stamped with, and
// kCounts: the ids that count (bytes, segments, sessions), which an interval
// sample reports as what was counted in that interval; every other id (times,
// windows, states) an interval sample reports as of the interval's end.
//
// A reset of the server forgets every id.
//
// Test controls (on the server loop): set() fixes the counters the snapshot
// reports, clear() returns to the registered function.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/core/SimServer.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

template <class Traits>
class RegisteredResults {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    using CounterMap = typename Traits::CounterMap;
    using CountersAt = std::function<CounterMap(long long now)>;

    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultBufferLength = 10;

    explicit RegisteredResults(SimServer& sim) : fState(std::make_shared<State>(sim)) {
        const std::shared_ptr<State> state = fState;
        const auto find = [state](const RemoteId& id) -> Owner& { return state->require(id); };
        HandleSampledResults<typename Traits::Commands>(sim, find, Counted{state.get()},
                                                        [state](const RemoteId& id) { state->require(id); });
        sim.clearOnReset(state, &State::owners);
    }

    // ---- registration and test controls (on the server loop) ------------------------------
    // `parent`: the id whose removal from a store cascading to owners()
    // removes this one (none: only remove() does).
    void add(const RemoteId& id, CountersAt counters, const RemoteId& parent = RemoteId()) {
        fState->sim.onLoop([&] {
            Owner owner(std::move(counters));
            owner.samples.startAt(fState->sim.clock().now());
            fState->owners.insert(id, std::move(owner), parent);
        });
    }
    // The registered ids, for ObjectStore::cascadeTo() of the store their parents are in.
    std::weak_ptr<StoreBase> owners() const { return Held(fState, &State::owners); }
    void remove(const RemoteId& id) {
        fState->sim.onLoop([&] { fState->owners.remove(id); });
    }
    bool contains(const RemoteId& id) const {
        return fState->sim.onLoop([&] { return fState->owners.contains(id); });
    }
    void set(const RemoteId& id, CounterMap counters) {
        fState->sim.onLoop([&] { fState->require(id).counters = std::move(counters); });
    }
    void clear(const RemoteId& id) {
        fState->sim.onLoop([&] { fState->require(id).counters.reset(); });
    }

private:
    struct Owner : SampledState<CounterMap> {
        explicit Owner(CountersAt at)
            : SampledState<CounterMap>(kDefaultIntervalDuration, kDefaultBufferLength), at(std::move(at)) {}
        CountersAt at;
    };
    struct State {
        explicit State(SimServer& server) : sim(server), owners(Traits::kKind) {}
        Owner& require(const RemoteId& id) {
            if (Owner* owner = owners.find(id)) return *owner;
            throw Morvanta::Communication::InvalidConfig(std::string("Unknown ") + Traits::kKind + ": " +
                                                         id.toString());
        }
        SimServer& sim;
        ObjectStore<Owner> owners;
    };
    // What an owner reports: its function's counters, stamped.
    struct Counted {
        const State* state;
        // The value of `id` in either kind of counter map, or null.
        template <class Id>
        static const long long* Value(const CounterMap& map, Id id) {
            if constexpr (std::is_pointer_v<decltype(map.find(id))>) {
                return map.find(id);
            } else {
                const auto found = map.find(id);
                return found == map.end() ? nullptr : &found->second;
            }
        }
        static CounterMap Stamped(CounterMap map, long long timestamp, long long duration) {
            map[Traits::kTimestamp] = timestamp;
            map[Traits::kIntervalDuration] = duration;
            return map;
        }
        CounterMap counters(const Owner& owner, long long now, long long duration) const {
            return Stamped(owner.at ? owner.at(now) : CounterMap(), now, duration);
        }
        std::pair<CounterMap, CounterMap> running(const Owner& owner, long long start, long long duration) const {
            const long long end = std::min<long long>(start + duration, state->sim.clock().now());
            const CounterMap atEnd = owner.at ? owner.at(end) : CounterMap();
            const CounterMap atStart = owner.at ? owner.at(start) : CounterMap();
            CounterMap interval = atEnd;
            for (const auto id : Traits::kCounts) {
                const long long* counted = Value(atEnd, id);
                const long long* before = Value(atStart, id);
                if (counted && before) interval[id] = *counted - *before;
            }
            return {Stamped(std::move(interval), start, duration), Stamped(atEnd, start, duration)};
        }
        static constexpr bool closesOnClock = true;
    };

    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
