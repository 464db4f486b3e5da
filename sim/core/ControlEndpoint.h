#pragma once
// The test controls of a simulated server on a TCP port of their own, for
// tests that run the server as a program (loadspring-sim --control-port N):
// Python tests and script authors' own tests. It listens on a loopback
// address only.
//
// The protocol is one request line, one reply line. A request is words
// separated by single spaces; the last parameter of a request may hold
// spaces where it is TEXT or a TREE. The reply is "ok", "ok VALUE" (VALUE in
// JSON) or "error TEXT". A TREE is a value tree in the text form the journal
// shows: [INT64[7], STRING["a\x00"], DOUBLE[1.5], INT32[], [ ... ]]. An ID is
// a remote id: digits for an integer id, anything else a text id. CALLS is
// how many of the next calls a fault answers: a positive number, or "*" for
// every call until clear-faults. Milliseconds (TIMEOUT_MS, MS) run from 0 to
// 86400000.
//
//   journal [COMMAND]                     ok [{"order":1,"connection":2,
//                                         "command":"Port.Create","args":"[...]"}, ...]
//                                         (masked arguments read "***")
//   clear-journal                         ok
//   wait COMMAND COUNT TIMEOUT_MS         ok true once the journal holds COUNT
//                                         requests of COMMAND, ok false at the timeout
//   fault COMMAND CALLS error TYPES TEXT  error reply: type names TYPES (comma
//                                         separated, base first), message TEXT
//   fault COMMAND CALLS code CODE [TREE]  reply with result code CODE (and result)
//   fault COMMAND CALLS raw TREE          TREE as the whole reply
//   fault COMMAND CALLS delay MS          the reply leaves MS milliseconds late
//   fault COMMAND CALLS withhold          the reply waits for release
//   fault COMMAND CALLS close             the connection closes, no reply
//   clear-faults                          ok
//   release COMMAND                       ok N: the withheld replies of COMMAND sent
//   release-all                           ok N
//   hide COMMAND                          left out of the command list
//   hide-batch on|off                     every "/Batch" form left out, or listed again
//   clock                                 ok NANOSECONDS: the server's time
//   advance NANOSECONDS                   moves the clock on; ok NANOSECONDS (the new time)
//   counters ID SNAPSHOT                  what "Port.GetCounters" answers for port ID
//   sample ID INTERVAL CUMULATIVE         one history sample of port ID closes
//   running ID INTERVAL CUMULATIVE        the running sample of port ID
//   running ID none                       no running sample
//   tx-counters ID MAP                    what the counters command ("Stream.GetCounters",
//                                         "Frame.GetCumulativeSnapshot") answers for
//                                         stream or frame ID
//   tx-sizes ID MAP SIZES                 what "Frame.GetFrameSizeModifierResult"
//                                         answers for frame ID
//   tx-no-interval ID                     the reports of stream or frame ID lack
//                                         the interval duration (counter 170)
//   stream-status ID STATUS ERROR SOURCE  the server codes "Stream.GetRuntimeStatus"
//                                         answers for stream ID (status 1 inactive,
//                                         2 active; error 0 none, 1 out of
//                                         resources; source 0 to 3)
//   stream ID                             ok {"port": "7", "numberOfFrames": 100,
//                                         "interFrameGap": ns, "initialTimeToWait": ns,
//                                         "timing": "regular" | "multiple-burst" |
//                                         "normal-distribution", "interBurstGap": ns,
//                                         "burstSize": n, "variance": n, "running":
//                                         true, "transmitting": false, "counterClears": n}:
//                                         the stream's settings as the server holds them
//   frame ID                              ok {"stream": "8", "bytes": "hex", "l3AutoChecksum":
//                                         false, "l3AutoLength", "l4AutoChecksum",
//                                         "l4AutoLength", "sizeModifier": "none" |
//                                         "growing" | "random", "minimum", "maximum",
//                                         "step", "iteration", "counterClears"}
//   querier igmp|mld VERSION INTERVAL_NS  the router's querier: its version (IGMP 1 to 3,
//                                         MLD 1 or 2) and query interval (from 1 ms on)
//   query igmp|mld                        one general query now
//   membership igmp|mld                   ok [{"port": "7", "group": "235.0.0.1"}, ...]:
//                                         the router's table
//   multicast-counters ID                 ok {"100": 3, ...}: the counters of IGMP or MLD
//                                         protocol or session ID, by counter id ({} for
//                                         no such object)
//   dhcp-server v4|v6 silence none|first|second   the segment's DHCP server leaves out
//                                         no answer, its first (Offer, Advertise) or its
//                                         second (Ack, Reply)
//   dhcp-server v4|v6 pool SIZE           the addresses it leases (0: none left)
//   pppoe-concentrator silent on|off      the access concentrator answers no discovery
//   pppoe-concentrator fail-next          the next start fails (SessionUnavailable)
//   pppoe-concentrator services NAME...   the service names it offers
//   link-delay NANOSECONDS                how long every frame takes to its receivers,
//                                         what latency receivers measure (0 at first)
//   drop STREAM K                         the stream's frame number K (from 0, its
//                                         frames in turn) of every run is lost on
//                                         the way to every receiver
//   swap STREAM K                         frame number K arrives after the same
//                                         frame's next send
//   inject-frame PORT HEX [bad-crc]      port PORT receives the frame HEX (its bytes
//                                         without the CRC, two hex digits each) now,
//                                         with a wrong CRC when bad-crc is given;
//                                         its started captures keep it when it matches
//   capture-fill ID COUNT [SIZE]          capture ID keeps COUNT frames of SIZE bytes
//                                         (60 when left out) now, whatever its state
//                                         and filter
//   dump-defaults LENGTH [FILTER]         new packet dumps start with that snapshot
//                                         length and filter (the rest of the line)
//   dump-frame ID HEX                     started packet dump ID records the packet
//                                         HEX now (cut to its snapshot length)
//   dump-raw ID HEX                       the bytes HEX go into dump ID's stream as
//                                         they are
//   rtp-settings ID, rtcp-settings ID     ok {"LocalPort": 5004, ...}: the settings the
//                                         RTP or RTCP endpoint holds (no secret or pad)
//   rtp-inbound ID TREE, rtp-outbound ID TREE, rtcp-inbound ID TREE, rtcp-outbound ID TREE
//                                         what the endpoint reports from now on: TREE
//                                         is the reply's text form
//   rtp-unpin ID                          back to what its traffic gives
//
// A SNAPSHOT (INTERVAL, CUMULATIVE) is a port's receive sample as a TREE,
// [[INT32[ids], INT64[values]], [INT32[ids], INT64[values]]] for the unicast
// and broadcast counters. A MAP is a counter map [INT32[ids], INT64[values]],
// SIZES the packets per frame size [INT32[sizes], INT64[packets]].
//
// The requests from "counters" on are the areas' own: each area registers
// its verbs on the server it is installed on (SimServer::addControlVerb),
// and a verb whose area is not installed is an unknown request. An object
// that does not live is an error reply.
//
// One endpoint may serve further servers (addServer): a request that begins
// with such a server's word is that server's, the word left out. So with
// loadspring-sim's meeting server, "meeting journal", "meeting wait
// MobileDevice.Start 1 1000", "meeting fault Stream.Create 1 close", "meeting
// clock" and "meeting advance N" are the requests above for the meeting
// server, and "meeting network IDENTIFIER ..." a verb of one of its areas
// (sim/endpoint/NetworkInfoArea.h). Requests without the word stay the first
// server's.

#include <cstdint>
#include <memory>
#include <string>

namespace loadspring {
namespace sim {

class SimServer;

class ControlEndpoint {
public:
    // Refuses (std::invalid_argument) an address that is not a loopback address.
    explicit ControlEndpoint(SimServer& sim, const std::string& address = "127.0.0.1", std::uint16_t port = 0);
    ~ControlEndpoint();

    ControlEndpoint(const ControlEndpoint&) = delete;
    ControlEndpoint& operator=(const ControlEndpoint&) = delete;

    // Requests that begin with the word `prefix` go, without it, to
    // `server`: its journal, waits, faults, command list, clock and its
    // areas' verbs. Before start(); std::invalid_argument for a prefix that
    // is not one word.
    void addServer(const std::string& prefix, SimServer& server);

    // Opens the listener and serves on a thread of its own; port() is valid
    // when it returns.
    void start();
    // Closes the listener and every control connection; idempotent.
    void stop();
    std::uint16_t port() const;

    // The reply line (without its newline) to one request line; a wait blocks.
    std::string handle(const std::string& line);

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace sim
}  // namespace loadspring
