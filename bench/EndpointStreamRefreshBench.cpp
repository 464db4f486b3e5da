// The batched results refresh of 1,000 endpoint stream snapshots of one
// endpoint device (one "Stream.GetCounters/Batch" request on the
// meeting-server connection) against refreshing each snapshot on its own.
// Before timing, one batched refresh must have sent exactly that one request,
// naming every stream; else the benchmark reports what it sent and skips. The
// counters show the time per result.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Ratios.h"
#include "RefreshPairs.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/StreamMobile.h"
#include "api/server/Loadspring.h"
#include "api/stream/StreamResultSnapshot.h"
#include "sim/MeetingAreas.h"
#include "sim/core/SimServer.h"
#include "types/Batch.h"

namespace {

class EndpointStreamSnapshots {
public:
    static constexpr int kStreams = 1000;
    using StreamBatch =
        Morvanta::Communication::Batch<Morvanta::Communication::Bound<API::StreamResultFamily::GetCounters>>;

    EndpointStreamSnapshots() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::Gatherwell* meeting = fRoot->GatherwellAdd("127.0.0.1", fSim.port(), 5000000000LL);
        const std::string identifier = loadspring::sim::EndpointArea::Defaults().at(0).identifier;
        API::Roamlet* device = meeting->DeviceGet(identifier);
        for (int i = 0; i < kStreams; ++i) {
            API::StreamMobile* stream = device->TxStreamAdd();
            fResults.push_back(stream->ResultGet());
            fStreams.Append(stream->getRemoteId());
        }
        fSim.clearJournal();
    }

    API::Loadspring& Root() { return *fRoot; }
    const std::vector<API::AbstractRefreshableResult*>& Results() const { return fResults; }
    void Forget() { fSim.clearJournal(); }

    // Refreshes once: empty when it sent exactly one "/Batch" request naming
    // every stream in order; else what it sent.
    std::string CheckOneRequestPerClass() {
        Forget();
        fRoot->ResultsRefresh(fResults);
        const auto journal = fSim.journal();
        Forget();
        std::string sent;
        for (const auto& request : journal) sent += (sent.empty() ? "" : ", ") + request.command;
        const bool ok =
            journal.size() == 1 && journal[0].command == StreamBatch::Name() && journal[0].args == fStreams.Pack();
        return ok ? std::string() : "expected one batched request, got " + std::to_string(journal.size()) + ": " + sent;
    }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::MeetingAreas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    std::vector<API::AbstractRefreshableResult*> fResults;
    StreamBatch fStreams;
};

void BM_EndpointStreamsRefreshBatched(benchmark::State& state) {
    lsbench::RefreshBatched<EndpointStreamSnapshots>(state);
}
void BM_EndpointStreamsRefreshSingle(benchmark::State& state) {
    lsbench::RefreshEachAlone<EndpointStreamSnapshots>(state);
}

BENCHMARK(BM_EndpointStreamsRefreshBatched)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndpointStreamsRefreshSingle)->UseRealTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterRatio endpointStreamRefreshRatio(
    {"refresh of 1,000 endpoint stream snapshots on a meeting-server connection, batched vs singly",
     "BM_EndpointStreamsRefreshBatched/real_time", "BM_EndpointStreamsRefreshSingle/real_time", 0.5, true});

}  // namespace
