/*
 * Loads a device's network information into Impl, which keeps the SSID, the BSSID and a list of
 * NetworkInterface children. The constructor and every refresh call load, which picks one of three
 * requests by what the device supports and merges the reply into the list by interface name. The
 * deprecated address getters either ask the device directly or flatten the cached interfaces.
 */
#include "api/endpoint/NetworkInfo.h"

#include <utility>

#include "api/core/ChildList.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInterface.h"
#include "api/endpoint/Roamlet.h"
#include "types/NetworkInfoCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MobileDevice;

class NetworkInfo::Impl {
public:
    Impl(Roamlet& device, NetworkInfo& owner) : device(device), owner(owner) {}

    // Checked in order: the extended request wins when present, the older one comes next, and the
    // IPv4-only request is the last resort.
    void load() {
        if (device.HasCommand<Wire::NetworkInfoExtendGet>()) {
            loadExtended();
        } else if (device.HasCommand<Wire::NetworkInfoGet>()) {
            loadOlder();
        } else {
            loadStub();
        }
    }

    // A linear scan that returns the first interface whose name matches exactly, or nullptr.
    NetworkInterface* find(const std::string& name) const {
        for (NetworkInterface* known : interfaces.Items()) {
            if (known->NameGet() == name) return known;
        }
        return nullptr;
    }

    // A known name updates that same NetworkInterface in place, so pointers handed out earlier
    // keep naming it. The record is taken by value so that its fields can be moved.
    void addOrUpdate(Wire::Interface record) {
        if (NetworkInterface* known = find(record.name)) {
            known->Update(std::move(record.name), std::move(record.displayName), std::move(record.macAddress),
                          std::move(record.ipv4Addresses), std::move(record.ipv6LinkLocalAddresses),
                          std::move(record.ipv6GlobalAddresses));
            return;
        }
        interfaces.Create(owner, std::move(record.name), std::move(record.displayName), std::move(record.macAddress),
                          std::move(record.ipv4Addresses), std::move(record.ipv6LinkLocalAddresses),
                          std::move(record.ipv6GlobalAddresses));
    }

    void loadExtended() {
        const Wire::NetworkInfoExt reply = device.Send<Wire::NetworkInfoExtendGet>();
        // Runs before any interface is touched, so a reply it refuses changes nothing.
        Detail::CheckWifiLinks(reply.interfaces);
        for (const Wire::InterfaceExt& record : reply.interfaces) {
            if (NetworkInterface* known = find(record.name)) {
                known->Update(record);
            } else {
                interfaces.Create(owner, record);
            }
        }
        using Text = Wire::InterfaceExt::StringTypes;
        // In this second pass, the first Wi-Fi interface with a non-empty SSID supplies ssid and
        // bssid, and the BSSID falls back to all zeros when absent. If no interface qualifies,
        // both keep their earlier values, which are empty on the first load.
        for (const Wire::InterfaceExt& record : reply.interfaces) {
            if (record.type != Wire::InterfaceExt::kWiFi) continue;
            const auto found = record.stringValues.find(Text::WiFiSsid);
            if (found == record.stringValues.end() || found->second.empty()) continue;
            ssid = found->second;
            const auto bssidFound = record.stringValues.find(Text::WiFiBssid);
            bssid = bssidFound != record.stringValues.end() ? bssidFound->second : "00:00:00:00:00:00";
            break;
        }
    }

    void loadOlder() {
        Wire::NetworkInfo reply = device.Send<Wire::NetworkInfoGet>();
        // Taken as the device answers, whether empty or not.
        ssid = reply.ssid;
        bssid = reply.bssid;
        for (Wire::Interface& record : reply.interfaces) addOrUpdate(std::move(record));
    }

    void loadStub() {
        // The record has an empty name, so on every refresh find matches the same nameless
        // interface and updates it instead of adding another.
        Wire::Interface record;
        record.ipv4Addresses.push_back(device.Send<Wire::DeviceIPv4Get>());
        addOrUpdate(std::move(record));
    }

    Roamlet& device;
    NetworkInfo& owner;
    std::string ssid;
    std::string bssid;
    ChildList<NetworkInterface> interfaces;
};

NetworkInfo::NetworkInfo(Roamlet& device, DeviceInfo& deviceInfo) : AbstractObject(deviceInfo, "NetworkInfo") {
    // Built and loaded in a local pointer and stored only after load succeeds; a throwing load
    // frees it here.
    std::unique_ptr<Impl> impl(new Impl(device, *this));
    impl->load();
    fImpl = std::move(impl);
}

NetworkInfo::~NetworkInfo() { fImpl.reset(); }

bool NetworkInfo::Initialize() {
    RegisterAttribute("SSID", &NetworkInfo::SSIDGet);
    RegisterAttribute("BSSID", &NetworkInfo::BSSIDGet);
    return AbstractObject::Initialize();
}

bool NetworkInfo::Finalize() {
    fImpl.reset();
    return AbstractObject::Finalize();
}

void NetworkInfo::RefreshImpl() { fImpl->load(); }

std::string NetworkInfo::SSIDGet() const { return fImpl->ssid; }
std::string NetworkInfo::BSSIDGet() const { return fImpl->bssid; }
// Not taken from the interfaces: each call is a new request.
std::string NetworkInfo::IPv4Get() const { return fImpl->device.Send<Wire::DeviceIPv4Get>(); }

// Addresses are appended interface by interface in list order, with duplicates across interfaces
// kept.
std::vector<std::string> NetworkInfo::IPv6GlobalGet() const {
    std::vector<std::string> all;
    for (NetworkInterface* known : fImpl->interfaces.Items()) {
        for (std::string& address : known->IPv6GlobalGet()) all.push_back(std::move(address));
    }
    return all;
}

std::vector<std::string> NetworkInfo::IPv6LinkLocalGet() const {
    std::vector<std::string> all;
    for (NetworkInterface* known : fImpl->interfaces.Items()) {
        for (std::string& address : known->IPv6LinkLocalGet()) all.push_back(std::move(address));
    }
    return all;
}

std::vector<NetworkInterface*> NetworkInfo::InterfaceGet() const { return fImpl->interfaces.Items(); }

}  // namespace API
