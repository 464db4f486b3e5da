#pragma once
// The message statistics of a port's DHCPv6 client: how many messages it sent
// and received, and when it last sent a Solicit or Request and last received
// an Advertise or Reply. All come from one counter snapshot kept here, fetched
// at construction and renewed by Refresh (of this object or any ancestor);
// the getters send nothing.
//
// Built by DHCPv6Protocol::DHCPv6SessionInfoGet: "DHCPv6.SessionInfo.CreateSessionInfo"
// with the client's remote id, then the first snapshot. A counter the snapshot
// lacks raises API::PrivateExceptions::CounterUnavailable naming it (the
// description shows "(unavailable)"). A failed refresh keeps the previous
// snapshot. Nothing is sent at release: the area has no destroy command.

#include "api/access/AccessDetail.h"
#include "api/access/DHCPClientMembers.h"
#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class DHCPv6Protocol;

class DHCPv6SessionInfo : public AbstractObject,
                          public Morvanta::RPC::ClientObject<DHCPv6SessionInfo>,
                          public proxy::Proxiable<DHCPv6SessionInfo> {
public:
    /// Creates the server's session information and fetches the first snapshot.
    explicit DHCPv6SessionInfo(DHCPv6Protocol& protocol);

    /// When the last Solicit was sent, nanoseconds since the epoch.
    long long SolicitTimestampLastGet() const;
    /// When the last Advertise was received, nanoseconds since the epoch.
    long long AdvertiseTimestampLastGet() const;
    /// When the last Request was sent, nanoseconds since the epoch.
    long long RequestTimestampLastGet() const;
    /// When the last Reply was received, nanoseconds since the epoch.
    long long ReplyTimestampLastGet() const;

    // Initialize (the counters), Finalize, RefreshImpl, TxGet, RxGet and
    // RefreshTimestampGet (api/access/DHCPClientMembers.h).
    LS_DHCP_SESSION_INFO_DECLARATIONS(DHCPv6)
};

}  // namespace API
