/*
 * Derives an exchange's HTTP and TCP counters and its TCP state at any time t from the times in
 * its plan, with no stored history. Timeline gathers those times, and Flights lays out the seven
 * control and header segments of one connection. TrafficOf adds the payload segments and their
 * acknowledgements, as the exchange reports them by t, into one end's sent and received totals.
 * Http and Tcp turn these into counter maps and leave out time counters whose event has not
 * happened; TcpState walks the same timeline.
 */
#include "sim/http/SessionCounters.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

namespace loadspring {
namespace sim {
namespace SessionCounters {

namespace {

using Side = HTTPExchange::Side;
using HId = Morvanta::Communication::HTTP::SessionInfo::CounterId;
using TId = Morvanta::Communication::TCP::SessionInfo::CounterId;

// A time that never comes: the default of an unsent segment and the cut of an exchange that is not
// cut short.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// The congestion window starts at this many maximum segment sizes, e.g. 10 × 1460 = 14600 bytes.
constexpr std::int64_t kInitialWindowSegments = 10;

// Only the states TcpState returns; the values are what the ConnectionState counter reports.
enum State : std::int32_t {
    kClosed = 1,
    kListen = 2,
    kSynReceived = 3,
    kSynSent = 4,
    kEstablished = 5,
    kFinWait1 = 6,
    kLastAck = 10,
    kTimeWait = 11,
};

// One segment of the connection's handshakes and headers (the payload and
// its acknowledgements are counted apart).
struct Flight {
    Side from = Side::Client;
    // Stays kNever for every slot of a refused connection but the SYN, so those segments never
    // count.
    std::int64_t sentAt = kNever;
    std::int64_t arrivesAt = kNever;
    std::int64_t payload = 0;
    bool syn = false;
    bool fin = false;
};

// The end that sends the payload.
Side Sender(const HTTPExchange& exchange) { return exchange.toClient() ? Side::Server : Side::Client; }
Side Other(Side side) { return side == Side::Client ? Side::Server : Side::Client; }

struct Timeline {
    // half is the one-way delay, the round trip halved with integer division: a round trip of 5
    // gives 2.
    explicit Timeline(const HTTPExchange& exchange)
        : start(exchange.plan().startedAt),
          half(exchange.plan().roundTrip / 2),
          established(exchange.establishedAt()),
          payloadEnd(exchange.payloadEndsAt()),
          finished(exchange.finishedAt()),
          cut(exchange.cutAt().value_or(kNever)) {}
    std::int64_t start, half, established, payloadEnd, finished, cut;

    // Whether something at `at` happened by t, the exchange not cut short before.
    bool happened(std::int64_t at, std::int64_t t) const { return at <= t && at <= cut; }
};

// The fixed segments of the exchange; unused slots are never sent.
std::array<Flight, 7> Flights(const HTTPExchange& exchange, const Timeline& time) {
    // Slot 0 is the client's SYN at the start, and slot 1 the server's reply, arriving at
    // establishment. Slots 2 and 3 are the request and response headers, arriving at once. Slot 4
    // is the payload sender's FIN at the payload's end, slot 5 the other end's FIN half a round
    // trip later, and slot 6 the sender's last acknowledgement at the finish. E.g. start 0, round
    // trip 10, established 10: the SYN goes at 0 and arrives at 5; the reply goes at 5 and arrives
    // at 10.
    std::array<Flight, 7> flights{};
    Flight& syn = flights[0];
    syn.from = Side::Client;
    syn.sentAt = time.start;
    syn.syn = true;
    if (exchange.plan().refused) return flights;  // the SYN finds nobody
    syn.arrivesAt = time.start + time.half;
    flights[1] = Flight{Side::Server, time.start + time.half, time.established, 0, true, false};
    flights[2] = Flight{Side::Client, time.established, time.established, RequestHeaderBytes(exchange), false, false};
    const std::int64_t responseAt = exchange.toClient() ? time.established : time.payloadEnd;
    flights[3] = Flight{Side::Server, responseAt, responseAt, ResponseHeaderBytes(exchange), false, false};
    const Side sender = Sender(exchange);
    flights[4] = Flight{sender, time.payloadEnd, time.payloadEnd + time.half, 0, false, true};
    flights[5] = Flight{Other(sender), time.payloadEnd + time.half, time.finished, 0, false, true};
    flights[6] = Flight{sender, time.finished, time.finished, 0, false, false};
    return flights;
}

// What one end sent or received by t.
struct Traffic {
    std::int64_t segments = 0;
    std::int64_t payload = 0;
    std::int64_t syns = 0;
    std::int64_t fins = 0;
    std::int64_t largestSegment = 0;
    std::optional<std::int64_t> lastAt, synAt, finAt;

