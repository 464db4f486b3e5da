#pragma once
// The IPv4 layer 3 configuration of a test port: the client-side mirror of
// the IPv4 protocol the server runs on the port ("IPv4.AddIPv4Protocol" with
// the port's remote id), created by the port's Layer3IPv4Set.
//
// The configuration keeps no copy of the address settings: every getter asks
// the server on every call and every setter keeps nothing. Addresses travel
// as dotted text.
//
// IpSet takes "a.b.c.d/len" (len 0 to 32): the address goes out with
// "IPv4.SetIP" and the netmask of the prefix with "IPv4.SetNetmask"; a plain
// address goes out unchanged and the netmask is left alone.
//
// Address resolution ("IPv4.ResolveIP"): Resolve may be answered from the
// server's ARP cache, ProtocolArp always makes the server send an ARP request.
// ResolveAsync and ProtocolArpAsync start the same request without waiting
// and keep its pending reply under (address text as written, cache flag);
// a second start for the same key sends nothing. The next Resolve or
// ProtocolArp for that key takes the pending reply out and waits for it
// instead of sending its own request (the two flags never meet). Finalize
// drops pending replies unread.
//
// Address texts of GatewaySet, IpSet (without prefix) and the four resolution
// operations must pass Morvanta::IPv4Address::IsValidAddress; otherwise
// API::PrivateExceptions::BadIPAddress is raised with the text and nothing is sent.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/port/Layer3Configuration.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

class RegexHelper;

namespace API {

class IGMPProtocol;
class DHCPv4Protocol;
class ICMPProtocol;
class LoadspringPort;
class LoadspringServer;

// Four decimal octets 0 to 255 without leading zeros, "/" and a prefix length
// 0 to 32 (00 to 19 may carry a leading zero); extended, case-insensitive.
extern const RegexHelper sIPv4WithNetMaskRegex;

// The protocols of the configuration, one row each: X(class, operation name).
// Finalize releases them first row first (LS_LAYER3_PROTOCOL_ROWS).
#define LS_IPV4_PROTOCOLS(X) X(IGMPProtocol, Igmp) X(DHCPv4Protocol, Dhcp) X(ICMPProtocol, Icmp)

class IPv4Configuration : public Layer3Configuration,
                          public Morvanta::RPC::ClientObject<IPv4Configuration>,
                          public proxy::Proxiable<IPv4Configuration> {
public:
    /// Sends "IPv4.AddIPv4Protocol" on the port's client; a failure propagates.
    explicit IPv4Configuration(LoadspringPort& port);
    ~IPv4Configuration() override;

    /// Registers "IP", "Gateway" and "Netmask" (each asks the server).
    bool Initialize() override;
    /// Releases the IGMP protocol, then drops the pending resolutions without waiting.
    bool Finalize() override;

    /// Sets the port's IPv4 address. "a.b.c.d/len" (len 0 to 32) also sets the
    /// netmask of that prefix (a second request). An invalid address raises
    /// ConfigError "Bad IP address: <text>" and sends nothing.
    void IpSet(const std::string& address);
    /// The port's IPv4 address as dotted text, asked of the server on every call.
    std::string IpGet() const;
    /// Sets the netmask, dotted text, sent unchanged: the server judges it.
    void NetmaskSet(const std::string& netmask);
    /// The netmask as dotted text, asked of the server on every call.
    std::string NetmaskGet() const;
    /// Sets the default gateway; an invalid address raises ConfigError
    /// "Bad IP address: <text>" and sends nothing.
    void GatewaySet(const std::string& gateway);
    /// The default gateway as dotted text, asked of the server on every call.
    std::string GatewayGet() const;

    /// The MAC address text of `address`, waiting for the reply (a pending
    /// reply of the same key is collected instead of sending a request).
    std::string Resolve(const std::string& address);
    /// The MAC address text of `address` by a fresh ARP exchange of the server
    /// (never its cache); waits for the reply.
    std::string ProtocolArp(const std::string& address);
    /// Starts a resolution for Resolve to collect; never waits.
    void ResolveAsync(const std::string& address);
    /// Starts a ProtocolArp resolution for ProtocolArp to collect; never waits.
    void ProtocolArpAsync(const std::string& address);

    /// Makes the server send a gratuitous ARP request from the port.
    void ProtocolGratuitousArpRequest();
    /// Makes the server send a gratuitous ARP reply from the port.
    void ProtocolGratuitousArpReply();

    /// The configuration's IGMP protocol, made (on the server too) on the first
    /// call; a failed creation keeps nothing, so the next call tries again.
    IGMPProtocol* ProtocolIgmpGet();

    /// The port this configuration belongs to.
    LoadspringPort* GetLoadspringPort();
    /// The port this configuration belongs to.
    const LoadspringPort* GetLoadspringPort() const;
    /// The port's test-server connection.
    LoadspringServer* ServerGet();

    /// True when the text is a valid IPv4 address (no prefix).
    static bool IsValidLayer3Address(const std::string& address);

    /// The port's DHCPv4 client, built (on the server too) on the first call
    /// and the same object afterwards; a failing first call keeps nothing and
    /// the next call tries again.
    DHCPv4Protocol* ProtocolDhcpGet();

    /// The configuration's ICMP echo protocol, made on the first call and the
    /// same object afterwards; it sends nothing itself. Released after the
    /// other protocols, its echo sessions with it.
    ICMPProtocol* ProtocolIcmpGet();

private:
    class Impl;
    Impl& impl();

    LS_LAYER3_PROTOCOL_ROWS(LS_IPV4_PROTOCOLS)

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
