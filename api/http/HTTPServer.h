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

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildObject.h"
#include "api/core/Proxy.h"
#include "api/http/HTTPSessionInfo.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;
class LoadspringServer;
class HTTPSessionInfo;
class HTTPResultSnapshot;
class HTTPResultHistory;

/// The run state of an HTTP server.
enum class HTTPServerStatus : int { Running = 0, Stopped = 1, Error = 2, Unknown = 3 };

class HTTPServer : public AbstractObject,
                   public Morvanta::RPC::ClientObject<HTTPServer>,
                   public proxy::Proxiable<HTTPServer> {
public:
    /// Sends "HTTP.Server.Create" with the port's remote id.
    explicit HTTPServer(LoadspringPort& port);
    ~HTTPServer() override;

    bool Initialize() override;
    bool Finalize() override;

    // ---- sessions: one session information per client id ---------------------------------------

    /// The session information of the client `clientId` (its server-client
    /// id), made on the first call for that id
    /// ("HTTP.SessionInfo.CreateServerInfoForClient"); later calls return the
    /// same object. A client id the server does not know is refused by the server.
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
