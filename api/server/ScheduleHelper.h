#pragma once
// The base of every concrete schedule class T: a Schedule that scripts can
// also refer to weakly as a T. The concrete constructor sends its area's
// create command with the owner's remote id and passes the new id on:
//
//     class IGMPJoin : public ScheduleHelper<IGMPJoin> {
//     public:
//         explicit IGMPJoin(IGMPMemberSession& session)
//             : ScheduleHelper(session, session.getClient().send<IGMP::CreateJoinSchedule>(session.getRemoteId()),
//                              "IgmpJoin") {}
//     };

#include <string>

#include "api/core/Proxy.h"
#include "api/server/Schedule.h"

namespace API {

template <class T>
class ScheduleHelper : public Schedule, public proxy::Proxiable<T> {
public:
    ScheduleHelper(SchedulableObject& owner, const Morvanta::RPC::RemoteId& remoteId, const std::string& type)
        : Schedule(owner, remoteId, type) {}
};

}  // namespace API
