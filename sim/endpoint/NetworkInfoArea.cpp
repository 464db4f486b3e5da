/*
 * Answers the devices' network information commands from a network state stored per identifier.
 * When none is stored, it falls back to a default generated from the identifier. Monitors store no
 * samples: a history fetch computes them from the monitor's start, its interval and the clock, and
 * each sample carries the state current at the fetch. The "network" control verb and the public
 * accessors read or replace stored states on the server's loop. A reset drops every stored state
 * and monitor.
 */
#include "sim/endpoint/NetworkInfoArea.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "sim/core/ControlText.h"
#include "types/NetworkInfoCommands.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RemoteId;
using Call = SimServer::Call;
namespace Commands = Morvanta::Communication;
namespace MD = Commands::MobileDevice;

namespace {

// One monitor: the device it samples, and the sample times start + k * interval on the server
// clock.
struct Monitor {
    std::string identifier;
    long long interval = 1000000000LL;  // 1 s
    std::int64_t start = 0;
    long long fetched = 0;  // the first sample a fetch answers
};

}  // namespace

struct NetworkInfoArea::State {
    State(SimServer& sim, EndpointArea& endpoints) : sim(sim), endpoints(endpoints) {}

    SimServer& sim;
    EndpointArea& endpoints;
    std::map<std::string, Network> networks;  // by identifier; absent: the default
    // Keyed by the id made at create; an entry goes on destroy or reset.
    std::map<RemoteId, Monitor> monitors;

    std::int64_t now() const { return sim.clock().now(); }

    // Returns a copy, so later setNetwork calls do not change what a caller already holds.
    Network networkOf(const std::string& identifier) const {
        const auto found = networks.find(identifier);
        return found != networks.end() ? found->second : DefaultNetwork(identifier);
    }

    // Takes the first non-loopback interface that has an IPv4 address. Its IPv6 is the first
    // global address, else the first link-local one, else empty. In the default network this is
    // the Wi-Fi interface. With no such interface, every field is empty.
    Addresses addressesOf(const std::string& identifier) const {
        const Network network = networkOf(identifier);
        for (const MD::InterfaceExt& ext : network.interfaces) {
            if (ext.type == MD::InterfaceExt::kLoopback || ext.ipv4Addresses.empty()) continue;
            Addresses found{ext.macAddress, ext.ipv4Addresses.front(), std::string()};
            if (!ext.ipv6GlobalAddresses.empty()) {
                found.ipv6 = ext.ipv6GlobalAddresses.front();
            } else if (!ext.ipv6LinkLocalAddresses.empty()) {
                found.ipv6 = ext.ipv6LinkLocalAddresses.front();
            }
            return found;
        }
        return Addresses();
    }

    // Every monitor command looks up through here, so an unknown id fails with InvalidConfig
    // before anything changes.
    Monitor& monitor(const RemoteId& id) {
        const auto found = monitors.find(id);
        if (found == monitors.end()) {
            throw Commands::InvalidConfig("Unknown network information monitor " + id.toString());
        }
        return found->second;
    }

    // Take start 0, interval 1 s, fetched 0 and the clock at 3.5 s. Then running is 3, and if
    // kBufferedSamples is at least 3 the fetch answers k = 0..3, at 0, 1, 2 and 3 s. A fetch at
    // 5.2 s then answers k = 3..5.
    MD::NetworkInfoMonitorResultHistory fetch(const RemoteId& id) {
        Monitor& m = monitor(id);
        const std::int64_t at = now();
        // At or before the start, only sample 0 is answered.
        const long long running = at > m.start ? (at - m.start) / m.interval : 0;
        // Samples more than kBufferedSamples before the latest are dropped, even if never fetched.
        const long long first = std::max(m.fetched, running - kBufferedSamples);
        MD::NetworkInfoMonitorResultHistory history;
        history.refreshTimestamp = at;
        const Network network = networkOf(m.identifier);
        for (long long k = first; k <= running; ++k) {
            MD::NetworkInfoMonitorResultData sample;
            sample.timestamp = m.start + k * m.interval;
            sample.intervalDuration = m.interval;
            // Every sample carries the state as it is now, not as it was at the sample's time.
            sample.networkInfo = network;
            history.samples.push_back(std::move(sample));
        }
        m.fetched = running;
        return history;
    }
};

