#pragma once
// What the root (API::Loadspring) holds, shared by the files that define its
// members: the test-server half here in api/server, the meeting-server half
// (LoadspringMeeting.cpp) in api/endpoint. The meeting-server connections are
// an opaque holder that only the meeting-server half creates and knows, so
// that nothing in this folder needs the meeting-server types.

#include <memory>

#include "api/core/ChildList.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringServer.h"
#include "api/server/ScheduleGroup.h"

namespace API {

namespace Detail {

/// The root's meeting-server connections; defined, created and deleted by the
/// meeting-server half of the root.
class MeetingConnections;

}  // namespace Detail

class Loadspring::Impl {
public:
    using MeetingHolder = std::unique_ptr<Detail::MeetingConnections, void (*)(Detail::MeetingConnections*)>;

    // Released in the reverse of the declaration order when the implementation
    // goes without Finalize: meeting-server connections, schedule groups,
    // test-server connections. Finalize releases the connections first and
    // the schedule groups with the implementation.
    ChildList<LoadspringServer> servers;
    ChildList<ScheduleGroup> scheduleGroups;  // in order of creation
    // Empty until the first meeting-server connection is added; its deleter
    // (set with it) releases the connections first to last.
    MeetingHolder meeting{nullptr, nullptr};
};

}  // namespace API
