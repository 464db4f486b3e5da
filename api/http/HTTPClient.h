#pragma once
// A single-session HTTP client on a test port: the script's handle on the
// HTTP client the server runs for the port. The port's ProtocolHttpClientAdd
// builds it ("HTTP.Client.Create" with the port's remote id) and owns it;
// ProtocolHttpClientRemove and the port's release destroy it: its captured
// data is dropped, its session information goes ("HTTP.SessionInfo.Destroy"),
// then its schedules (each "Schedule.Destroy"), then "HTTP.Client.Destroy",
// none awaited.
//
// The request starts Direct (RequestStart) or Scheduled: the client then owns
// one page request schedule (HTTPScheduleRequestPage), which starts the
// request when it runs, after the client's initial time to wait.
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
#include <ostream>
#include <string>
#include <typeinfo>

#include "api/capture/HTTPCaptureOwner.h"
#include "api/core/Proxy.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/http/HTTPRequestStatus.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/server/GroupSchedulableObject.h"
#include "api/server/SchedulableObject.h"
#include "api/core/SettingRows.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "types/HTTPClientSettings.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

namespace API {

class CapturedHTTPData;
class LoadspringPort;

class HTTPClient : public SchedulableObject,
                   public GroupSchedulableObject,
                   public Morvanta::RPC::ClientObject<HTTPClient>,
                   public proxy::Proxiable<HTTPClient>,
                   public HTTPCaptureOwner {
public:
    /// How the request starts: Direct, by RequestStart; Scheduled, when the
    /// client's page request schedule (or a schedule group holding the
    /// client) starts, after the initial time to wait.
    enum class RequestStartType : std::int32_t {
        Direct = 0,
        Scheduled = 1,
    };

    /// Creates the client on the server, on the port; a failure propagates
    /// and leaves nothing behind.
    explicit HTTPClient(LoadspringPort& port);
    /// Sends nothing.
    ~HTTPClient() override;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Releases the captured data, then the session information, then the schedules, then
    /// destroys the client on the server without waiting for the answer.
    bool Finalize() override;

    // ---- request control and status ----------------------------------------------------------

    /// Starts the request on the server as the client is configured. An
    /// incomplete or inconsistent configuration is refused by the server (a
    /// ConfigError).
    void RequestStart();
    /// Stops the request on the server.
    void RequestStop();
    /// Where the request stands, asked of the server on every call:
    /// HTTPRequestStatus_Configuration (not started), _Scheduled, _Connecting,
    /// _Running, _Finished, _Stopped or _Error. A code the client does not
    /// know raises RuntimeError
    /// "API::InvalidEnumException<Morvanta::Communication::HTTP::RequestStatus>: <code>".
    HTTPRequestStatus RequestStatusGet() const;
    /// True exactly when the status is HTTPRequestStatus_Error.
    bool HasError() const;
    /// True once the request has ended, with or without error; asked on every call.
    bool FinishedGet() const;
    /// Whether the server holds an HTTP session for the client; asked on every call.
    bool HasSession() const;
    /// The text of the error that ended the request: empty without one, "No
    /// error message available." for a technical error, else the error's
    /// message as the server gives it (the text the script would catch).
    std::string ErrorMessageGet() const;
    /// The client's unique identifier, asked of the server on every call.
    std::string ClientIdGet() const;
    /// The test server's unique identifier, asked on every call.
    std::string ServerIdGet() const;
    /// The server id and the client id together: the identifier under which an
    /// HTTP server knows this client's session. Asked of the server once, then
    /// kept.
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

    /// Requests `bytes` bytes; a request is a size or a duration, the last
    /// one the server accepted. The server refuses a size below its minimum
    /// (ConfigError "Invalid request size. Minimum request size is <n>.") and
    /// any setting while the request runs
    /// (InProgressError "Config attempted during run").
    void RequestSizeSet(long long bytes);
    /// The size of the request in bytes: 0 while the request is a duration. Never asks.
    long long RequestSizeGet() const;
    /// Requests a transfer that lasts `nanoseconds`; replaces a size set before.
    void RequestDurationSet(long long nanoseconds);
    /// The duration of the request in nanoseconds: 0 while the request is a size. Never asks.
    long long RequestDurationGet() const;

    /// Requests the URI `uri`, "http://host[:port]/path", sent to the server
    /// as given; no name resolution takes place. The server refuses a URI it
    /// cannot read (ConfigError "Invalid request URI: <uri>") and answers the
    /// URI's parts: the client then holds its remote address, remote port and
    /// request page. A port in the answer the client cannot read raises
    /// RuntimeError
    /// "boost::wrapexcept<boost::bad_lexical_cast>: bad lexical cast: ..."
    /// and drops the held address and port (their getters ask the server
    /// again); the page stays. Unlike a page request, the server adds nothing to the URI's path.
    void RequestUriSet(const std::string& uri);
    /// The URI that is or will be requested, asked of the server on every
    /// call; for a size or duration request the server makes one of its own.
    std::string RequestUriGet() const;

    /// Sets the HTTP method on the server (HTTPRequestMethod_ constants; the
    /// server is given the upper-case text "GET", "PUT", ...). GET moves the
    /// payload to the client, PUT to the server. A value outside the
    /// enumeration raises RuntimeError
    /// "API::InvalidEnumException<API::HTTPRequestMethod>: ..." and sends nothing.
    void HttpMethodSet(HTTPRequestMethod method);
    /// Sets the HTTP method from its text in any letter case ("put" sets
    /// PUT); a text naming no method raises ConfigError
    /// "Failed to parse enum string: <text>" and sends nothing.
    void HttpMethodSet(const std::string& method);
    /// The method last set (HTTPRequestMethod_Get at first); never asks.
    HTTPRequestMethod HttpMethodGet() const;

    /// Sets the local TCP port on the server. A port below 1 raises
    /// ConfigError "Invalid config: <port>" and sends nothing; the server
    /// refuses a port above 65535 (ConfigError "Invalid port number <port>").
    void LocalPortSet(int port);
    /// The local TCP port, asked of the server on every call.
    int LocalPortGet() const;
    /// Sets the address of the HTTP server, IPv4 or IPv6, sent to the server
    /// unchanged; no name resolution takes place.
    void RemoteAddressSet(const std::string& address);
    /// The remote address: the one held (set, or from a URI), else asked of
    /// the server and held once not empty.
    std::string RemoteAddressGet() const;
    /// Sets the TCP port of the HTTP server. A port below 1 raises
    /// ConfigError "Invalid config: <port>" and sends nothing; the server
    /// refuses a port above 65535 (ConfigError "Invalid port number <port>").
    void RemotePortSet(int port);
    /// The remote TCP port: the one held (set, or from a URI), else asked of
    /// the server once and held.
    int RemotePortGet() const;

    // The setters and getters of the settings rows of types/HTTPClientSettings.h
    // (their help texts come from the same rows, in python/http.i): the
    // request settings the client keeps, and the TCP, capture, latency and
    // history sampling settings.
    LS_HTTP_CLIENT_REQUEST_SETTINGS(LS_SETTING_DECLARE, _)
    LS_HTTP_CLIENT_TCP_SETTINGS(LS_SETTING_DECLARE, _)

    // ---- session information -------------------------------------------------------------------

    /// The session information of the client's request (role Client): made on
    /// the first call (created on the server, then the request's type, value
    /// and method are read), the same object afterwards. It lives
    /// until HttpSessionInfoDestroy or the client's release.
    HTTPSessionInfo* HttpSessionInfoGet();
    /// Releases the session information (destroyed on the server without
    /// waiting for the answer); nothing without one.
    void HttpSessionInfoDestroy();
    /// The HTTP counters of the client's session (its session information's
    /// ResultGet(); a first call makes the session information).
    HTTPResultSnapshot* ResultGet() { return HttpSessionInfoGet()->ResultGet(); }
    /// The HTTP counter history of the client's session.
    HTTPResultHistory* ResultHistoryGet() { return HttpSessionInfoGet()->ResultHistoryGet(); }

    // ---- captured data ---------------------------------------------------------------------------

    /// Fetches what the server captured for the client into a new
    /// CapturedHTTPData, which the client keeps in place of the one
    /// an earlier call returned (that one is released: its handle goes stale).
    /// Asks on every call, whether capture is enabled or not; a failure keeps
    /// the earlier one.
    CapturedHTTPData* CaptureGet();
    /// Releases the captured data the client keeps, if any; sends nothing.
    void CaptureClear();

    // ---- start type and schedules ------------------------------------------------------------

    /// Sets how the request starts (HTTPClient_RequestStartType_Direct
    /// or _Scheduled) on the server; the same start type again sends nothing. To Scheduled: the client makes its
    /// page request schedule first (when it has no schedule), then sets the
    /// start type, then gives the schedule the initial time to wait. To
    /// Direct: the client's schedules are destroyed first (their handles go stale).
    void RequestStartTypeSet(RequestStartType type);
    /// The start type last set (HTTPClient_RequestStartType_Direct at first); never asks.
    RequestStartType RequestStartTypeGet() const;
    /// Sets how long a scheduled request waits after its schedule started, in
    /// nanoseconds. Scheduled: set as the initial time to wait of each of the
    /// client's schedules on the server, every time; Direct: only kept, and
    /// given to the schedule on the next switch to Scheduled.
    void RequestInitialTimeToWaitSet(long long nanoseconds);
    /// The initial time to wait last set, in nanoseconds (0 at first); never asks.
    long long RequestInitialTimeToWaitGet();

    /// Makes an HTTPScheduleRequestPage, created on the server for the
    /// client; raises std::runtime_error "Invalid schedule type" for another class.
    Schedule* createSchedule(const std::type_info& type) override;

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

/// "direct" or "scheduled"; another value raises RuntimeError
/// "API::InvalidEnumException<API::HTTPClient::RequestStartType>: ...".
std::string ConvertRequestStartTypeToString(HTTPClient::RequestStartType type);
/// The start type whose text is `text` in any letter case (nothing is
/// trimmed); another text raises ConfigError
/// "Failed to parse enum string: RequestStartType: <text>".
HTTPClient::RequestStartType ParseRequestStartType(std::string text);
std::ostream& operator<<(std::ostream& os, HTTPClient::RequestStartType type);

}  // namespace API
