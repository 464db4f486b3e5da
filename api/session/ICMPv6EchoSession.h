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
    // What scripts see of both echo sessions (python/session.i).
    LS_ECHO_SESSION_MEMBERS(IPv6, ICMPv6EchoSessionInfo)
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
    /// The protocol that added this session.
    ICMPv6Protocol* GetICMPv6Protocol();
    const ICMPv6Protocol* GetICMPv6Protocol() const;
};

}  // namespace API
