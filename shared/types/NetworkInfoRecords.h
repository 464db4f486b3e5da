#pragma once
// The network state records an endpoint device reports through its meeting
// server: its interfaces (names, MAC address, address lists, Wi-Fi values and
// links) and, for a network information monitor, timestamped samples of it.
//
// Each record travels as a LIST of its members in wire order (rpc/Pack.h) and
// is read leniently: a shorter list leaves the missing members at their
// defaults (empty text, list or map, 0), an empty scalar array or a keyed map
// of fewer than two arrays too; other faults (a wrong node kind, keys and
// values of different counts) refuse the whole reply. Keyed maps travel as
// [INT32[keys...], values...]; every key is kept, also one the enumeration
// does not name.
//
// The InterfaceExt travels with its type first; its members() give the wire
// order, while the fields are declared in the order of the older Interface.
// Times are signed 64-bit nanoseconds, timestamps counted from the epoch.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rpc/Pack.h"
#include "types/ResultRecords.h"

namespace Morvanta {
namespace Communication {
namespace MobileDevice {

// The older interface form: [name, display name, MAC, IPv4s, IPv6 link-locals, IPv6 globals].
struct Interface : Detail::RecordEquality<Interface> {
    std::string name;
    std::string displayName;
    std::string macAddress;
    std::vector<std::string> ipv4Addresses;
    std::vector<std::string> ipv6LinkLocalAddresses;
    std::vector<std::string> ipv6GlobalAddresses;

    auto members() {
        return std::tie(name, displayName, macAddress, ipv4Addresses, ipv6LinkLocalAddresses, ipv6GlobalAddresses);
    }
    auto members() const {
        return std::tie(name, displayName, macAddress, ipv4Addresses, ipv6LinkLocalAddresses, ipv6GlobalAddresses);
    }
};

// One Wi-Fi link of an interface: [link id, int map, text map]. Link id 0:
// the device uses no multi-link operation.
struct WifiLink : Detail::RecordEquality<WifiLink> {
    enum class IntTypes : std::int32_t {
        Rssi = 100,         // dBm; -127: no link or not available
        TxLinkSpeed = 101,  // bits per second
        RxLinkSpeed = 102,  // bits per second
        Channel = 103,
        Frequency = 104,      // hertz
        FrequencyBand = 105,  // 2400, 5000, 6000 or 60000 (MHz)
        State = 106           // 0 invalid, 1 unassociated, 2 idle, 3 active
    };
    enum class StringTypes : std::int32_t {
        StaMac = 100,  // the station side; "00:00:00:00:00:00" when not available
        ApMac = 101    // the access point; the same when not available
    };

    long long linkId = 0;
    std::map<IntTypes, long long> intValues;
    std::map<StringTypes, std::string> stringValues;

    auto members() { return std::tie(linkId, intValues, stringValues); }
    auto members() const {
        return std::make_tuple(std::cref(linkId), Communication::Detail::WriteMap(intValues),
                               Communication::Detail::WriteMap(stringValues));
    }
};

// The extended interface form: [type, the six Interface members, int map, text map, links].
struct InterfaceExt : Detail::RecordEquality<InterfaceExt> {
    // Type codes; any other one stands for an interface of another kind.
    static constexpr std::int32_t kLoopback = 100;
    static constexpr std::int32_t kEthernet = 200;
    static constexpr std::int32_t kWiFi = 300;

    enum class IntTypes : std::int32_t {
        WiFiRssi = 100,    // dBm
        WiFiTxRate = 101,  // announced maximum transmit speed, bits per second
        WiFiChannel = 102,
        WiFiRxRate = 103  // announced maximum receive speed, bits per second
    };
    enum class StringTypes : std::int32_t { WiFiSsid = 100, WiFiBssid = 101 };

    std::string name;
    std::string displayName;
    std::string macAddress;
    std::vector<std::string> ipv4Addresses;
    std::vector<std::string> ipv6LinkLocalAddresses;
    std::vector<std::string> ipv6GlobalAddresses;
    std::int32_t type = 0;
    std::map<IntTypes, long long> intValues;
    std::map<StringTypes, std::string> stringValues;
    std::vector<WifiLink> links;

    auto members() {
        return std::tie(type, name, displayName, macAddress, ipv4Addresses, ipv6LinkLocalAddresses, ipv6GlobalAddresses,
                        intValues, stringValues, links);
    }
    auto members() const {
        return std::make_tuple(std::cref(type), std::cref(name), std::cref(displayName), std::cref(macAddress),
                               std::cref(ipv4Addresses), std::cref(ipv6LinkLocalAddresses),
                               std::cref(ipv6GlobalAddresses), Communication::Detail::WriteMap(intValues),
                               Communication::Detail::WriteMap(stringValues), std::cref(links));
    }
};

// Reply of "MobileDevice.NetworkInfoGet": [SSID, BSSID, interfaces].
struct NetworkInfo : Detail::RecordEquality<NetworkInfo> {
    std::string ssid;
    std::string bssid;
    std::vector<Interface> interfaces;

    auto members() { return std::tie(ssid, bssid, interfaces); }
    auto members() const { return std::tie(ssid, bssid, interfaces); }
};

// Reply of "MobileDevice.NetworkInfoExtendGet" and the network part of a
// sample: [device int map, device text map, interfaces]. The device maps are
// kept as they arrive; no key of theirs is read.
struct NetworkInfoExt : Detail::RecordEquality<NetworkInfoExt> {
    enum class IntTypes : std::int32_t {};
    enum class StringTypes : std::int32_t {};

    std::map<IntTypes, long long> intValues;
    std::map<StringTypes, std::string> stringValues;
    std::vector<InterfaceExt> interfaces;

    auto members() { return std::tie(intValues, stringValues, interfaces); }
    auto members() const {
        return std::make_tuple(Communication::Detail::WriteMap(intValues),
                               Communication::Detail::WriteMap(stringValues), std::cref(interfaces));
    }
};

// One monitor sample: [timestamp, interval duration, network information].
struct NetworkInfoMonitorResultData : Detail::RecordEquality<NetworkInfoMonitorResultData> {
    long long timestamp = 0;
    long long intervalDuration = 0;
    NetworkInfoExt networkInfo;

    auto members() { return std::tie(timestamp, intervalDuration, networkInfo); }
    auto members() const { return std::tie(timestamp, intervalDuration, networkInfo); }
};

// Reply of "MobileDevice.NetworkInfoMonitorHistoryGet": [refresh timestamp, samples].
struct NetworkInfoMonitorResultHistory : Detail::RecordEquality<NetworkInfoMonitorResultHistory> {
    long long refreshTimestamp = 0;
    std::vector<NetworkInfoMonitorResultData> samples;

    auto members() { return std::tie(refreshTimestamp, samples); }
    auto members() const { return std::tie(refreshTimestamp, samples); }
};

}  // namespace MobileDevice
}  // namespace Communication
}  // namespace Morvanta
