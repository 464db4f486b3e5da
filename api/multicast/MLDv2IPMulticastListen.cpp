/*
 * A listen schedule of an MLDv2 session keeps its own filter and sources in fListen, starting at
 * exclude with no sources. Each setter sends to the server first and stores the value only after
 * the server accepts it.
 */
#include "api/multicast/MLDv2IPMulticastListen.h"

#include "api/multicast/MLDv2MulticastListenerSession.h"

namespace API {

using Wire = Detail::MLDFamily::Wire;

MLDv2IPMulticastListen::MLDv2IPMulticastListen(MLDv2MulticastListenerSession& session)
    : ScheduleHelper(session, session.Send<Wire::CreateListenSchedule>(), Wire::kListenSchedule) {
    // The server schedule exists by now, so the initial exclude filter is sent to it; if that is
    // refused, the schedule is destroyed without waiting and the error fails construction.
    fListen.SendInitialFilter(*this);
}

MLDv2IPMulticastListen::~MLDv2IPMulticastListen() = default;

void MLDv2IPMulticastListen::SourceFilterSet(MulticastSourceFilter filter) { fListen.SetFilter(*this, filter); }

MulticastSourceFilter MLDv2IPMulticastListen::SourceFilterGet() const { return fListen.Filter(); }

void MLDv2IPMulticastListen::MulticastSourcesSet(std::vector<std::string> sources) {
    fListen.SetSources(*this, sources);
}

// Returns the texts as the caller gave them, not their full form.
std::vector<std::string> MLDv2IPMulticastListen::MulticastSourcesGet() const { return fListen.Sources(); }

}  // namespace API
