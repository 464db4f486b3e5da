#pragma once
// IGMP member sessions: the membership of a port in one IPv4 multicast group,
// kept by the server's IGMP protocol. Made only by IGMPProtocol (after the
// server accepted "IGMP.CreateSession"; the constructors send nothing) and
// released by it: the session's statistics ("IGMP.SessionInfo.Destroy"),
// then "IGMP.DestroySession" (awaited), then the schedules of its list.
//
// IGMPv1 and IGMPv2 sessions join and leave at once; IGMPv3 sessions listen
// with a source filter. Each action can also be made a server-side schedule
// (IGMPJoin, IGMPLeave, IGMPIPMulticastListen), owned by whoever made it.
// The client keeps the group, the version and, for IGMPv3, the filter and
// sources of the last listen the server accepted; it never asks the server.

#include <string>
#include <typeinfo>
#include <vector>

#include "api/core/Proxy.h"
#include "api/multicast/IGMPMemberSessionInfo.h"
#include "api/multicast/IGMPVersion.h"
#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastFamily.h"
#include "api/multicast/MulticastSupport.h"
#include "api/server/SchedulableObject.h"
#include "rpc/ClientObject.h"
#include "types/IGMPCommands.h"
#include "types/IPv4Address.h"

namespace API {

class IGMPProtocol;

class IGMPMemberSession : public SchedulableObject, public Morvanta::RPC::ClientObject<IGMPMemberSession> {
public:
    ~IGMPMemberSession() override;

    /// Registers "MulticastAddress" and "Version".
    bool Initialize() override;
    /// Releases the statistics, sends "IGMP.DestroySession" (awaited; an error
    /// leaves Finalize) and releases the listed schedules.
    bool Finalize() override;

    /// The multicast group, as dotted decimal text.
    std::string MulticastAddressGet() const;
    /// The session's IGMP version (IGMPVersion_IGMPv1 to IGMPVersion_IGMPv3).
    IGMPVersion VersionGet() const;
    /// The protocol object that owns the session.
    IGMPProtocol* GetIGMPProtocol();

    /// The session's IGMP message counters, made (on the server too, with a
    /// first snapshot) on the first call.
    IGMPMemberSessionInfo* SessionInfoGet();
    /// Releases the counters, on the server too. Raises RuntimeError
    /// "std::runtime_error: ..." when none are held or `info` is not this session's.
    void SessionInfoDestroy(IGMPMemberSessionInfo& info);

protected:
    IGMPMemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, IGMPVersion version,
                      Morvanta::IPv4Address group);

private:
    Detail::SessionIdentity<Detail::IGMPFamily> fIdentity;
    Detail::ChildSlot<IGMPMemberSessionInfo> fInfo;
};

}  // namespace API
