/*
 * Builds NetworkInterface and WiFiLink objects from device records and refreshes them from newer
 * records. Wi-Fi link records must carry every key, and that check runs before any object is built
 * or changed. Interface Wi-Fi values may be absent and then take fixed defaults. Numeric device
 * codes are turned into the WiFiBand, WiFiLinkState and NetworkInterfaceType enums. The stream
 * operators print those enums through lookup tables.
 */
#include "api/endpoint/NetworkInterface.h"

#include <ostream>
#include <utility>

#include "api/core/ChildList.h"
#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"

namespace API {

namespace Wire = Morvanta::Communication::MobileDevice;

namespace {

// Defaults for interface Wi-Fi values the record leaves out; the Impl members start from the same
// values, so both constructors agree.
constexpr const char* kNoMac = "00:00:00:00:00:00";
constexpr long long kNoRssi = -127;
constexpr long long kNoValue = -1;

// Looked up by operator<<; a value missing from the table is printed as "Unknown".
const EnumTexts<WiFiLinkState> kStates{{{WiFiLinkState::Unknown, "Unknown"},
                                        {WiFiLinkState::Invalid, "Invalid"},
                                        {WiFiLinkState::Unassociated, "Unassociated"},
                                        {WiFiLinkState::Idle, "Idle"},
                                        {WiFiLinkState::Active, "Active"}},
                                       ""};

const EnumTexts<WiFiBand> kBands{{{WiFiBand::Unknown, "Unknown"},
                                  {WiFiBand::Band_2_4_GHz, "2.4 GHz"},
                                  {WiFiBand::Band_5_GHz, "5 GHz"},
                                  {WiFiBand::Band_6_GHz, "6 GHz"},
                                  {WiFiBand::Band_60_GHz, "60 GHz"}},
                                 ""};

using LinkInt = Wire::WifiLink::IntTypes;
using LinkText = Wire::WifiLink::StringTypes;

// The keys a link record must carry, with the names its refusal gives.
const std::pair<LinkInt, const char*> kLinkInts[] = {
    {LinkInt::Rssi, "Rssi"},       {LinkInt::TxLinkSpeed, "TxLinkSpeed"}, {LinkInt::RxLinkSpeed, "RxLinkSpeed"},
    {LinkInt::Channel, "Channel"}, {LinkInt::Frequency, "Frequency"},     {LinkInt::FrequencyBand, "FrequencyBand"},
    {LinkInt::State, "State"},
};
// The text keys are checked before the integer keys, so a record missing both kinds is reported
// with its first missing text key.
const std::pair<LinkText, const char*> kLinkTexts[] = {{LinkText::StaMac, "StaMac"}, {LinkText::ApMac, "ApMac"}};

// Throws on the first missing key and does not look further. The message carries the link id, the
// key's numeric value and its name from the tables.
void CheckLink(const Wire::WifiLink& record) {
    for (const auto& key : kLinkTexts) {
        if (record.stringValues.count(key.first) == 0) {
            throw TechnicalError("Wi-Fi link " + std::to_string(record.linkId) + " without its text " +
                                 std::to_string(static_cast<int>(key.first)) + " (" + key.second + ")");
        }
    }
    for (const auto& key : kLinkInts) {
        if (record.intValues.count(key.first) == 0) {
            throw TechnicalError("Wi-Fi link " + std::to_string(record.linkId) + " without its value " +
                                 std::to_string(static_cast<int>(key.first)) + " (" + key.second + ")");
        }
    }
}

// Only exact values match. 2412, for instance, gives Unknown.
WiFiBand BandOf(long long megahertz) {
    switch (megahertz) {
        case 2400: return WiFiBand::Band_2_4_GHz;
        case 5000: return WiFiBand::Band_5_GHz;
        case 6000: return WiFiBand::Band_6_GHz;
        case 60000: return WiFiBand::Band_60_GHz;
        default: return WiFiBand::Unknown;
    }
}

// The device codes 0 to 3 map one step up: 0 gives Invalid, 3 gives Active. A negative value
// becomes a huge unsigned number after the cast and so gives Unknown.
WiFiLinkState StateOf(long long value) {
    const unsigned long long code = static_cast<unsigned long long>(value);
    return code <= 3 ? static_cast<WiFiLinkState>(code + 1) : WiFiLinkState::Unknown;
}

// Any type code outside the three named constants gives Unknown.
NetworkInterfaceType TypeOf(std::int32_t code) {
    switch (code) {
        case Wire::InterfaceExt::kLoopback: return NetworkInterfaceType::Loopback;
        case Wire::InterfaceExt::kEthernet: return NetworkInterfaceType::Ethernet;
        case Wire::InterfaceExt::kWiFi: return NetworkInterfaceType::WiFi;
        default: return NetworkInterfaceType::Unknown;
    }
}

template <class K, class V>
V ValueOr(const std::map<K, V>& map, K key, V fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, WiFiLinkState state) {
    const char* text = kStates.Find(state);
    return os << (text != nullptr ? text : "Unknown");
}

std::ostream& operator<<(std::ostream& os, WiFiBand band) {
    const char* text = kBands.Find(band);
    return os << (text != nullptr ? text : "Unknown");
}

// Only checks and changes nothing. It raises on the first bad link of the first bad interface.
void Detail::CheckWifiLinks(const std::vector<Wire::InterfaceExt>& interfaces) {
    for (const Wire::InterfaceExt& record : interfaces) {
        for (const Wire::WifiLink& link : record.links) CheckLink(link);
    }
}

// ---- WiFiLink -------------------------------------------------------------------------------------

namespace {

// The parent, once the record's links were checked: a refused record builds nothing.
AbstractObject& CheckedParent(AbstractObject& parent, const Wire::WifiLink& record) {
    // This runs inside the base-class initializer, before AbstractObject is constructed. A refused
    // record therefore throws before any object is attached to parent.
    CheckLink(record);
    return parent;
}
// Checks all links of the interface before the interface itself is built.
AbstractObject& CheckedParent(AbstractObject& parent, const Wire::InterfaceExt& record) {
    for (const Wire::WifiLink& link : record.links) CheckLink(link);
    return parent;
}

}  // namespace

// After CheckedParent passed, every at() call below finds its key. fBand and fState store the
// converted enums, not the raw device numbers.
WiFiLink::WiFiLink(AbstractObject& parent, const Wire::WifiLink& record)
    : AbstractObject(CheckedParent(parent, record), "NetworkInterface.WiFiLink"),
      fLinkId(record.linkId),
      fApMac(record.stringValues.at(LinkText::ApMac)),
      fStaMac(record.stringValues.at(LinkText::StaMac)),
      fRssi(record.intValues.at(LinkInt::Rssi)),
      fChannel(record.intValues.at(LinkInt::Channel)),
      fFrequency(record.intValues.at(LinkInt::Frequency)),
      fRxLinkSpeed(record.intValues.at(LinkInt::RxLinkSpeed)),
      fTxLinkSpeed(record.intValues.at(LinkInt::TxLinkSpeed)),
      fBand(BandOf(record.intValues.at(LinkInt::FrequencyBand))),
      fState(StateOf(record.intValues.at(LinkInt::State))) {}

WiFiLink::~WiFiLink() = default;

bool WiFiLink::Initialize() {
    // Getters are registered as member pointers, so each query reads the current member value.
    RegisterAttribute("LinkId", &WiFiLink::LinkIdGet);
    RegisterAttribute("AP Mac", &WiFiLink::ApMacGet);
    RegisterAttribute("STA Mac", &WiFiLink::StaMacGet);
    RegisterAttribute("RSSI", &WiFiLink::RssiGet);
    RegisterAttribute("Channel", &WiFiLink::ChannelGet);
    RegisterAttribute("Frequency", &WiFiLink::FrequencyGet);
    RegisterAttribute("Frequency Band", &WiFiLink::FrequencyBandGet);
    RegisterAttribute("Rx Link Speed", &WiFiLink::RxLinkSpeedGet);
    RegisterAttribute("Tx Link Speed", &WiFiLink::TxLinkSpeedGet);
    RegisterAttribute("State", &WiFiLink::StateGet);
    return AbstractObject::Initialize();
}

bool WiFiLink::Finalize() { return AbstractObject::Finalize(); }

long long WiFiLink::LinkIdGet() const { return fLinkId; }
std::string WiFiLink::ApMacGet() const { return fApMac; }
std::string WiFiLink::StaMacGet() const { return fStaMac; }
long long WiFiLink::RssiGet() const { return fRssi; }
long long WiFiLink::ChannelGet() const { return fChannel; }
long long WiFiLink::FrequencyGet() const { return fFrequency; }
long long WiFiLink::RxLinkSpeedGet() const { return fRxLinkSpeed; }
long long WiFiLink::TxLinkSpeedGet() const { return fTxLinkSpeed; }
WiFiBand WiFiLink::FrequencyBandGet() const { return fBand; }
WiFiLinkState WiFiLink::StateGet() const { return fState; }

// ---- NetworkInterface -------------------------------------------------------------------------------

class NetworkInterface::Impl {
public:
    // The older form sets no type, Wi-Fi values or links; those members keep their defaults
    // (Unknown, kNoMac, kNoRssi, kNoValue, no links).
    Impl(NetworkInterface& owner, std::string name, std::string displayName, std::string mac, Texts ipv4,
         Texts ipv6LinkLocal, Texts ipv6Global)
        : owner(owner),
          name(std::move(name)),
          displayName(std::move(displayName)),
          mac(std::move(mac)),
          ipv4(std::move(ipv4)),
          ipv6LinkLocal(std::move(ipv6LinkLocal)),
          ipv6Global(std::move(ipv6Global)) {}

