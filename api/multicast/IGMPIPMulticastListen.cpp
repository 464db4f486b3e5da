/*
 * Builds an IGMPv3 listen schedule on the server through its member session. The filter and source
 * calls go to fListen, which sends each change for this schedule and keeps the values the server
 * accepted.
 */
#include "api/multicast/IGMPIPMulticastListen.h"

#include "api/multicast/IGMPv3MemberSession.h"

namespace API {

using Wire = Detail::IGMPFamily::Wire;

IGMPIPMulticastListen::IGMPIPMulticastListen(IGMPv3MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateListenSchedule>(), Wire::kListenSchedule) {
    // The starting exclude filter is sent once the server's schedule exists, so the server and the
    // kept filter agree from the start.
    fListen.SendInitialFilter(*this);
}

IGMPIPMulticastListen::~IGMPIPMulticastListen() = default;

void IGMPIPMulticastListen::SourceFilterSet(MulticastSourceFilter filter) { fListen.SetFilter(*this, filter); }

MulticastSourceFilter IGMPIPMulticastListen::SourceFilterGet() const { return fListen.Filter(); }

void IGMPIPMulticastListen::MulticastSourcesSet(std::vector<std::string> sources) {
    fListen.SetSources(*this, sources);
}

std::vector<std::string> IGMPIPMulticastListen::MulticastSourcesGet() const { return fListen.Sources(); }

}  // namespace API
