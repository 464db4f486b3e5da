#pragma once
// The simulated test server's HTTP clients, one request each:
//
//   "HTTP.Client.Create"           [port id] -> new client id (InvalidConfig
//                                  for an unknown port); clients go with their port
//   "HTTP.Client.Destroy"          [client id]
//   "HTTP.Client.GetCapture"       [client] -> the bytes the client captured:
//                                  those of setCapture, else with capture
//                                  enabled the HTTP data it received (a
//                                  finished GET's response), at most 64 KiB;
//                                  else empty
//   "HTTP.Client.StartRequest"     [client]: with no remote address IncompleteConfig
//                                  "No remote address"; else an exchange (sim/http/HTTPExchange.h)
//                                  starts at the clock's now, served by the running
//                                  HTTP server at the remote address (a port's IPv4
//                                  or IPv6 address) and port (sim/http/HTTPServerArea.h)
//   "HTTP.Client.StopRequest"      [client]: a request that has not ended is Stopped
//   "HTTP.Client.GetRequestStatus" [client] -> INT32, computed for the clock's now:
//                                  100 before a start, 120 (Connecting) for one
//                                  round trip (the link delay), 130 (Running)
//                                  while the payload moves at the rate limit, else
//                                  the link rate, else the slower interface of the
//                                  two ports, and until the FINs are done, then 140
//                                  (Finished). With nobody listening: 160 (Error)
//                                  with the server error TCPConnectionRefused after
//                                  the round trip; after a reset 160 with
//                                  TCPConnectionResetByPeer (both naming
//                                  "<address>:<port>"); 150 once stopped
//   "HTTP.Client.IsFinished"       [client] -> whether the request ended (140 or 160)
//   "HTTP.Client.HasSession"       [client] -> whether a request was started
//   "HTTP.Client.RethrowException" [client] -> nothing, or the error that ended the request
//   "HTTP.Client.GetClientId"      [client] -> "client-<id>"
//   "HTTP.Client.GetServerId"      [client] -> "sim-server"
//   "HTTP.Client.GetServerClientId" [client] -> "sim-server/client-<id>"
//   "HTTP.Client.SetRateLimit", "SetRequestPage", "SetTypeOfService",
//   "SetFlowLabel"                 [client, value]: stored (types/HTTPClientSettings.h);
//                                  refused as sim/http/ServerChecks.h says
//   "HTTP.Client.SetRequestSize"   [client, INT64] (InvalidRequestSize below 1 byte),
//   "SetRequestDuration"           [client, INT64 ns] (InvalidConfig "Value out of
//                                  range: <v>" below 1 ns): the last one wins
//   "HTTP.Client.SetRequestURI"    [client, text] -> {10: host, 20: port ("80"
//                                  when the URI names none), 30: path}; a URI not
//                                  "http://host[:port]/path", its host an IPv4 or
//                                  IPv6 address (this one in brackets; no name is
//                                  resolved): InvalidRequestURI
//   "HTTP.Client.GetRequestURI"    the URI set, else "http://<address>:<port><page>"
//   "SetMethod"/"GetMethod", "SetLocalPort"/"GetLocalPort" (0 at first),
//   "SetRemoteAddress"/"GetRemoteAddress" ("" at first),
//   "SetRemotePort"/"GetRemotePort" (80 at first): stored; a method that is
//                                  none: InvalidConfig "Unknown HTTP method: <text>";
//                                  a port outside 1 to 65535 (the local one: 0 as
//                                  well): InvalidPortNumber; an address that is no
//                                  IPv4 or IPv6 address: BadIPAddress
//   The TCP, capture, latency and sampling rows (types/HTTPClientSettings.h):
//                                  stored and answered; MSS, initial window and
//                                  slow start threshold 65535, window scaling on
//                                  with scale 3 (InvalidWindowScaleFactor outside
//                                  0 to 8), algorithm "none" (InvalidCongestionAvoider
//                                  for a text naming none), Prague, capture and
//                                  latency off, both histories 1 s and 10 samples;
//                                  an endpoint device's restart and initial time to
//                                  wait (off, 0)
//   "HTTP.Client.SetRequestStartType" [client, INT32 1 Direct / 2 Scheduled]
//   "HTTP.Client.CreatePageRequestSchedule" [client] -> a new schedule
//                                  ("HTTPRequestPage", sim/server/ScheduleArea):
//                                  a Scheduled client's request starts when that
//                                  schedule starts ("Schedule.Start" or a group
//                                  holding it), after its initial time to wait,
//                                  and reports 110 (Scheduled) until then; a group
//                                  holding the client itself starts it after the
//                                  same wait
//   Every setter while the request connects or runs: ConfigAttemptedDuringRun.
//
// Schedule groups may hold clients: a group's start starts their requests
// as "HTTP.Client.StartRequest" does, its stop stops them.
//
// A command naming an unknown client fails with InvalidConfig.
//
// Test controls (run on the server loop; a client that does not live:
// std::invalid_argument):
//   addClient()              a new HTTP client on no port; its id
//   clients()                the live clients' ids, in creation order
//   setCapture(client, b)    the bytes the client has captured from now on
//   setLinkDelay(ns)         the round trip of every client's connection (1 ms at first)
//   setLinkRate(bytes/s)     the rate payloads move at, below a client's rate
//                            limit (0, at first: the ports' interface speed)
//   resetConnection(client, t)  the connection of the client's request is reset
//                            at t (sim clock; also a time to come): both sides Error
//   exchangeOf(client)       the client's last exchange; null before a start
// On the control endpoint: "http-link delay NS", "http-link rate BYTES_PER_SECOND",
// "http-reset CLIENT AT_NS".
//   startRequest(client, at) the request starts at `at` plus the client's initial
//                            time to wait (sim clock; Scheduled
//                            until then), as the client's owner orders it (an
//                            endpoint device's scenario start)
//   pinStatus(client, code)  the status the client reports from now on,
//                            whatever its exchange; the rethrow still answers
//                            the exchange's own error (none for a pinned Error)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "sim/http/HTTPExchange.h"
#include "sim/http/HTTPServerArea.h"
#include "sim/port/PortArea.h"
#include "sim/server/ScheduleArea.h"