    // Fills every member through take, the same path Update(record) uses.
    Impl(NetworkInterface& owner, const Wire::InterfaceExt& record) : owner(owner) { take(record); }

    // Every value of the record; the links are rebuilt. The links were checked before.
    void take(const Wire::InterfaceExt& record) {
        type = TypeOf(record.type);
        name = record.name;
        displayName = record.displayName;
        mac = record.macAddress;
        ipv4 = record.ipv4Addresses;
        ipv6LinkLocal = record.ipv6LinkLocalAddresses;
        ipv6Global = record.ipv6GlobalAddresses;
        using Text = Wire::InterfaceExt::StringTypes;
        using Int = Wire::InterfaceExt::IntTypes;
        // Each absent key falls back to its default, so a record from a non-Wi-Fi interface resets
        // values an earlier Wi-Fi record had set.
        ssid = ValueOr(record.stringValues, Text::WiFiSsid, std::string());
        bssid = ValueOr(record.stringValues, Text::WiFiBssid, std::string(kNoMac));
        rssi = ValueOr(record.intValues, Int::WiFiRssi, kNoRssi);
        txRate = ValueOr(record.intValues, Int::WiFiTxRate, kNoValue);
        rxRate = ValueOr(record.intValues, Int::WiFiRxRate, kNoValue);
        channel = ValueOr(record.intValues, Int::WiFiChannel, kNoValue);
        // All earlier WiFiLink objects are released here, so pointers from an earlier WiFiLinkGet
        // no longer refer to live links.
        links.Clear();
        // Links get the interface as parent, not the Impl. The records were checked by the caller,
        // so each constructor's check passes.
        for (const Wire::WifiLink& link : record.links) links.Create(owner, link);
    }

