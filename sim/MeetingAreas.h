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

namespace loadspring {
namespace sim {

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
};

}  // namespace sim
}  // namespace loadspring
