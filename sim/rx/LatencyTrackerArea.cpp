/*
 * Implements latency trackers, which keep a latency histogram besides the usual counters. Each
 * TrackerState holds a filter, time-tag settings, a histogram range and the time counting
 * restarted from; samples are recomputed from the traffic a port received in a time window, with
 * every tagged frame given the segment's link delay. SampledResults drives intervals and history
 * through FromTraffic and the SampleRecords specialization. The second constructor adds the
 * endpoint filter commands, composing a tracker's filter when it is made and after each filter
 * setting change.
 */
#include "sim/rx/LatencyTrackerArea.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "sim/core/CreateDestroy.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/core/OwnerTable.h"
#include "sim/rx/EndpointFilter.h"
#include "sim/stream/Traffic.h"
#include "sim/rx/ReceiveFilter.h"
#include "sim/rx/TagSettings.h"
#include "types/EndpointReceiverCommands.h"
#include "types/LatencyTrackerCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = LatencyTrackerArea::RemoteId;
namespace Commands = Morvanta::Communication::Latency::Tracker;
using CounterMap = Commands::CounterMap;
using Id = Commands::CounterId;

namespace {

// One sample: the counters and the packet count of every bucket.
struct TrackerSample {
    CounterMap counters;
    std::vector<long long> buckets;
};

}  // namespace

// Tells the sampled-results code how a sample with buckets becomes a record: the counters and
// bucket counts travel together, and the interval and cumulative lists grow in step, one entry
// each per call.
template <>
struct SampleRecords<TrackerSample> {
    template <class Record>
    static Record Counters(long long now, TrackerSample sample) {
        return Record(now, std::move(sample.counters), std::move(sample.buckets));
    }
    template <class Record>
    static void Append(Record& record, TrackerSample interval, TrackerSample cumulative) {
        record.interval.push_back(std::move(interval.counters));
        record.intervalBucketCounts.push_back(std::move(interval.buckets));
        record.cumulative.push_back(std::move(cumulative.counters));
        record.cumulativeBucketCounts.push_back(std::move(cumulative.buckets));
    }
};

namespace {

struct Range {
    long long minimum = 0;
    long long maximum = LatencyTrackerArea::kDefaultRangeMaximum;

    // At most kMaximumBucketCount buckets, none narrower than 1 ns.
    long long width() const {
        const long long span = maximum - minimum;
        const long long count = LatencyTrackerArea::kMaximumBucketCount;
        // This is the ceiling of span over the bucket limit, never below 1: a span that divides
        // evenly gives the quotient, any remainder adds one, and a span smaller than the limit
        // gives 1 ns.
        return std::max(1LL, span / count + (span % count != 0 ? 1 : 0));
    }
    long long count() const {
        const long long span = maximum - minimum;
        // The ceiling of span over width, so the last bucket may be narrower; for example, a span
        // of 10 with width 3 gives 4 buckets, covering 0-3, 3-6, 6-9 and 9-10.
        return span / width() + (span % width() != 0 ? 1 : 0);
    }
};

struct TrackerState : SampledState<TrackerSample> {
    TrackerState(RemoteId port, long long now)
        : SampledState<TrackerSample>(LatencyTrackerArea::kDefaultIntervalDuration,
                                      LatencyTrackerArea::kDefaultBufferLength),
          port(std::move(port)),
          countFrom(now) {
        // The first interval begins at creation.
        samples.startAt(now);
    }

    RemoteId port;  // the owner: a port, or an endpoint device
    ReceiveFilter filter;
    EndpointFilterSettings endpoint;  // an endpoint device's tracker only
    TagSettings tag{packet::TagType::TimeStamp};
    Range range;
    long long countFrom;  // creation or the last restart of the counting

    void restartCounting(long long now) {
        // Both the sampled results and countFrom move to now, so cumulative counters and later
        // intervals ignore traffic from before.
        restart(now);
        countFrom = now;
    }

