/*
 * Implements the IGMPv2 member session in the same shape as IGMPv1. Join and Leave each send a
 * single command and keep no state on the client. Schedules are limited to IGMPJoin and IGMPLeave
 * via Detail::MakeSchedule.
 */
#include "api/multicast/IGMPv2MemberSession.h"

#include "api/multicast/IGMPJoin.h"
#include "api/multicast/IGMPLeave.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

// Passing IGMPVersion::IGMPv2 here is what makes VersionGet return 2 for this class.
IGMPv2MemberSession::IGMPv2MemberSession(IGMPProtocol& protocol, const Morvanta::RPC::RemoteId& id,
                                         Morvanta::IPv4Address group)
    : IGMPMemberSession(protocol, id, IGMPVersion::IGMPv2, group) {}
IGMPv2MemberSession::~IGMPv2MemberSession() = default;

void IGMPv2MemberSession::Join() { Send<Wire::Join>(); }
void IGMPv2MemberSession::Leave() { Send<Wire::Leave>(); }
Schedule* IGMPv2MemberSession::createSchedule(const std::type_info& type) {
    // The same schedule types as IGMPv1; only the class name passed along differs.
    return Detail::MakeSchedule<IGMPJoin, IGMPLeave>(*this, type, "IGMPv2MemberSession");
}

}  // namespace API
