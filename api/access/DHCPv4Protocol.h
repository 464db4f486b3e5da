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
    ~DHCPv4Protocol() override;

    /// Registers the seven setting attributes (each asks the server).
    bool Initialize() override;
    /// Releases the session information and drops a pending reply; sends nothing.
    bool Finalize() override;

    /// Runs the DHCP exchange (discover and request stages) and returns when the
    /// server completed it; collects the reply of a pending PerformAsync instead
    /// of sending. A failed exchange raises API::DHCPFailed.
    void Perform();
    /// Starts the exchange without waiting; the next Perform collects its outcome.
    /// While a started exchange is pending, sends nothing.
    void PerformAsync();
    /// Releases the lease ("DHCPv4.Release") and waits.
    void Release();

    /// Whether the server releases the lease when the port is destroyed (default on).
    void ReleaseEnable(bool enable);
    /// The server's release-on-destroy setting.
    bool ReleaseIsEnabled() const;

    /// On: the client asks for broadcast replies (the older technique) instead of
    /// unicast ones. A server without the command raises API::UnsupportedFeature.
    void BroadcastFlagEnable(bool enable);
    /// The broadcast flag; true, without a request, on a server without the getter.
    bool BroadcastFlagIsEnabled() const;

    /// How retransmission timeouts grow (RetransmissionPolicy_RfcSuggested or
    /// RetransmissionPolicy_FixedTiming, the server's default). Unknown or another
    /// number raises API::PrivateExceptions::InvalidArgumentException; nothing is sent.
    void RetransmissionPolicySet(RetransmissionPolicy policy);
    /// The server's policy; a value the client does not know reads as Unknown.
    RetransmissionPolicy RetransmissionPolicyGet() const;

    // <Message><Setting>Set / Get, from the rows of types/DHCPv4Settings.h
    // (their help texts come from the same rows, in python/access.i).
    LS_DHCPV4_RETRANSMISSION_SETTINGS(LS_SETTING_DECLARE, _)

    /// The session information (counters, timestamps, lease data), built on the
    /// first call and the same object afterwards; a failing first call keeps
    /// nothing and the next call tries again.
    DHCPv4SessionInfo* DHCPv4SessionInfoGet();

    class Impl;

private:
    Impl& impl() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
