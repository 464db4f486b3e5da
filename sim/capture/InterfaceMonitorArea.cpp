/*
 * Implements the interface monitor commands. Each monitor is a MonitorState that adds two
 * directional filters and a counting window [countFrom, countTo) to the sampled-results state.
 * Nothing is accumulated as traffic flows: CountedByMonitor recomputes counters on demand through
 * State::counted, which gathers the traffic of every port on the monitor's interface, clipped to
 * the window, and HandleSampledResults uses it for both the current counters and the sampling
 * history. Start and ClearCounters restart the samples and move countFrom to now, while Stop only
 * lowers countTo.
 */
#include "sim/capture/InterfaceMonitorArea.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "sim/core/ObjectStore.h"
#include "sim/core/SampledResults.h"
#include "sim/port/PortLinks.h"
#include "sim/rx/ReceiveFilter.h"
#include "types/InterfaceMonitorCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using RemoteId = InterfaceMonitorArea::RemoteId;
namespace Commands = Morvanta::Communication::InterfaceMonitor;
using CounterMap = Commands::CounterMap;
using Id = Commands::CounterId;

namespace {

// As countFrom, kNever keeps the window empty until the first Start; as countTo, it leaves the
// window open.
constexpr long long kNever = std::numeric_limits<long long>::max();

struct Direction {
    ReceiveFilter filter;
    bool enabled = true;
};

struct MonitorState : SampledState<CounterMap> {
    // 1 s of the sim clock per sample interval, with 10 samples kept, until changed through the
    // result commands.
    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultBufferLength = 10;

    MonitorState(RemoteId interfaceId, long long now)
        : SampledState(kDefaultIntervalDuration, kDefaultBufferLength), interfaceId(std::move(interfaceId)) {
        // Sampling starts at creation, though nothing is counted before Start.
        samples.startAt(now);
    }

    RemoteId interfaceId;
    Direction rx, tx;
    // Counting in [countFrom, countTo): from the last start or clear to the
    // stop; nothing before the first start.
    long long countFrom = kNever;
    long long countTo = kNever;
};

// Packet and byte counts are always written; the first and last times and the size bounds only
// when a packet counted, so an empty count leaves those keys absent.
void Add(CounterMap& map, const TxCount& count, Id packets, Id bytes, Id first, Id last, Id minSize, Id maxSize) {
    map[packets] = count.packets;
    map[bytes] = count.bytes;
    if (count.packets > 0) {
        map[first] = count.first;
        map[last] = count.last;
        map[minSize] = count.minSize;
        map[maxSize] = count.maxSize;
    }
}

}  // namespace

struct InterfaceMonitorArea::State : PortTrafficLinks {
    State(SimServer& sim, ServerArea server, PortArea ports, Traffic traffic)
        : PortTrafficLinks(sim, std::move(ports), std::move(traffic)),
          server(std::move(server)),
          monitors("interface monitor") {}

    ServerArea server;
    ObjectStore<MonitorState> monitors;

    // What the monitor counted in [t0, t1), stamped `timestamp`.
    CounterMap counted(const MonitorState& m, long long t0, long long t1, long long timestamp,
                       long long duration) const {
        CounterMap map;
        map[Id::Timestamp] = timestamp;
        map[Id::IntervalDuration] = duration;
        // Example: countFrom 100 and countTo kNever, asked for [50, 300), gives [100, 300); after
        // a Stop at 200, it gives [100, 200); asked for [250, 300), from 250 is not below 200, so
        // everything counts zero.
        const long long from = std::max(t0, m.countFrom);
        const long long to = std::min(t1, m.countTo);
        std::vector<Content> received, sent;
        if (from < to) {
            // All ports of the interface are pooled, and each direction is filtered once over the
            // pooled content.
            for (const PortArea::Port& port : ports.ports()) {
                if (port.interfaceId != m.interfaceId) continue;
                if (m.rx.enabled) {
                    for (Content& c : traffic.contents(port.id, from, to)) received.push_back(std::move(c));
                }
                if (m.tx.enabled) {
                    for (Content& c : traffic.sent(port.id, from, to)) sent.push_back(std::move(c));
                }
            }
        }
        Add(map, m.rx.filter.count(received), Id::RxPacketCount, Id::RxByteCount, Id::RxTimestampFirst,
            Id::RxTimestampLast, Id::RxFramesizeMinimum, Id::RxFramesizeMaximum);
        Add(map, m.tx.filter.count(sent), Id::TxPacketCount, Id::TxByteCount, Id::TxTimestampFirst, Id::TxTimestampLast,
            Id::TxFramesizeMinimum, Id::TxFramesizeMaximum);
        return map;
    }
};

