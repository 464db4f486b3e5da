/*
 * Client-side IPv6 configuration of a test port: each operation becomes one remote command on the
 * IPv6 protocol created at construction, and the calls pass only the arguments that follow the id.
 * Only two things are kept locally, in the Impl: the future of an autoconfiguration started
 * without waiting, and the slots of the attached protocols. Finalize detaches the Impl, after
 * which impl() and ProtocolSlots throw std::logic_error, while methods that do not go through
 * impl() keep sending. Address texts with a "/prefix" suffix are split by
 * GetIPv6AddressWithoutNetmask before a manual address is added or removed.
 */
#include "api/port/IPv6Configuration.h"

#include <regex.h>

#include <stdexcept>
#include <utility>

#include "api/core/Exceptions.h"
#include "api/port/AttachedChildren.h"
#include "api/core/RegexHelper.h"
#include "types/IPv6Commands.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Client.h"
#include "rpc/Future.h"
#include "types/IPv6Address.h"

namespace API {

namespace Command = Morvanta::Communication::IPv6;

// Compiled as an extended, case-insensitive regex: "fe80::1/48" splits into "fe80::1" and 48,
// while "fe80::1" alone has no slash and does not match.
const RegexHelper sIPv6WithNetMaskRegex("^([0-9a-fA-F:]*)/([0-9]{1,3})$", REG_EXTENDED | REG_ICASE);

namespace {

// Returned by GatewayManualGet in place of an empty reply, in the same full form as the server's
// other addresses.
const char* const kNoAddress = "0000:0000:0000:0000:0000:0000:0000:0000";
constexpr int kDefaultPrefixLength = 64;

// The address rule without its exception for the empty text.
bool IsIPv6Text(const std::string& text) {
    // IsValidAddress can either return false or throw ParseError, and both outcomes become false
    // here, so callers get a single yes or no answer.
    try {
        return Morvanta::IPv6Address::IsValidAddress(text);
    } catch (const Morvanta::IPv6Address::ParseError&) {
        return false;
    }
}

}  // namespace

class IPv6Configuration::Impl {
public:
    // The table is sized to ProtocolRow::Count, so every row index of LS_IPV6_PROTOCOLS is valid
    // from the start.
    Impl() : protocols(static_cast<std::size_t>(ProtocolRow::Count)) {}
    // The release order: the pending autoconfiguration, then the protocols
    // in the order of their rows (MLD, DHCP, ICMP).
    ~Impl() {
        // Replacing the future with an empty one drops the pending reply before any protocol is
        // released.
        pendingAutoconfiguration = Morvanta::RPC::Future<void>();
        protocols.ReleaseAll();
    }

