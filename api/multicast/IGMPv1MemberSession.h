#pragma once
// An IGMPv1 member session: joins and leaves its group at once; a leave sends
// no message. Its schedules are IGMPJoin and IGMPLeave.

#include <string>
#include <typeinfo>

#include "api/core/Proxy.h"
#include "api/multicast/IGMPMemberSession.h"

namespace API {

/// A member session of IGMP version 1: joins and leaves its group (a leave sends no message).
class IGMPv1MemberSession : public IGMPMemberSession, public proxy::Proxiable<IGMPv1MemberSession> {
public:
    IGMPv1MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id, Morvanta::IPv4Address group);
    ~IGMPv1MemberSession() override;

    /// Makes the server join the group now; sent on every call.
    void Join();
    /// Makes the server leave the group now; sent on every call.
    void Leave();
    /// A new IGMPJoin or IGMPLeave on this session, owned by the caller.
    Schedule* createSchedule(const std::type_info& type) override;
};

}  // namespace API
