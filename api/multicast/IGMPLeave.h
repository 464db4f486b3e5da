#pragma once
// A server-side schedule that makes an IGMPv1 or IGMPv2 member session leave
// its group when it fires ("IGMP.CreateLeaveSchedule" with the session's
// remote id). Owned by whoever made it (a script's handle, the native caller
// of createSchedule); deleting it sends nothing. Once its session is gone,
// its commands raise and schedule groups skip it.

#include "api/server/ScheduleHelper.h"

namespace API {

class IGMPv1MemberSession;
class IGMPv2MemberSession;

#ifndef SWIG
class IGMPLeave : public ScheduleHelper<IGMPLeave> {
#else
// Scripts see the schedule base; the helper only binds the client object.
class IGMPLeave : public Schedule {
#endif
public:
    /// A leave schedule of the session, created on the server.
    explicit IGMPLeave(IGMPv1MemberSession& session);
    explicit IGMPLeave(IGMPv2MemberSession& session);
    ~IGMPLeave() override;
};

}  // namespace API