    // The reply of an autoconfiguration started without waiting; pending while valid().
    Morvanta::RPC::Future<void> pendingAutoconfiguration;
    // The protocols on the configuration, one slot per row of
    // LS_IPV6_PROTOCOLS, filled by their areas.
    Detail::AttachedSlots protocols;
};

// Bases are initialized in declaration order: the layer 3 base joins the port's tree, then
// ClientObject takes the id returned by AddIPv6Protocol, sent on the port; only then is the Impl
// allocated.
IPv6Configuration::IPv6Configuration(LoadspringPort& port)
    : Layer3Configuration(port, "IPv6Configuration"),
      ClientObject(port.getClient(), port.Send<Command::AddIPv6Protocol>()),
      fImpl(new Impl()) {}

IPv6Configuration::~IPv6Configuration() = default;

bool IPv6Configuration::Initialize() {
    RegisterAttribute("LinkLocalIP", &IPv6Configuration::IpLinkLocalGet);
    RegisterAttribute("ManualIP", &IPv6Configuration::IpManualGet);
    RegisterAttribute("StatelessIP", &IPv6Configuration::IpStatelessGet);
    RegisterAttribute("DHCPIP", &IPv6Configuration::IpDhcpGet);
    RegisterAttribute("ManualGateway", &IPv6Configuration::GatewayGet);
    RegisterAttribute("AdvertisedGateways", &IPv6Configuration::GatewayAdvertisedGet);
    return Layer3Configuration::Initialize();
}

bool IPv6Configuration::Finalize() {
    // Detached first, so that a second Finalize finds nothing; a pending
    // autoconfiguration goes with it, its reply never read.
    std::unique_ptr<Impl> released = std::move(fImpl);
    // Because fImpl is already null while the Impl's destructor runs, any impl() or ProtocolSlots
    // call made during that release throws instead of reaching a half-destroyed Impl.
    released.reset();
    return Layer3Configuration::Finalize();
}

IPv6Configuration::Impl& IPv6Configuration::impl() {
    if (!fImpl) throw std::logic_error("IPv6Configuration used after it was finalized");
    return *fImpl;
}

void IPv6Configuration::IpManualAdd(const std::string& address) {
    // The split overwrites the default: "2001:db8::5/56" sends "2001:db8::5" with 56, and
    // "2001:db8::5" is sent unchanged with 64.
    int prefixLength = kDefaultPrefixLength;
    const std::string bare = GetIPv6AddressWithoutNetmask(address, prefixLength);
    Send<Command::AddManualIP>(bare, prefixLength);
}

void IPv6Configuration::IpManualRemove(const std::string& address) {
    // The server names a manual address without its prefix: an entry of
    // IpManualGet ("address/prefix") removes that address.
    int prefixLength = kDefaultPrefixLength;
    // The prefix length is computed but not sent; only the bare address goes to the server.
    Send<Command::RemoveManualIP>(GetIPv6AddressWithoutNetmask(address, prefixLength));
}

void IPv6Configuration::IpManualClear() { Send<Command::ClearManualIPs>(); }

std::vector<std::string> IPv6Configuration::IpManualGet() const { return Send<Command::GetManualIPs>(); }

std::vector<std::string> IPv6Configuration::IpStatelessGet() const { return Send<Command::GetStatelessIPs>(); }

std::vector<std::string> IPv6Configuration::IpDhcpGet() const { return Send<Command::GetDHCPIPs>(); }

std::string IPv6Configuration::IpLinkLocalGet() const { return Send<Command::GetLinkLocalIP>(); }

void IPv6Configuration::GatewayManualSet(const std::string& gateway) {
    // The check runs locally, so an invalid text raises BadIPAddress before anything is sent.
    if (!IsIPv6Text(gateway)) throw PrivateExceptions::BadIPAddress(gateway);
    Send<Command::SetGateway>(gateway);
}

void IPv6Configuration::GatewaySet(const std::string& gateway) { GatewayManualSet(gateway); }

std::string IPv6Configuration::GatewayManualGet() const {
    const std::string gateway = Send<Command::GetGateway>();
    // This never returns empty text: an empty reply becomes kNoAddress.
    return gateway.empty() ? std::string(kNoAddress) : gateway;
}

std::string IPv6Configuration::GatewayGet() const { return GatewayManualGet(); }

std::vector<std::string> IPv6Configuration::GatewayAdvertisedGet() const { return Send<Command::GetRouters>(); }

void IPv6Configuration::StatelessAutoconfiguration() {
    // This is a reference into the Impl, so the move below empties the stored future itself;
    // impl() throws once the configuration is finalized.
    Morvanta::RPC::Future<void>& pending = impl().pendingAutoconfiguration;
    if (pending.valid()) {
        // Idle again whatever the outcome: the reply state leaves with the local.
        Morvanta::RPC::Future<void> reply = std::move(pending);
        reply.get();
        return;
    }
    Send<Command::StatelessAutoconfiguration>();
}

void IPv6Configuration::StatelessAutoconfigurationAsync() {
    Morvanta::RPC::Future<void>& pending = impl().pendingAutoconfiguration;
    // At most one request is in flight: a second asynchronous call while one is pending neither
    // sends nor waits.
    if (pending.valid()) return;
    pending = SendAsync<Command::StatelessAutoconfiguration>();
}

std::string IPv6Configuration::NeighborDiscovery(const std::string& address) {
    return Send<Command::NeighborDiscovery>(address);
}

std::string IPv6Configuration::Resolve(const std::string& address) { return Send<Command::Resolve>(address); }

std::string IPv6Configuration::SelectSourceAddressFor(const std::string& address) {
    return Send<Command::SelectSourceAddress>(address);
}

bool IPv6Configuration::IsValidLayer3Address(const std::string& address) { return IsIPv6Text(address); }

std::string IPv6Configuration::GetIPv6AddressWithoutNetmask(const std::string& text, int& prefixLength) {
    prefixLength = kDefaultPrefixLength;
    const std::vector<std::string> matches = sIPv6WithNetMaskRegex.getMatches(text, 3);
    // With fewer than three entries the text is returned as given with 64, and the server judges
    // it.
    if (matches.size() < 3) return text;
    // Because the regex allows at most three digits, stoi cannot overflow; any value from 0 to 999
    // is passed on for the server to judge.
    prefixLength = std::stoi(matches[2]);  // one to three digits
    return matches[1];
}

// After Finalize, impl() throws here, so no protocol can be made on a finalized configuration.
Detail::AttachedSlots& IPv6Configuration::ProtocolSlots() { return impl().protocols; }

}  // namespace API
