#pragma once
// One ICMP echo (ping) session on the test server, added by its protocol's
// SessionAdd: the session's identifier, destination, data size, time to live and
// type-of-service byte, and the echo request loop. The server sends and answers the
// packets; api/session/EchoFamily.h tells how the session is kept.

#include <string>

#include "api/session/EchoFamily.h"

namespace API {

#ifndef SWIG
class ICMPEchoSession : public Detail::EchoSession<Detail::ICMPv4Echo> {
public:
#else
class ICMPEchoSession : public AbstractObject {
public:
    // What scripts see of both echo sessions (python/session.i).
    LS_ECHO_SESSION_MEMBERS(IPv4, ICMPEchoSessionInfo)
#endif
    /// Made by the protocol with the server session's remote id; sends nothing.
    ICMPEchoSession(ICMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, int identifier);
    ~ICMPEchoSession() override;

    /// Sets the time to live of the echo requests (default 255).
    void TtlSet(int value);
    /// The time to live of the echo requests.
    int TtlGet() const;
    /// Sets the type-of-service byte of the echo requests (default 0, not sent until set).
    void TypeOfServiceSet(int value);
    /// The type-of-service byte of the echo requests (default 0).
    int TypeOfServiceGet() const;
    /// Sets the session's echo counters to 0 on the server.
    void EchoStatsClear();
    /// The protocol that added this session.
    ICMPProtocol* GetICMPProtocol() const;
};

}  // namespace API
