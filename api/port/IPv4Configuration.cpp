#include "api/port/IPv4Configuration.h"

#include <regex.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "api/core/Exceptions.h"
#include "api/port/AttachedChildren.h"
#include "api/core/RegexHelper.h"
#include "types/IPv4Commands.h"
#include "api/port/LoadspringPort.h"
#include "rpc/Client.h"
#include "rpc/Future.h"
#include "types/IPv4Address.h"

namespace API {

namespace Command = Morvanta::Communication::IPv4;

#define LS_IPV4_OCTET "([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
const RegexHelper sIPv4WithNetMaskRegex("^" LS_IPV4_OCTET "\\." LS_IPV4_OCTET "\\." LS_IPV4_OCTET "\\." LS_IPV4_OCTET
                                        "/([0-9]|[0-1][0-9]|2[0-9]|3[0-2])$",
                                        REG_EXTENDED | REG_ICASE);
#undef LS_IPV4_OCTET

namespace {

// The whole match, the four octets and the prefix length.
constexpr std::size_t kSlashFormParts = 6;
constexpr unsigned int kMatchSlots = 16;
constexpr unsigned long kMaxPrefixLength = 32;

void RequireIPv4(const std::string& address) {
    if (!Morvanta::IPv4Address::IsValidAddress(address)) throw PrivateExceptions::BadIPAddress(address);
}

// The dotted netmask whose `prefixLength` leading bits are set.
std::string NetmaskOf(unsigned long prefixLength) {
    if (prefixLength > kMaxPrefixLength) throw PrivateExceptions::OutOfRange(prefixLength);
    // 64-bit arithmetic: a shift by 32 is defined there.
    const std::uint32_t mask =
        static_cast<std::uint32_t>((std::uint64_t{0xffffffffu} << (kMaxPrefixLength - prefixLength)) & 0xffffffffu);
    return Morvanta::IPv4Address(static_cast<std::uint8_t>(mask >> 24), static_cast<std::uint8_t>(mask >> 16),
                                 static_cast<std::uint8_t>(mask >> 8), static_cast<std::uint8_t>(mask))
        .toString();
}

}  // namespace

class IPv4Configuration::Impl {
public:
    // (address text exactly as written, use-cache flag)
    using Key = std::pair<std::string, bool>;

    explicit Impl(IPv4Configuration& configuration)
        : configuration(configuration), protocols(static_cast<std::size_t>(ProtocolRow::Count)) {}
    // The protocols go first, in the order of their rows (IGMP, DHCP, ICMP).
    ~Impl() { protocols.ReleaseAll(); }

    // Blocking resolution: collects the pending reply of the key when there
    // is one (the entry leaves the table before the wait), else sends its own.
    std::string arp(const std::string& address, bool useCache) {
        RequireIPv4(address);
        const auto found = pending.find(Key(address, useCache));
        if (found == pending.end()) {
            return configuration.Send<Command::ResolveIP>(address, useCache ? 1 : 0);
        }
        Morvanta::RPC::Future<std::string> reply = std::move(found->second);
        pending.erase(found);
        return reply.get();
    }

    // Sends without waiting and keeps the reply, unless the key is pending already.
    void start(const std::string& address, bool useCache) {
        RequireIPv4(address);
        Key key(address, useCache);
        if (pending.count(key) != 0) return;
        Morvanta::RPC::Future<std::string> reply =
            configuration.SendAsync<Command::ResolveIP>(address, useCache ? 1 : 0);
        pending.emplace(std::move(key), std::move(reply));
    }

    IPv4Configuration& configuration;
    // Dropping an entry never waits: a reply arriving later is discarded.
    std::map<Key, Morvanta::RPC::Future<std::string>> pending;
    // The protocols on the configuration, one slot per row of
    // LS_IPV4_PROTOCOLS, filled by their areas.
    Detail::AttachedSlots protocols;
};

IPv4Configuration::IPv4Configuration(LoadspringPort& port)
    : Layer3Configuration(port, "IPv4Configuration"),
      ClientObject(port.getClient(), port.Send<Command::AddIPv4Protocol>()),
      fImpl(new Impl(*this)) {}

IPv4Configuration::~IPv4Configuration() = default;

bool IPv4Configuration::Initialize() {
    RegisterAttribute("IP", &IPv4Configuration::IpGet);
    RegisterAttribute("Gateway", &IPv4Configuration::GatewayGet);
    RegisterAttribute("Netmask", &IPv4Configuration::NetmaskGet);
    return Layer3Configuration::Initialize();
}

bool IPv4Configuration::Finalize() {
    // Detached first, so that a second Finalize finds nothing.
    std::unique_ptr<Impl> released = std::move(fImpl);
    released.reset();
    return Layer3Configuration::Finalize();
}

IPv4Configuration::Impl& IPv4Configuration::impl() {
    if (!fImpl) throw std::logic_error("IPv4Configuration used after it was finalized");
    return *fImpl;
}

void IPv4Configuration::IpSet(const std::string& address) {
    const std::vector<std::string> parts = sIPv4WithNetMaskRegex.getMatches(address, kMatchSlots);
    if (parts.size() == kSlashFormParts) {
        const std::string bare = parts[1] + "." + parts[2] + "." + parts[3] + "." + parts[4];
        const std::string netmask = NetmaskOf(std::stoul(parts[5]));  // one or two digits
        Send<Command::SetIP>(bare);
        Send<Command::SetNetmask>(netmask);
        return;
    }
    RequireIPv4(address);
    Send<Command::SetIP>(address);
}

std::string IPv4Configuration::IpGet() const { return Send<Command::GetIP>(); }

void IPv4Configuration::NetmaskSet(const std::string& netmask) { Send<Command::SetNetmask>(netmask); }

std::string IPv4Configuration::NetmaskGet() const { return Send<Command::GetNetmask>(); }

void IPv4Configuration::GatewaySet(const std::string& gateway) {
    RequireIPv4(gateway);
    Send<Command::SetGateway>(gateway);
}

std::string IPv4Configuration::GatewayGet() const { return Send<Command::GetGateway>(); }

std::string IPv4Configuration::Resolve(const std::string& address) { return impl().arp(address, true); }

std::string IPv4Configuration::ProtocolArp(const std::string& address) { return impl().arp(address, false); }

void IPv4Configuration::ResolveAsync(const std::string& address) { impl().start(address, true); }

void IPv4Configuration::ProtocolArpAsync(const std::string& address) { impl().start(address, false); }

void IPv4Configuration::ProtocolGratuitousArpRequest() { Send<Command::SendGratuitousARPRequest>(); }

void IPv4Configuration::ProtocolGratuitousArpReply() { Send<Command::SendGratuitousARPReply>(); }

LoadspringPort* IPv4Configuration::GetLoadspringPort() { return PortGet(); }
const LoadspringPort* IPv4Configuration::GetLoadspringPort() const { return PortGet(); }

LoadspringServer* IPv4Configuration::ServerGet() { return PortGet()->ServerGet(); }

bool IPv4Configuration::IsValidLayer3Address(const std::string& address) {
    return Morvanta::IPv4Address::IsValidAddress(address);
}

Detail::AttachedSlots& IPv4Configuration::ProtocolSlots() { return impl().protocols; }

}  // namespace API
