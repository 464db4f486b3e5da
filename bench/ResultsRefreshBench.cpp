// The batched results refresh (one "/Batch" request per class and
// connection) against refreshing each result on its own, for the transmit
// results (1,000 stream snapshots, 1,000 frame snapshots and 1,000 stream
// run-time statuses: three classes) and the receive results (200 each of
// basic triggers, size distribution triggers, out-of-sequence checkers,
// basic latency receivers and latency trackers, with their snapshots and
// histories: nine classes). The counters show the time per result.
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratios.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/rx/LatencyBasic.h"
#include "api/rx/LatencyBasicResultHistory.h"
#include "api/rx/LatencyBasicResultSnapshot.h"
#include "api/rx/LatencyDistribution.h"
#include "api/rx/LatencyDistributionResultHistory.h"
#include "api/rx/LatencyDistributionResultSnapshot.h"
#include "api/rx/OutOfSequence.h"
#include "api/rx/OutOfSequenceResultHistory.h"
#include "api/rx/OutOfSequenceResultSnapshot.h"
#include "api/rx/TriggerBasic.h"
#include "api/rx/TriggerBasicResultHistory.h"
#include "api/rx/TriggerBasicResultSnapshot.h"
#include "api/rx/TriggerSizeDistribution.h"
#include "api/rx/TriggerSizeDistributionResultSnapshot.h"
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

// A simulated server with one port, and the results a setup made on it.
class RefreshSetup {
public:
    RefreshSetup() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::LoadspringServer* server = fRoot->ServerAdd("127.0.0.1", fSim.port(), 5000000000LL);
        fPort = server->InterfaceGetByName("trunk-1-1")->PortCreate();
    }

    API::Loadspring& Root() { return *fRoot; }
    const std::vector<API::AbstractRefreshableResult*>& Results() const { return fResults; }
    // The journal keeps every request: emptied between runs.
    void Forget() { fSim.clearJournal(); }

protected:
    API::LoadspringPort& Port() { return *fPort; }
    void Keep(API::AbstractRefreshableResult* result) { fResults.push_back(result); }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::Areas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    API::LoadspringPort* fPort = nullptr;
    std::vector<API::AbstractRefreshableResult*> fResults;
};

// 1,000 streams of one frame each: every stream's and frame's snapshot and every stream's status.
class TransmitResults : public RefreshSetup {
public:
    TransmitResults() {
        for (int i = 0; i < 1000; ++i) {
            API::Stream* stream = Port().TxStreamAdd();
            Keep(stream->ResultGet());
            Keep(stream->FrameAdd()->ResultGet());
            Keep(stream->StatusGet());
        }
        Forget();
    }
};

// 200 receive objects of each kind: the snapshot and, where there is one, the history of each.
class ReceiveResults : public RefreshSetup {
public:
    ReceiveResults() {
        for (int i = 0; i < 200; ++i) {
            KeepBoth(Port().RxTriggerBasicAdd());
            Keep(Port().RxTriggerSizeDistributionAdd()->ResultGet());
            KeepBoth(Port().RxOutOfSequenceBasicAdd());
            KeepBoth(Port().RxLatencyBasicAdd());
            KeepBoth(Port().RxLatencyDistributionAdd());
        }
        Forget();
    }

private:
    template <class Receiver>
    void KeepBoth(Receiver* receiver) {
        Keep(receiver->ResultGet());
        Keep(receiver->ResultHistoryGet());
    }
};

void PerResult(benchmark::State& state, std::size_t results) {
    state.counters["per_result"] = benchmark::Counter(
        static_cast<double>(results), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class Setup>
void BM_ResultsRefreshBatched(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        setup.Root().ResultsRefresh(setup.Results());  // one request per class
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}

template <class Setup>
void BM_ResultsRefreshSingle(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        for (API::AbstractRefreshableResult* result : setup.Results()) result->Refresh();
        setup.Forget();
    }
    PerResult(state, setup.Results().size());
}

BENCHMARK_TEMPLATE(BM_ResultsRefreshBatched, TransmitResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, TransmitResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshBatched, ReceiveResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, ReceiveResults)->UseRealTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterRatio transmitRefreshRatio(
    {"refresh of 1,000 stream + 1,000 frame snapshots + 1,000 statuses, batched vs singly",
     "BM_ResultsRefreshBatched<TransmitResults>/real_time", "BM_ResultsRefreshSingle<TransmitResults>/real_time", 0.5,
     true});
lsbench::RegisterRatio receiveRefreshRatio(
    {"refresh of the snapshots and histories of 200 receive objects of each kind, batched vs singly",
     "BM_ResultsRefreshBatched<ReceiveResults>/real_time", "BM_ResultsRefreshSingle<ReceiveResults>/real_time", 0.5,
     true});

}  // namespace
