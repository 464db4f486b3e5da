#pragma once
// One network interface of an endpoint device as the device last reported it
// (type, names, MAC address, addresses, the values of its Wi-Fi connection)
// with its Wi-Fi links as children. It mirrors no server object and sends
// nothing: its owner (the device's network information, or a monitor sample)
// builds it from a record, updates the one whose name a newer record carries,
// and releases it.
//
// A record from the extended form may leave values out: a missing Wi-Fi
// number gives -127 (RSSI) or -1 (rates, channel), a missing SSID "" and a
// missing BSSID "00:00:00:00:00:00". A Wi-Fi link record must carry all of
// its keys: one that lacks a key is refused with TechnicalError naming it,
// before the interface changes. An update from a record rebuilds every link.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/endpoint/NetworkInterfaceType.h"
#include "types/NetworkInfoRecords.h"

namespace API {

// The state of a Wi-Fi link (device state values 0 to 3; any other is Unknown).
enum class WiFiLinkState : int { Unknown = 0, Invalid = 1, Unassociated = 2, Idle = 3, Active = 4 };
// The band of a Wi-Fi link (device values 2400, 5000, 6000, 60000 MHz; any other is Unknown).
enum class WiFiBand : int { Unknown = 0, Band_2_4_GHz = 1, Band_5_GHz = 2, Band_6_GHz = 3, Band_60_GHz = 4 };

/// Writes "Unknown", "Invalid", "Unassociated", "Idle" or "Active"; any other number as "Unknown".
std::ostream& operator<<(std::ostream& os, WiFiLinkState state);
/// Writes "Unknown", "2.4 GHz", "5 GHz", "6 GHz" or "60 GHz"; any other number as "Unknown".
std::ostream& operator<<(std::ostream& os, WiFiBand band);

namespace Detail {
// Raises TechnicalError naming the first key a Wi-Fi link record of these
// interfaces lacks; the owners check a whole reply with it before applying it.
void CheckWifiLinks(const std::vector<Morvanta::Communication::MobileDevice::InterfaceExt>& interfaces);
}  // namespace Detail

/// One Wi-Fi link of a network interface, as the device reported it. Values
/// never change: an update of the interface replaces its links.
class WiFiLink : public AbstractObject, public proxy::Proxiable<WiFiLink> {
public:
    /// Raises TechnicalError when the record lacks one of its keys.
    WiFiLink(AbstractObject& parent, const Morvanta::Communication::MobileDevice::WifiLink& record);
    ~WiFiLink() override;

    bool Initialize() override;
    bool Finalize() override;

    /// The multi-link operation link id; 0 when the device uses none (then not
    /// every value of the link is meaningful).
    long long LinkIdGet() const;
    /// The MAC address of the access point serving the link; "00:00:00:00:00:00" when not available.
    std::string ApMacGet() const;
    /// The MAC address of the station side of the link; "00:00:00:00:00:00" when not available.
    std::string StaMacGet() const;
    /// The received signal strength in dBm; -127: no link or not available.
    long long RssiGet() const;
    /// The Wi-Fi channel of the link.
    long long ChannelGet() const;
    /// The Wi-Fi frequency of the link, in hertz.
    long long FrequencyGet() const;
    /// The negotiated receive speed, in bits per second.
    long long RxLinkSpeedGet() const;
    /// The negotiated transmit speed, in bits per second.
    long long TxLinkSpeedGet() const;
    /// The band of the link's channel (WiFiBand_ constants).
    WiFiBand FrequencyBandGet() const;
    /// The state of the link (WiFiLinkState_ constants); meaningful only when the link id is not 0.
    WiFiLinkState StateGet() const;

private:
    long long fLinkId;
    std::string fApMac;
    std::string fStaMac;
    long long fRssi;
    long long fChannel;
    long long fFrequency;
    long long fRxLinkSpeed;
    long long fTxLinkSpeed;
    WiFiBand fBand;
    WiFiLinkState fState;
};

/// One network interface of an endpoint device, as the device last reported it.
class NetworkInterface : public AbstractObject, public proxy::Proxiable<NetworkInterface> {
public:
    using Texts = std::vector<std::string>;

    /// From the older form (no type, no Wi-Fi values, no links).
    NetworkInterface(AbstractObject& parent, std::string name, std::string displayName, std::string mac, Texts ipv4,
                     Texts ipv6LinkLocal, Texts ipv6Global);
    /// From the extended form; raises TechnicalError for a link record that lacks a key.
    NetworkInterface(AbstractObject& parent, const Morvanta::Communication::MobileDevice::InterfaceExt& record);
    ~NetworkInterface() override;

    /// Takes the older form's values; type, Wi-Fi values and links stay.
    void Update(std::string name, std::string displayName, std::string mac, Texts ipv4, Texts ipv6LinkLocal,
                Texts ipv6Global);
    /// Takes every value of the record and rebuilds the links; a link record
    /// that lacks a key raises TechnicalError and changes nothing.
    void Update(const Morvanta::Communication::MobileDevice::InterfaceExt& record);

    bool Initialize() override;
    bool Finalize() override;

    /// The kind of interface (NetworkInterfaceType_ constants).
    NetworkInterfaceType TypeGet() const;
    /// The interface's name on the device.
    std::string NameGet() const;
    /// The name the device shows to people.
    std::string DisplayNameGet() const;
    /// The MAC address as the device reports it ("00:00:00:00:00:00" where the
    /// platform does not reveal it).
    std::string MacGet() const;
    /// The IPv4 addresses, in the order reported.
    Texts IPv4Get() const;
    /// The IPv6 link-local addresses, in the order reported.
    Texts IPv6LinkLocalGet() const;
    /// The IPv6 global addresses, in the order reported.
    Texts IPv6GlobalGet() const;
    /// The SSID of the current Wi-Fi connection; empty when not Wi-Fi or not connected.
    std::string WiFiSsidGet() const;
    /// The BSSID of the current Wi-Fi connection; "00:00:00:00:00:00" when not Wi-Fi or not connected.
    std::string WiFiBssidGet() const;
    /// The received signal strength in dBm; -127 when not Wi-Fi or not connected.
    long long WiFiRssiGet() const;
    /// The announced maximum transmit speed in bits per second; -1 when not Wi-Fi or not connected.
    long long WiFiTxRateGet() const;
    /// The announced maximum receive speed in bits per second; -1 when not Wi-Fi or not connected.
    long long WiFiRxRateGet() const;
    /// The Wi-Fi channel number; -1 when not Wi-Fi or not connected.
    long long WiFiChannelGet() const;
    /// The interface speed in bits per second (the transmit rate); -1 when
    /// down or without a link speed.
    long long SpeedGet() const;
    /// The Wi-Fi links, in the order reported; valid until the next update of the interface.
    std::vector<WiFiLink*> WiFiLinkGet() const;

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
