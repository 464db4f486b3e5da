// The HTTP client kind of schedule group members. It lives with the HTTP
// clients so that the schedule groups need not know them.

#include "api/http/HTTPClient.h"
#include "api/server/ScheduleGroup.h"

namespace API {

namespace {

// A client runs on the server above it, under its own remote id.
ScheduleGroup::MemberTarget HTTPClientTarget(GroupSchedulableObject& member) {
    auto& client = static_cast<HTTPClient&>(member);
    return {client.ServerGet(), client.getRemoteId()};
}

}  // namespace

void ScheduleGroup::MembersAdd(HTTPClient& client) {
    addMember(MemberKind::HTTPClient, client, client, &HTTPClientTarget);
}

void ScheduleGroup::MembersRemove(HTTPClient& client) { removeMember(MemberKind::HTTPClient, client); }

}  // namespace API
