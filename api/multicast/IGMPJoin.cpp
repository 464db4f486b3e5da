/*
 * Creates an IGMP join schedule on the server for a v1 or v2 member session. Both constructors
 * send the same create command through the session and hand its reply to ScheduleHelper.
 */
#include "api/multicast/IGMPJoin.h"

#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "types/IGMPCommands.h"

namespace API {

using Wire = Morvanta::Communication::IGMP::Family;

IGMPJoin::IGMPJoin(IGMPv1MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateJoinSchedule>(), Wire::kJoinSchedule) {}
IGMPJoin::IGMPJoin(IGMPv2MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateJoinSchedule>(), Wire::kJoinSchedule) {}
IGMPJoin::~IGMPJoin() = default;

}  // namespace API
