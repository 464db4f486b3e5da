#pragma once
// The simulated meeting server: the endpoint devices registered with it and
// the "GWDaemon" and "MobileDevice" commands (shared/types/EndpointCommands.h).
//
// Devices: three by default (see Defaults()), each with its identifier,
// application version, model, OS code and version, battery level, given
// name, capabilities, heartbeat and scenario settings, log and log level.
// A device contacts the server once per heartbeat interval on the sim clock,
// from the moment it was registered: the heartbeat count and last contact
// follow from that, and the scenario replies wait for the next contact.
//
// Per connection: one remote id per device the connection created or listed
// (stable until "MobileDevice.Destroy" or the connection's close), the
// client identity it named ("GWDaemon.GetUsers" lists it per device while it
// holds an id), and its locks (freed when it closes). An unknown identifier
// or id fails with "UnknownMobileDevice".
//
// State ("MobileDevice.StateGet"): Unavailable while the device is made so,
// Starting before a scenario's start time, Running for the scenario's
// duration (until stopped), Reserved while locked, else Available.
// "MobileDevice.Lock" by another client fails with "DeviceAlreadyLocked"
// naming the holder; unlocking an unlocked device with "DeviceNotLocked".
// The scenario steps (Prepare, Start, Stop, GetResult, ClearResult) need the
// caller's lock; Start needs a prepared scenario. The replies of Prepare,
// Start, Stop and GetResult leave at the device's next contact
// (releaseScenarioReplies answers them at once); the start time is that next
// contact ("GWDaemon.StartMobileDevices": the latest of the devices'). Each
// step adds a line to the device's log. Log level codes are 100 to 500 in
// steps of 100. The server refuses (InvalidConfig "Value out of range: <v>")
// a heartbeat or scenario heartbeat interval below 1 ns, and a negative
// heartbeat fail count or scenario duration; a refused value changes nothing.
//
// Errors name the device by what the caller gave: UnknownMobileDevice the
// identifier (or the id), DeviceAlreadyLocked the holder, DeviceNotLocked and
// DeviceUnavailable the identifier.
//
// The state is shared by the handlers and every copy of the area and is used
// on the server loop only (the controls below run there).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rpc/RemoteId.h"
#include "sim/core/OwnerTable.h"
#include "sim/core/ObjectStore.h"
#include "sim/core/SimServer.h"
#include "types/Capability.h"

namespace loadspring {
namespace sim {

class EndpointArea {
public:
    struct Device {
        std::string identifier;
        std::string appVersion = "3.2.0";
        std::string model = "SimPhone 7";
        std::int32_t osCode = 200;  // Android
        std::string osVersion = "14";
        long long batteryLevel = 80;
        std::string givenName;
        Morvanta::Communication::CapabilityList capabilities;
        long long heartbeatInterval = 1000000000LL;  // 1 s
        long long heartbeatMaxFailCount = 3;
        long long scenarioHeartbeatInterval = 1000000000LL;
        long long scenarioDuration = 10000000000LL;  // 10 s
        std::string log;
        std::int32_t logLevel = 200;  // Info
        bool available = true;
    };

    // The texts of the service information commands. "GWDaemon.GetType"
    // answers "<series> <type>" while "GWDaemon.GetSeries" is hidden.
    struct ServiceTexts {
        std::string type = "Gatherwell";
        std::string series = "GW-1000";
        std::string version = "2.24.0";
        std::string machineId = "sim-meeting-machine-1";
        std::string serviceId = "sim-meeting-service-1";
        std::vector<std::string> managementAddresses{"127.0.0.1"};
    };

    // The three default devices (Android, iOS, Linux).
    static std::vector<Device> Defaults();

    // Installs the handlers on `sim` and registers the default devices.
    explicit EndpointArea(SimServer& sim);

    // ---- controls ----------------------------------------------------------------------------
    // Registers a device (now on the sim clock); one of a known identifier replaces it.
    void addDevice(Device device);
    // Unregisters it; the connections' ids of it then name nothing.
    bool removeDevice(const std::string& identifier);
    void setAvailable(const std::string& identifier, bool available);
    // Changes what the device holds (its identifier stays).
    void update(const std::string& identifier, const std::function<void(Device&)>& change);
    Device device(const std::string& identifier) const;
    std::vector<std::string> identifiers() const;
    void setServiceTexts(ServiceTexts texts);
    // On the control endpoint: "device-heartbeat IDENTIFIER NS" sets the
    // device's heartbeat interval as update() does (0: always in contact).
    // Answers the scenario replies that wait for a device's next contact now.
    std::size_t releaseScenarioReplies();

    // ---- for the other meeting-server areas, on the server loop -----------------------------------
    // The identifier of the registered device the connection holds `id` for; none without one.
    std::optional<std::string> deviceAt(std::uint64_t connection, const Morvanta::RPC::RemoteId& id) const;
    // Tells `listener` the identifier and start time (sim clock) of every
    // scenario start ("MobileDevice.Start", "GWDaemon.StartMobileDevices").
    void onScenarioStart(std::function<void(const std::string& identifier, std::int64_t at)> listener);
    // The same for every "MobileDevice.Stop" (`at`: now).
    void onScenarioStop(std::function<void(const std::string& identifier, std::int64_t at)> listener);
    // The ids the connections hold for the device, in no particular order.
    std::vector<Morvanta::RPC::RemoteId> idsOf(const std::string& identifier) const;
    // The identifier of the registered device that any connection's id names; none without one.
    std::optional<std::string> identifierAt(const Morvanta::RPC::RemoteId& id) const;
    // ---- for the areas below the devices (on the server loop too) ----------------------------
    // The device ids of every connection as an owner table: an id no
    // connection holds is refused with InvalidConfig; the objects of an id go
    // when its connection destroys it or closes.
    OwnerTable devices() const;
    // The scenario duration of the device an id names (InvalidConfig for none).
    long long scenarioDurationOf(const Morvanta::RPC::RemoteId& id) const;
    // For the handlers of other meeting-server areas (on the loop): the
    // identifier of the device the caller's remote id names; an unknown id
    // fails with "UnknownMobileDevice".
    std::string identifierOf(SimServer::Call& call, const Morvanta::RPC::RemoteId& id) const;
    // ---- for the areas of objects that hang on devices (server loop only) ---------------------------
    // Refuses with InvalidConfig an id that no connection holds for a registered device.
    void requireDevice(const Morvanta::RPC::RemoteId& id) const;
    // `store` loses the objects hanging on a device id when the id goes
    // ("MobileDevice.Destroy", the connection's close).
    void cascadeTo(std::weak_ptr<StoreBase> store);

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