namespace {

// What a monitor reports (SampledResults' defaults): counted from the traffic.
struct CountedByMonitor {
    const InterfaceMonitorArea::State* state;

    CounterMap counters(const MonitorState& m, long long now, long long duration) const {
        // The running totals: from the last start or clear up to now, stamped now.
        return state->counted(m, m.countFrom, now, now, duration);
    }
    std::pair<CounterMap, CounterMap> running(const MonitorState& m, long long start, long long duration) const {
        // Example: start 1000, duration 500 and now 1200 give end 1200, so an interval still open
        // is counted only up to now. The first map is the interval alone, the second everything
        // from countFrom to its end, both stamped with the interval's start.
        const long long end = std::min<long long>(start + duration, state->sim.clock().now());
        return {state->counted(m, start, end, start, duration), state->counted(m, m.countFrom, end, start, duration)};
    }
    static constexpr bool closesOnClock = true;
};

}  // namespace

InterfaceMonitorArea::InterfaceMonitorArea(SimServer& sim, ServerArea server, PortArea ports, Traffic traffic)
    : fState(std::make_shared<State>(sim, std::move(server), std::move(ports), std::move(traffic))) {
    const std::shared_ptr<State> state = fState;
    using Call = SimServer::Call;
    const auto find = [state](const RemoteId& id) -> MonitorState& { return state->monitors.require(id); };

    sim.handle<Commands::Create>([state](Call& call, const RemoteId& interfaceId) {
        if (!state->server.hasInterface(interfaceId))
            throw Morvanta::Communication::InvalidConfig("Unknown interface: " + interfaceId.toString());
        // The interface is checked before an id is drawn, so a refused Create uses none.
        const RemoteId id = call.sim.newId();
        state->monitors.insert(id, MonitorState(interfaceId, call.sim.clock().now()));
        return id;
    });
    const auto restart = [](MonitorState& m, long long now) {
        // countTo is left alone, so a ClearCounters on a stopped monitor puts countFrom at or
        // after countTo and counts nothing until the next Start.
        m.restart(now);
        m.countFrom = now;
    };
    sim.handle<Commands::Start>([find, restart](Call& call, const RemoteId& id) {
        MonitorState& m = find(id);
        restart(m, call.sim.clock().now());
        // Start reopens the window that a Stop closed.
        m.countTo = kNever;
    });
    sim.handle<Commands::Stop>([find](Call& call, const RemoteId& id) {
        MonitorState& m = find(id);
        // min keeps the earliest stop, so a second Stop does not stretch the window.
        m.countTo = std::min<long long>(m.countTo, call.sim.clock().now());
    });
    sim.handle<Commands::ClearCounters>(
        [find, restart](Call& call, const RemoteId& id) { restart(find(id), call.sim.clock().now()); });
    // Compiled first: a refused text changes nothing.
    sim.handle<Commands::SetFilter>([find](Call&, const RemoteId& id, const std::string& text) {
        MonitorState& m = find(id);
        // One compiled filter is copied into both directions.
        const ReceiveFilter filter(text);
        m.rx.filter = filter;
        m.tx.filter = filter;
    });
    sim.handle<Commands::SetRxFilter>(
        [find](Call&, const RemoteId& id, const std::string& text) { find(id).rx.filter = ReceiveFilter(text); });
    sim.handle<Commands::SetTxFilter>(
        [find](Call&, const RemoteId& id, const std::string& text) { find(id).tx.filter = ReceiveFilter(text); });
    // The flags are read at query time, so disabling a direction also hides the traffic it already
    // counted.
    sim.handle<Commands::SetRxEnabled>([find](Call&, const RemoteId& id, bool on) { find(id).rx.enabled = on; });
    sim.handle<Commands::SetTxEnabled>([find](Call&, const RemoteId& id, bool on) { find(id).tx.enabled = on; });

    // The last callback only checks that the monitor exists.
    HandleSampledResults<Commands::ResultCommands>(sim, find, CountedByMonitor{state.get()},
                                                   [find](const RemoteId& id) { find(id); });
    // A reset drops every monitor.
    sim.clearOnReset(state, &State::monitors);
}

std::vector<RemoteId> InterfaceMonitorArea::monitors() const {
    return fState->sim.onLoop([this] { return fState->monitors.ids(); });
}

// An unknown monitor throws std::invalid_argument instead of InvalidConfig.
std::pair<std::string, std::string> InterfaceMonitorArea::filters(const RemoteId& monitor) const {
    return fState->sim.onLoop([&] {
        const MonitorState* m = fState->monitors.find(monitor);
        if (m == nullptr) throw std::invalid_argument("no interface monitor " + monitor.toString());
        return std::make_pair(m->rx.filter.expression(), m->tx.filter.expression());
    });
}

}  // namespace sim
}  // namespace loadspring
