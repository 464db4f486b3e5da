#pragma once
// An IGMPv2 member session: joins and leaves its group at once. Its schedules
// are IGMPJoin and IGMPLeave.

#include <string>
#include <typeinfo>

#include "api/core/Proxy.h"
#include "api/multicast/IGMPMemberSession.h"

namespace API {

/// A member session of IGMP version 2: joins and leaves its group.
class IGMPv2MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv2MemberSession> {
public:
    IGMPv2MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, Morvanta::IPv4Address group);
    ~IGMPv2MemberSession() override;

    /// Makes the server join the group now; sent on every call.
    void Join();
    /// Makes the server leave the group now (one IGMPv2 leave); sent on every call.
    void Leave();
    /// A new IGMPJoin or IGMPLeave on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;
};

}  // namespace API
