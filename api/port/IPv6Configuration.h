#pragma once
// The IPv6 layer 3 configuration of a test port: the client-side mirror of
// the IPv6 protocol the server runs on the port ("IPv6.AddIPv6Protocol" with
// the port's remote id), created by the port's Layer3IPv6Set.
//
// The configuration keeps no copy of any address: every getter asks the
// server on every call and every setter keeps nothing. Addresses travel as
// text; the server answers in full form (eight groups of four hex digits),
// list entries with "/" and the prefix length.
//
// Manual addresses: IpManualAdd and IpManualRemove take an address with or
// without "/prefix" (64 when none is given), so an entry of IpManualGet can be
// passed back to IpManualRemove as listed.
//
// Stateless autoconfiguration: StatelessAutoconfigurationAsync starts one
// request without waiting (nothing when one is pending already); the next
// StatelessAutoconfiguration waits for that request and reports its outcome
// instead of sending its own. Finalize drops a pending request unread.

#include <memory>
#include <string>
#include <vector>

#include "api/core/Proxy.h"
#include "api/port/Layer3Configuration.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

class RegexHelper;

namespace API {

class DHCPv6Protocol;
class ICMPv6Protocol;
class LoadspringPort;
class MLDProtocol;

// "^([0-9a-fA-F:]*)/([0-9]{1,3})$": an address of hex digits and colons, a
// slash and one to three decimal digits.
extern const RegexHelper sIPv6WithNetMaskRegex;

// The protocols of the configuration, one row each: X(class, operation name).
// Finalize releases them first row first (LS_LAYER3_PROTOCOL_ROWS).
#define LS_IPV6_PROTOCOLS(X) X(MLDProtocol, Mld) X(DHCPv6Protocol, Dhcp) X(ICMPv6Protocol, Icmp)

class IPv6Configuration : public Layer3Configuration,
                          public Morvanta::RPC::ClientObject<IPv6Configuration>,
                          public proxy::Proxiable<IPv6Configuration> {
public:
    /// Sends "IPv6.AddIPv6Protocol" on the port's client; a failure propagates.
    explicit IPv6Configuration(LoadspringPort& port);
    ~IPv6Configuration() override;

    /// Registers "LinkLocalIP", "ManualIP", "StatelessIP", "DHCPIP",
    /// "ManualGateway" and "AdvertisedGateways" (each asks the server).
    bool Initialize() override;
    /// Drops a pending autoconfiguration, then releases the MLD protocol.
    bool Finalize() override;

    /// Adds a manual address, "address" or "address/prefix" (prefix length 64 when
    /// none is given); the server judges the text.
    void IpManualAdd(const std::string& address);
    /// Removes a manual address, the text sent unchanged (an entry of IpManualGet as listed).
    void IpManualRemove(const std::string& address);
    /// Removes every manual address.
    void IpManualClear();
    /// The manual addresses, "address/prefix" in full form, asked on every call.
    std::vector<std::string> IpManualGet() const;
    /// The addresses from stateless autoconfiguration, "address/prefix", asked on every call.
    std::vector<std::string> IpStatelessGet() const;
    /// The addresses from DHCPv6, "address/prefix", asked on every call.
    std::vector<std::string> IpDhcpGet() const;
    /// The link-local address (no prefix), asked on every call.
    std::string IpLinkLocalGet() const;

    /// Sets the manual gateway. An invalid IPv6 text (a prefix suffix
    /// included) raises ConfigError "Bad IP address: <text>" and sends nothing.
    void GatewayManualSet(const std::string& gateway);
    /// Deprecated since 2.22.0: GatewayManualSet.
    void GatewaySet(const std::string& gateway);
    /// The manual gateway; the all-zero address in full form when there is none.
    std::string GatewayManualGet() const;
    /// Deprecated since 2.22.0: GatewayManualGet.
    std::string GatewayGet() const;
    /// The routers learned from router advertisements.
    std::vector<std::string> GatewayAdvertisedGet() const;

    /// The configuration's MLD protocol, made (on the server too) on the first
    /// call; a failed creation keeps nothing, so the next call tries again.
    MLDProtocol* ProtocolMldGet();

    /// Runs stateless address autoconfiguration and waits for its outcome (or
    /// collects the one StatelessAutoconfigurationAsync started).
    void StatelessAutoconfiguration();
    /// Starts stateless autoconfiguration without waiting; nothing when one is pending.
    void StatelessAutoconfigurationAsync();

    /// The MAC address of a neighbour: NeighborDiscovery always solicits,
    /// Resolve looks in the server's neighbour cache first.
    std::string NeighborDiscovery(const std::string& address);
    /// The same, answered from the server's neighbour cache when it can be.
    std::string Resolve(const std::string& address);
    /// The source address the port would use towards `address`.
    std::string SelectSourceAddressFor(const std::string& address);

    /// True when the text is a valid IPv6 address (no prefix).
    static bool IsValidLayer3Address(const std::string& address);
    /// The address part of "address/prefix" with the prefix length in
    /// `prefixLength`; a text of another shape is returned whole with 64.
    static std::string GetIPv6AddressWithoutNetmask(const std::string& text, int& prefixLength);

    /// The port's DHCPv6 client, built (on the server too) on the first call
    /// and the same object afterwards; a failing first call keeps nothing and
    /// the next call tries again.
    DHCPv6Protocol* ProtocolDhcpGet();

    /// The configuration's ICMPv6 echo protocol, made on the first call and the
    /// same object afterwards; it sends nothing itself. Released after the
    /// other protocols, its echo sessions with it.
    ICMPv6Protocol* ProtocolIcmpGet();

    class Impl;

private:
    Impl& impl();

    LS_LAYER3_PROTOCOL_ROWS(LS_IPV6_PROTOCOLS)

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
