#pragma once
// The DHCPv4 client of a port's IPv4 configuration: the script's handle on
// the client the server runs for the port. The configuration builds it on its
// first ProtocolDhcpGet ("DHCPv4.Create" with the port's remote id) and owns it.
//
// The server holds every setting: each getter asks the server on every call,
// each setter sends at once and keeps nothing. The only local state is the
// reply of a PerformAsync not yet collected, and the session information.
//
// Perform and PerformAsync: PerformAsync sends "DHCPv4.Perform" without
// waiting, unless a reply is pending already (then it sends nothing); the next
// Perform collects that reply (raising its error) instead of sending, and
// without one sends and waits. A failed exchange raises API::DHCPFailed.
//
// The broadcast flag is an optional command pair: on a server that does not
// list "DHCPv4.SetBroadcastFlag", BroadcastFlagEnable raises
// API::UnsupportedFeature and sends nothing; on one without
// "DHCPv4.GetBroadcastFlag", BroadcastFlagIsEnabled answers true (such a
// server always uses the broadcast technique) and sends nothing.
//
// Finalize sends nothing and drops a pending reply unread: the server's client
// belongs to the configuration, and whether the lease is released when the
// port goes is the server's setting (ReleaseEnable).

#include <memory>

#include "api/access/DHCPClientMembers.h"
#include "api/access/RetransmissionConversions.h"
#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/core/SettingRows.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"
#include "types/DHCPv4Commands.h"

namespace API {

class DHCPv4SessionInfo;
class IPv4Configuration;

class DHCPv4Protocol : public AbstractObject,
                       public Morvanta::RPC::ClientObject<DHCPv4Protocol>,
                       public proxy::Proxiable<DHCPv4Protocol> {
public:
    /// Binds the server's client `id` (made by "DHCPv4.Create"); sends nothing.
    DHCPv4Protocol(IPv4Configuration& configuration, const Morvanta::RPC::RemoteId& id);

    /// On: the client asks for broadcast replies (the older technique) instead of
    /// unicast ones. A server without this setting raises UnsupportedFeature.
    void BroadcastFlagEnable(bool enable);
    /// The broadcast flag; true, without a request, on a server without the getter.
    bool BroadcastFlagIsEnabled() const;

    // <Message><Setting>Set / Get, from the rows of types/DHCPv4Settings.h
    // (their help texts come from the same rows, in python/access.i).
    LS_DHCPV4_RETRANSMISSION_SETTINGS(LS_SETTING_DECLARE, _)

    // Initialize (the seven setting attributes), Finalize, Perform,
    // PerformAsync, Release, ReleaseEnable, ReleaseIsEnabled, the
    // retransmission policy and DHCPv4SessionInfoGet (api/access/DHCPClientMembers.h).
    LS_DHCP_CLIENT_DECLARATIONS(DHCPv4)
};

}  // namespace API
