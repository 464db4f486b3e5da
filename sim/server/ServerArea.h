#pragma once
// The simulated test server's connection-level commands and its interfaces:
//
//   "Server.GetInterfaces"        the physical interface inventory
//   "Server.GetUsers"             per test interface, the identities of its users
//   "Server.GetCurrentTimestamp"  the sim clock
//   "Server.StartPorts", "Server.StopPorts"   recorded; listeners act on them
//   "Server.GetVersion", "Server.GetMachineId", "Server.GetServiceID",
//   "Server.GetServiceType", "Server.GetSeries", "Server.GetType"
//                                 the service texts (the optional ones can be
//                                 left out of the command list with hideCommand)
//   "Interface.GetSpeed", "Interface.GetSwitchId"   per test interface
//
// Default inventory, with ids from the sim (so built after setTextIds when
// text ids are wanted, or rebuilt with resetInventory):
//   trunk    4 test interfaces  -> trunk-1-1 .. trunk-1-4
//   nontrunk 1 test interface   -> nontrunk-1
//   nontrunk 1 test interface   -> nontrunk-2
//   trunk    2 test interfaces  -> trunk-2-1, trunk-2-2
// every one "Online", speed 1000000000, switch id 1 for the first trunk and
// 2 for the second, 1 for the others.
//
// A command naming an unknown test interface fails with the server error
// InvalidConfig. The state is shared by the handlers and every copy of the
// area; it is used on the server loop only (the test controls below run there).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "types/PhysicalInterfaceDescriptor.h"

namespace loadspring {
namespace sim {

class ServerArea {
public:
    using Descriptor = Morvanta::Communication::Server::PhysicalInterfaceDescriptor;
    using RemoteId = Morvanta::RPC::RemoteId;

    // The texts of the service information commands.
    struct ServiceTexts {
        std::string version = "2.24.0";
        std::string machineId = "sim-machine-1";
        std::string serviceId = "sim-service-1";
        std::string serviceType = "LoadspringServer";
        std::string series = "SIM-1000";
        std::string type = "LoadspringServer SIM-1000";  // the older combined form
    };

    // Called for "Server.StartPorts" (start true) and "Server.StopPorts" with
    // the ids as sent, on the server's thread; an exception becomes the reply's error.
    using PortsListener = std::function<void(bool start, const std::vector<RemoteId>& ports)>;

    // Installs the handlers on `sim` (before or after it started) and builds
    // the default inventory. The test controls below run on the sim's loop
    // (SimServer::onLoop), so they are for use while the sim lives.
    explicit ServerArea(SimServer& sim);

    // ---- inventory ------------------------------------------------------------------------------
    // Replaces the inventory with the default one, with new ids.
    void resetInventory();
    // Replaces the inventory as given (any texts, also ones a client refuses).
    void setInterfaces(std::vector<Descriptor> interfaces);
    std::vector<Descriptor> interfaces() const;
    // The ids of every test interface, in inventory order (all ids of each descriptor).
    std::vector<RemoteId> interfaceIds() const;
    // True when some descriptor lists `id` as a test interface.
    bool hasInterface(const RemoteId& id) const;
    // A new descriptor with ids from the sim: `count` test interface ids.
    Descriptor makeDescriptor(const std::string& type, std::size_t count, const std::string& mac,
                              const std::string& linkStatus = "Online");
    // Per test interface; without a value the defaults above apply.
    void setSpeed(const RemoteId& interfaceId, std::int64_t bitsPerSecond);
    void setSwitchId(const RemoteId& interfaceId, std::int64_t switchId);
    // What "Interface.GetSpeed" answers for the test interface, in bits per second.
    std::int64_t speed(const RemoteId& interfaceId) const;

    // ---- users ------------------------------------------------------------------------------------
    // Lists `identity` as a user of the test interface, once more per call.
    // Any id is taken, also one that names no test interface.
    void addUser(const RemoteId& interfaceId, const std::string& identity);
    // Removes one listing of `identity` on the interface; false when there was none.
    bool removeUser(const RemoteId& interfaceId, const std::string& identity);
    // Forgets every listing.
    void clearUsers();

    // ---- service information -----------------------------------------------------------------------
    void setServiceTexts(ServiceTexts texts);
    ServiceTexts serviceTexts() const;

    // ---- ports --------------------------------------------------------------------------------------
    // Adds a listener (the port area starts and stops the ports).
    void onPorts(PortsListener listener);
    // The id lists of every "Server.StartPorts" / "Server.StopPorts" so far.
    std::vector<std::vector<RemoteId>> startedPorts() const;
    std::vector<std::vector<RemoteId>> stoppedPorts() const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