namespace loadspring {
namespace sim {

class HTTPClientArea {
public:
    using RemoteId = Morvanta::RPC::RemoteId;

    HTTPClientArea(SimServer& sim, PortArea ports, ScheduleArea& schedules, HTTPServerArea servers);

    // ---- for the other areas, on the server loop ------------------------------------------------
    // What a client's request is set to and where it stands at `now`: the
    // request type (1 Size, 2 Duration), value (bytes or nanoseconds), method
    // text and status code. An unknown client: InvalidConfig.
    struct Request {
        std::int32_t type = 1;
        long long value = 0;
        std::string method;
        std::int32_t status = 100;
    };
    Request request(const RemoteId& client, std::int64_t now) const;
    // The objects of `store` that hang on a client go with the client.
    void cascadeTo(std::weak_ptr<StoreBase> store);

    // ---- test controls ----------------------------------------------------------------------------
    RemoteId addClient();
    std::vector<RemoteId> clients() const;
    void setCapture(const RemoteId& client, const std::string& bytes);
    void setLinkDelay(std::int64_t nanoseconds);
    void setLinkRate(std::int64_t bytesPerSecond);
    void resetConnection(const RemoteId& client, std::int64_t at);
    std::shared_ptr<const HTTPExchange> exchangeOf(const RemoteId& client) const;
    void pinStatus(const RemoteId& client, std::int32_t code);
    void startRequest(const RemoteId& client, std::int64_t at);

    struct State;

private:
    static void HandleRequestSettings(SimServer& sim, const std::shared_ptr<State>& state);
    static void HandleStartType(SimServer& sim, const std::shared_ptr<State>& state);

    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