    void add(std::int64_t at, std::int64_t count, std::int64_t bytes, bool syn, bool fin) {
        segments += count;
        payload += bytes;
        // lastAt keeps the latest time seen, while synAt and finAt take the time of the SYN or FIN
        // added last.
        lastAt = std::max(lastAt.value_or(at), at);
        if (syn) {
            ++syns;
            synAt = at;
        }
        if (fin) {
            ++fins;
            finAt = at;
        }
    }
};

struct EndTraffic {
    Traffic sent, received;
};

EndTraffic TrafficOf(const HTTPExchange& exchange, Side side, std::int64_t t) {
    const Timeline time(exchange);
    EndTraffic traffic;
    for (const Flight& flight : Flights(exchange, time)) {
        // A segment counts as sent once its send time happened, and as received only once its
        // arrival happened too, so a segment in transit shows on the sender's side only.
        if (!time.happened(flight.sentAt, t)) continue;
        if (flight.from == side) {
            traffic.sent.add(flight.sentAt, 1, flight.payload, flight.syn, flight.fin);
            traffic.sent.largestSegment = std::max(traffic.sent.largestSegment, flight.payload);
        } else if (time.happened(flight.arrivesAt, t)) {
            traffic.received.add(flight.arrivesAt, 1, flight.payload, flight.syn, flight.fin);
        }
    }
    // The payload segments, each acknowledged by one segment at once.
    const std::int64_t segments = exchange.payloadSegments(t);
    if (segments > 0) {
        const std::int64_t bytes = exchange.payloadBytes(t);
        // lastPayloadAt is read only when payload segments went by t; all data and
        // acknowledgements are dated at the last payload segment's time.
        const std::int64_t at = *exchange.lastPayloadAt(t);
        const bool sends = Sender(exchange) == side;
        Traffic& data = sends ? traffic.sent : traffic.received;
        Traffic& acks = sends ? traffic.received : traffic.sent;
        data.add(at, segments, bytes, false, false);
        // The other end gets as many zero-byte acknowledgements as there are data segments, so
        // both ends' segment counts grow together.
        acks.add(at, segments, 0, false, false);
        // The largest data segment is the payload so far, capped at the segment size: 3000 bytes
        // with a size of 1460 gives 1460, and 500 bytes gives 500.
        if (sends)
            traffic.sent.largestSegment = std::max<std::int64_t>(
                traffic.sent.largestSegment, std::min<std::int64_t>(bytes, exchange.plan().maximumSegmentSize));
    }
    return traffic;
}

std::string ContentLength(const HTTPExchange& exchange) {
    return "Content-Length: " + std::to_string(exchange.payloadTotal()) + "\r\n";
}

template <class Map, class Id>
void SetIf(Map& map, Id id, const std::optional<std::int64_t>& value) {
    // An unset time leaves the key out rather than writing zero.
    if (value) map[id] = *value;
}

}  // namespace

std::int64_t RequestHeaderBytes(const HTTPExchange& exchange) {
    std::string header = exchange.method() + " / HTTP/1.1\r\nHost: sim-server\r\n";
    if (!exchange.toClient()) header += ContentLength(exchange);
    return static_cast<std::int64_t>(header.size() + 2);
}

std::int64_t ResponseHeaderBytes(const HTTPExchange& exchange) {
    std::string header = "HTTP/1.1 200 OK\r\n";
    if (exchange.toClient()) header += ContentLength(exchange);
    // E.g. a GET of 1000 bytes: 17 bytes of status line and 22 of Content-Length line, plus 2,
    // gives 41.
    return static_cast<std::int64_t>(header.size() + 2);
}

std::int32_t TcpState(const HTTPExchange& exchange, Side side, std::int64_t t) {
    const Timeline time(exchange);
    if (t < time.start || t >= time.cut) return kClosed;
    // In a refused connection only the client waits on its SYN, until the established time; the
    // server stays closed.
    if (exchange.plan().refused) return side == Side::Client && t < time.established ? kSynSent : kClosed;
    if (t < time.established) {
        if (side == Side::Client) return kSynSent;
        // The server listens until the SYN arrives, half a round trip after the start.
        return t < time.start + time.half ? kListen : kSynReceived;
    }
    if (t < time.payloadEnd) return kEstablished;
    // After the payload the sender closes first, and the other end stays established until that
    // FIN arrives half a round trip later. E.g. start 0, round trip 10, payload end 50, finish 60:
    // at 55 the sender is in FIN-WAIT-1 and the other end in LAST-ACK. At 60 the sender is in
    // TIME-WAIT and the other end closed.
    if (side == Sender(exchange)) return t < time.finished ? kFinWait1 : kTimeWait;
    if (t < time.payloadEnd + time.half) return kEstablished;
    return t < time.finished ? kLastAck : kClosed;
}

HTTPCounterMap Http(const HTTPExchange& exchange, Side side, std::int64_t t) {
    const Timeline time(exchange);
    HTTPCounterMap counters;
    std::int64_t headerSent = 0, headerReceived = 0, payloadSent = 0, payloadReceived = 0;
    std::optional<std::int64_t> firstSent, lastSent, firstReceived, lastReceived;
    // A refused connection leaves every byte counter zero and no time counter set.
    if (!exchange.plan().refused) {
        // The request header goes out when the connection is established,
        // the response header before a GET's payload or after a PUT's.
        const std::int64_t responseAt = exchange.toClient() ? time.established : time.payloadEnd;
        const bool requested = time.happened(time.established, t);
        const bool responded = time.happened(responseAt, t);
        const std::int64_t request = requested ? RequestHeaderBytes(exchange) : 0;
        const std::int64_t response = responded ? ResponseHeaderBytes(exchange) : 0;
        const bool client = side == Side::Client;
        headerSent = client ? request : response;
        headerReceived = client ? response : request;
        const std::optional<std::int64_t> requestAt =
            requested ? std::optional<std::int64_t>(time.established) : std::nullopt;
        const std::optional<std::int64_t> responseSeen =
            responded ? std::optional<std::int64_t>(responseAt) : std::nullopt;
        // Each header is one segment, so its first and last times match until payload moves the
        // last one later.
        firstSent = lastSent = client ? requestAt : responseSeen;
        firstReceived = lastReceived = client ? responseSeen : requestAt;
        const std::int64_t payload = exchange.payloadBytes(t);
        if (payload > 0) {
            const std::int64_t at = *exchange.lastPayloadAt(t);
            const bool sends = Sender(exchange) == side;
            (sends ? payloadSent : payloadReceived) = payload;
            std::optional<std::int64_t>& last = sends ? lastSent : lastReceived;
            last = std::max(last.value_or(at), at);
        }
    }
    SetIf(counters, HId::TimeFirstReceived, firstReceived);
    SetIf(counters, HId::TimeFirstSent, firstSent);
    SetIf(counters, HId::TimeLastReceived, lastReceived);
    SetIf(counters, HId::TimeLastSent, lastSent);
    counters[HId::RxHeaderBytes] = headerReceived;
    counters[HId::RxPayloadBytes] = payloadReceived;
    counters[HId::TxHeaderBytes] = headerSent;
    counters[HId::TxPayloadBytes] = payloadSent;
    if (exchange.plan().latency) {
        // Every payload segment takes half the round trip.
        const std::int64_t samples = Sender(exchange) == side ? 0 : exchange.payloadSegments(t);
        if (samples > 0) {
            counters[HId::AverageLatency] = time.half;
            counters[HId::MinimumLatency] = time.half;
            counters[HId::MaximumLatency] = time.half;
            counters[HId::Jitter] = 0;
        }
        counters[HId::LatencySamples] = samples;
    }
    return counters;
}

TCPCounterMap Tcp(const HTTPExchange& exchange, Side side, std::int64_t t) {
    const Timeline time(exchange);
    const EndTraffic traffic = TrafficOf(exchange, side, t);
    const HTTPExchange::TcpEnd& own = side == Side::Client ? exchange.plan().client : exchange.plan().server;
    const HTTPExchange::TcpEnd& peer = side == Side::Client ? exchange.plan().server : exchange.plan().client;
    TCPCounterMap counters;
    counters[TId::RxSegments] = traffic.received.segments;
    counters[TId::RxOutOfOrder] = 0;
    counters[TId::TxSegments] = traffic.sent.segments;
    // Each segment, acknowledgements included, carries one fixed TCP header.
    counters[TId::RxHeaderBytes] = traffic.received.segments * kTcpHeaderBytes;
    counters[TId::RxPayloadBytes] = traffic.received.payload;
    counters[TId::TxHeaderBytes] = traffic.sent.segments * kTcpHeaderBytes;
    counters[TId::TxPayloadBytes] = traffic.sent.payload;
    counters[TId::RxtFast] = 0;
    counters[TId::RxtExpired] = 0;
    SetIf(counters, TId::TimeLastReceived, traffic.received.lastAt);
    SetIf(counters, TId::TimeLastSent, traffic.sent.lastAt);
    SetIf(counters, TId::TimeSynReceived, traffic.received.synAt);
    counters[TId::NumSynReceived] = traffic.received.syns;
    SetIf(counters, TId::TimeSynSent, traffic.sent.synAt);
    counters[TId::NumSynSent] = traffic.sent.syns;
    SetIf(counters, TId::TimeFinReceived, traffic.received.finAt);
    counters[TId::NumFinReceived] = traffic.received.fins;
    SetIf(counters, TId::TimeFinSent, traffic.sent.finAt);
    counters[TId::NumFinSent] = traffic.sent.fins;
    counters[TId::ConnectionState] = TcpState(exchange, side, t);
    counters[TId::LocalCongestionNotifications] = 0;
    counters[TId::RemoteCongestionNotifications] = 0;
    // The remaining counters appear only once the connection is established, and never for a
    // refused one.
    if (exchange.plan().refused || !time.happened(time.established, t)) return counters;

    // Established: the round trip, the windows and the threshold are known.
    counters[TId::TimeEstablished] = time.established;
    const std::int64_t rtt = exchange.plan().roundTrip;
    for (const TId id :
         {TId::CurrentRoundTripTime, TId::AverageRoundTripTime, TId::MinimumRoundTripTime, TId::MaximumRoundTripTime})
        counters[id] = rtt;
    for (const TId id : {TId::CurrentReceiverWindow, TId::MinimumReceiverWindow, TId::MaximumReceiverWindow})
        counters[id] = peer.receiveWindow;
    for (const TId id :
         {TId::CurrentSlowStartThreshold, TId::MinimumSlowStartThreshold, TId::MaximumSlowStartThreshold})
        counters[id] = own.slowStartThreshold;
    // Slow start: the window grows by the bytes acknowledged, up to the threshold.
    const std::int64_t initial = kInitialWindowSegments * exchange.plan().maximumSegmentSize;
    // The window is the initial one plus the bytes this end sent, capped at the threshold but
    // never below the initial window. With a segment size of 1460 (initial 14600) and 20000 bytes
    // sent, a threshold of 65535 gives 34600 and a threshold of 10000 gives 14600.
    const std::int64_t window =
        std::min<std::int64_t>(initial + traffic.sent.payload, std::max<std::int64_t>(initial, own.slowStartThreshold));
    counters[TId::CurrentCongestionWindow] = window;
    counters[TId::MinimumCongestionWindow] = initial;
    // The window only grows, so its maximum is its current value.
    counters[TId::MaximumCongestionWindow] = window;
    // Every segment is acknowledged when it arrives: nothing stays in flight.
    counters[TId::CurrentFlightSize] = 0;
    counters[TId::MinimumFlightSize] = 0;
    // The largest segment this end sent, counting header segments by their header bytes.
    counters[TId::MaximumFlightSize] = traffic.sent.largestSegment;
    return counters;
}

}  // namespace SessionCounters
}  // namespace sim
}  // namespace loadspring
