#pragma once
// The receive objects of the endpoint devices of a simulated meeting server:
// the test server's receive areas (sim/rx/) over the devices' owner table
// instead of the ports, each also answering the endpoint filter commands
// (sim/rx/EndpointFilter.h):
//
//   "Trigger.*"            as sim/rx/TriggerArea.h, "Trigger.CreateBasic" [device id]
//   "Latency.Basic.*"      as sim/rx/LatencyBasicArea.h, "Latency.Basic.Create" [device id]
//   "Latency.Tracker.*"    as sim/rx/LatencyTrackerArea.h, "Latency.Tracker.Create" [device id]
//
// A create naming an id that no connection holds, and any command naming an
// unknown receiver, fails with InvalidConfig and changes nothing. A device
// id's receivers go when its connection destroys it or closes. An unset
// duration answers the device's scenario duration. The receivers count what
// the devices receive on `traffic`: alone, the meeting server's own, where
// nothing reaches a device; with a test server, its segment, where each
// selects the frames `filterOf` composes (sim/endpoint/EndpointStations.h).

#include <utility>

#include "sim/core/SimServer.h"
#include "sim/endpoint/EndpointArea.h"
#include "sim/rx/LatencyBasicArea.h"
#include "sim/rx/LatencyTrackerArea.h"
#include "sim/rx/TriggerArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

struct EndpointReceivers {
    EndpointReceivers(SimServer& sim, EndpointArea devices)
        : traffic(sim.clock()),
          triggers(sim, devices.devices(), traffic, DurationOf(devices)),
          latencyBasic(sim, devices.devices(), traffic, DurationOf(devices)),
          latencyTrackers(sim, devices.devices(), traffic, DurationOf(devices)) {}
    EndpointReceivers(SimServer& sim, EndpointArea devices, Traffic onSegment, EndpointFilterOf filterOf)
        : traffic(std::move(onSegment)),
          triggers(sim, devices.devices(), traffic, DurationOf(devices), filterOf),
          latencyBasic(sim, devices.devices(), traffic, DurationOf(devices), filterOf),
          latencyTrackers(sim, devices.devices(), traffic, DurationOf(devices), filterOf) {}

    Traffic traffic;
    TriggerArea triggers;
    LatencyBasicArea latencyBasic;
    LatencyTrackerArea latencyTrackers;

private:
    static TriggerArea::DurationOf DurationOf(EndpointArea devices) {
        return [devices](const Morvanta::RPC::RemoteId& device) { return devices.scenarioDurationOf(device); };
    }
};

}  // namespace sim
}  // namespace loadspring
