#pragma once
// The server side of HTTP multi-session traffic on a test port: an HTTP
// server that the test server runs on the port, listening on a TCP port and
// serving the sessions of multi-session clients. When it stops, its running
// sessions are aborted and new connections are refused.
//
// The object keeps what it has sent or read of each setting (by the rows of
// types/HTTPMultiServerSettings.h), and the started/stopped status locally:
// only a successful Start or Stop changes it. The port's
// ProtocolHttpMultiServerAdd builds it ("HTTP.MultiServer.Create" with the
// port's remote id) and owns it; its release sends
// "HTTP.MultiServer.Destroy", not awaited.

#include <memory>
#include <optional>
#include <ostream>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "rpc/ClientObject.h"
#include "types/HTTPMultiServerSettings.h"

namespace API {

class LoadspringPort;
class LoadspringServer;
class HTTPMultiResultHistory;
class HTTPMultiResultSnapshot;

/// The run state of an HTTP multi-session server, as the client keeps it.
enum class HTTPMultiServerStatus : int { Stopped = 0, Started = 1 };

/// Writes "Stopped" or "Started"; another number as "(Invalid: <n>)".
std::ostream& operator<<(std::ostream& out, HTTPMultiServerStatus status);

class HTTPMultiServer : public AbstractObject,
                        public Morvanta::RPC::ClientObject<HTTPMultiServer>,
                        public proxy::Proxiable<HTTPMultiServer> {
public:
    /// Creates the server on the test server, on the port; a failure propagates.
    explicit HTTPMultiServer(LoadspringPort& port);
    ~HTTPMultiServer() override;
    HTTPMultiServer(const HTTPMultiServer&) = delete;
    HTTPMultiServer& operator=(const HTTPMultiServer&) = delete;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Destroys the server on the test server without waiting; never raises for it.
    bool Finalize() override;

    /// The test-server connection of the owning port. Sends nothing.
    LoadspringServer* LoadspringServerGet() const;
    /// The owning port. Sends nothing.
    LoadspringPort* LoadspringPortGet() const;

    // ---- run control and status ----------------------------------------------------------------

    /// Starts the server; after the test server accepted it the status is HTTPMultiServerStatus_Started.
    void Start();
    /// Stops the server (its sessions are aborted); after the test server
    /// accepted it the status is HTTPMultiServerStatus_Stopped.
    void Stop();
    /// The status kept locally (HTTPMultiServerStatus_Stopped at first); sends nothing.
    HTTPMultiServerStatus StatusGet() const;

    /// The server's cumulative counters: built (with one request) on the
    /// first call, the same object afterwards; refresh it to read them anew.
    HTTPMultiResultSnapshot* ResultGet();
    /// The server's counter history: built (with one request) on the first
    /// call, the same object afterwards; every refresh appends what the server closed since.
    HTTPMultiResultHistory* ResultHistoryGet();

    // ---- settings ------------------------------------------------------------------------------

    /// Sets the TCP port the server listens on. A port below 1 raises
    /// ConfigError "Invalid config: <port>" and sends nothing; the test server
    /// refuses one above 65535 (ConfigError "Invalid port number <port>").
    void PortSet(int port);
    /// The listening TCP port: the value set, else asked of the test server once and kept.
    int PortGet() const;
    // <Name>Set / Get (flags: <Name>Enable / IsEnabled) of the TCP and
    // sampling settings, from the rows of types/HTTPMultiServerSettings.h
    // (their help texts come from the same rows, in python/http.i).
    LS_HTTP_MULTI_SERVER_SETTINGS(LS_SETTING_DECLARE, _)

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
