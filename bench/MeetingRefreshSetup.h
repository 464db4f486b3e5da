#pragma once
// A meeting server in this process with its areas, joined by a root object,
// and the first device it reports: the base of the results-refresh
// benchmarks of endpoint objects. A derived setup makes its results on
// Device() and keeps them (Keep); CheckOneRequest() is what its
// CheckOneRequestPerClass() (RefreshPairs.h) asks.

#include <string>
#include <vector>

#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/Roamlet.h"
#include "api/server/Loadspring.h"
#include "sim/MeetingAreas.h"
#include "sim/core/SimServer.h"

namespace lsbench {

class MeetingRefreshSetup {
public:
    using Request = loadspring::sim::SimServer::Request;

    API::Loadspring& Root() { return *fRoot; }
    const std::vector<API::AbstractRefreshableResult*>& Results() const { return fResults; }
    // The journal keeps every request: emptied between runs.
    void Forget() { fSim.clearJournal(); }

protected:
    MeetingRefreshSetup() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::Gatherwell* meeting = fRoot->GatherwellAdd("127.0.0.1", fSim.port(), 5000000000LL);
        fDevice = meeting->DeviceGet(loadspring::sim::EndpointArea::Defaults().at(0).identifier);
    }

    API::Roamlet& Device() { return *fDevice; }
    void Keep(API::AbstractRefreshableResult* result) { fResults.push_back(result); }

    // Refreshes once: empty when it sent exactly one request and `expected`
    // holds for it; else what it sent.
    template <class Expected>
    std::string CheckOneRequest(Expected expected) {
        Forget();
        fRoot->ResultsRefresh(fResults);
        const std::vector<Request> journal = fSim.journal();
        Forget();
        std::string sent;
        for (const Request& request : journal) sent += (sent.empty() ? "" : ", ") + request.command;
        const bool ok = journal.size() == 1 && expected(journal[0]);
        return ok ? std::string() : "expected one batched request, got " + std::to_string(journal.size()) + ": " + sent;
    }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::MeetingAreas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    API::Roamlet* fDevice = nullptr;
    std::vector<API::AbstractRefreshableResult*> fResults;
};

}  // namespace lsbench
