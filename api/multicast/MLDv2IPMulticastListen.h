#pragma once
// A server-side schedule that makes an MLDv2 listener session listen to its
// group, with the schedule's own filter and sources, when it fires
// ("MLD.CreateIPMulticastListenSchedule" with the session's remote id, then
// "MLD.Schedule.SetFilterMode" exclude). Owned by whoever made it; deleting
// it sends nothing. Once its session is gone, its commands raise and
// schedule groups skip it.

#include <string>
#include <vector>

#include "api/multicast/MulticastSourceFilter.h"
#include "api/multicast/MulticastFamily.h"
#include "api/server/ScheduleHelper.h"

namespace API {

class MLDv2MulticastListenerSession;

#ifndef SWIG
class MLDv2IPMulticastListen : public ScheduleHelper<MLDv2IPMulticastListen> {
#else
// Scripts see the schedule base; the helper only binds the client object.
class MLDv2IPMulticastListen : public Schedule {
#endif
public:
    /// A listen schedule of the session, created on the server with the filter
    /// exclude and no sources. When the filter is refused, the server's
    /// schedule is destroyed again (without waiting for the answer) and the
    /// error propagates.
    explicit MLDv2IPMulticastListen(MLDv2MulticastListenerSession& session);
    ~MLDv2IPMulticastListen() override;

    /// The filter the listen applies (sent to the server on every call); kept
    /// once the server accepted it. A value other than
    /// MulticastSourceFilter_Exclude or _Include raises and sends nothing.
    void SourceFilterSet(MulticastSourceFilter filter);
    /// The last accepted filter; MulticastSourceFilter_Exclude at first.
    MulticastSourceFilter SourceFilterGet() const;
    /// The sources the listen applies, IPv6 texts, sent to the server in full
    /// form; one bad text raises ConfigError and sends nothing.
    void MulticastSourcesSet(std::vector<std::string> sources);
    /// The last accepted sources, as given; empty at first.
    std::vector<std::string> MulticastSourcesGet() const;

private:
    Detail::FamilyListen<Detail::MLDFamily> fListen{MulticastSourceFilter::Exclude};
};

}  // namespace API
