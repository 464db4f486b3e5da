#pragma once
// A server-side schedule that makes an IGMPv3 member session listen to its
// group, with the schedule's own filter and sources, when it fires
// ("IGMP.CreateIPMulticastListenSchedule" with the session's remote id, then
// "IGMP.Schedule.SetFilterMode" exclude). Owned by whoever made it; deleting
// it sends nothing. Once its session is gone, its commands raise and
// schedule groups skip it.

#include <string>
#include <vector>

#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastFamily.h"
#include "api/server/ScheduleHelper.h"

namespace API {

class IGMPv3MemberSession;

#ifndef SWIG
class IGMPIPMulticastListen : public ScheduleHelper<IGMPIPMulticastListen> {
#else
// Scripts see the schedule base; the helper only binds the client object.
class IGMPIPMulticastListen : public Schedule {
#endif
public:
    /// A listen schedule of the session, created on the server with the filter
    /// exclude and no sources. When the filter is refused, the server's
    /// schedule is destroyed again (without waiting for the answer) and the
    /// error propagates.
    explicit IGMPIPMulticastListen(IGMPv3MemberSession& session);
    ~IGMPIPMulticastListen() override;

    /// The filter the listen applies (sent to the server on every call); kept
    /// once the server accepted it. A value other than
    /// MulticastSourceFilter_Exclude or _Include raises and sends nothing.
    void SourceFilterSet(MulticastSourceFilter filter);
    /// The last accepted filter; MulticastSourceFilter_Exclude at first.
    MulticastSourceFilter SourceFilterGet() const;
    /// The sources the listen applies, dotted IPv4 texts, sent to the server;
    /// one bad text raises ConfigError and sends nothing.
    void MulticastSourcesSet(std::vector<std::string> sources);
    /// The last accepted sources, as given; empty at first.
    std::vector<std::string> MulticastSourcesGet() const;

private:
    Detail::FamilyListen<Detail::IGMPFamily> fListen{MulticastSourceFilter::Exclude};
};

}  // namespace API
