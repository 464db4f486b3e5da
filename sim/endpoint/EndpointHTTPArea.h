#pragma once
// The HTTP clients of the endpoint devices, on the meeting server:
//
//   "HTTP.Client.Create"   [device id] -> new client id; an id the connection
//                          holds for no device: InvalidConfig, nothing made
//   every other "HTTP.Client." and "HTTP.SessionInfo." command (and "/Batch"
//   form) the test server offers: served by the test server's areas, as for
//   a port's client (sim/http/HTTPClientArea.h, sim/http/HTTPSessionInfoArea.h);
//   an unknown id: InvalidConfig
//
// The clients are the test server's, owned by a device instead of a port:
// the device is a station of the test server's segment, so a request runs
// against a port's HTTP server at its remote address and port (nobody
// listening: Error). A client's request starts with its device's scenario,
// after its initial time to wait: Scheduled until then, then Connecting,
// Running and Finished on the test server's clock.
//
// The meeting server's handlers wait for the test server's loop; that loop
// never waits for the meeting server's.

#include <memory>

#include "sim/core/SimServer.h"
#include "sim/endpoint/EndpointArea.h"
#include "sim/http/HTTPClientArea.h"

namespace loadspring {
namespace sim {

class EndpointHTTPArea {
public:
    EndpointHTTPArea(SimServer& meeting, EndpointArea devices, SimServer& test, HTTPClientArea clients);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
