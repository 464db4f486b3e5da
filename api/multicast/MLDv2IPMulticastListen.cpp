#include "api/multicast/MLDv2IPMulticastListen.h"

#include "api/multicast/MLDv2MulticastListenerSession.h"
#include "types/ScheduleCommands.h"

namespace API {

namespace Wire = Morvanta::Communication::MLD;

MLDv2IPMulticastListen::MLDv2IPMulticastListen(MLDv2MulticastListenerSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateIPMulticastListenSchedule>(), "MLDv2IPMulticastListen") {
    try {
        SourceFilterSet(fListen.Filter());
    } catch (...) {
        SendNoWait<Morvanta::Communication::Schedule::Destroy>();
        throw;
    }
}

MLDv2IPMulticastListen::~MLDv2IPMulticastListen() = default;

void MLDv2IPMulticastListen::SourceFilterSet(MulticastSourceFilter filter) {
    fListen.SetFilter(filter, [this](Wire::FilterMode mode) { Send<Wire::Schedule::SetFilterMode>(mode); });
}

MulticastSourceFilter MLDv2IPMulticastListen::SourceFilterGet() const { return fListen.Filter(); }

void MLDv2IPMulticastListen::MulticastSourcesSet(std::vector<std::string> sources) {
    fListen.SetSources(sources, [this](const std::vector<Morvanta::IPv6Address>& addresses) {
        Send<Wire::Schedule::SetSourceList>(addresses);
    });
}

std::vector<std::string> MLDv2IPMulticastListen::MulticastSourcesGet() const { return fListen.Sources(); }

}  // namespace API
