#pragma once
// The IGMP protocol of a port's IPv4 configuration: the client-side mirror
// of the server's IGMP protocol object ("IGMP.Create" with the
// configuration's remote id), made by IPv4Configuration::ProtocolIgmpGet.
// It owns its member sessions (one IPv4 multicast group each, IGMPv1 to
// IGMPv3) and its statistics object, and keeps no IGMP state of its own.
//
// Release order: each session in creation order (its statistics, then
// "IGMP.DestroySession"), then "IGMP.ProtocolInfo.Destroy", then
// "IGMP.Destroy" last, not awaited, its errors dropped.

#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildList.h"
#include "api/core/Proxy.h"
#include "api/multicast/IGMPProtocolInfo.h"
#include "api/multicast/MulticastSupport.h"
#include "api/multicast/IGMPVersion.h"
#include "rpc/ClientObject.h"

namespace API {

class IPv4Configuration;
class IGMPMemberSession;
class IGMPv1MemberSession;
class IGMPv2MemberSession;
class IGMPv3MemberSession;

class IGMPProtocol : public AbstractObject,
                     public Morvanta::RPC::ClientObject<IGMPProtocol>,
                     public proxy::Proxiable<IGMPProtocol> {
public:
    /// Sends "IGMP.Create" with the configuration's remote id; a failure propagates.
    explicit IGMPProtocol(IPv4Configuration& configuration);
    ~IGMPProtocol() override;

    bool Initialize() override;
    /// Releases the sessions and the statistics object, then sends "IGMP.Destroy"
    /// without waiting. Never raises.
    bool Finalize() override;

    /// Adds an IGMPv1 member session for the multicast group `group` (dotted
    /// IPv4 text), created on the server. A text that is no IPv4 address
    /// raises ConfigError before anything is sent; the server judges the group.
    IGMPv1MemberSession* SessionV1Add(const std::string& group);
    /// Adds an IGMPv2 member session for the multicast group `group` (version 2).
    IGMPv2MemberSession* SessionV2Add(const std::string& group);
    /// Adds an IGMPv3 member session for the multicast group `group` (version 3).
    IGMPv3MemberSession* SessionV3Add(const std::string& group);
    /// The member sessions in the order they were added.
    std::vector<IGMPMemberSession*> SessionGet() const;
    /// Releases a member session of this protocol (its statistics, then the
    /// session on the server); a session of another protocol is ignored.
    void SessionDestroy(IGMPv1MemberSession& session);
    /// Releases an IGMPv2 member session of this protocol.
    void SessionDestroy(IGMPv2MemberSession& session);
    /// Releases an IGMPv3 member session of this protocol.
    void SessionDestroy(IGMPv3MemberSession& session);

    /// The protocol's IGMP message counters, made (on the server too, with a
    /// first snapshot) on the first call.
    IGMPProtocolInfo* ProtocolInfoGet();
    /// Releases the counters, on the server too. Raises RuntimeError
    /// "std::runtime_error: ..." when none are held or `info` is not this protocol's.
    void ProtocolInfoDestroy(IGMPProtocolInfo& info);

private:
    template <class Session>
    Session* Add(IGMPVersion version, const std::string& group);
    void Destroy(IGMPMemberSession& session);

    Detail::ChildSlot<IGMPProtocolInfo> fInfo;
    // After the statistics, so that a destructor without Finalize releases the sessions first.
    ChildList<IGMPMemberSession> fSessions;
};

}  // namespace API
