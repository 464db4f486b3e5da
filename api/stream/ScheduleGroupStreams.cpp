// The port stream kind of schedule group members. It lives with the streams
// so that the schedule groups need not know them.

#include "api/port/LoadspringPort.h"
#include "api/server/ScheduleGroup.h"
#include "api/stream/Stream.h"

namespace API {

namespace {

// A stream runs on the server of its port, under its own remote id.
ScheduleGroup::MemberTarget StreamTarget(GroupSchedulableObject& member) {
    auto& stream = static_cast<Stream&>(member);
    return {stream.PortGet()->ServerGet(), stream.getRemoteId()};
}

}  // namespace

void ScheduleGroup::MembersAdd(Stream& stream) { addMember(MemberKind::Stream, stream, stream, &StreamTarget); }

void ScheduleGroup::MembersRemove(Stream& stream) { removeMember(MemberKind::Stream, stream); }

}  // namespace API
