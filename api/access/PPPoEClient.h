#pragma once
// The PPPoE client of a test port: a layer 2.5 configuration through which the
// port reaches the network over a PPPoE session run by the server. Created by
// the port's Layer25PPPoEAdd ("PPPoE.Client.Create" with the port's remote id;
// the port needs a layer 2), which then initializes it: the client creates its
// one PPP link ("PPP.CreateOnTopOfPPPoE"), reached with PppGet.
//
// The client keeps the service name the server accepted, the session id of the
// last Start whose result was taken, and at most one start sent but not yet
// collected: StartAsync sends "PPPoE.Client.Start" unless a start is pending;
// Start collects the pending start, or sends one and waits. Status is asked of
// the server on every call. Nothing is sent when the client is released: the
// area has no destroy command.

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

#include "api/core/Proxy.h"
#include "api/port/Layer25Configuration.h"
#include "rpc/ClientObject.h"

namespace API {

class LoadspringPort;
class LoadspringServer;
class PPPProtocol;

/// The state of a PPPoE session (PPPoEStatus_ constants).
enum class PPPoEStatus { Initial = 0, Discovering = 1, Requesting = 2, SessionActive = 3, Terminated = 4 };

/// "Initial", "Discovering", "Requesting", "SessionActive" or "Terminated";
/// another value raises RuntimeError "API::InvalidEnumException<API::PPPoEStatus>: ...".
std::string ConvertPPPoEStatusToString(PPPoEStatus status);
std::ostream& operator<<(std::ostream& stream, PPPoEStatus status);

class PPPoEClient : public Layer25Configuration,
                    public Morvanta::RPC::ClientObject<PPPoEClient>,
                    public proxy::Proxiable<PPPoEClient> {
public:
    /// Sends "PPPoE.Client.Create" with the port's remote id; a failure propagates.
    explicit PPPoEClient(LoadspringPort& port);
    ~PPPoEClient() override;

    /// Registers "ServiceName" and "Status", then creates the PPP link.
    bool Initialize() override;
    /// Releases the PPP link and drops a pending start unread; sends nothing.
    bool Finalize() override;

    /// Sets the service name the client requests (PPPoE Service-Name); any text,
    /// the empty one included. Kept once the server accepted it.
    void ServiceNameSet(const std::string& serviceName);
    /// The last service name the server accepted; empty at first. Sends nothing.
    std::string ServiceNameGet() const;

    /// Starts the PPPoE session, then PPP with its authentication and network
    /// control protocols, without waiting; Start collects the outcome. While a
    /// start is pending, sends nothing.
    void StartAsync();
    /// Starts the session (or collects a pending StartAsync) and returns the
    /// PPPoE session id. Server errors: ConfigError "PPPoE service name error:
    /// ...", InitializationError "PPPoE discovery timed out", ConfigError
    /// "Session is not available: ..."; the session id then stays as it was.
    int Start();
    /// The session id of the last Start that returned one; 0 before. Sends nothing.
    int SessionIdGet() const;
    /// Terminates the session; a pending start and the session id stay.
    void Terminate();
    /// The session's state, asked of the server on every call (PPPoEStatus_
    /// constants); a value outside them raises InvalidEnumException.
    PPPoEStatus StatusGet() const;

    /// The PPP link over the session.
    PPPProtocol* PppGet();
    /// The test-server connection of the port.
    virtual LoadspringServer* ServerGet();
    /// Schedules do not apply to a PPPoE client: always raises TechnicalError
    /// "Not implemented: ...".
    [[noreturn]] virtual void createSchedule(const std::type_info& type);

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
