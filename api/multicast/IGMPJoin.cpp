#include "api/multicast/IGMPJoin.h"

#include "api/multicast/IGMPv1MemberSession.h"
#include "api/multicast/IGMPv2MemberSession.h"
#include "types/IGMPCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPJoin::IGMPJoin(IGMPv1MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateJoinSchedule>(), "IgmpJoin") {}
IGMPJoin::IGMPJoin(IGMPv2MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateJoinSchedule>(), "IgmpJoin") {}
IGMPJoin::~IGMPJoin() = default;

}  // namespace API
