/*
 * Defines the DHCPv6 client handle, built like the DHCPv4 one. The differences are that Impl keeps
 * the newest started Perform reply and that the description registers every retransmission setting
 * through one row list. The shared members come from LS_DHCP_CLIENT_MEMBERS, and the settings are
 * read from the server whenever the description asks.
 */
#include "api/access/DHCPv6Protocol.h"

#include <stdexcept>

#include "api/access/AccessDetail.h"
#include "api/access/DHCPv6SessionInfo.h"
#include "api/core/Duration.h"
#include "api/port/AttachedChildren.h"
#include "api/port/IPv6Configuration.h"
#include "api/port/LoadspringPort.h"
#include "types/DHCPv6Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv6;

class DHCPv6Protocol::Impl : public Detail::DHCPClientState<Command::Perform, DHCPv6SessionInfo> {
public:
    // With KeepNewest, each PerformAsync sends again and drops the reply it replaces unread, so
    // Perform collects the latest exchange.
    Impl() : DHCPClientState(Detail::PendingRequest<Command::Perform>::Rule::KeepNewest) {}

    LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_SETTING_STATE, Command)
};

namespace {

// The description text of a setting: durations in their text form, counts in decimal.
std::string SettingText(long long nanoseconds) { return Duration(nanoseconds).toString(); }
// The overload is picked by the getter's type: nanosecond timeouts become Duration text, retry
// counts decimal, so a count of 3 reads "3".
std::string SettingText(int count) { return std::to_string(count); }

}  // namespace

DHCPv6Protocol::DHCPv6Protocol(IPv6Configuration& configuration, const Morvanta::RPC::RemoteId& id)
    : AbstractObject(configuration, "DHCPv6"),
      ClientObject(configuration.PortGet()->getClient(), id),
      fImpl(new Impl) {}

DHCPv6Protocol::~DHCPv6Protocol() = default;

bool DHCPv6Protocol::Initialize() {
    RegisterAttribute("RetransmissionPolicy",
                      [this] { return ConvertRetransmissionPolicyToString(RetransmissionPolicyGet()); });
// Expands once per setting row and registers the attribute under the setting's own name, reading
// it through Name##Get() and SettingText.
#define LS_DHCPV6_REGISTER_SETTING(Context, Name, ...) \
    RegisterAttribute(#Name, [this] { return SettingText(Name##Get()); });
    LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_DHCPV6_REGISTER_SETTING, _)
#undef LS_DHCPV6_REGISTER_SETTING
    return AbstractObject::Initialize();
}

LS_DHCP_CLIENT_MEMBERS(DHCPv6)

LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_SETTING_DEFINE, (DHCPv6Protocol, Command, impl()))

// The configuration's ProtocolDhcpGet: "DHCPv6.Create" with the port's remote id.
LS_CONFIGURATION_PROTOCOL(IPv6Configuration, DHCPv6Protocol, Dhcp,
                          new DHCPv6Protocol(*this, PortGet()->Send<Morvanta::Communication::DHCPv6::Create>()))

}  // namespace API
