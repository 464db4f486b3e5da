#pragma once
// An HTTP server on a test port: the script's handle on the HTTP server the
// test server runs for the port. The port's ProtocolHttpServerAdd builds it
// ("HTTP.Server.Create" with the port's remote id) and owns it; release
// finalizes the session informations handed out (each sends
// "HTTP.SessionInfo.Destroy"), then sends "HTTP.Server.Destroy", none awaited.
//
// The server listens on a TCP port of the test port, answers the requests of
// HTTP clients and keeps one session per client it served, known by the
// client's server-client id (HTTPClient::ServerClientIdGet).

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "rpc/ClientObject.h"
#include "types/HTTPServerSettings.h"

namespace API {

class LoadspringPort;
class LoadspringServer;
class HTTPSessionInfo;
class HTTPResultSnapshot;
class HTTPResultHistory;

/// The run state of an HTTP server.
enum class HTTPServerStatus : int { Running = 0, Stopped = 1, Error = 2, Unknown = 3 };

/// Writes "Running", "Stopped", "Error" or "Unknown"; another number as "(Invalid: <n>)".
std::ostream& operator<<(std::ostream& out, HTTPServerStatus status);

class HTTPServer : public AbstractObject,
                   public Morvanta::RPC::ClientObject<HTTPServer>,
                   public proxy::Proxiable<HTTPServer> {
public:
    /// Creates the server on the test server, on the port.
    explicit HTTPServer(LoadspringPort& port);
    ~HTTPServer() override;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Releases the session informations, then destroys the server on the test server
    /// without waiting for the answer.
    bool Finalize() override;

    /// The test-server connection of the owning port. Sends nothing.
    LoadspringServer* LoadspringServerGet() const;
    /// The owning port. Sends nothing.
    LoadspringPort* LoadspringPortGet() const;

    // ---- run control and status ----------------------------------------------------------------

    /// Starts the server listening; the test server refuses a TCP port
    /// another server of the port holds (PortNumberAlreadyUsed
    /// "Port number already in use: <port>").
    void Start();
    /// Stops the server on the test server; the session informations and the
    /// settings kept stay.
    void Stop();
    /// The server's state, asked of the test server on every call:
    /// HTTPServerStatus_Running, _Stopped, _Error, or _Unknown for a code the
    /// client does not know.
    HTTPServerStatus StatusGet() const;

    // ---- settings ------------------------------------------------------------------------------

    /// Sets the TCP port the server listens on. A port below 1 raises
    /// ConfigError "Invalid config: <port>" and sends nothing; the test server
    /// refuses one above 65535 (ConfigError "Invalid port number <port>").
    void PortSet(int port);
    /// The listening TCP port, asked of the test server on every call.
    int PortGet() const;
    // <Name>Set / Get (flags: <Name>Enable / IsEnabled) of the TCP, session
    // storage and sampling settings, from the rows of types/HTTPServerSettings.h
    // (their help texts come from the same rows, in python/http.i).
    LS_HTTP_SERVER_SETTINGS(LS_SETTING_DECLARE, _)

    // ---- clients -------------------------------------------------------------------------------

    /// The ids of the clients whose sessions the server keeps, as the server
    /// lists them on every call (its order, duplicates kept).
    std::vector<std::string> ClientIdentifiersGet() const;
    /// Whether the server's current list holds exactly `clientId` (one request;
    /// the session informations made here do not count).
    bool HasSession(const std::string& clientId) const;

    // ---- sessions: one session information per client id ---------------------------------------

    /// The session information of the client `clientId` (its server-client
    /// id), made on the first call for that id (created on the test server);
    /// later calls return the same object. A client id the server does not know is refused by the server.
    HTTPSessionInfo* HttpSessionInfoGet(const std::string& clientId);
    /// Releases the session information of `clientId`; an id without one is ignored.
    void HttpSessionInfoDestroy(const std::string& clientId);
    /// The HTTP counters of the session of `clientId` (its session information's ResultGet()).
    HTTPResultSnapshot* ResultGet(const std::string& clientId) { return HttpSessionInfoGet(clientId)->ResultGet(); }
    /// The HTTP counter history of the session of `clientId`.
    HTTPResultHistory* ResultHistoryGet(const std::string& clientId) {
        return HttpSessionInfoGet(clientId)->ResultHistoryGet();
    }

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
    // The session informations handed out, by client id (compared byte for byte).
    std::map<std::string, ChildObject<HTTPSessionInfo>> fSessions;
};

}  // namespace API
