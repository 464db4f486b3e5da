// The batched results refresh of receive results: the snapshots and
// histories of 500 basic triggers and 500 out-of-sequence checkers of one
// connection refreshed together (one "/Batch" request per class: four),
// against refreshing each on its own. The counters show the time per result.
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratios.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace {

constexpr int kReceivers = 500;  // of each kind

// A simulated server with one port of `kReceivers` triggers and as many
// checkers, and the snapshot and history of each.
class ReceiveResults {
public:
    ReceiveResults() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::LoadspringServer* server = fRoot->ServerAdd("127.0.0.1", fSim.port(), 5000000000LL);
        API::LoadspringPort* port = server->InterfaceGetByName("trunk-1-1")->PortCreate();
        for (int i = 0; i < kReceivers; ++i) {
            API::TriggerBasic* trigger = port->RxTriggerBasicAdd();
            fResults.push_back(trigger->ResultGet());
            fResults.push_back(trigger->ResultHistoryGet());
            API::OutOfSequence* checker = port->RxOutOfSequenceBasicAdd();
            fResults.push_back(checker->ResultGet());
            fResults.push_back(checker->ResultHistoryGet());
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

void BM_ReceiveResultsRefreshBatched(benchmark::State& state) {
    ReceiveResults setup;
    for (auto _ : state) {
        setup.Root().ResultsRefresh(setup.Results());  // four requests: one per class
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}
BENCHMARK(BM_ReceiveResultsRefreshBatched)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReceiveResultsRefreshSingle(benchmark::State& state) {
    ReceiveResults setup;
    for (auto _ : state) {
        for (API::AbstractRefreshableResult* result : setup.Results()) result->Refresh();
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}
BENCHMARK(BM_ReceiveResultsRefreshSingle)->UseRealTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterRatio receiveRefreshRatio(
    {"refresh of 500 trigger + 500 out-of-sequence snapshots and histories, batched vs singly",
     "BM_ReceiveResultsRefreshBatched/real_time", "BM_ReceiveResultsRefreshSingle/real_time", 0.5, true});

}  // namespace
