// The batched results refresh of transmit results: 1,000 stream snapshots,
// 1,000 frame snapshots and 1,000 stream run-time statuses of one connection
// refreshed together (one "/Batch" request per class: three), against
// refreshing each on its own. The counters show the time per result.
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratios.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamResultSnapshot.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace {

constexpr int kStreams = 1000;

// A simulated server with one port of `kStreams` streams of one frame each,
// and the snapshots of every stream and frame and every stream's status.
class TransmitResults {
public:
    TransmitResults() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::LoadspringServer* server = fRoot->ServerAdd("127.0.0.1", fSim.port(), 5000000000LL);
        API::LoadspringPort* port = server->InterfaceGetByName("trunk-1-1")->PortCreate();
        for (int i = 0; i < kStreams; ++i) {
            API::Stream* stream = port->TxStreamAdd();
            fResults.push_back(stream->ResultGet());
            fResults.push_back(stream->FrameAdd()->ResultGet());
            fResults.push_back(stream->StatusGet());
        }
        fSim.clearJournal();
    }

    API::Loadspring& Root() { return *fRoot; }
    const std::vector<API::AbstractRefreshableResult*>& Results() const { return fResults; }
    // The journal keeps every request: emptied between runs.
    void Forget() { fSim.clearJournal(); }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::Areas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    std::vector<API::AbstractRefreshableResult*> fResults;
};

void PerResult(benchmark::State& state, std::size_t results) {
    state.counters["per_result"] = benchmark::Counter(
        static_cast<double>(results), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ResultsRefreshBatched(benchmark::State& state) {
    TransmitResults setup;
    for (auto _ : state) {
        setup.Root().ResultsRefresh(setup.Results());  // three requests: one per class
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}
BENCHMARK(BM_ResultsRefreshBatched)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ResultsRefreshSingle(benchmark::State& state) {
    TransmitResults setup;
    for (auto _ : state) {
        for (API::AbstractRefreshableResult* result : setup.Results()) result->Refresh();
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}
BENCHMARK(BM_ResultsRefreshSingle)->UseRealTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterRatio refreshRatio(
    {"refresh of 1,000 stream + 1,000 frame snapshots + 1,000 statuses, batched vs singly",
     "BM_ResultsRefreshBatched/real_time", "BM_ResultsRefreshSingle/real_time", 0.5, true});

}  // namespace
