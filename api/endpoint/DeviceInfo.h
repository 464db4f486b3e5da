#pragma once
// What an endpoint device reports about itself: model, operating system and
// its version, battery level, the name its user gave it. Nothing is cached:
// every getter asks the meeting server, with the device's remote id. One per
// device, created with it and released with it.
//
// The device's network information and its network information monitors
// hang below this object. The network information is made (and loads) with
// it, so an error of that load fails the creation of the device; monitors
// are added on request. The release releases the monitors, first to last,
// then the network information.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class NetworkInfo;
class NetworkInfoMonitor;
class Roamlet;

enum class DeviceOsType : int { Android = 0, iOS = 1, OSx = 2, Linux = 3, Windows = 4, Unknown = 5 };

/// Writes "Android", "iOS", "OSx", "Linux", "Windows" or "Unknown"; any other
/// number as "(Invalid: <n>)".
std::ostream& operator<<(std::ostream& os, DeviceOsType type);

class DeviceInfo : public AbstractObject, public proxy::Proxiable<DeviceInfo> {
public:
    explicit DeviceInfo(Roamlet& device);
    ~DeviceInfo() override;

    /// Registers "DeviceBatteryLevel", "DeviceOsType", "DeviceOsVersion",
    /// "DeviceType" and "DeviceGivenName" (each asks the server when read).
    bool Initialize() override;
    bool Finalize() override;

    /// The device's model name.
    std::string TypeGet() const;
    /// The device's operating system (DeviceOsType_ constants); a code the
    /// client does not know raises RuntimeError
    /// "API::InvalidEnumException<Morvanta::Communication::MobileDevice::OsType>: <code>".
    DeviceOsType OsTypeGet() const;
    /// The version of the device's operating system.
    std::string OsVersionGet() const;
    /// The battery level as the device reports it, unchanged.
    long long BatteryLevelGet() const;
    /// The name the device's user configured.
    std::string GivenNameGet() const;

    /// The device's network information (interfaces, addresses, Wi-Fi values).
    NetworkInfo* NetworkInfoGet() const;
    /// Adds a network information monitor on the device, which samples the
    /// device's network state; returns it (owned by this object).
    NetworkInfoMonitor* NetworkInfoMonitorAdd();
    /// The monitors, in the order they were added.
    std::vector<NetworkInfoMonitor*> NetworkInfoMonitorGet() const;
    /// Releases the monitor and destroys it on the device; one that is not
    /// among this object's monitors is ignored.
    void NetworkInfoMonitorRemove(NetworkInfoMonitor& monitor);

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
