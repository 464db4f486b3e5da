/*
 * Defines the DHCPv4 client handle. Impl holds the local state: the pending Perform reply, the
 * session information and the retransmission setting state. The shared client members come from
 * LS_DHCP_CLIENT_MEMBERS. Initialize registers the description attributes, and each one reads the
 * server through its getter. The broadcast-flag pair first checks whether the server lists the
 * command.
 */
#include "api/access/DHCPv4Protocol.h"

#include <stdexcept>

#include "api/access/AccessDetail.h"
#include "api/access/DHCPv4SessionInfo.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/port/AttachedChildren.h"
#include "api/port/IPv4Configuration.h"
#include "api/port/LoadspringPort.h"
#include "types/DHCPv4Commands.h"

namespace API {

namespace Command = Morvanta::Communication::DHCPv4;

class DHCPv4Protocol::Impl : public Detail::DHCPClientState<Command::Perform, DHCPv4SessionInfo> {
public:
    // With KeepFirst, a PerformAsync while a reply is pending sends nothing, so the next Perform
    // collects the reply of the first started exchange.
    Impl() : DHCPClientState(Detail::PendingRequest<Command::Perform>::Rule::KeepFirst) {}

    LS_DHCPV4_RETRANSMISSION_SETTINGS(LS_SETTING_STATE, Command)
};

DHCPv4Protocol::DHCPv4Protocol(IPv4Configuration& configuration, const Morvanta::RPC::RemoteId& id)
    : AbstractObject(configuration, "DHCPv4"),
      ClientObject(configuration.PortGet()->getClient(), id),
      fImpl(new Impl) {}

DHCPv4Protocol::~DHCPv4Protocol() = default;

bool DHCPv4Protocol::Initialize() {
    RegisterAttribute("RetransmissionPolicy",
                      [this] { return ConvertRetransmissionPolicyToString(RetransmissionPolicyGet()); });
    // Timeouts are nanosecond values turned into Duration text; retry counts and flags are
    // registered through their getters directly.
    RegisterAttribute("InitialDiscoverTimeout", [this] { return Duration(DiscoverInitialTimeoutGet()).toString(); });
    RegisterAttribute("MaximumDiscoverRetries", &DHCPv4Protocol::DiscoverMaxRetriesGet);
    RegisterAttribute("InitialRequestTimeout", [this] { return Duration(RequestInitialTimeoutGet()).toString(); });
    RegisterAttribute("MaximumRequestRetries", &DHCPv4Protocol::RequestMaxRetriesGet);
    RegisterAttribute("BroadcastFlag.Enabled", &DHCPv4Protocol::BroadcastFlagIsEnabled);
    RegisterAttribute("Release.Enabled", &DHCPv4Protocol::ReleaseIsEnabled);
    return AbstractObject::Initialize();
}

// Expands Finalize, impl(), Perform, PerformAsync, Release, the release and policy settings and
// DHCPv4SessionInfoGet; impl() raises std::logic_error once Finalize has detached the state.
LS_DHCP_CLIENT_MEMBERS(DHCPv4)

void DHCPv4Protocol::BroadcastFlagEnable(bool enable) {
    // Checked before sending, so a server without the command gets UnsupportedFeature and no
    // request.
    if (!HasCommand<Command::SetBroadcastFlag>()) {
        throw UnsupportedFeature(
            std::string("Unable to configure the Broadcast flag in DHCP.  Please update your server."));
    }
    Send<Command::SetBroadcastFlag>(enable);
}

bool DHCPv4Protocol::BroadcastFlagIsEnabled() const {
    // Without the getter the answer is true and no request is made.
    if (!HasCommand<Command::GetBroadcastFlag>()) return true;
    return Send<Command::GetBroadcastFlag>();
}

LS_DHCPV4_RETRANSMISSION_SETTINGS(LS_SETTING_DEFINE, (DHCPv4Protocol, Command, impl()))

// The configuration's ProtocolDhcpGet: "DHCPv4.Create" with the port's remote id.
LS_CONFIGURATION_PROTOCOL(IPv4Configuration, DHCPv4Protocol, Dhcp,
                          new DHCPv4Protocol(*this, PortGet()->Send<Morvanta::Communication::DHCPv4::Create>()))

}  // namespace API
