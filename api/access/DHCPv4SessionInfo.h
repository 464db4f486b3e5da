#pragma once
// What the DHCPv4 client of a port exchanged and obtained: message counters
// and the times of the last Discover, Offer, Request and Ack, from one counter
// snapshot kept here and renewed by Refresh (of this object or any ancestor);
// and the lease data (addresses, options, lease time, transaction id), asked
// of the server on every call and never kept.
//
// Built by DHCPv4Protocol::DHCPv4SessionInfoGet: "DHCPv4.SessionInfo.CreateSessionInfo"
// with the client's remote id, then the first snapshot. A counter the snapshot
// lacks raises API::PrivateExceptions::CounterUnavailable naming it (the
// description shows "(unavailable)"). A failed refresh keeps the previous
// snapshot. Nothing is sent at release: the area has no destroy command.

#include <cstdint>
#include <map>
#include <string>

#include "api/access/AccessDetail.h"
#include "api/access/DHCPClientMembers.h"
#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "rpc/ClientObject.h"

namespace API {

class DHCPv4Protocol;

class DHCPv4SessionInfo : public AbstractObject,
                          public Morvanta::RPC::ClientObject<DHCPv4SessionInfo>,
                          public proxy::Proxiable<DHCPv4SessionInfo> {
public:
    /// Creates the server's session information and fetches the first snapshot.
    explicit DHCPv4SessionInfo(DHCPv4Protocol& protocol);

    /// When the last Discover was sent, nanoseconds since the epoch (snapshot).
    long long DiscoverTimestampLastGet() const;
    /// When the last Offer was received, nanoseconds since the epoch (snapshot).
    long long OfferTimestampLastGet() const;
    /// When the last Request was sent, nanoseconds since the epoch (snapshot).
    long long RequestTimestampLastGet() const;
    /// When the last Ack was received, nanoseconds since the epoch (snapshot).
    long long AckTimestampLastGet() const;

    /// The next-server address of the exchange (siaddr), asked every call.
    std::string SiAddrGet() const;
    /// The relay agent's address (giaddr), asked every call.
    std::string GiAddrGet() const;
    /// The DHCP server's address (its server identifier option), asked every call.
    std::string DHCPServerAddrGet() const;
    /// The options received: option number to value text, asked every call.
    std::map<std::int64_t, std::string> DHCPOptionGet() const;
    /// The lease time in nanoseconds, asked every call.
    long long LeaseTimeGet() const;
    /// The transaction id of the exchange (32-bit, sign kept), asked every call.
    long long TransactionIDGet() const;

    // Initialize (the counters, then "SiAddr", "GiAddr", "DHCPServer",
    // "LeaseTime" and "TransactionID"), Finalize, RefreshImpl, TxGet, RxGet
    // and RefreshTimestampGet (api/access/DHCPClientMembers.h).
    LS_DHCP_SESSION_INFO_DECLARATIONS(DHCPv4)
};

}  // namespace API
