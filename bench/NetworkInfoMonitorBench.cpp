// The batched results refresh of 1,000 network information monitor histories
// of one endpoint device (one "MobileDevice.NetworkInfoMonitorHistoryGet/Batch"
// request on the meeting-server connection) against refreshing each history
// on its own. The sim's clock does not move, so every fetch answers each
// monitor's running sample again and the histories keep one sample each. The
// counters show the time per result.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RefreshPairs.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/Roamlet.h"
#include "api/server/Loadspring.h"
#include "sim/MeetingAreas.h"
#include "sim/core/SimServer.h"

namespace {

class MonitorHistories {
public:
    static constexpr int kMonitors = 1000;

    MonitorHistories() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::Gatherwell* meeting = fRoot->GatherwellAdd("127.0.0.1", fSim.port(), 5000000000LL);
        const std::string identifier = loadspring::sim::EndpointArea::Defaults().at(0).identifier;
        API::DeviceInfo* info = meeting->DeviceGet(identifier)->DeviceInfoGet();
        for (int i = 0; i < kMonitors; ++i) fResults.push_back(info->NetworkInfoMonitorAdd()->ResultHistoryGet());
        fSim.clearJournal();
    }

    API::Loadspring& Root() { return *fRoot; }
    const std::vector<API::AbstractRefreshableResult*>& Results() const { return fResults; }
    void Forget() { fSim.clearJournal(); }

    // Refreshes once: empty when it sent exactly one "/Batch" request; else what it sent.
    std::string CheckOneRequestPerClass() {
        Forget();
        fRoot->ResultsRefresh(fResults);
        const auto journal = fSim.journal();
        Forget();
        std::string sent;
        for (const auto& request : journal) sent += (sent.empty() ? "" : ", ") + request.command;
        const bool ok = journal.size() == 1 && journal[0].command == "MobileDevice.NetworkInfoMonitorHistoryGet/Batch";
        return ok ? std::string() : "expected one batched request, got " + std::to_string(journal.size()) + ": " + sent;
    }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::MeetingAreas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    std::vector<API::AbstractRefreshableResult*> fResults;
};

void BM_MonitorHistoriesRefreshBatched(benchmark::State& state) { lsbench::RefreshBatched<MonitorHistories>(state); }
void BM_MonitorHistoriesRefreshSingle(benchmark::State& state) { lsbench::RefreshEachAlone<MonitorHistories>(state); }

BENCHMARK(BM_MonitorHistoriesRefreshBatched)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitorHistoriesRefreshSingle)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
