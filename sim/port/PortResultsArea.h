#pragma once
// The simulated test server's receive results of a port (HandleSampledResults
// over Port::ResultCommands, each port's SampledState):
//
//   "Port.GetCounters"          [port] -> [now, [unicast map, broadcast map]]:
//                               the port's cumulative counters
//   "Port.GetHistoryCounters"   [port] -> [now, [interval samples...],
//                               [cumulative samples...]]: the samples closed
//                               since the previous fetch, oldest first, then
//                               the running sample (if any) again with its
//                               same timestamp; the closed samples are then
//                               dropped, as a server that drains its buffer
//                               does (each port's SampleBuffer)
//   both also as "<command>/Batch"  [INT64[port, port, ...]] -> one record per
//                               port, in order (SimServer::onBatched)
//   "Port.GetIntervalDuration"  [port] -> INT64, nanoseconds (1000000000 at first)
//   "Port.SetIntervalDuration"  [port, INT64]; 0 or less: InvalidConfig (the
//                               value as text); drops the closed samples
//   "Port.GetIntervalCount"     [port] -> INT64 (10 at first): the most closed
//                               samples kept; beyond it the oldest goes
//   "Port.SetIntervalCount"     [port, INT64]; below 1: InvalidConfig (the
//                               value as text); a smaller count drops the oldest
//
// Until a test sets counters or samples, a port reports what it received
// on the traffic (sim/stream/Traffic.h) since its creation or its last
// "Port.ResetCounters": frames to ff:ff:ff:ff:ff:ff in the broadcast map,
// the others in the unicast map, each {PacketCount, ByteCount, Timestamp:
// now, TimestampFirst, TimestampLast, FramesizeMinimum, FramesizeMaximum,
// IntervalDuration: the interval duration}, without the first/last and
// frame size counters while the map counted nothing. The history's samples
// close on the clock: each interval between multiples of the interval
// duration is one sample (the frames received in it, and the cumulative
// counters at its end), with Timestamp its start; a fetch returns those
// that ended since the previous fetch (at most the interval count, the
// newest), then the running interval as counted so far. Closing starts
// with the interval in which the port was created, was reset or got a new
// interval duration. "Port.ResetCounters" (the port area's) drops the
// closed samples and counts from then on.
//
// A command naming an unknown port fails with InvalidConfig and changes
// nothing; a batch naming one fails before any port's buffer is drained. A
// destroyed port's state is dropped.
//
// Test controls (run on the server loop; a port that does not live:
// std::invalid_argument):
//   setCounters(port, snapshot)                  what "Port.GetCounters" answers
//   addClosedSample(port, interval, cumulative)  one sample closes (oldest first)
//   setRunningSample(port, interval, cumulative) the running sample
//   clearRunningSample(port)                     no running sample
//   intervalDuration(port), intervalCount(port)  as set by the client

#include <memory>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "sim/port/PortArea.h"
#include "sim/stream/Traffic.h"
#include "types/ResultRecords.h"

namespace loadspring {
namespace sim {

class PortResultsArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;
    using Snapshot = Morvanta::Communication::Port::Snapshot;

    static constexpr long long kDefaultIntervalDuration = 1000000000LL;
    static constexpr long long kDefaultIntervalCount = 10;

    // Installs the handlers on `sim`; ports are looked up in `ports`, and
    // receive on `traffic` (copies share their state).
    PortResultsArea(SimServer& sim, PortArea ports, Traffic traffic);

    // ---- test controls ----------------------------------------------------------------------------
    void setCounters(const RemoteId& port, Snapshot counters);
    void addClosedSample(const RemoteId& port, Snapshot interval, Snapshot cumulative);
    void setRunningSample(const RemoteId& port, Snapshot interval, Snapshot cumulative);
    void clearRunningSample(const RemoteId& port);
    long long intervalDuration(const RemoteId& port) const;
    long long intervalCount(const RemoteId& port) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