    NetworkInterface& owner;
    NetworkInterfaceType type = NetworkInterfaceType::Unknown;
    std::string name;
    std::string displayName;
    std::string mac;
    Texts ipv4;
    Texts ipv6LinkLocal;
    Texts ipv6Global;
    std::string ssid;
    std::string bssid = kNoMac;
    long long rssi = kNoRssi;
    long long txRate = kNoValue;
    long long rxRate = kNoValue;
    long long channel = kNoValue;
    ChildList<WiFiLink> links;
};

// Nothing here can be refused; there are no link records to check.
NetworkInterface::NetworkInterface(AbstractObject& parent, std::string name, std::string displayName, std::string mac,
                                   Texts ipv4, Texts ipv6LinkLocal, Texts ipv6Global)
    : AbstractObject(parent, "NetworkInterface"),
      fImpl(new Impl(*this, std::move(name), std::move(displayName), std::move(mac), std::move(ipv4),
                     std::move(ipv6LinkLocal), std::move(ipv6Global))) {}

// CheckedParent validates the links first, so a refused record builds neither the interface nor
// any link.
NetworkInterface::NetworkInterface(AbstractObject& parent, const Wire::InterfaceExt& record)
    : AbstractObject(CheckedParent(parent, record), "NetworkInterface"), fImpl(new Impl(*this, record)) {}

// The links go while the interface is still whole.
NetworkInterface::~NetworkInterface() { fImpl.reset(); }

// Only these six values change; type, Wi-Fi values and links keep whatever an extended record last
// set.
void NetworkInterface::Update(std::string name, std::string displayName, std::string mac, Texts ipv4,
                              Texts ipv6LinkLocal, Texts ipv6Global) {
    fImpl->name = std::move(name);
    fImpl->displayName = std::move(displayName);
    fImpl->mac = std::move(mac);
    fImpl->ipv4 = std::move(ipv4);
    fImpl->ipv6LinkLocal = std::move(ipv6LinkLocal);
    fImpl->ipv6Global = std::move(ipv6Global);
}

void NetworkInterface::Update(const Wire::InterfaceExt& record) {
    // Checking every link before take means take never stops part way with some values replaced.
    for (const Wire::WifiLink& link : record.links) CheckLink(link);
    fImpl->take(record);
}

bool NetworkInterface::Initialize() {
    RegisterAttribute("Type", &NetworkInterface::TypeGet);
    RegisterAttribute("Name", &NetworkInterface::NameGet);
    RegisterAttribute("Displayname", &NetworkInterface::DisplayNameGet);
    RegisterAttribute("Mac", &NetworkInterface::MacGet);
    RegisterAttribute("IPv4", &NetworkInterface::IPv4Get);
    RegisterAttribute("IPv6 LinkLocal", &NetworkInterface::IPv6LinkLocalGet);
    RegisterAttribute("IPv6 Global", &NetworkInterface::IPv6GlobalGet);
    RegisterAttribute("WiFi SSID", &NetworkInterface::WiFiSsidGet);
    RegisterAttribute("WiFi BSSID", &NetworkInterface::WiFiBssidGet);
    RegisterAttribute("WiFi Rssi", &NetworkInterface::WiFiRssiGet);
    RegisterAttribute("WiFi Transmit speed", &NetworkInterface::WiFiTxRateGet);
    RegisterAttribute("WiFi Receive speed", &NetworkInterface::WiFiRxRateGet);
    RegisterAttribute("WiFi Channel", &NetworkInterface::WiFiChannelGet);
    RegisterAttribute("Speed", &NetworkInterface::SpeedGet);
    return AbstractObject::Initialize();
}

bool NetworkInterface::Finalize() { return AbstractObject::Finalize(); }

NetworkInterfaceType NetworkInterface::TypeGet() const { return fImpl->type; }
std::string NetworkInterface::NameGet() const { return fImpl->name; }
std::string NetworkInterface::DisplayNameGet() const { return fImpl->displayName; }
std::string NetworkInterface::MacGet() const { return fImpl->mac; }
NetworkInterface::Texts NetworkInterface::IPv4Get() const { return fImpl->ipv4; }
NetworkInterface::Texts NetworkInterface::IPv6LinkLocalGet() const { return fImpl->ipv6LinkLocal; }
NetworkInterface::Texts NetworkInterface::IPv6GlobalGet() const { return fImpl->ipv6Global; }
std::string NetworkInterface::WiFiSsidGet() const { return fImpl->ssid; }
std::string NetworkInterface::WiFiBssidGet() const { return fImpl->bssid; }
long long NetworkInterface::WiFiRssiGet() const { return fImpl->rssi; }
long long NetworkInterface::WiFiTxRateGet() const { return fImpl->txRate; }
long long NetworkInterface::WiFiRxRateGet() const { return fImpl->rxRate; }
long long NetworkInterface::WiFiChannelGet() const { return fImpl->channel; }
// Returns the same value as WiFiTxRateGet, so it is -1 whenever the transmit rate is absent.
long long NetworkInterface::SpeedGet() const { return fImpl->txRate; }
std::vector<WiFiLink*> NetworkInterface::WiFiLinkGet() const { return fImpl->links.Items(); }

}  // namespace API
