#pragma once
// Every area of the simulated meeting server, installed on the SimServer of
// the meeting-server port as sim/Areas.h installs the test server's areas on
// theirs. loadspring-sim builds this one list; an
// area of the meeting server (the endpoint devices) is one line here.

#include <optional>

#include "sim/Areas.h"
#include "sim/core/SimServer.h"
#include "sim/endpoint/EndpointArea.h"
#include "sim/endpoint/EndpointHTTPArea.h"
#include "sim/endpoint/EndpointReceivers.h"
#include "sim/endpoint/NetworkInfoArea.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/StreamResultsArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

// The endpoint devices as owners of streams: known by the ids the
// connections hold, one frame per stream, frames up to 1514 bytes.
inline StreamOwners DeviceStreamOwners(EndpointArea devices) {
    StreamOwners owners;
    owners.require = [devices](const Morvanta::RPC::RemoteId& id) { devices.requireDevice(id); };
    owners.cascadeTo = [devices](std::weak_ptr<StoreBase> store) mutable { devices.cascadeTo(std::move(store)); };
    owners.mdlOf = [](const Morvanta::RPC::RemoteId&) { return 1514; };
    owners.oneFramePerStream = true;
    return owners;
}

struct MeetingAreas {
    // Installs every area's handlers on `sim` (before or after it started).
    explicit MeetingAreas(SimServer& sim) : sim(sim) {}
    // With the test server's areas: the devices are stations of its segment,
    // so their traffic objects reach its ports.
    MeetingAreas(SimServer& sim, Areas& test) : sim(sim) {
        endpointHttp.emplace(sim, endpoints, test.sim, test.httpClients);
    }

    SimServer& sim;
    // The endpoint devices registered with the meeting server.
    EndpointArea endpoints{sim};
    // The devices' HTTP clients, served by the test server's HTTP areas.
    std::optional<EndpointHTTPArea> endpointHttp;
    // The devices' receive triggers and latency receivers.
    EndpointReceivers receivers{sim, endpoints};
    // Their network state and network information monitors.
    NetworkInfoArea networkInfo{sim, endpoints};
    // What the devices' streams send.
    Traffic traffic{sim};
    // The devices' UDP streams and their payload frames: the test server's
    // stream areas over the devices.
    StreamArea streams{sim, DeviceStreamOwners(endpoints), traffic};
    FrameArea frames{sim, streams, traffic};
    StreamResultsArea streamResults{sim, streams, frames, traffic.counts()};
};

}  // namespace sim
}  // namespace loadspring
