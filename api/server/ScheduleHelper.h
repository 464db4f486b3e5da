#pragma once
// The base of every concrete schedule class T: a Schedule that scripts can
// also refer to weakly as a T. The owner is a SchedulableObject and a client
// object at once; the concrete constructor sends its area's create command
// through the owner and passes the new id on, and the schedule takes the
// owner's client object from it:
//
//     class IGMPJoin : public ScheduleHelper<IGMPJoin> {
//     public:
//         explicit IGMPJoin(IGMPMemberSession& session)
//             : ScheduleHelper(session, session.Send<IGMP::CreateJoinSchedule>(), "IgmpJoin") {}
//     };

#include <string>

#include "api/core/Proxy.h"
#include "api/server/Schedule.h"

namespace API {

template <class T>
class ScheduleHelper : public Schedule, public proxy::Proxiable<T> {
public:
    template <class Owner>
    ScheduleHelper(Owner& owner, const Morvanta::RPC::RemoteId& remoteId, const std::string& type)
        : Schedule(owner, owner, remoteId, type) {}
};

}  // namespace API