    // What the tracker counted of what the port received in [t0, t1), as a
    // sample stamped `timestamp`.
    TrackerSample sample(const Traffic& traffic, long long t0, long long t1, long long timestamp,
                         long long duration) const {
        TxCount matched;
        long long untagged = 0;
        long long tagged = 0;
        // The window is clipped to countFrom, so an interval that began before a restart still
        // excludes traffic from before it.
        for (const Content& content : traffic.contents(port, std::max(t0, countFrom), t1)) {
            if (content.count == 0 || !filter.matches(content)) continue;
            AddTo(matched, content);
            (content.timeTag ? tagged : untagged) += content.count;
        }

        TrackerSample out;
        out.counters = CounterMapOf<CounterMap>(matched, timestamp, duration);
        CounterMap& c = out.counters;
        c[Id::PacketCountInvalid] = untagged;
        c[Id::RangeMinimum] = range.minimum;
        c[Id::RangeMaximum] = range.maximum;
        c[Id::BucketWidth] = range.width();
        c[Id::BucketCount] = range.count();
        // The histogram always has one entry per bucket, all zero when nothing tagged was counted.
        out.buckets.assign(static_cast<std::size_t>(range.count()), 0);
        long long below = 0;
        long long above = 0;
        if (tagged > 0) {
            const long long latency = traffic.linkDelay();
            c[Id::MinimumLatency] = latency;
            c[Id::AverageLatency] = latency;
            c[Id::MaximumLatency] = latency;
            c[Id::Jitter] = 0;
            // All tagged frames share one latency, so they land together below, above or in a
            // single bucket. The maximum is exclusive; for example, with minimum 0 and width 3, a
            // latency of 7 fills bucket 2.
            if (latency < range.minimum) {
                below = tagged;
            } else if (latency >= range.maximum) {
                above = tagged;
            } else {
                out.buckets[static_cast<std::size_t>((latency - range.minimum) / range.width())] = tagged;
            }
        }
        c[Id::PacketCountBelowMinimum] = below;
        c[Id::PacketCountAboveMaximum] = above;
        return out;
    }
};

// What a tracker reports (SampledResults' defaults): counted from the traffic.
struct FromTraffic {
    SimServer* sim;
    Traffic traffic;

    TrackerSample counters(const TrackerState& state, long long now, long long duration) const {
        // The counters run from countFrom to now and are stamped now.
        return state.sample(traffic, state.countFrom, now, now, duration);
    }
    // The interval that starts at `start`, as far as it has run.
    std::pair<TrackerSample, TrackerSample> running(const TrackerState& state, long long start,
                                                    long long duration) const {
        // The end is clipped to the clock so a running interval counts only traffic that has
        // already arrived. The pair holds the interval's own sample and the cumulative sample from
        // countFrom, both stamped with the interval's start.
        const long long end = std::min<long long>(start + duration, sim->clock().now());
        return {state.sample(traffic, start, end, start, duration),
                state.sample(traffic, state.countFrom, end, start, duration)};
    }
    static constexpr bool closesOnClock = true;
};

}  // namespace

struct LatencyTrackerArea::State {
    State(SimServer& sim, OwnerTable ports, Traffic traffic)
        : sim(sim), ports(std::move(ports)), traffic(std::move(traffic)) {}

    SimServer& sim;
    OwnerTable ports;
    Traffic traffic;

    ObjectStore<TrackerState> trackers{"latency tracker"};  // by tracker, hanging on its port
    // Runs on each tracker made, before it is stored (an endpoint device's
    // composes its filter); none: nothing to do.
    std::function<void(TrackerState&)> made;

    // Used by the test controls, which report an unknown id as std::invalid_argument, unlike the
    // handlers, which go through require.
    const TrackerState& live(const RemoteId& tracker) const {
        const TrackerState* state = trackers.find(tracker);
        if (state == nullptr) {
            throw std::invalid_argument("LatencyTrackerArea: no live tracker " + tracker.toString());
        }
        return *state;
    }
};

