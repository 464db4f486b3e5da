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

class DHCPv6Protocol::Impl {
public:
    explicit Impl(IPv6Configuration& configuration) : configuration(configuration) {}

    IPv6Configuration& configuration;
    Detail::PendingRequest<Command::Perform> perform{Detail::PendingRequest<Command::Perform>::Rule::KeepNewest};
    ChildObject<DHCPv6SessionInfo> sessionInfo;
};

namespace {

// The description text of a setting: durations in their text form, counts in decimal.
std::string SettingText(long long nanoseconds) { return Duration(nanoseconds).toString(); }
std::string SettingText(int count) { return std::to_string(count); }

}  // namespace

DHCPv6Protocol::DHCPv6Protocol(IPv6Configuration& configuration, const Morvanta::RPC::RemoteId& id)
    : AbstractObject(configuration, "DHCPv6"),
      ClientObject(configuration.PortGet()->getClient(), id),
      fImpl(new Impl(configuration)) {}

DHCPv6Protocol::~DHCPv6Protocol() = default;

bool DHCPv6Protocol::Initialize() {
    RegisterAttribute("RetransmissionPolicy",
                      [this] { return ConvertRetransmissionPolicyToString(RetransmissionPolicyGet()); });
#define LS_DHCPV6_REGISTER_SETTING(MESSAGE, SETTING, TYPE) \
    RegisterAttribute(#MESSAGE #SETTING, [this] { return SettingText(MESSAGE##SETTING##Get()); });
    LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_DHCPV6_REGISTER_SETTING)
#undef LS_DHCPV6_REGISTER_SETTING
    return AbstractObject::Initialize();
}

bool DHCPv6Protocol::Finalize() {
    // Detached first; the session information goes with it, then the pending
    // reply, unread.
    std::unique_ptr<Impl> released = std::move(fImpl);
    if (released) released->sessionInfo.Reset();
    released.reset();
    return AbstractObject::Finalize();
}

DHCPv6Protocol::Impl& DHCPv6Protocol::impl() const {
    if (!fImpl) throw std::logic_error("DHCPv6Protocol used after it was finalized");
    return *fImpl;
}

void DHCPv6Protocol::Perform() { impl().perform.Collect(*this); }
void DHCPv6Protocol::PerformAsync() { impl().perform.Start(*this); }
void DHCPv6Protocol::Release() { Send<Command::Release>(); }

void DHCPv6Protocol::ReleaseEnable(bool enable) { Send<Command::SetReleaseEnabled>(enable); }
bool DHCPv6Protocol::ReleaseIsEnabled() const { return Send<Command::GetReleaseEnabled>(); }

void DHCPv6Protocol::RetransmissionPolicySet(RetransmissionPolicy policy) {
    Send<Command::SetRetransmissionPolicy>(Detail::RetransmissionPolicyToWire(policy));
}

RetransmissionPolicy DHCPv6Protocol::RetransmissionPolicyGet() const {
    return Detail::RetransmissionPolicyFromWire(Send<Command::GetRetransmissionPolicy>());
}

#define LS_DHCPV6_DEFINE_SETTING(MESSAGE, SETTING, TYPE)                                                    \
    void DHCPv6Protocol::MESSAGE##SETTING##Set(TYPE value) { Send<Command::Set##MESSAGE##SETTING>(value); } \
    TYPE DHCPv6Protocol::MESSAGE##SETTING##Get() const { return Send<Command::Get##MESSAGE##SETTING>(); }
LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_DHCPV6_DEFINE_SETTING)
#undef LS_DHCPV6_DEFINE_SETTING

DHCPv6SessionInfo* DHCPv6Protocol::DHCPv6SessionInfoGet() {
    return Detail::ChildOnce(impl().sessionInfo, [this] { return new DHCPv6SessionInfo(*this); });
}

// The configuration's ProtocolDhcpGet: "DHCPv6.Create" with the port's remote id.
LS_CONFIGURATION_PROTOCOL(IPv6Configuration, DHCPv6Protocol, Dhcp,
                          new DHCPv6Protocol(*this, PortGet()->Send<Morvanta::Communication::DHCPv6::Create>()))

}  // namespace API
