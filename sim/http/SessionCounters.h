#pragma once
// What one end of an HTTP exchange (sim/http/HTTPExchange.h) counts by a
// time t, in closed form: the HTTP counters of its session, the TCP counters
// and the TCP state of its connection. A query costs the same however many
// bytes moved.
//
// The segments of the connection, with h half the round trip, S the start,
// E = S + 2h the establishment, P the end of the payload and F = P + 2h:
//
//   S      client -> server  SYN (arrives at S + h)
//   S + h  server -> client  SYN ACK (arrives at E)
//   E      client -> server  ACK with the HTTP request header
//   E      server -> client  the HTTP response header (GET; PUT: at P)
//   E..P   sender -> receiver the payload in segments of at most MSS bytes,
//                            each acknowledged by one segment of the receiver
//   P      sender -> receiver FIN (arrives at P + h)
//   P + h  receiver -> sender FIN ACK (arrives at F)
//   F      sender -> receiver the last ACK
//
// The sender is the server for GET and the client for PUT. Apart from the
// SYNs and FINs a segment arrives when it is sent, so at any time outside
// those flights what one end sent the other received. Nothing is sent after
// a stop or reset, nothing arrives after it; a refused connection sends its
// SYN only. Every segment carries a 20-byte TCP header. Times that have not
// come are left out of the sets; counts start at 0.

#include <cstdint>

#include "sim/http/HTTPExchange.h"
#include "types/CounterIds.h"

namespace loadspring {
namespace sim {

namespace SessionCounters {

using HTTPCounterMap = Morvanta::Communication::HTTP::SessionInfo::CounterMap;
using TCPCounterMap = Morvanta::Communication::TCP::SessionInfo::CounterMap;

// The HTTP counters of the end: header and payload bytes each way, the
// first and last times each way, and with latency on (the client's setting)
// the one-way latency of the payload segments the end received.
HTTPCounterMap Http(const HTTPExchange& exchange, HTTPExchange::Side side, std::int64_t t);

// The TCP counters of the end, but for the three stamps the result area adds.
TCPCounterMap Tcp(const HTTPExchange& exchange, HTTPExchange::Side side, std::int64_t t);

// The TCP connection state of the end (1 CLOSED to 11 TIME_WAIT): CLOSED
// before the start and after a stop, reset or refusal; the client SYN_SENT
// and the server LISTEN, then SYN_RECEIVED, until established; the sender of
// the payload FIN_WAIT_1 from its FIN, TIME_WAIT once finished; the receiver
// LAST_ACK from the FIN's arrival, CLOSED once finished.
std::int32_t TcpState(const HTTPExchange& exchange, HTTPExchange::Side side, std::int64_t t);

// The bytes of the HTTP headers of the exchange.
std::int64_t RequestHeaderBytes(const HTTPExchange& exchange);
std::int64_t ResponseHeaderBytes(const HTTPExchange& exchange);

constexpr std::int64_t kTcpHeaderBytes = 20;

}  // namespace SessionCounters

}  // namespace sim
}  // namespace loadspring
