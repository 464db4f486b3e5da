#pragma once
// What an endpoint device reports about itself: model, operating system and
// its version, battery level, the name its user gave it. Nothing is cached:
// every getter asks the meeting server, with the device's remote id. One per
// device, created with it and released with it.
//
// The device's network information and its monitors hang below this object;
// they come with the endpoint network information (a child handle and a
// monitor list beside the device in DeviceInfo::Impl).

#include <iosfwd>
#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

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

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
