#pragma once
// The network information of an endpoint device: its interfaces (with their
// Wi-Fi links), the SSID and BSSID of its Wi-Fi connection and its
// addresses. One per device information, made with it when the device object
// is created; it has no server object of its own and sends every command
// with the device's remote id on the device's meeting-server connection.
//
// It loads when made and on every refresh, with the best command the server
// lists: "MobileDevice.NetworkInfoExtendGet" (interfaces with type, Wi-Fi
// values and links; the SSID and BSSID of the first Wi-Fi interface that
// reports an SSID), else "MobileDevice.NetworkInfoGet" (interfaces without
// them; SSID and BSSID as the device answers), else
// "MobileDevice.DeviceIPv4Get" alone, shown as one interface without a name.
// Interfaces are found by name (exact bytes): a reported name updates its
// interface, a new one is appended, and one no longer reported stays with
// its last values. A reply whose Wi-Fi link records lack a key is refused
// whole (TechnicalError) before anything changes.

#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class DeviceInfo;
class NetworkInterface;
class Roamlet;

class NetworkInfo : public AbstractObject, public proxy::Proxiable<NetworkInfo> {
public:
    /// Loads the device's network information; an error leaves the constructor.
    NetworkInfo(Roamlet& device, DeviceInfo& deviceInfo);
    ~NetworkInfo() override;

    /// Registers "SSID" and "BSSID".
    bool Initialize() override;
    bool Finalize() override;
    /// Loads again.
    void RefreshImpl() override;

    /// The SSID of the device's Wi-Fi connection as last loaded; empty when
    /// none was reported. Deprecated since API version 2.16.0: use the
    /// interfaces' WiFiSsidGet.
    std::string SSIDGet() const;
    /// The BSSID of that connection as last loaded. Deprecated since API
    /// version 2.16.0: use the interfaces' WiFiBssidGet.
    std::string BSSIDGet() const;
    /// The device's IPv4 address, asked of the device on every call.
    /// Deprecated since API version 2.16.0: use the interfaces' IPv4Get.
    std::string IPv4Get() const;
    /// The IPv6 global addresses of all interfaces, first interface first.
    /// Deprecated since API version 2.16.0: use the interfaces' IPv6GlobalGet.
    std::vector<std::string> IPv6GlobalGet() const;
    /// The IPv6 link-local addresses of all interfaces, first interface first.
    /// Deprecated since API version 2.16.0: use the interfaces' IPv6LinkLocalGet.
    std::vector<std::string> IPv6LinkLocalGet() const;
    /// The interfaces, in the order they were first reported.
    std::vector<NetworkInterface*> InterfaceGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