NetworkInfoArea::Network NetworkInfoArea::DefaultNetwork(const std::string& identifier) {
    unsigned sum = 0;
    for (unsigned char c : identifier) sum += c;
    const std::string host = std::to_string(10 + sum % 200);
    // 17 characters plus the terminating null.
    char mac[18];
    std::snprintf(mac, sizeof mac, "02:5a:00:00:00:%02x", 10 + sum % 200);

    using IfInt = MD::InterfaceExt::IntTypes;
    using IfText = MD::InterfaceExt::StringTypes;
    using LinkInt = MD::WifiLink::IntTypes;
    using LinkText = MD::WifiLink::StringTypes;

    MD::InterfaceExt loopback;
    loopback.type = MD::InterfaceExt::kLoopback;
    loopback.name = "lo";
    loopback.displayName = "Loopback";
    loopback.macAddress = "00:00:00:00:00:00";
    loopback.ipv4Addresses = {"127.0.0.1"};
    loopback.ipv6GlobalAddresses = {"::1"};

    MD::InterfaceExt wifi;
    wifi.type = MD::InterfaceExt::kWiFi;
    wifi.name = "wlan0";
    wifi.displayName = "Wi-Fi";
    wifi.macAddress = mac;
    wifi.ipv4Addresses = {"192.168.50." + host};
    wifi.ipv6LinkLocalAddresses = {"fe80::5a:" + host};
    wifi.intValues = {{IfInt::WiFiRssi, -52},
                      {IfInt::WiFiTxRate, 866700000},
                      {IfInt::WiFiChannel, 36},
                      {IfInt::WiFiRxRate, 866700000}};
    wifi.stringValues = {{IfText::WiFiSsid, "SimNet"}, {IfText::WiFiBssid, "02:5a:ff:00:00:01"}};
    MD::WifiLink link;
    link.linkId = 1;
    link.intValues = {{LinkInt::Rssi, -52},   {LinkInt::TxLinkSpeed, 866700000},  {LinkInt::RxLinkSpeed, 866700000},
                      {LinkInt::Channel, 36}, {LinkInt::Frequency, 5180000000LL}, {LinkInt::FrequencyBand, 5000},
                      {LinkInt::State, 3}};
    link.stringValues = {{LinkText::StaMac, mac}, {LinkText::ApMac, "02:5a:ff:00:00:01"}};
    wifi.links = {link};

    Network network;
    network.interfaces = {loopback, wifi};
    return network;
}

