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

    /// The session's IGMP message counters, made on the first call
    /// ("IGMP.SessionInfo.CreateMemberInfo" and a first snapshot).
    IGMPMemberSessionInfo* SessionInfoGet();
    /// Releases the counters ("IGMP.SessionInfo.Destroy"). Raises
    /// std::runtime_error when none are held or `info` is not this session's.
    void SessionInfoDestroy(IGMPMemberSessionInfo& info);

    const Morvanta::RPC::Client& getClient() const override { return ClientObject::getClient(); }

protected:
    IGMPMemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                      const Morvanta::Communication::IGMP::Version& version, Morvanta::IPv4Address group);

private:
    Morvanta::Communication::IGMP::Version fVersion;
    Morvanta::IPv4Address fGroup;
    Detail::ChildSlot<IGMPMemberSessionInfo> fInfo;
};

/// A member session of IGMP version 1: joins and leaves its group (a leave sends no message).
class IGMPv1MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv1MemberSession> {
public:
    IGMPv1MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, Morvanta::IPv4Address group);
    ~IGMPv1MemberSession() override;

    /// Makes the server join the group now ("IGMP.Join"); sent on every call.
    void Join();
    /// Makes the server leave the group now ("IGMP.Leave"); sent on every call.
    void Leave();
    /// A new IGMPJoin or IGMPLeave on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;
};

/// A member session of IGMP version 2: joins and leaves its group.
class IGMPv2MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv2MemberSession> {
public:
    IGMPv2MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, Morvanta::IPv4Address group);
    ~IGMPv2MemberSession() override;

    /// Makes the server join the group now ("IGMP.Join"); sent on every call.
    void Join();
    /// Makes the server leave the group now ("IGMP.Leave", one IGMPv2 leave); sent on every call.
    void Leave();
    /// A new IGMPJoin or IGMPLeave on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;
};

/// A member session of IGMP version 3: listens to its group with a source filter.
class IGMPv3MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv3MemberSession> {
public:
    IGMPv3MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, Morvanta::IPv4Address group);
    ~IGMPv3MemberSession() override;

    /// Registers also "SourceFilterMode" and "SourceList".
    bool Initialize() override;

    /// Listens to the group from the sources `sources` (dotted IPv4 texts)
    /// only (MulticastSourceFilter_Include) or from all others
    /// (MulticastSourceFilter_Exclude): "IGMP.IPMulticastListen". A bad filter
    /// or source text raises before anything is sent; the filter and sources
    /// are kept once the server accepted them. Include with no sources leaves the group.
    void MulticastListen(MulticastSourceFilter filter, const std::vector<std::string>& sources);
    /// The filter of the last accepted listen; MulticastSourceFilter_Include before any.
    MulticastSourceFilter SourceFilterModeGet() const;
    /// The sources of the last accepted listen, as given; empty before any.
    std::vector<std::string> SourceListGet() const;
    /// A new IGMPIPMulticastListen on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;

private:
    Detail::SourceFilter<Morvanta::IPv4Address, Morvanta::Communication::IGMP::FilterMode> fListen{
        MulticastSourceFilter::Include};
};

}  // namespace API
