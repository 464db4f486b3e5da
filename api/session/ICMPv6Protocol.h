#pragma once
// The ICMPv6 echo protocol of a port's IPv6 configuration, made by its
// ProtocolIcmpGet. It has no server object: it adds, lists and destroys the
// port's ICMPv6 echo sessions (api/session/EchoFamily.h tells how).

#include <vector>

#include "api/session/EchoFamily.h"

namespace API {

#ifndef SWIG
class ICMPv6Protocol : public Detail::EchoProtocol<Detail::ICMPv6Echo> {
public:
#else
class ICMPv6Protocol : public AbstractObject {
public:
    /// Adds an ICMPv6 echo session with the next ICMPv6 identifier of this
    /// process (a counter of its own, starting at a random value; the next
    /// session gets one more, 65535 wrapping to 0). The server session gets
    /// the defaults: 56 data bytes, hop limit 128, a loop of 2^63-1 requests
    /// one second apart.
    ICMPv6EchoSession* SessionAdd();
    /// Adds an ICMPv6 echo session with the given identifier, sent unchecked;
    /// the process's counter does not move.
    ICMPv6EchoSession* SessionAdd(int identifier);
    /// The sessions added through this protocol, in the order they were added.
    std::vector<ICMPv6EchoSession*> SessionGet() const;
    /// Destroys a session of this protocol (its statistics, then the server
    /// session, awaited; a refusal is logged and the session goes all the
    /// same); a session of another protocol is ignored.
    void SessionDestroy(ICMPv6EchoSession& session);
    /// The port this protocol belongs to.
    LoadspringPort* PortGet() const;
#endif
    /// Made by IPv6Configuration::ProtocolIcmpGet; sends nothing.
    explicit ICMPv6Protocol(IPv6Configuration& configuration);
    ~ICMPv6Protocol() override;
};

}  // namespace API