NetworkInfoArea::NetworkInfoArea(SimServer& sim, EndpointArea& endpoints)
    : fState(std::make_shared<State>(sim, endpoints)) {
    const std::shared_ptr<State> state = fState;

    // Answered from the state of the identifier that endpoints.identifierOf gives for the id.
    sim.handle<MD::NetworkInfoExtendGet>(
        [state](Call& call, const RemoteId& id) { return state->networkOf(state->endpoints.identifierOf(call, id)); });
    // Converts to the older reply with every interface in order. SSID and BSSID come from the
    // first Wi-Fi interface with a non-empty SSID; with none, they stay unset.
    sim.handle<MD::NetworkInfoGet>([state](Call& call, const RemoteId& id) {
        const Network network = state->networkOf(state->endpoints.identifierOf(call, id));
        MD::NetworkInfo older;
        bool connectionFound = false;
        for (const MD::InterfaceExt& ext : network.interfaces) {
            MD::Interface one;
            one.name = ext.name;
            one.displayName = ext.displayName;
            one.macAddress = ext.macAddress;
            one.ipv4Addresses = ext.ipv4Addresses;
            one.ipv6LinkLocalAddresses = ext.ipv6LinkLocalAddresses;
            one.ipv6GlobalAddresses = ext.ipv6GlobalAddresses;
            older.interfaces.push_back(std::move(one));
            const auto ssid = ext.stringValues.find(MD::InterfaceExt::StringTypes::WiFiSsid);
            if (connectionFound || ext.type != MD::InterfaceExt::kWiFi || ssid == ext.stringValues.end() ||
                ssid->second.empty()) {
                continue;
            }
            connectionFound = true;
            older.ssid = ssid->second;
            const auto bssid = ext.stringValues.find(MD::InterfaceExt::StringTypes::WiFiBssid);
            if (bssid != ext.stringValues.end()) older.bssid = bssid->second;
        }
        return older;
    });
    sim.handle<MD::DeviceIPv4Get>([state](Call& call, const RemoteId& id) {
        // Uses the same address choice as addressesOf; the answer is empty when the device has no
        // non-loopback IPv4 interface.
        return state->addressesOf(state->endpoints.identifierOf(call, id)).ipv4;
    });

    // Starts at the clock's now with the default interval, under a new id of the server.
    sim.handle<MD::NetworkInfoMonitorCreate>([state](Call& call, const RemoteId& device) {
        Monitor m;
        m.identifier = state->endpoints.identifierOf(call, device);
        m.start = state->now();
        const RemoteId id = state->sim.newId();
        state->monitors.emplace(id, std::move(m));
        return id;
    });
    sim.handle<MD::NetworkInfoMonitorDestroy>([state](Call&, const RemoteId& id) {
        // Looked up first, so an unknown id throws InvalidConfig rather than the erase doing
        // nothing.
        state->monitor(id);
        state->monitors.erase(id);
    });
    // The second function only calls monitor, so each id is checked and an unknown one throws
    // InvalidConfig.
    sim.handleBatched<MD::NetworkInfoMonitorHistoryGet>([state](Call&, const RemoteId& id) { return state->fetch(id); },
                                                        [state](const RemoteId& id) { state->monitor(id); });
    sim.handle<MD::NetworkInfoMonitorIntervalDurationGet>(
        [state](Call&, const RemoteId& id) { return state->monitor(id).interval; });
    sim.handle<MD::NetworkInfoMonitorIntervalDurationSet>([state](Call&, const RemoteId& id, long long interval) {
        Monitor& m = state->monitor(id);
        // An unknown id is reported before an invalid interval. A valid set restarts the sample
        // times at now and forgets what was fetched.
        if (interval < 1) throw Commands::InvalidConfig("Invalid sampling interval " + std::to_string(interval));
        m.interval = interval;
        m.start = state->now();
        m.fetched = 0;
    });

    // After a reset every device reports the default network again, and no monitor remains.
    sim.clearOnReset(state, &State::networks, &State::monitors);

    // "network ID" prints the state as JSON, "network ID default" drops the stored state, and
    // "network ID TREE" stores the tree.
    sim.addControlVerb("network", [state](control::Words& words) {
        const std::string identifier = words.next("device identifier");
        const std::string rest = words.rest();
        std::optional<Network> network;
        // Parsed off the loop; text that does not unpack into a network state fails with
        // invalid_argument before anything changes.
        if (!rest.empty() && rest != "default") {
            const Morvanta::RPC::RecursiveAttribute tree = control::ParseTree(rest);
            network.emplace();
            try {
                Morvanta::RPC::Unpack(tree, *network);
            } catch (const std::exception& e) {
                throw std::invalid_argument(std::string("not a network state: ") + e.what());
            }
        }
        return state->sim.onLoop([&state, &identifier, &rest, &network]() -> std::string {
            const std::vector<std::string> known = state->endpoints.identifiers();
            // The device must be registered at the moment the command runs.
            if (std::find(known.begin(), known.end(), identifier) == known.end())
                throw std::invalid_argument("no such device: " + identifier);
            if (rest.empty()) return control::Json(Morvanta::RPC::Pack(state->networkOf(identifier)).toString());
            if (network) {
                state->networks[identifier] = std::move(*network);
            } else {
                state->networks.erase(identifier);
            }
            return std::string();
        });
    });
}

void NetworkInfoArea::setNetwork(const std::string& identifier, Network network) {
    fState->sim.onLoop([this, &identifier, &network] { fState->networks[identifier] = std::move(network); });
}

NetworkInfoArea::Network NetworkInfoArea::network(const std::string& identifier) const {
    return fState->sim.onLoop([this, &identifier] { return fState->networkOf(identifier); });
}

NetworkInfoArea::Addresses NetworkInfoArea::addressesOf(const std::string& identifier) const {
    return fState->sim.onLoop([this, &identifier] { return fState->addressesOf(identifier); });
}

// Counts live monitors; destroy and reset remove them.
std::size_t NetworkInfoArea::monitorCount() const {
    return fState->sim.onLoop([this] { return fState->monitors.size(); });
}

}  // namespace sim
}  // namespace loadspring
