#pragma once
// The HTTP client of an endpoint device: one request the device's
// application makes towards an HTTP server, a download (GET, the default) or
// an upload (PUT) of a size or for a duration. It mirrors an "HTTP.Client"
// object that the meeting server makes with the device's remote id as owner;
// every command goes over the device's meeting-server connection.
//
// The device builds it (ProtocolHttpClientAdd), lists it and releases it
// (ProtocolHttpClientRemove, the device's own release): "HTTP.Client.Destroy"
// unawaited, then the session information goes with its own destroy command.
// The client has no start or stop of its own: it runs in the device's
// scenario (the device's Prepare, Start and Stop).
//
// Getters answer from what the server accepted, except those that read
// through (the remote address and port, the server-client id and the
// history sampling interval ask the server while they hold no value) and
// those that ask every time (local port, client id, server id, status).

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/http/HTTPRequestStatus.h"
#include "rpc/ClientObject.h"
#include "types/HTTPClientSettings.h"

namespace API {

class HTTPResultHistory;
class HTTPResultSnapshot;
class HTTPSessionInfo;
class Roamlet;

class HTTPClientMobile : public AbstractObject,
                         public Morvanta::RPC::ClientObject<HTTPClientMobile>,
                         public proxy::Proxiable<HTTPClientMobile> {
public:
    /// Creates the client on the device's meeting server ("HTTP.Client.Create"
    /// with the device's remote id); a failure propagates and leaves nothing.
    explicit HTTPClientMobile(Roamlet& device);
    ~HTTPClientMobile() override;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Destroys the client on the server without waiting for the answer.
    bool Finalize() override;

    // ---- request ---------------------------------------------------------------------------------

    /// Requests `bytes` bytes; a request is a size or a duration, the last
    /// one the server accepted.
    void RequestSizeSet(long long bytes);
    /// The size of the request in bytes: 0 while the request is a duration. Never asks.
    long long RequestSizeGet() const;
    /// Requests a transfer that lasts `nanoseconds`; replaces a size set before.
    void RequestDurationSet(long long nanoseconds);
    /// The duration of the request in nanoseconds (0 at first, and while the
    /// request is a size). Never asks.
    long long RequestDurationGet() const;

    /// Sets the HTTP method (HTTPRequestMethod_ constants; the server is given
    /// the upper-case text "GET", "PUT", ...). GET moves the payload to the
    /// device, PUT from it. A value outside the enumeration raises RuntimeError
    /// "API::InvalidEnumException<API::HTTPRequestMethod>: ..." and sends nothing.
    void HttpMethodSet(HTTPRequestMethod method);
    /// Sets the HTTP method from its text in any letter case ("put" sets PUT);
    /// a text naming no method raises ConfigError
    /// "Failed to parse enum string: <text>" and sends nothing.
    void HttpMethodSet(const std::string& method);
    /// The method the server last accepted (HTTPRequestMethod_Get at first); never asks.
    HTTPRequestMethod HttpMethodGet() const;

    /// Whether the one-way latency of the HTTP data is measured (without
    /// argument: on). There is no getter.
    void LatencyEnable(bool enable = true);

    /// Runs the connection with TCP Prague (True) or without (False), then
    /// reads back what the server runs and keeps it.
    void TcpPragueEnable(bool enable);
    /// Whether the connection runs TCP Prague: True at once once a read-back
    /// answered True, else asked of the server on every call.
    bool TcpPragueIsEnabled() const;

    /// Sets the sampling interval the session's HTTP history starts with, in nanoseconds.
    void HistorySamplingIntervalDurationSet(long long nanoseconds);
    /// The sampling interval of the session's HTTP history, in nanoseconds:
    /// the value set, else asked of the server once and kept.
    long long HistorySamplingIntervalDurationGet() const;

    /// Sets the local TCP port. A port below 1 raises RuntimeError
    /// "Morvanta::Communication::InvalidConfig: <port>" and sends nothing;
    /// above 65535 it is left to the server.
    void LocalPortSet(int port);
    /// The local TCP port, asked of the server on every call.
    int LocalPortGet() const;
    /// Sets the address of the HTTP server, sent unchanged (no name resolution).
    void RemoteAddressSet(const std::string& address);
    /// The remote address: the one set, else asked of the server (and kept
    /// once the answer is not empty).
    std::string RemoteAddressGet() const;
    /// Sets the TCP port of the HTTP server. A port below 1 raises RuntimeError
    /// "Morvanta::Communication::InvalidConfig: <port>" and sends nothing;
    /// above 65535 it is left to the server.
    void RemotePortSet(int port);
    /// The remote TCP port: the one set, else asked of the server once and kept.
    int RemotePortGet() const;

    // The settings of rows of types/HTTPClientSettings.h, kept locally: the
    // rate limit and type of service (shared with a port's client), restart
    // and the initial time to wait (help texts from the rows, python/endpoint.i).
    void RequestRateLimitSet(long long bytesPerSecond);
    long long RequestRateLimitGet() const;
    void TypeOfServiceSet(int typeOfService);
    int TypeOfServiceGet() const;
    LS_HTTP_CLIENT_ENDPOINT_SETTINGS(LS_SETTING_DECLARE, _)

    // ---- identity, status ------------------------------------------------------------------------

    /// The client's identifier towards the HTTP server, asked on every call.
    std::string ClientIdGet() const;
    /// The identifier of the server that runs the request, asked on every call.
    std::string ServerIdGet() const;
    /// The server id and client id together, under which a port's HTTP server
    /// keeps the session of this client: asked once, then kept.
    std::string ServerClientIdGet() const;
    /// Where the request stands, asked on every call: HTTPRequestStatus_Configuration,
    /// _Scheduled, _Connecting, _Running, _Finished, _Stopped or _Error. A code
    /// the client does not know raises RuntimeError
    /// "API::InvalidEnumException<Morvanta::Communication::HTTP::RequestStatus>: <code>".
    HTTPRequestStatus RequestStatusGet() const;
    /// Always an empty text: the device reports no error text.
    std::string ErrorMessageGet() const;

    // ---- session information and results ---------------------------------------------------------

    /// The session information of the request (role Client): made on the first
    /// call (created on the server, then the request's type, value and method
    /// are read), the same object afterwards, until HttpSessionInfoDestroy.
    HTTPSessionInfo* HttpSessionInfoGet();
    /// Releases the session information (destroyed on the server without
    /// waiting); nothing without one.
    void HttpSessionInfoDestroy();
    /// The HTTP counters of the session (a first call makes the session information).
    HTTPResultSnapshot* ResultGet();
    /// The HTTP counter history of the session.
    HTTPResultHistory* ResultHistoryGet();

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
