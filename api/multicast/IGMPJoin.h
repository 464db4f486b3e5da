#pragma once
// A server-side schedule that makes an IGMPv1 or IGMPv2 member session join
// its group when it fires ("IGMP.CreateJoinSchedule" with the session's
// remote id). Owned by whoever made it (a script's handle, the native caller
// of createSchedule); deleting it sends nothing. Once its session is gone,
// its commands raise and schedule groups skip it.

#include "api/server/ScheduleHelper.h"

namespace API {

class IGMPv1MemberSession;
class IGMPv2MemberSession;

#ifndef SWIG
class IGMPJoin : public ScheduleHelper<IGMPJoin> {
#else
// Scripts see the schedule base; the helper only binds the client object.
class IGMPJoin : public Schedule {
#endif
public:
    /// A join schedule of the session, created on the server.
    explicit IGMPJoin(IGMPv1MemberSession& session);
    explicit IGMPJoin(IGMPv2MemberSession& session);
    ~IGMPJoin() override;
};

}  // namespace API
