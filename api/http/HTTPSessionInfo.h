#pragma once
// One HTTP session as the test server sees it: which request was made (type,
// value, method), from which side it is looked at, where the request stands
// and why it failed, and the ways into its results: the HTTP result snapshot
// and history and the session's TCP view (TCPSessionInfo).
//
// Its owner, a port's HTTP client or HTTP server (one per client id) or an
// endpoint device's HTTP client (HTTPClientMobile), builds
// it on demand, holds it through an owning handle and releases it, and hands
// in what the session asks of it (OwnerHooks). Building costs four requests,
// and the snapshot's fill one more: the owner's "HTTP.SessionInfo.CreateClientInfo" (or
// "CreateServerInfoForClient" [server id, client id]), then the constructor's reads of the
// request type, value and method, which are kept; when a read fails, the new
// server object is destroyed (not awaited) before the error leaves the
// constructor. Initialize registers the description attributes and builds
// the result snapshot (filled once); when that fill fails, the owner keeps
// nothing and the new server object is destroyed (not awaited).
// Finalize sends "HTTP.SessionInfo.Destroy" unawaited, then releases the TCP
// session information, the history and the snapshot.

#include <functional>
#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/ChildObject.h"
#include "api/core/Proxy.h"
#include "api/core/ResultHolder.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/http/HTTPRequestStatus.h"
#include "api/http/HTTPRequestType.h"
#include "rpc/ClientObject.h"

namespace API {

class HTTPResultSnapshot;
class HTTPResultHistory;
struct HTTPSessionSide;
class TCPSessionInfo;

class HTTPSessionInfo : public AbstractObject,
                        public Morvanta::RPC::ClientObject<HTTPSessionInfo>,
                        public proxy::Proxiable<HTTPSessionInfo> {
public:
    /// From which side the session is looked at.
    enum Role : int { Client = 0, Server = 1 };

    /// What the session information asks of its owner, handed in when it is built.
    struct OwnerHooks {
        /// Client: the session of an HTTP client; Server: the one an HTTP
        /// server keeps for the client `serverClientId`.
        Role role = Client;
        std::string serverClientId;
        /// A client's session: where its client's request stands and the
        /// text of the error that ended it, asked on every call. A server's
        /// session has neither: it asks the test server.
        std::function<HTTPRequestStatus()> requestStatus;
        std::function<std::string()> errorMessage;
        /// Releases this session information (its owner's HttpSessionInfoDestroy).
        std::function<void()> release;
        /// Whether the description shows "Request.Status" (a port's client's session only).
        bool showsRequestStatus = false;
        /// Whether the session has a TCP view (an endpoint device's client's has none).
        bool hasTcpView = true;
    };

    /// The session information `id` that `owner` has just created on `client`
    /// ("HTTP.SessionInfo.CreateClientInfo" or "CreateServerInfoForClient");
    /// reads the request.
    HTTPSessionInfo(AbstractObject& owner, const Morvanta::RPC::Client& client, const Morvanta::RPC::RemoteId& id,
                    OwnerHooks hooks);
    ~HTTPSessionInfo() override;

    bool Initialize() override;
    bool Finalize() override;

    /// HTTPSessionInfo_Role_Client for a client's session, _Server for a server's.
    Role RoleGet() const;
    /// The request's method (HTTPRequestMethod_Get, _Put, ...), read once when
    /// the session information was made.
    HTTPRequestMethod RequestMethodGet() const;
    /// Whether the request asks for a size or a duration.
    HTTPRequestType RequestTypeGet() const;
    /// The request's value: bytes for a size request, nanoseconds for a duration.
    /// A request type the library does not know raises RuntimeError
    /// "API::InvalidEnumException<Morvanta::Communication::HTTP::RequestType>: <code>"
    /// from the three getters that use it (type, duration, size).
    long long RequestValueGet() const;
    /// The requested duration in nanoseconds; 0 for a size request.
    long long RequestDurationGet() const;
    /// The requested size in bytes; 0 for a duration request.
    long long RequestSizeGet() const;
    /// Where the request stands, asked on every call: a client's session asks
    /// its client (RequestStatusGet of the port's or device's client), a server's session the
    /// test server. A code the library does not know raises RuntimeError
    /// "API::InvalidEnumException<Morvanta::Communication::HTTP::RequestStatus>: <code>".
    HTTPRequestStatus RequestStatusGet() const;
    /// The text of the error that ended the request, empty without one, asked
    /// on every call: a client's session answers its client's
    /// (ErrorMessageGet; empty for a device's client), a server's session
    /// "TCP connection was reset by peer" once it ended in error.
    std::string ErrorMessageGet() const;
    /// The client id the server's session information was made for; empty for a client's.
    std::string ServerClientIdGet() const;

    /// The TCP view of the session, made on the first call (created on the test server);
    /// later calls return the same object. A failed first call keeps nothing.
    /// A device's client has none: ConfigError "Unsupported config" on every call, and nothing is made.
    TCPSessionInfo* TcpSessionInfoGet();
    /// The session's HTTP counters, made (and filled) when the session information was.
    HTTPResultSnapshot* ResultGet();
    /// The session's HTTP counter history, made on the first call.
    HTTPResultHistory* ResultHistoryGet();

    /// Asks the owner to release this session information.
    void Destroy();
    /// Bytes per second from a byte count and a duration in nanoseconds,
    /// rounded half up; 0 for a duration of 0. A rate beyond the 64-bit range
    /// gives the largest (or, when negative, the smallest) 64-bit value.
    long long calculateBytesPerSecond(long long bytes, long long nanoseconds) const;
    /// "Client" or "Server".
    static std::string ConvertRoleToString(Role role);

    void RegisterAttributes();

    class Impl;

private:
    Impl& impl() const;
    // What the results read of the session: its request method and role.
    HTTPSessionSide Side() const;

    std::unique_ptr<Impl> fImpl;
    // The session's HTTP counters and their history, built on first use
    // (ResultGet, ResultHistoryGet). Finalize and the destructor release
    // them after the TCP session information: the history, then the snapshot.
    ResultHolder<HTTPResultSnapshot> fResult;
    ResultHolder<HTTPResultHistory> fHistory;
};

}  // namespace API
