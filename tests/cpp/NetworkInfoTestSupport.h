#pragma once
// What the tests of the endpoint network information and its monitors share:
// record builders and the endpoint fixture with the sim's network state.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EndpointTestSupport.h"
#include "rpc/RecursiveAttribute.h"
#include "types/NetworkInfoRecords.h"

namespace networktest {

namespace MD = Morvanta::Communication::MobileDevice;
using Tree = Morvanta::RPC::RecursiveAttribute;

// Value trees spelled out: a list, and arrays of each kind.
inline Tree L(std::vector<Tree> nodes) { return Tree(std::move(nodes)); }
inline Tree I32(std::vector<int> values) { return Tree(std::move(values)); }
inline Tree I64(std::vector<long long> values) { return Tree(std::move(values)); }
inline Tree S(std::vector<std::string> values) { return Tree(std::move(values)); }

// A link record carrying every key.
inline MD::WifiLink Link(long long id, long long band = 5000, long long state = 3, long long rssi = -50) {
    using I = MD::WifiLink::IntTypes;
    using T = MD::WifiLink::StringTypes;
    MD::WifiLink link;
    link.linkId = id;
    link.intValues = {{I::Rssi, rssi},  {I::TxLinkSpeed, 600},        {I::RxLinkSpeed, 500},
                      {I::Channel, 36}, {I::Frequency, 5180000000LL}, {I::FrequencyBand, band},
                      {I::State, state}};
    link.stringValues = {{T::StaMac, "02:00:00:00:00:0a"}, {T::ApMac, "02:00:00:00:00:0b"}};
    return link;
}

// An interface record of that name and type code, without Wi-Fi values.
inline MD::InterfaceExt Interface(std::string name, std::int32_t type = MD::InterfaceExt::kEthernet,
                                  std::vector<std::string> ipv4 = {}) {
    MD::InterfaceExt record;
    record.type = type;
    record.name = std::move(name);
    record.displayName = record.name + " shown";
    record.macAddress = "02:00:00:00:00:01";
    record.ipv4Addresses = std::move(ipv4);
    return record;
}

// A Wi-Fi interface record with its SSID and BSSID, values and links.
inline MD::InterfaceExt Wifi(std::string name, std::string ssid, std::string bssid = "02:00:00:00:00:0b",
                             std::vector<MD::WifiLink> links = {}) {
    MD::InterfaceExt record = Interface(std::move(name), MD::InterfaceExt::kWiFi);
    using I = MD::InterfaceExt::IntTypes;
    using T = MD::InterfaceExt::StringTypes;
    record.intValues = {{I::WiFiRssi, -40}, {I::WiFiTxRate, 1200}, {I::WiFiChannel, 44}, {I::WiFiRxRate, 1100}};
    record.stringValues = {{T::WiFiSsid, std::move(ssid)}, {T::WiFiBssid, std::move(bssid)}};
    record.links = std::move(links);
    return record;
}

inline MD::NetworkInfoExt Network(std::vector<MD::InterfaceExt> interfaces) {
    MD::NetworkInfoExt network;
    network.interfaces = std::move(interfaces);
    return network;
}

// The endpoint fixture; the network state of device 0 is set before its creation.
class NetworkFixture : public endpointtest::EndpointFixture {
protected:
    void SetNetwork(std::vector<MD::InterfaceExt> interfaces, std::size_t device = 0) {
        fServer.areas.networkInfo.setNetwork(endpointtest::DeviceId(device), Network(std::move(interfaces)));
    }
    // The names of the interfaces, in list order.
    template <class Owner>
    static std::vector<std::string> Names(const Owner& owner) {
        std::vector<std::string> names;
        for (const auto* one : owner.InterfaceGet()) names.push_back(one->NameGet());
        return names;
    }
};

}  // namespace networktest
