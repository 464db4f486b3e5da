#pragma once
// A single-session HTTP client on a test port: the script's handle on the
// HTTP client the server runs for the port. The port's ProtocolHttpClientAdd
// builds it ("HTTP.Client.Create" with the port's remote id) and owns it;
// ProtocolHttpClientRemove and the port's release destroy it: its session
// information goes first ("HTTP.SessionInfo.Destroy"), then its schedules
// (each "Schedule.Destroy"), then "HTTP.Client.Destroy", none awaited.
//
// The server runs the request: it opens one TCP connection to the remote
// address and port, sends the one request and counts what flows. The client
// starts and stops it and follows its status; the two waits poll the status
// on the caller's thread, with a pause that starts at 100 ms (connected) or
// 50 ms (finished) and grows by a tenth per poll up to one second.
//
// Schedule groups hold a client weakly: a removed client leaves every group.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "api/core/Proxy.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/http/HTTPRequestStatus.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/server/GroupSchedulableObject.h"
#include "api/server/SchedulableObject.h"
#include "api/core/SettingRows.h"
#include "types/HTTPClientSettings.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

namespace API {

class LoadspringPort;

class HTTPClient : public SchedulableObject,
                   public GroupSchedulableObject,
                   public Morvanta::RPC::ClientObject<HTTPClient>,
                   public proxy::Proxiable<HTTPClient> {
public:
    /// Sends "HTTP.Client.Create" with the port's remote id; a failure propagates
    /// and leaves nothing behind.
    explicit HTTPClient(LoadspringPort& port);
    /// Sends nothing.
    ~HTTPClient() override;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Releases the session information, then the schedules, then sends
    /// "HTTP.Client.Destroy" without waiting.
    bool Finalize() override;

    // ---- request control and status ----------------------------------------------------------

    /// Starts the request as the client is configured ("HTTP.Client.StartRequest").
    /// An incomplete or inconsistent configuration is refused by the server
    /// (a ConfigError).
    void RequestStart();
    /// Stops the request on the server ("HTTP.Client.StopRequest").
    void RequestStop();
    /// Where the request stands, asked of the server on every call
    /// ("HTTP.Client.GetRequestStatus"): HTTPRequestStatus_Configuration (not
    /// started), _Scheduled, _Connecting, _Running, _Finished, _Stopped or
    /// _Error. A code the client does not know raises API::InvalidEnumException.
    HTTPRequestStatus RequestStatusGet() const;
    /// True exactly when the status is HTTPRequestStatus_Error.
    bool HasError() const;
    /// True once the request has ended, with or without error ("HTTP.Client.IsFinished").
    bool FinishedGet() const;
    /// Whether the server holds an HTTP session for the client ("HTTP.Client.HasSession").
    bool HasSession() const;
    /// The text of the error that ended the request: empty without one, "No
    /// error message available." for a technical error, else the error's
    /// message ("HTTP.Client.RethrowException").
    std::string ErrorMessageGet() const;
    /// The client's unique identifier, asked on every call ("HTTP.Client.GetClientId").
    std::string ClientIdGet() const;
    /// The test server's unique identifier, asked on every call ("HTTP.Client.GetServerId").
    std::string ServerIdGet() const;
    /// The server id and the client id together: the identifier under which an
    /// HTTP server knows this client's session. Asked once ("HTTP.Client.GetServerClientId"),
    /// then kept.
    std::string ServerClientIdGet() const;

    /// Waits until the request is connected: true once it runs or has
    /// finished, false when `timeout` (nanoseconds) passed first. Not started:
    /// ConfigError "Invalid action for state: Configuration"; stopped:
    /// ConfigError "Config error: Stopped"; failed: TechnicalError "Technical
    /// error: Error". The status is polled after 100 ms, then at pauses a tenth
    /// longer each time, at most one second apart; a timeout of 0 or less polls once.
    bool WaitUntilConnected(long long timeout);
    /// Waits until the request has finished: true then, false when `timeout`
    /// (nanoseconds) passed first. Not started or stopped: ConfigError "Invalid
    /// action for state: Configuration" / "...: Stopped"; failed: the error that
    /// ended the request (TCPConnectionRefused, TCPConnectionResetByPeer, ...),
    /// or TechnicalError "Technical error: Error" when the server has none to
    /// give. Polls after 50 ms, then at pauses a tenth longer each time; the
    /// last second is slept at once.
    bool WaitUntilFinished(long long timeout);

    // ---- request settings ----------------------------------------------------------------------

    /// Requests `bytes` bytes ("HTTP.Client.SetRequestSize"); a request is a
    /// size or a duration, the last one the server accepted. The server
    /// refuses a size below its minimum (InvalidRequestSize) and any setting
    /// while the request runs (ConfigAttemptedDuringRun).
    void RequestSizeSet(long long bytes);
    /// The size of the request in bytes: 0 while the request is a duration. Never asks.
    long long RequestSizeGet() const;
    /// Requests a transfer that lasts `nanoseconds` ("HTTP.Client.SetRequestDuration");
    /// replaces a size set before.
    void RequestDurationSet(long long nanoseconds);
    /// The duration of the request in nanoseconds: 0 while the request is a size. Never asks.
    long long RequestDurationGet() const;

    /// Requests the URI `uri`, "http://host[:port]/path" ("HTTP.Client.SetRequestURI");
    /// no name resolution takes place. The server answers the URI's parts: the
    /// client then holds its remote address, remote port and request page. A
    /// port the client cannot read raises boost::bad_lexical_cast and drops the
    /// held address and port (their getters ask the server again); the page
    /// stays. Unlike a page request, the server adds nothing to the URI's path.
    void RequestUriSet(const std::string& uri);
    /// The URI that is or will be requested, asked on every call
    /// ("HTTP.Client.GetRequestURI"); for a size or duration request the server
    /// makes one of its own.
    std::string RequestUriGet() const;

    /// Sets the HTTP method ("HTTP.Client.SetMethod", the upper-case text:
    /// "GET", "PUT", ...). GET moves the payload to the client, PUT to the
    /// server. A value outside the enumeration raises
    /// API::InvalidEnumException and sends nothing.
    void HttpMethodSet(HTTPRequestMethod method);
    /// Sets the HTTP method from its text in any letter case ("put" sends
    /// "PUT"); a text naming no method raises ParseEnumException and sends nothing.
    void HttpMethodSet(const std::string& method);
    /// The method last set (HTTPRequestMethod_Get at first); never asks.
    HTTPRequestMethod HttpMethodGet() const;

    /// Sets the local TCP port ("HTTP.Client.SetLocalPort"). A port below 1
    /// raises InvalidConfig and sends nothing; the server refuses a port above
    /// 65535 (InvalidPortNumber).
    void LocalPortSet(int port);
    /// The local TCP port, asked on every call ("HTTP.Client.GetLocalPort").
    int LocalPortGet() const;
    /// Sets the address of the HTTP server, IPv4 or IPv6, sent unchanged
    /// ("HTTP.Client.SetRemoteAddress"); no name resolution takes place.
    void RemoteAddressSet(const std::string& address);
    /// The remote address: the one held (set, or from a URI), else asked of
    /// the server ("HTTP.Client.GetRemoteAddress") and held once not empty.
    std::string RemoteAddressGet() const;
    /// Sets the TCP port of the HTTP server ("HTTP.Client.SetRemotePort"). A
    /// port below 1 raises InvalidConfig and sends nothing; the server refuses
    /// a port above 65535 (InvalidPortNumber).
    void RemotePortSet(int port);
    /// The remote TCP port: the one held (set, or from a URI), else asked once
    /// ("HTTP.Client.GetRemotePort") and held.
    int RemotePortGet() const;

    // <Name>Set / Get of the settings the client keeps, from the rows of
    // types/HTTPClientSettings.h (their help texts come from the same rows,
    // in python/http.i).
    LS_HTTP_CLIENT_REQUEST_SETTINGS(LS_SETTING_DECLARE, _)

    // ---- session information -------------------------------------------------------------------

    /// The session information of the client's request (role Client): made on
    /// the first call ("HTTP.SessionInfo.CreateClientInfo", then the request's
    /// type, value and method are read), the same object afterwards. It lives
    /// until HttpSessionInfoDestroy or the client's release.
    HTTPSessionInfo* HttpSessionInfoGet();
    /// Releases the session information ("HTTP.SessionInfo.Destroy", not
    /// awaited); nothing without one.
    void HttpSessionInfoDestroy();
    /// The HTTP counters of the client's session (its session information's
    /// ResultGet(); a first call makes the session information).
    HTTPResultSnapshot* ResultGet() { return HttpSessionInfoGet()->ResultGet(); }
    /// The HTTP counter history of the client's session.
    HTTPResultHistory* ResultHistoryGet() { return HttpSessionInfoGet()->ResultHistoryGet(); }

    // ---- schedules ---------------------------------------------------------------------------

    /// Raises std::runtime_error "Invalid schedule type" for a class the client
    /// does not make.
    Schedule* createSchedule(const std::type_info& type) override;

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
