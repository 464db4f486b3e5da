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
#include "sim/endpoint/EndpointStations.h"
#include "sim/endpoint/NetworkInfoArea.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/StreamResultsArea.h"
#include "sim/stream/Traffic.h"

namespace loadspring {
namespace sim {

// The endpoint devices as owners of streams: known by the ids the
// connections hold, one frame per stream, frames up to 1514 bytes, a frame
// count of 0 or more (a scenario ends, so no stream sends until stopped).
inline StreamOwners DeviceStreamOwners(EndpointArea devices) {
    StreamOwners owners;
    owners.require = [devices](const Morvanta::RPC::RemoteId& id) { devices.requireDevice(id); };
    owners.cascadeTo = [devices](std::weak_ptr<StoreBase> store) mutable { devices.cascadeTo(std::move(store)); };
    owners.mdlOf = [](const Morvanta::RPC::RemoteId&) { return 1514; };
    owners.oneFramePerStream = true;
    owners.leastNumberOfFrames = 0;
    return owners;
}

struct MeetingAreas {
    // Installs every area's handlers on `sim` (before or after it started).
    explicit MeetingAreas(SimServer& sim) : MeetingAreas(sim, nullptr) {}
    // With the test server's areas, before the meeting server starts: both
    // share the test server's clock and the devices are stations of its
    // segment (sim/endpoint/EndpointStations.h), so their traffic objects
    // reach its ports and its ports' streams reach their receivers.
    MeetingAreas(SimServer& sim, Areas& test) : MeetingAreas(sim, &test) {}

    SimServer& sim;
    // The endpoint devices registered with the meeting server.
    EndpointArea endpoints{sim};
    // Their network state and network information monitors.
    NetworkInfoArea networkInfo{sim, endpoints};
    // What the devices' streams send: alone, on a segment of the meeting
    // server's own; with a test server, on its segment.
    Traffic traffic;
    // The devices as stations of the test server's segment (with one only).
    std::optional<EndpointStations> stations;
    // The devices' HTTP clients, served by the test server's HTTP areas.
    std::optional<EndpointHTTPArea> endpointHttp;
    // The devices' receive triggers and latency receivers.
    EndpointReceivers receivers;
    // The devices' UDP streams and their payload frames: the test server's
    // stream areas over the devices.
    StreamArea streams;
    FrameArea frames{sim, streams, traffic};
    StreamResultsArea streamResults{sim, streams, frames, traffic.counts()};

private:
    MeetingAreas(SimServer& sim, Areas* test)
        : sim(OnClockOf(sim, test)),
          traffic(test ? Traffic(sim, test->traffic) : Traffic(sim)),
          stations(Stations(sim, test, endpoints, networkInfo, traffic)),
          receivers(stations ? EndpointReceivers(sim, endpoints, traffic, stations->filterOf())
                             : EndpointReceivers(sim, endpoints)),
          streams(sim,
                  stations ? stations->withScenarios(DeviceStreamOwners(endpoints)) : DeviceStreamOwners(endpoints),
                  traffic) {
        if (test) endpointHttp.emplace(sim, endpoints, test->sim, test->httpClients);
        if (stations) stations->sendFramesOf(streams, frames);
    }

    // The server, on the test server's clock when there is one.
    static SimServer& OnClockOf(SimServer& sim, Areas* test) {
        if (test) sim.useClockOf(test->sim);
        return sim;
    }
    static std::optional<EndpointStations> Stations(SimServer& sim, Areas* test, EndpointArea& endpoints,
                                                    NetworkInfoArea& networkInfo, Traffic& traffic) {
        if (!test) return std::nullopt;
        return EndpointStations(sim, endpoints, networkInfo, traffic, test->sim, test->ipv4, test->ports);
    }
};

}  // namespace sim
}  // namespace loadspring
