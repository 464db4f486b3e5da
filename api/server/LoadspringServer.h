#pragma once
// One connection to one test server. It owns the connection's client, through
// which every object created on the server sends its commands, and the
// client's exception mapper, which turns the server's errors into API
// exceptions. On initialisation it reads the server's physical interfaces
// ("Server.GetInterfaces") and builds one PhysicalInterface for each, named
// after its type: "trunk-N", "nontrunk-N", "usb-N" (N counting per type, from
// 1, in the server's order, never reused).
//
// Created only by Loadspring::ServerAdd, which maps its connection errors;
// released by ServerRemove, ServerRemoveAll or the root's end.
//
// Construction: the client connects within the timeout (the command list
// included), then the service information is built. Initialize reads the
// interfaces and registers "Timestamp" and only then installs the exception
// mapper: an error while reading the interfaces reaches the caller as the
// client raised it.
//
// The operations on ports, packet dumps and interface monitors are defined by
// the areas of those classes, as the test interface's are
// (api/server/InterfaceChildren.h); this folder includes none of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ClientHolder.h"
#include "api/core/Proxy.h"
#include "api/server/PhysicalInterface.h"
#include "rpc/Exception.h"

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {

class InterfaceMonitor;
class Loadspring;
class LoadspringInterface;
class LoadspringPort;
class PacketDump;
class LoadspringServerServiceInfo;
class Schedule;
class User;

class LoadspringServer : public AbstractObject, public ClientHolder, public proxy::Proxiable<LoadspringServer> {
public:
    /// Connects to `host`:`port` within `timeout` nanoseconds (whole seconds;
    /// below one second means 10 seconds). A port outside 0..65535 or a timeout
    /// whose whole seconds do not fit an int throws
    /// API::PrivateExceptions::OutOfRange before anything is opened. Connection
    /// failures throw Morvanta::RPC::Client::ConnectionTimeout or ConnectionError.
    LoadspringServer(Loadspring& root, const std::string& host, int port, std::int64_t timeout);
    ~LoadspringServer() override;

    bool Initialize() override;
    /// Default exception mapper back, then users, physical interfaces and the
    /// service information are released, then the client is closed.
    bool Finalize() override;

    /// Reads the server's physical interfaces again: a descriptor whose MAC
    /// address matches a known interface updates it; a new one is added; one
    /// that is no longer listed stays. An unknown type text is logged (ERROR)
    /// and skipped.
    void Update();

    /// The physical interfaces of the server, in discovery order.
    std::vector<PhysicalInterface*> PhysicalInterfacesGet();
    /// Those of the given type (PhysicalInterfaceType_ constants), in discovery order.
    std::vector<PhysicalInterface*> PhysicalInterfacesGetByType(PhysicalInterfaceType type);
    /// The names of every test interface, per physical interface in discovery order.
    std::vector<std::string> InterfaceNamesGet();
    /// Exactly one test interface of that name, else ConfigError
    /// "Loadspring interface not found: <name>" (none) or TechnicalError
    /// "Detected interfaces with identical ids" (several).
    LoadspringInterface* InterfaceGetByName(const std::string& name);

    /// Ports, created and owned by a test interface of this server: given
    /// directly, by name (InterfaceGetByName), or by physical interface and
    /// number (a trunk's name gets "-<number>"; other types ignore the number).
    LoadspringPort* PortCreate(LoadspringInterface& interface);
    /// A new port on the test interface of that name (see InterfaceGetByName).
    LoadspringPort* PortCreate(const std::string& interfaceName);
    /// A new port on test interface `number` of a trunk physical interface
    /// ("trunk-1" and 2 give "trunk-1-2"); other types have one test interface
    /// and ignore the number.
    LoadspringPort* PortCreate(PhysicalInterface& physical, int number);
    /// Destroys the port (forwarded to the port's test interface).
    void PortDestroy(LoadspringPort& port);

    // ---- interface monitors ----
    /// A new interface monitor on the test interface (its InterfaceMonitorCreate).
    InterfaceMonitor* InterfaceMonitorCreate(LoadspringInterface& interface);
    /// A new interface monitor on the test interface of that name (see InterfaceGetByName).
    InterfaceMonitor* InterfaceMonitorCreate(const std::string& interfaceName);
    /// Releases the monitor through its own interface.
    void InterfaceMonitorDestroy(InterfaceMonitor& monitor);
    /// Every port below this connection, interface by interface in creation order.
    std::vector<LoadspringPort*> PortGet();
    /// Starts the listed ports together: one request to the server naming the
    /// ports in list order, waited for; sent for an empty list too. A None
    /// entry raises ConfigError "NullPointerException: ..." before anything
    /// is sent.
    void PortsStart(const std::vector<LoadspringPort*>& ports);
    /// Stops the listed ports together in one request, as PortsStart.
    void PortsStop(const std::vector<LoadspringPort*>& ports);
    /// Starts every port of this connection (PortsStart with every port of PortGet).
    void PortsStartAll();
    /// Stops every port of this connection (PortsStop with every port of PortGet).
    void PortsStopAll();

    /// Packet dumps, created and owned by a test interface of this server:
    /// given directly or by name (InterfaceGetByName).
    PacketDump* PacketDumpCreate(LoadspringInterface& interface);
    /// A new packet dump of the test interface of that name (see InterfaceGetByName).
    PacketDump* PacketDumpCreate(const std::string& interfaceName);
    /// Destroys the dump (forwarded to the dump's test interface).
    void PacketDumpDestroy(PacketDump& dump);

    /// Who uses which test interface of the shared server, as the server
    /// tells now; the users of the previous call are released first.
    std::vector<User*> UsersGet();
    /// The server's clock in nanoseconds since the epoch, asked on every call.
    std::int64_t TimestampGet() const;
    /// Every result object below this connection, refreshed in batches by the root.
    void ResultsRefreshAll();
    /// The server's service information (type, series, version, ids).
    LoadspringServerServiceInfo* ServiceInfoGet();

    /// Start() (Stop()) of each schedule in list order; the first error ends
    /// the run. A None entry raises ConfigError "NullPointerException: ..."
    /// before anything is sent.
    void SchedulesStart(const std::vector<Schedule*>& schedules);
    void SchedulesStop(const std::vector<Schedule*>& schedules);

    /// For the objects on this server.
    Morvanta::RPC::Client& getClient();
    const Morvanta::RPC::Client& getClient() const override;
    const std::string& HostGet() const;
    Loadspring& RootGet();
    /// Raises the API exception that the mapper assigns to `error`.
    [[noreturn]] void HandleError(const Morvanta::RPC::Exception& error) const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
