#pragma once
// A result family's commands on the simulated server, in one line:
//
//   HandleSampledResults<Port::ResultCommands>(sim, findPort, NothingReceived(), livePort);
//
// `Commands` is the family's ResultCommandTable (types/ResultCommandTable.h), the
// one its client table derives from; each command takes the owner's id first:
//   GetCounters              [id] -> [now, counters]; also as "/Batch"
//   GetHistoryCounters       [id] -> [now, [interval samples...], [cumulative
//                            samples...]]: the owner's SampleBuffer drained
//                            (SampleBuffer::fetch); also as "/Batch"
//   GetIntervalDuration      [id] -> ns
//   SetIntervalDuration      [id, ns]: SampleBuffer::setIntervalDuration
//   GetIntervalBufferLength  [id] -> samples kept
//   SetIntervalBufferLength  [id, samples]: SampleBuffer::setLength
//
// `find(id)` gives the owner's state, a SampledState or a type derived from
// it, and throws for an id the family does not serve. `batchCheck` runs for
// every id of a "/Batch" request before any handler does, so a batch naming
// an unknown owner fails before any buffer is drained.
//
// `defaults` says what an owner reports while no test has set its counters
// or running sample (for most families: an owner that counted nothing):
//   Sample defaults.counters(const State&, long long now, long long intervalDuration)
//   std::pair<Sample, Sample> defaults.running(const State&, long long intervalStart,
//                                              long long intervalDuration)   // interval, cumulative
// A policy that also declares
//   static constexpr bool closesOnClock = true;
// computes its samples from what the owner counted: a history fetch first
// closes the intervals that ended since the previous one
// (SampleBuffer::closeOnClock), each made by `running` for its start, so
// `running` must give the interval's sample as of now (what was counted in
// [intervalStart, min(intervalStart + intervalDuration, now))). Such an area
// calls samples.startAt(now) when an owner begins to count, and a new
// interval duration starts the intervals at the time it is set.

#include <optional>
#include <type_traits>
#include <utility>

#include "rpc/RemoteId.h"
#include "sim/core/SampleBuffer.h"
#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

// The results of one owner: the counters a test set and the sample buffer.
template <class Sample>
struct SampledState {
    SampledState(long long intervalDuration, long long bufferLength) : samples(intervalDuration, bufferLength) {}

    std::optional<Sample> counters;  // unset: the family's default
    SampleBuffer<Sample> samples;

    // What a "reset counters" command does: the default counters and running
    // sample again, no closed samples; the sampling settings stay.
    void reset() {
        counters.reset();
        samples.reset();
    }
    // reset(), with the intervals closing on the clock from `now` on.
    void restart(long long now) {
        reset();
        samples.startAt(now);
    }
};

// Whether a defaults policy closes its owners' intervals on the clock.
template <class Defaults, class = void>
struct ClosesOnClock : std::false_type {};
template <class Defaults>
struct ClosesOnClock<Defaults, std::enable_if_t<Defaults::closesOnClock>> : std::true_type {};

template <class Commands, class Find, class Defaults>
void HandleSampledResults(SimServer& sim, Find find, Defaults defaults, SimServer::IdCheck batchCheck) {
    using RemoteId = Morvanta::RPC::RemoteId;
    using Call = SimServer::Call;
    using CountersRecord = typename Commands::GetCounters::result_type;
    using HistoryRecord = typename Commands::GetHistoryCounters::result_type;

    sim.handleBatched<typename Commands::GetCounters>(
        [find, defaults](Call& call, const RemoteId& id) {
            const auto& state = find(id);
            const long long now = call.sim.clock().now();
            using Sample = std::decay_t<decltype(*state.counters)>;
            if (state.counters) return SampleRecords<Sample>::template Counters<CountersRecord>(now, *state.counters);
            return SampleRecords<Sample>::template Counters<CountersRecord>(
                now, defaults.counters(state, now, state.samples.intervalDuration()));
        },
        batchCheck);
    sim.handleBatched<typename Commands::GetHistoryCounters>(
        [find, defaults](Call& call, const RemoteId& id) {
            auto& state = find(id);
            const long long now = call.sim.clock().now();
            const auto sample = [&](long long start, long long duration) {
                return defaults.running(state, start, duration);
            };
            if constexpr (ClosesOnClock<Defaults>::value) state.samples.closeOnClock(now, sample);
            return state.samples.template fetch<HistoryRecord>(now, sample);
        },
        batchCheck);
    sim.handle<typename Commands::GetIntervalDuration>(
        [find](Call&, const RemoteId& id) { return find(id).samples.intervalDuration(); });
    sim.handle<typename Commands::SetIntervalDuration>([find](Call& call, const RemoteId& id, long long duration) {
        auto& samples = find(id).samples;
        samples.setIntervalDuration(duration);
        samples.startAt(call.sim.clock().now());
    });
    sim.handle<typename Commands::GetIntervalBufferLength>(
        [find](Call&, const RemoteId& id) { return find(id).samples.length(); });
    sim.handle<typename Commands::SetIntervalBufferLength>(
        [find](Call&, const RemoteId& id, long long length) { find(id).samples.setLength(length); });
}

}  // namespace sim
}  // namespace loadspring
