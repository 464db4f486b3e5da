#pragma once
// One ICMPv6 echo (ping) session on the test server, added by its protocol's
// SessionAdd: the session's identifier, destination, data size, hop limit and
// traffic class, and the echo request loop. The server sends and answers the
// packets; api/session/EchoFamily.h tells how the session is kept.

#include <string>

#include "api/session/EchoFamily.h"

namespace API {

#ifndef SWIG
class ICMPv6EchoSession : public Detail::EchoSession<Detail::ICMPv6Echo> {
public:
#else
class ICMPv6EchoSession : public AbstractObject {
public:
    /// Sets the destination of the echo requests (IPv6 text, sent and kept
    /// as written). A text that is no IPv6 address raises ConfigError
    /// "Bad IP address: <text>" and sends nothing.
    void RemoteAddressSet(const std::string& address);
    /// The destination last accepted by the server; empty until one is set.
    std::string RemoteAddressGet() const;
    /// Sets the number of data bytes of each echo request (default 56); the
    /// server judges the value and a refused one is not kept.
    void DataSizeSet(int size);
    /// The data bytes of each echo request (default 56).
    int DataSizeGet() const;
    /// Sets the time between two requests of the echo loop, in nanoseconds
    /// (default 1000000000, one second).
    void EchoLoopIntervalSet(long long interval);
    /// The time between two requests of the echo loop, in nanoseconds.
    long long EchoLoopIntervalGet() const;
    /// Sets the number of requests the echo loop sends (default 2^63-1).
    void EchoLoopCountSet(long long count);
    /// The number of requests the echo loop sends.
    long long EchoLoopCountGet() const;
    /// The ICMP identifier of the session's echo requests (fixed when it was added).
    int IdentifierGet() const;
    /// Makes the server send one echo request now.
    void EchoRequestSend();
    /// Starts the echo loop: EchoLoopCountGet() requests EchoLoopIntervalGet() apart.
    void EchoLoopStart();
    /// Stops the echo loop (sent also when no loop runs; only a refusal raises).
    void EchoLoopStop();
    /// The session's echo counters, made (with a first refresh) on the first
    /// call and the same object afterwards.
    ICMPv6EchoSessionInfo* SessionInfoGet();
#endif
    /// Made by the protocol with the server session's remote id; sends nothing.
    ICMPv6EchoSession(ICMPv6Protocol& protocol, const Morvanta::RPC::RemoteId& id, int identifier);
    ~ICMPv6EchoSession() override;

    /// Sets the hop limit of the echo requests (default 128).
    void HopLimitSet(int value);
    /// The hop limit of the echo requests.
    int HopLimitGet() const;
    /// Sets the traffic class of the echo requests (default 0, not sent until set).
    void TrafficClassSet(int value);
    /// The traffic class of the echo requests (default 0).
    int TrafficClassGet() const;
    /// Sets the session's echo counters to 0 on the server.
    void EchoStatisticsClear();
};

}  // namespace API
