#pragma once
// The simulated test server's HTTP multi-session clients, on ports, and the
// counters of their flows and of the multi-session servers they reach:
//
//   "HTTP.MultiClient.Create"   [port id] -> new client id (InvalidConfig for
//                               an unknown port); clients go with their port
//   "HTTP.MultiClient.Destroy"  [client id]
//   the rows of types/HTTPMultiClientSettings.h: stored and answered, from
//   these defaults until set: remote address empty, remote port 0, sizes,
//   durations, limits, type of service and flow label 0, concurrent requests
//   1, concurrent connection attempts 100, window scale 7, maximum segment
//   size 0, sampling interval 1 s, buffer length 10, method "GET", Prague
//   off, initial window 65535, window scaling on, slow start threshold 65535,
//   algorithm "newreno". Refused: negative sizes, durations and limits
//   (InvalidConfig), a type of service outside 0 to 255 (InvalidConfig), a
//   remote port outside 1 to 65535 (InvalidPortNumber), a window scale
//   outside 0 to 14 (InvalidWindowScaleFactor), a method text other than
//   the upper-case names (InvalidConfig), an unknown algorithm text
//   (InvalidCongestionAvoider), and what sim/http/ServerChecks.h adds (a
//   remote address that is no IP address: BadIPAddress; a flow label, segment
//   size or history sampling out of range: InvalidConfig).
//   "HTTP.MultiClient.SetLocalPortRange" [client, min, max] ([1024, 65535] at
//                               first): a port outside 1 to 65535:
//                               InvalidPortNumber; min above max: InvalidConfig
//   "HTTP.MultiClient.GetLocalPortRange" [client] -> INT32[min, max]
//
// The flow, in closed form on the sim's clock:
//   "Start" without remote address or port: IncompleteConfig. Otherwise the
//   flow is fixed at the clock's now: it is Scheduled (110) for the initial
//   time to wait, then Running (120), until it is Finished (130: its total
//   duration, its total size or, with a session size, its connection limit
//   is reached) or Stopped (140, by "Stop"); a new flow is Configuration
//   (100). "Start" while a flow is scheduled or running does nothing; after
//   its end it starts a new flow with new counters.
//   A flow whose remote address and port are those of a started
//   multi-session server of this sim (on the port that holds the address)
//   reaches it: the maximum concurrent requests run at once, each moving
//   the session size (unlimited when 0) at the session rate limit (10 MB/s
//   when 0), one after the other; GET moves the payload from the server to
//   the client, any other method from the client to the server. Both sides
//   count the same bytes, connections and sessions, each in its direction.
//   A server that stops ends the flows that reach it (their sessions in
//   flight count as reset by peer). Nobody there: the attempts (the maximum
//   concurrent requests every 100 ms) are refused, and the flow ends only by
//   its duration, its connection limit or "Stop".
//   Sessions in flight when a flow ends by its duration or size, or is
//   stopped, count as aborted.
//   TCP: payload segments of the maximum segment size (1460 when 0), 40
//   header bytes each; the other direction one acknowledgement per two
//   segments; round-trip times 200 us once a connection is established.
//
// Counters ("HTTP.MultiClient.GetCumulativeSnapshot" and
// "HTTP.MultiServer.GetCumulativeSnapshot", [id] -> the counter set now;
// also "/Batch"). Histories ("GetHistory" of both, also "/Batch"): samples
// close every sampling interval from the flow's start (a server's: from its
// start), up to the one that holds the flow's end (the server's stop); a
// fetch returns [now, interval sets, cumulative sets] of the samples closed
// since the previous fetch, each once, the running sample never, and of
// those only the newest buffer length ones. A new flow starts over.
//
// A command naming an unknown client or server fails with InvalidConfig.
//
// Control verbs (sim/core/ControlEndpoint.h):
//   http-multi-counters ID   the counters of client or server ID at the
//                            clock's now, {NAME: VALUE...} by the counters'
//                            names ("RxBytes", ...)
//   http-multi-settings ID   the settings client or server ID holds: its
//                            rows by name, a client's "LocalPortRange"
//                            [min, max], a server's "Port"
//
// Copies share their state.

#include <memory>

#include "sim/core/SimServer.h"
#include "sim/http/HTTPMultiServerArea.h"
#include "sim/port/PortArea.h"

namespace loadspring {
namespace sim {

class HTTPMultiClientArea {
public:
    HTTPMultiClientArea(SimServer& sim, PortArea ports, HTTPMultiServerArea servers);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
