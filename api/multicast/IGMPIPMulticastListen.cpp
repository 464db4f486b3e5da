#include "api/multicast/IGMPIPMulticastListen.h"

#include "api/multicast/IGMPv3MemberSession.h"
#include "types/ScheduleCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::IGMP;

IGMPIPMulticastListen::IGMPIPMulticastListen(IGMPv3MemberSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateIPMulticastListenSchedule>(), "IpMulticastListen") {
    try {
        SourceFilterSet(fListen.Filter());
    } catch (...) {
        SendNoWait<Morvanta::Communication::Schedule::Destroy>();
        throw;
    }
}

IGMPIPMulticastListen::~IGMPIPMulticastListen() = default;

void IGMPIPMulticastListen::SourceFilterSet(MulticastSourceFilter filter) {
    fListen.SetFilter(filter, [this](Wire::FilterMode mode) { Send<Wire::Schedule::SetFilterMode>(mode); });
}

MulticastSourceFilter IGMPIPMulticastListen::SourceFilterGet() const { return fListen.Filter(); }

void IGMPIPMulticastListen::MulticastSourcesSet(std::vector<std::string> sources) {
    fListen.SetSources(sources, [this](const std::vector<Morvanta::IPv4Address>& addresses) {
        Send<Wire::Schedule::SetSourceList>(addresses);
    });
}

std::vector<std::string> IGMPIPMulticastListen::MulticastSourcesGet() const { return fListen.Sources(); }

}  // namespace API
