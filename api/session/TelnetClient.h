#pragma once
// A telnet client that the test server runs on a test port: the session's
// TCP connection, the telnet exchange and the byte counting all happen on
// the server. The port's ProtocolTelnetClientAdd builds it ("Telnet.Client.Create"
// with the port's remote id) and owns it; release sends "Telnet.Client.Destroy",
// not awaited.
//
// The remote address is checked for the family of the port's layer 3 at
// construction (IPv4, else IPv6). The remote address and the two ports are
// kept once set or fetched, and then answered without a request.

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/tcp/TCPConnectionState.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;

class TelnetClient : public AbstractObject,
                     public Morvanta::RPC::ClientObject<TelnetClient>,
                     public proxy::Proxiable<TelnetClient> {
public:
    /// Creates the client on the test server, on the port. A port without
    /// layer 3 raises ConfigError "Layer 3 not set: ..." after destroying the
    /// client just created (not awaited).
    explicit TelnetClient(LoadspringPort& port);
    ~TelnetClient() override;
    TelnetClient(const TelnetClient&) = delete;
    TelnetClient& operator=(const TelnetClient&) = delete;

    /// Registers "RemoteAddress", "RemotePort", "LocalPort", "RxBytes" and "TxBytes".
    bool Initialize() override;
    /// Destroys the client on the test server without waiting for the answer.
    bool Finalize() override;
    /// Fetches the byte counters (RxBytesGet, TxBytesGet).
    void RefreshImpl() override;

    /// The port the client was created on.
    LoadspringPort* PortGet() const;

    /// Sets the telnet server's address: an IPv4 address on a port with IPv4,
    /// else an IPv6 address. Another text raises ConfigError "Bad IPv4
    /// address: <text>" (or "Bad IPv6 address: <text>") and sends nothing.
    void RemoteAddressSet(const std::string& address);
    /// The telnet server's address: as set, else asked of the test server
    /// (again while it answers an empty text).
    std::string RemoteAddressGet() const;
    /// Sets the telnet server's TCP port. Below 1 raises ConfigError
    /// "Invalid config: <port>" and sends nothing.
    void RemotePortSet(int port);
    /// The telnet server's TCP port: as set, else asked of the test server once (23 by default).
    int RemotePortGet() const;
    /// Sets the client's own TCP port. Below 1 raises ConfigError "Invalid
    /// config: <port>" and sends nothing.
    void LocalPortSet(int port);
    /// The client's own TCP port: as set, else asked of the test server once.
    int LocalPortGet() const;

    /// Opens the telnet session, waiting for the test server's answer.
    void Open();
    /// Sends the bytes, unchanged (from a script: bytes, or a str as UTF-8).
    void Send(const std::string& data);
    /// The bytes that arrived since the last call, unchanged (empty when none).
    std::string Receive() const;
    /// Closes the session; never raises, does not wait for the answer.
    void Close();
    /// The TCP state of the session's connection, asked of the test server
    /// (any number the server reports, unchecked).
    TCPConnectionState ConnectionStateGet() const;

    /// Bytes received by the session, as of the last refresh (0 before).
    long long RxBytesGet() const;
    /// Bytes transmitted by the session, as of the last refresh (0 before).
    long long TxBytesGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
