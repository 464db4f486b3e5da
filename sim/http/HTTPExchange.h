#pragma once
// One HTTP request of the simulated test server, from the client's SYN to the
// last FIN, in closed form on the sim's clock: the plan fixes everything when
// the request starts, and every question asks where the exchange stands at a
// time t, so a query after an hour costs what one after a millisecond does.
//
// The timeline, with rtt the link's round trip:
//
//   start                 the client sends its SYN (Connecting)
//   start + rtt           the connection is established (Running); with
//                         nobody listening the client is refused instead (Error)
//   established ..        the payload moves in segments of at most MSS bytes at
//     payloadEnd          the plan's rate: a size request until its bytes moved, a
//                         duration request for its duration
//   payloadEnd            the sender of the payload sends its FIN
//   payloadEnd + rtt      both FINs are acknowledged: Finished on both sides
//
// GET moves the payload from the server to the client, PUT from the client
// to the server. A stop ends the exchange at its time (both sides Stopped), a
// reset likewise (both sides Error, TCPConnectionResetByPeer); whichever
// comes first counts, and neither counts once the exchange has finished.
// Nothing moves after the end.

#include <cstdint>
#include <optional>
#include <string>

#include "types/HTTPRequest.h"

namespace loadspring {
namespace sim {

class HTTPExchange {
public:
    using Status = Morvanta::Communication::HTTP::RequestStatus;
    using RequestType = Morvanta::Communication::HTTP::RequestType;

    // How one end runs its TCP connection, taken from its settings when the request starts.
    struct TcpEnd {
        std::int32_t maximumSegmentSize = 1460;   // bytes, what the end offers
        std::int32_t receiveWindow = 65535;       // bytes, the initial receive window
        std::int32_t slowStartThreshold = 65535;  // bytes
        std::string algorithm = "none";           // the congestion avoidance algorithm's text
        bool prague = false;
    };

    // What the exchange is made of, fixed when the request starts.
    struct Plan {
        std::int64_t startedAt = 0;               // ns, the sim's clock
        std::int64_t roundTrip = 1000000;         // ns, the link delay
        RequestType type = RequestType::Size;     // what `value` is
        long long value = 0;                      // bytes, or ns for a duration
        std::string method = "GET";               // upper case
        std::int64_t bytesPerSecond = 125000000;  // the rate the payload moves at (above 0)
        std::int32_t maximumSegmentSize = 1460;   // bytes (above 0)
        bool refused = false;                     // nobody listened at the remote address and port
        bool latency = false;                     // the client measures the one-way latency
        TcpEnd client;                            // the ends' TCP settings
        TcpEnd server;
    };

    // From which end the exchange is looked at.
    enum class Side { Client, Server };
    // Why the exchange failed.
    enum class Failure { None, Refused, Reset };

    // One end's view at a time t.
    struct View {
        Status status = Status::Connecting;
        std::int64_t bytesSent = 0;      // payload bytes this end sent so far
        std::int64_t bytesReceived = 0;  // payload bytes this end received so far
        std::int64_t segmentsSent = 0;   // payload segments this end sent so far
        std::int64_t segmentsReceived = 0;
        // The times (sim clock, ns) of what happened by t; empty until it did.
        std::optional<std::int64_t> synAt;          // this end sent (client) or received (server) the SYN
        std::optional<std::int64_t> establishedAt;  // the connection was established
        std::optional<std::int64_t> firstByteAt;    // the first payload segment moved
        std::optional<std::int64_t> lastByteAt;     // the last payload segment moved
        std::optional<std::int64_t> finAt;          // the FINs were exchanged (the exchange finished)
    };

    explicit HTTPExchange(Plan plan);

    const Plan& plan() const { return fPlan; }
    RequestType requestType() const { return fPlan.type; }
    long long requestValue() const { return fPlan.value; }
    const std::string& method() const { return fPlan.method; }
    // True when the payload flows to the client (every method but PUT).
    bool toClient() const { return fPlan.method != "PUT"; }

    // ---- where the exchange stands at t ---------------------------------------------------------
    Status status(Side side, std::int64_t t) const;
    // Why the exchange failed by t; None while it has not.
    Failure failure(std::int64_t t) const;
    // True once the exchange ended by t (Finished, Stopped or Error).
    bool ended(std::int64_t t) const;
    // The payload bytes and segments that moved by t.
    std::int64_t payloadBytes(std::int64_t t) const;
    std::int64_t payloadSegments(std::int64_t t) const;
    View view(Side side, std::int64_t t) const;
    // When the last payload segment that moved by t moved; none before the first.
    std::optional<std::int64_t> lastPayloadAt(std::int64_t t) const;
    // When a stop or reset cut the exchange short (also a time to come); none when nothing did.
    std::optional<std::int64_t> cutAt() const;

    // ---- the plan's times ---------------------------------------------------------------------------
    std::int64_t establishedAt() const { return fPlan.startedAt + fPlan.roundTrip; }
    // When the last payload byte moves (for an exchange that is not cut short).
    std::int64_t payloadEndsAt() const;
    // When the FINs are done.
    std::int64_t finishedAt() const { return payloadEndsAt() + fPlan.roundTrip; }
    // The bytes the whole payload holds.
    std::int64_t payloadTotal() const;

    // ---- what cuts the exchange short -------------------------------------------------------------
    // The client stops the request at t; nothing once the exchange ended by t.
    void stop(std::int64_t t);
    // The connection is reset at t (also a time to come); nothing once the exchange ended by t.
    void reset(std::int64_t t);

private:
    struct End {
        Failure cause;  // None: stopped
        std::int64_t at;
    };
    void cut(Failure cause, std::int64_t t);
    // When the payload stops moving: its end or the cut, whichever is first.
    std::int64_t payloadStopsAt() const;
    std::int64_t bytesAfter(std::int64_t elapsed) const;

    Plan fPlan;
    std::optional<End> fEnd;
};

}  // namespace sim
}  // namespace loadspring