LatencyTrackerArea::LatencyTrackerArea(SimServer& sim, OwnerTable ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    using Call = SimServer::Call;

    // Create first requires the owner in the port table, then runs the made hook on the new
    // tracker before it is stored. The hook is read at call time, so it also applies once the
    // endpoint constructor sets it.
    HandleCreateDestroy<Commands::Create, Commands::Destroy>(
        sim, state, &State::trackers, [state](const RemoteId& port) { state->ports.require(port); },
        [state](const RemoteId&, const RemoteId& port) {
            TrackerState tracker(port, state->sim.clock().now());
            if (state->made) state->made(tracker);
            return tracker;
        });

    sim.handle<Commands::SetFilter>([state](Call& call, const RemoteId& id, const std::string& text) {
        TrackerState& tracker = state->trackers.require(id);
        tracker.filter = ReceiveFilter(text);  // compiled first: a refused text changes nothing
        // Counting restarts so that no count mixes two filters.
        tracker.restartCounting(call.sim.clock().now());
    });
    sim.handle<Commands::Reset>([state](Call& call, const RemoteId& id) {
        state->trackers.require(id).restartCounting(call.sim.clock().now());
    });

    sim.handle<Commands::GetRange>([state](Call&, const RemoteId& id) {
        const Range& range = state->trackers.require(id).range;
        return Commands::Range(range.minimum, range.maximum);
    });
    sim.handle<Commands::SetRange>([state](Call& call, const RemoteId& id, long long minimum, long long maximum) {
        TrackerState& tracker = state->trackers.require(id);
        // (A span beyond the 64-bit range is refused the same way.)
        if (minimum >= maximum || (minimum < 0 && maximum > std::numeric_limits<long long>::max() + minimum)) {
            throw Morvanta::Communication::InvalidRangeBoundaries(std::to_string(minimum) + " " +
                                                                  std::to_string(maximum));
        }
        tracker.range = Range{minimum, maximum};
        // A new range restarts counting, so bucket counts never mix two layouts.
        tracker.restartCounting(call.sim.clock().now());
    });
    sim.handle<Commands::GetBucketWidth>(
        [state](Call&, const RemoteId& id) { return state->trackers.require(id).range.width(); });
    sim.handle<Commands::GetBucketCount>(
        [state](Call&, const RemoteId& id) { return static_cast<int>(state->trackers.require(id).range.count()); });

    HandleTagSettings(sim, Commands::TagCommandList(),
                      [state](const RemoteId& id) -> TagSettings& { return state->trackers.require(id).tag; });

    HandleSampledResults<Commands::ResultCommands>(
        sim, [state](const RemoteId& id) -> TrackerState& { return state->trackers.require(id); },
        FromTraffic{&sim, state->traffic}, [state](const RemoteId& id) { state->trackers.require(id); });

    // Trackers are tied to their owners through the owner table, and the store is emptied on a
    // server reset.
    state->ports.cascadeTo(Held(state, &State::trackers));
    sim.clearOnReset(state, &State::trackers);
}

LatencyTrackerArea::LatencyTrackerArea(SimServer& sim, OwnerTable devices, Traffic traffic,
                                       DurationOf scenarioDurationOf, EndpointFilterOf filterOf)
    : LatencyTrackerArea(sim, std::move(devices), std::move(traffic)) {
    const std::shared_ptr<State> state = fState;
    // Without filterOf the filter is left as it was. Unlike SetFilter, a refilter does not restart
    // counting.
    const auto refilter = [filterOf](TrackerState& tracker) {
        if (filterOf) tracker.filter = filterOf(tracker.port, tracker.endpoint);
    };
    // Set after the base constructor has installed Create, so every tracker made from now on gets
    // its composed filter.
    state->made = refilter;
    HandleEndpointFilter<Commands::EndpointFilterCommands>(
        sim, [state](const RemoteId& id) -> TrackerState& { return state->trackers.require(id); },
        std::move(scenarioDurationOf), refilter);
}

std::string LatencyTrackerArea::filter(const RemoteId& tracker) const {
    // Runs on the server loop and answers the filter's text; an unknown tracker throws
    // std::invalid_argument.
    return fState->sim.onLoop([&] { return fState->live(tracker).filter.expression(); });
}

std::vector<RemoteId> LatencyTrackerArea::trackers() const {
    return fState->sim.onLoop([&] { return fState->trackers.ids(); });
}

}  // namespace sim
}  // namespace loadspring
