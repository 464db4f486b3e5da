/*
 * Creates an IGMP leave schedule on the server for a v1 or v2 member session. Both constructors
 * send the same create command through the session and pass its reply to ScheduleHelper.
 */
#include "api/multicast/IGMPLeave.h"

#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "types/IGMPCommands.h"

namespace API {

using Wire = Morvanta::Communication::IGMP::Family;

IGMPLeave::IGMPLeave(IGMPv1MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateLeaveSchedule>(), Wire::kLeaveSchedule) {}
IGMPLeave::IGMPLeave(IGMPv2MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateLeaveSchedule>(), Wire::kLeaveSchedule) {}
IGMPLeave::~IGMPLeave() = default;

}  // namespace API
