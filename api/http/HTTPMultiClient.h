#pragma once
// The client end of an HTTP multi-session flow on a test port. The test
// server runs the flow: many HTTP requests towards one remote address and
// port (normally an HTTPMultiServer's), each over its own TCP connection, up
// to a number in flight, until its duration, size or connection limit is
// reached or it is stopped. This object keeps the flow's settings (by the
// rows of types/HTTPMultiClientSettings.h), sends each at once, starts and
// stops the flow and reads its status.
//
// The port's ProtocolHttpMultiClientAdd builds it ("HTTP.MultiClient.Create"
// with the port's remote id) and owns it; its release sends
// "HTTP.MultiClient.Destroy", not awaited. Nothing is checked locally: the
// server judges every value.

#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "api/http/HTTPMultiClientStatus.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/tcp/TCPCongestionAvoidanceAlgorithm.h"
#include "rpc/ClientObject.h"
#include "types/HTTPMultiClientSettings.h"

namespace API {

class LoadspringPort;
class HTTPMultiResultHistory;
class HTTPMultiResultSnapshot;

class HTTPMultiClient : public AbstractObject,
                        public Morvanta::RPC::ClientObject<HTTPMultiClient>,
                        public proxy::Proxiable<HTTPMultiClient> {
public:
    /// Creates the flow on the test server, on the port; a failure propagates.
    explicit HTTPMultiClient(LoadspringPort& port);
    ~HTTPMultiClient() override;
    HTTPMultiClient(const HTTPMultiClient&) = delete;
    HTTPMultiClient& operator=(const HTTPMultiClient&) = delete;

    /// Registers the description attributes; sends nothing.
    bool Initialize() override;
    /// Destroys the flow on the test server without waiting; never raises for it.
    bool Finalize() override;

    // ---- flow control and state ----------------------------------------------------------------

    /// Starts the flow; the test server refuses a flow without remote
    /// address or port (ConfigError "Incomplete config: ...").
    void Start();
    /// Stops the flow.
    void Stop();
    /// Whether the flow has finished or was stopped; asked on every call.
    bool FinishedGet() const;
    /// The flow's status, asked on every call: HTTPMultiClientStatus_Configuration,
    /// _Scheduled, _Running, _Finished or _Stopped. A code the client does not
    /// know raises RuntimeError
    /// "API::InvalidEnumException<Morvanta::Communication::HTTP::MultiClient::Status>: ...".
    HTTPMultiClientStatus StatusGet() const;

    /// The flow's cumulative counters: built (with one request) on the first
    /// call, the same object afterwards; refresh it to read them anew.
    HTTPMultiResultSnapshot* ResultGet();
    /// The flow's counter history: built (with one request) on the first
    /// call, the same object afterwards; every refresh appends what the server closed since.
    HTTPMultiResultHistory* ResultHistoryGet();

    // ---- settings ------------------------------------------------------------------------------

    /// Sets the local TCP port range [minimum, maximum] of the connections;
    /// kept once the server accepted it (no local check).
    void LocalPortRangeSet(int minimum, int maximum);
    /// The local TCP port range [minimum, maximum]: what was set, else asked
    /// of the test server (and kept unless the answer is empty).
    std::vector<int> LocalPortRangeGet() const;
    /// Sets the request method from its text in any letter case ("put");
    /// a text that names no method raises ConfigError and sends nothing.
    void HttpMethodSet(const std::string& method);
    // <Name>Set / Get (flags: <Name>Enable / IsEnabled) of the flow and TCP
    // settings, from the rows of types/HTTPMultiClientSettings.h (their help
    // texts come from the same rows, in python/http.i).
    LS_HTTP_MULTI_CLIENT_SETTINGS(LS_SETTING_DECLARE, _)

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
