#pragma once
// The DHCPv6 client of a port's IPv6 configuration: the script's handle on
// the client the server runs for the port. The configuration builds it on its
// first ProtocolDhcpGet ("DHCPv6.Create" with the port's remote id) and owns it.
//
// The server holds every setting: each getter asks the server on every call,
// each setter sends at once and keeps nothing. The only local state is the
// reply of the newest PerformAsync not yet collected, and the session
// information.
//
// Perform and PerformAsync: every PerformAsync sends "DHCPv6.Perform" without
// waiting and keeps its reply, dropping an earlier one unread; the next
// Perform collects the kept reply (raising its error) instead of sending, and
// without one sends and waits. A failed exchange raises API::DHCPFailed.
//
// Each of the client messages Solicit, Request, Confirm, Renew and Inform has
// the four retransmission parameters of the DHCPv6 standard, each with a
// setter and a getter (<Message><Setting>Set / Get): InitialTimeout, MaxTimeout
// and MaxDuration in nanoseconds, MaxRetries as a count. Values are not checked
// here; the server judges them. One retransmission policy serves all messages.

#include <memory>

#include "api/access/DHCPClientMembers.h"
#include "api/access/RetransmissionConversions.h"
#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"
#include "types/DHCPv6Commands.h"

namespace API {

class DHCPv6SessionInfo;
class IPv6Configuration;

class DHCPv6Protocol : public AbstractObject,
                       public Morvanta::RPC::ClientObject<DHCPv6Protocol>,
                       public proxy::Proxiable<DHCPv6Protocol> {
public:
    /// Binds the server's client `id` (made by "DHCPv6.Create"); sends nothing.
    DHCPv6Protocol(IPv6Configuration& configuration, const Morvanta::RPC::RemoteId& id);

    // <Message><Setting>Set / Get, from the rows of types/DHCPv6Settings.h
    // (their help texts come from the same rows, in python/access.i).
    LS_DHCPV6_RETRANSMISSION_SETTINGS(LS_SETTING_DECLARE, _)

    // Initialize ("RetransmissionPolicy" and the twenty settings), Finalize,
    // Perform, PerformAsync, Release, ReleaseEnable, ReleaseIsEnabled, the
    // retransmission policy and DHCPv6SessionInfoGet (api/access/DHCPClientMembers.h).
    LS_DHCP_CLIENT_DECLARATIONS(DHCPv6)
};

}  // namespace API
