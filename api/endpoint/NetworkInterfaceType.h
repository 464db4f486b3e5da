#pragma once
// The kind of an endpoint device's network interface, as the device reports
// it with the interface (type codes 100 loopback, 200 Ethernet, 300 Wi-Fi;
// any other code is Unknown). Interfaces reported in the older form, without
// a type, are Unknown.

#include <iosfwd>
#include <string>

namespace API {

enum class NetworkInterfaceType : int { Unknown = 0, Loopback = 1, Ethernet = 2, WiFi = 3 };

/// The text of an interface type: "Unknown", "Loopback", "Ethernet" or
/// "WiFi"; any other number gives "unknown".
std::string NetworkInterfaceTypeToString(NetworkInterfaceType type);
/// Writes NetworkInterfaceTypeToString(type).
std::ostream& operator<<(std::ostream& os, NetworkInterfaceType type);

}  // namespace API
