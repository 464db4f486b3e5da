#pragma once
// The network state of the simulated endpoint devices and their network
// information monitors ("MobileDevice.NetworkInfoExtendGet",
// "MobileDevice.NetworkInfoGet", "MobileDevice.DeviceIPv4Get" and the
// "MobileDevice.NetworkInfoMonitor*" commands, types/NetworkInfoCommands.h).
//
// Each device reports the network state set for its identifier (setNetwork),
// by default DefaultNetwork(): "lo" and a Wi-Fi "wlan0" with one link. The
// older form answers the same interfaces without type, Wi-Fi values and
// links, with the SSID and BSSID of the first Wi-Fi interface reporting an
// SSID. The IPv4 address is the first one of the first interface that is no
// loopback and has one ("" when none has).
//
// A monitor samples its device once per sampling interval (1 s at first)
// from the moment it was made or its interval was set, on the sim clock.
// Sample k covers [start + k * interval, start + (k + 1) * interval) and has
// its start as timestamp. A history fetch answers the samples closed since
// the last fetch (at most kBufferedSamples, the latest ones), then the
// running sample, which the next fetch answers again with its same
// timestamp; every sample carries the device's network state as it is at the
// fetch. Setting an interval below 1 fails with "InvalidConfig"; a new
// interval drops the samples not fetched yet. Unknown monitor ids fail with
// "InvalidConfig" and change nothing (the batched fetch checks every id first).
//
// Control endpoint (sim/core/ControlEndpoint.h; loadspring-sim: after the
// word "meeting"):
//
//   network IDENTIFIER                    ok "TREE": what the device reports now, as
//                                         the "MobileDevice.NetworkInfoExtendGet" reply's
//                                         text form
//   network IDENTIFIER TREE               what it reports from now on; TREE is that
//                                         reply's text form, [device int map, device
//                                         text map, [interface, ...]], an interface
//                                         [INT32[type], STRING[name], STRING[display
//                                         name], STRING[MAC], STRING[IPv4s...],
//                                         STRING[IPv6 link-locals...], STRING[IPv6
//                                         globals...], int map, text map, [link, ...]],
//                                         a link [INT64[id], int map, text map], a map
//                                         [INT32[keys], values] (types/NetworkInfoRecords.h);
//                                         trailing members may be left out
//   network IDENTIFIER default            back to DefaultNetwork()
//
// An identifier of no registered device is an error reply.

#include <cstddef>
#include <memory>
#include <string>

#include "sim/core/SimServer.h"
#include "sim/endpoint/EndpointArea.h"
#include "types/NetworkInfoRecords.h"

namespace loadspring {
namespace sim {

class NetworkInfoArea {
public:
    using Network = Morvanta::Communication::MobileDevice::NetworkInfoExt;
    // The samples a monitor keeps until they are fetched.
    static constexpr long long kBufferedSamples = 1000;

    // "lo" (127.0.0.1) and "wlan0" (a 192.168.50.x address derived from the
    // identifier, SSID "SimNet", one active 5 GHz link).
    static Network DefaultNetwork(const std::string& identifier);

    NetworkInfoArea(SimServer& sim, EndpointArea& endpoints);

    // ---- controls ----------------------------------------------------------------------------
    // What the device of that identifier reports from now on.
    void setNetwork(const std::string& identifier, Network network);
    Network network(const std::string& identifier) const;
    // The monitors that exist now.
    std::size_t monitorCount() const;

    // ---- for other areas (the device as a station of a segment) ------------------------------
    // What a device sends from: the first interface that is no loopback and
    // has an IPv4 address (the one "MobileDevice.DeviceIPv4Get" answers), its
    // MAC and its first IPv6 address (global, else link-local); empty texts
    // when no interface qualifies.
    struct Addresses {
        std::string mac;
        std::string ipv4;
        std::string ipv6;
    };
    Addresses addressesOf(const std::string& identifier) const;

    struct State;

private:
    std::shared_ptr<State> fState;
};

}  // namespace sim
}  // namespace loadspring
