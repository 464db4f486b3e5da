#pragma once
// The ICMP echo protocol of a port's IPv4 configuration, made by its
// ProtocolIcmpGet. It has no server object: it adds, lists and destroys the
// port's echo sessions (api/session/EchoFamily.h tells how).

#include <vector>

#include "api/session/EchoFamily.h"

namespace API {

class LoadspringServer;

#ifndef SWIG
class ICMPProtocol : public Detail::EchoProtocol<Detail::ICMPv4Echo> {
public:
#else
class ICMPProtocol : public AbstractObject {
public:
    /// Adds an echo session with the next ICMP identifier of this process
    /// (each process starts at a random value; the next session gets one
    /// more, 65535 wrapping to 0). The server session gets the defaults:
    /// 56 data bytes, TTL 255, a loop of 2^63-1 requests one second apart.
    ICMPEchoSession* SessionAdd();
    /// Adds an echo session with the given ICMP identifier, sent unchecked
    /// (a session another tool runs on the port has its identifier); the
    /// process's counter does not move.
    ICMPEchoSession* SessionAdd(int identifier);
    /// The sessions added through this protocol, in the order they were added.
    std::vector<ICMPEchoSession*> SessionGet() const;
    /// Destroys a session of this protocol (its statistics, then the server
    /// session, not awaited); a session of another protocol is ignored.
    void SessionDestroy(ICMPEchoSession& session);
    /// The port this protocol belongs to.
    LoadspringPort* PortGet() const;
#endif
    /// Made by IPv4Configuration::ProtocolIcmpGet; sends nothing.
    explicit ICMPProtocol(IPv4Configuration& configuration);
    ~ICMPProtocol() override;

    /// The test server of the port.
    LoadspringServer* ServerGet() const;
};

}  // namespace API
