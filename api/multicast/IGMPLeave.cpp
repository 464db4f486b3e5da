#include "api/multicast/IGMPLeave.h"

#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPLeave::IGMPLeave(IGMPv1MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateLeaveSchedule>(), "IGMPLeave") {}
IGMPLeave::IGMPLeave(IGMPv2MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateLeaveSchedule>(), "IGMPLeave") {}
IGMPLeave::~IGMPLeave() = default;

}  // namespace API
