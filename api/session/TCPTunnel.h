#pragma once
// A TCP tunnel of a test port: programs on this host connect to a local TCP
// port, and each connection is relayed byte for byte through a TCP socket
// that the test server opens from the port to the remote address and port
// (api/session/TunnelRelay.h). The tunnel itself has no server object:
// creating, configuring, starting, stopping and releasing it send nothing;
// only the relayed connections send their "TCP.Socket.*" commands, on the
// port's connection. The port's TunnelTcpAdd builds it and owns it.
//
// The local port listens on 127.0.0.1 only, so that no other host reaches
// the test network through it.

#include <cstdint>
#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class LoadspringPort;

class TCPTunnel : public AbstractObject, public proxy::Proxiable<TCPTunnel> {
public:
    /// A stopped tunnel with no settings; sends nothing.
    explicit TCPTunnel(LoadspringPort& port);
    ~TCPTunnel() override;

    /// Registers "LocalPort", "RemotePort", "RemoteAddress" and "Status".
    bool Initialize() override;
    /// Stops the tunnel as Stop does; sends nothing of its own.
    bool Finalize() override;
    /// Nothing to refresh: the tunnel has no server state.
    void RefreshImpl() override;

    /// Sets the local TCP port to listen on (127.0.0.1), 0 for a free port
    /// picked at Start (the description shows it while running). Outside 0
    /// to 65535 raises ConfigError "Value outside of allowed range: ..."
    /// and keeps the previous value; while running raises InProgressError
    /// "Config attempted during run: AlreadyStarted".
    void LocalPortSet(int port);
    /// Sets the TCP port to reach on the remote host; the test server judges
    /// it when a connection is set up. While running raises InProgressError
    /// "Config attempted during run: AlreadyStarted".
    void RemotePortSet(int port);
    /// Sets the address to reach from the test port, stored as given; the
    /// test server judges it when a connection is set up. While running
    /// raises InProgressError "Config attempted during run: AlreadyStarted".
    void RemoteAddressSet(const std::string& address);

    /// Starts listening and relaying. Raises, in this order: InProgressError
    /// "Config attempted during run: AlreadyStarted" while running;
    /// ConfigError "Incomplete config: LocalPort", "...: RemotePort" or
    /// "...: RemoteAddress" for the first setting missing; ConfigError
    /// "System error: bind: ..." (or another step) when the local port cannot
    /// be listened on. A failed Start leaves the tunnel stopped.
    void Start();
    /// Stops at once: every open connection's server-side socket is destroyed
    /// (not awaited) and its local connection closed. Nothing when stopped.
    void Stop();

    /// The port the tunnel was created on.
    LoadspringPort* PortGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
