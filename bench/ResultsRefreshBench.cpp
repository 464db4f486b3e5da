// The batched results refresh (one "/Batch" request per class and
// connection) against refreshing each result on its own, for the transmit
// results (1,000 stream snapshots, 1,000 frame snapshots and 1,000 stream
// run-time statuses: three classes) and the receive results (200 each of
// basic triggers, size distribution triggers, out-of-sequence checkers,
// basic latency receivers and latency trackers, with their snapshots and
// histories: nine classes) and the results of HTTP sessions (1,000 HTTP
// clients' sessions: the HTTP and the TCP snapshot and history of each, four
// classes) and the statistics of 1,000 ICMP echo sessions (one class). The
// counters show the time per result.
//
// How the batched refresh scales: the snapshots of 1,000, 10,000 and 100,000
// streams and of their frames (one frame each; two classes, so two requests)
// against the same two "/Batch" requests sent raw, their replies only waited
// for, the two alternating in one loop. The difference is the client's own
// work per result beyond the wire and the server; it should not grow with the
// count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Ratios.h"
#include "RefreshPairs.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/http/HTTPClient.h"
#include "api/http/HTTPMultiClient.h"
#include "api/http/HTTPMultiResults.h"
#include "api/http/HTTPMultiServer.h"
#include "api/http/HTTPResultHistory.h"
#include "api/http/HTTPResultSnapshot.h"
#include "api/http/HTTPSessionInfo.h"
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
#include "api/port/IPv4Configuration.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "api/session/ICMPEchoSession.h"
#include "api/session/ICMPEchoSessionInfo.h"
#include "api/session/ICMPProtocol.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameResultSnapshot.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamResultSnapshot.h"
#include "api/stream/StreamRuntimeStatus.h"
#include "api/tcp/TCPResultHistory.h"
#include "api/tcp/TCPResultSnapshot.h"
#include "api/tcp/TCPSessionInfo.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"
#include "types/Batch.h"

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
    // Once the requests are checked: the server keeps none, so that copying
    // them is no part of what is timed.
    void StopJournal() { fSim.keepJournal(false); }
    std::vector<loadspring::sim::SimServer::Request> Journal() const { return fSim.journal(); }
    const Morvanta::RPC::Client& Client() { return fPort->getClient(); }

    // Refreshes once and reads the journal: empty when the refresh sent one
    // "/Batch" request for each of `classes` classes; else what it sent.
    std::string CheckBatches(std::size_t classes) {
        Forget();
        Root().ResultsRefresh(Results());
        const auto journal = Journal();
        Forget();
        bool ok = journal.size() == classes;
        std::string sent;
        for (const auto& request : journal) {
            sent += (sent.empty() ? "" : ", ") + request.command;
            const std::string suffix = "/Batch";
            ok = ok && request.command.size() > suffix.size() &&
                 request.command.compare(request.command.size() - suffix.size(), suffix.size(), suffix) == 0;
        }
        return ok ? std::string()
                  : "expected one request per class, got " + std::to_string(journal.size()) + ": " + sent;
    }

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

// 1,000 HTTP clients' sessions: the HTTP and the TCP snapshot and history of each.
class SessionResults : public RefreshSetup {
public:
    static constexpr int kSessions = 1000;

    SessionResults() {
        for (int i = 0; i < kSessions; ++i) {
            API::HTTPSessionInfo* info = Port().ProtocolHttpClientAdd()->HttpSessionInfoGet();
            API::TCPSessionInfo* tcp = info->TcpSessionInfoGet();
            Keep(info->ResultGet());
            Keep(info->ResultHistoryGet());
            Keep(tcp->ResultGet());
            Keep(tcp->ResultHistoryGet());
        }
        Forget();
    }

    // One "/Batch" request per class: four.
    std::string CheckOneRequestPerClass() { return CheckBatches(4); }
};

// 1,000 ICMP echo sessions' statistics.
class EchoResults : public RefreshSetup {
public:
    EchoResults() {
        Port().Layer2EthIISet();
        Port().Layer3IPv4Set();
        API::ICMPProtocol* icmp = Port().Layer3IPv4Get()->ProtocolIcmpGet();
        for (int i = 0; i < 1000; ++i) Keep(icmp->SessionAdd()->SessionInfoGet());
        Forget();
    }

    // One "/Batch" request for the one class.
    std::string CheckOneRequestPerClass() { return CheckBatches(1); }
};

// 500 HTTP multi-session clients and 500 servers: the snapshot and the history of each.
class MultiSessionResults : public RefreshSetup {
public:
    MultiSessionResults() {
        for (int i = 0; i < 500; ++i) {
            API::HTTPMultiClient* client = Port().ProtocolHttpMultiClientAdd();
            Keep(client->ResultGet());
            Keep(client->ResultHistoryGet());
            API::HTTPMultiServer* server = Port().ProtocolHttpMultiServerAdd();
            Keep(server->ResultGet());
            Keep(server->ResultHistoryGet());
        }
        Forget();
    }

    // One "/Batch" request per class: the client's and the server's snapshot and history.
    std::string CheckOneRequestPerClass() { return CheckBatches(4); }
};

template <class Setup>
void BM_SessionResultsRefreshBatched(benchmark::State& state) {
    lsbench::RefreshBatched<Setup>(state);
}

// N streams of one frame each: every stream's and every frame's snapshot.
template <int N>
class StreamFrameSnapshots : public RefreshSetup {
public:
    static constexpr int kStreams = N;
    using StreamBatch =
        Morvanta::Communication::Batch<Morvanta::Communication::Bound<API::StreamResultFamily::GetCounters>>;
    using FrameBatch =
        Morvanta::Communication::Batch<Morvanta::Communication::Bound<API::FrameResultFamily::GetCounters>>;

    StreamFrameSnapshots() {
        for (int i = 0; i < N; ++i) {
            API::Stream* stream = Port().TxStreamAdd();
            API::Frame* frame = stream->FrameAdd();
            Keep(stream->ResultGet());
            Keep(frame->ResultGet());
            fStreams.Append(stream->getRemoteId());
            fFrames.Append(frame->getRemoteId());
        }
        Forget();
    }

    // The "/Batch" requests that the refresh of all results sends, in its order.
    const StreamBatch& Streams() const { return fStreams; }
    const FrameBatch& Frames() const { return fFrames; }

    // Refreshes once and reads the journal: empty when the refresh sent
    // exactly one "/Batch" request per class, naming every object; else what it sent.
    std::string CheckOneRequestPerClass() {
        Forget();
        Root().ResultsRefresh(Results());
        const auto journal = Journal();
        Forget();
        std::string sent;
        for (const auto& request : journal) sent += (sent.empty() ? "" : ", ") + request.command;
        const bool ok = journal.size() == 2 && journal[0].command == StreamBatch::Name() &&
                        journal[1].command == FrameBatch::Name() && journal[0].args == fStreams.Pack() &&
                        journal[1].args == fFrames.Pack();
        return ok ? std::string()
                  : "expected one request per class, got " + std::to_string(journal.size()) + ": " + sent;
    }

private:
    StreamBatch fStreams;
    FrameBatch fFrames;
};

template <class Setup>
void BM_ResultsRefreshBatched(benchmark::State& state) {
    Setup setup;
    lsbench::RefreshBatchedLoop(state, setup);
}

template <class Setup>
void BM_ResultsRefreshSingle(benchmark::State& state) {
    lsbench::RefreshEachAlone<Setup>(state);
}

BENCHMARK_TEMPLATE(BM_ResultsRefreshBatched, TransmitResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, TransmitResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshBatched, ReceiveResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, ReceiveResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SessionResultsRefreshBatched, SessionResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, SessionResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SessionResultsRefreshBatched, EchoResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, EchoResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SessionResultsRefreshBatched, MultiSessionResults)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ResultsRefreshSingle, MultiSessionResults)->UseRealTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The batched refresh of a setup's snapshots and the same "/Batch" requests
// sent raw (their replies only waited for), one after the other in every
// iteration, so that both see the same machine; a warm-up of each runs first.
// Counters, per result, the medians over the iterations: "refresh" and "raw"
// (seconds), and "beyond_wire", the client's own work (the refresh less the
// raw requests of the same iteration).
template <class Setup>
void BM_SnapshotsRefreshBeyondWire(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Setup setup;
    const std::string failure = setup.CheckOneRequestPerClass();  // the refresh's warm-up
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    const Morvanta::RPC::Client& client = setup.Client();
    const Morvanta::RPC::RecursiveAttribute streams = setup.Streams().Pack();
    const Morvanta::RPC::RecursiveAttribute frames = setup.Frames().Pack();
    const auto sendRaw = [&] {
        Morvanta::RPC::ReplyFuture streamReply = client.sendNamed(Setup::StreamBatch::Name(), streams);
        Morvanta::RPC::ReplyFuture frameReply = client.sendNamed(Setup::FrameBatch::Name(), frames);
        benchmark::DoNotOptimize(frameReply.get());
        benchmark::DoNotOptimize(streamReply.get());
    };
    sendRaw();
    setup.StopJournal();
    std::vector<double> refresh, raw, beyond;  // seconds per result, one entry per iteration
    const double results = static_cast<double>(setup.Results().size());
    const auto perResult = [results](Clock::duration d) { return std::chrono::duration<double>(d).count() / results; };
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        setup.Root().ResultsRefresh(setup.Results());
        const Clock::time_point refreshed = Clock::now();
        sendRaw();
        const Clock::time_point rawEnd = Clock::now();
        refresh.push_back(perResult(refreshed - start));
        raw.push_back(perResult(rawEnd - refreshed));
        beyond.push_back(refresh.back() - raw.back());
    }
    // Medians: an iteration that the machine interrupted moves them little.
    state.counters["refresh"] = Median(refresh);
    state.counters["raw"] = Median(raw);
    state.counters["beyond_wire"] = Median(beyond);
}

using Snapshots1k = StreamFrameSnapshots<1000>;
using Snapshots10k = StreamFrameSnapshots<10000>;
using Snapshots100k = StreamFrameSnapshots<100000>;
// Long enough for a few iterations of the largest, whose first ones page in memory.
BENCHMARK_TEMPLATE(BM_SnapshotsRefreshBeyondWire, Snapshots1k)
    ->MinTime(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SnapshotsRefreshBeyondWire, Snapshots10k)
    ->MinTime(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SnapshotsRefreshBeyondWire, Snapshots100k)
    ->MinTime(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The counter of the setup's benchmark (its name carries its minimum time); false when it did not run.
bool SnapshotCounter(const lsbench::Results& results, const std::string& setup, const char* counter, double& out) {
    const std::string prefix = "BM_SnapshotsRefreshBeyondWire<" + setup + ">/";
    const auto found = results.counters.lower_bound(prefix);
    if (found == results.counters.end() || found->first.compare(0, prefix.size(), prefix) != 0) return false;
    return results.value(found->first, counter, out);
}

std::string BeyondWireLine(const lsbench::Results& results, const std::string& setup, int streams) {
    double beyond = 0, refresh = 0, raw = 0;
    if (!SnapshotCounter(results, setup, "beyond_wire", beyond) ||
        !SnapshotCounter(results, setup, "refresh", refresh) || !SnapshotCounter(results, setup, "raw", raw)) {
        return std::string();
    }
    char line[256];
    std::snprintf(
        line, sizeof line, "%-72s %7.3f us (refresh %.3f us, raw %.3f us)",
        ("batched refresh of " + std::to_string(streams) + " stream + frame snapshots, per result beyond the wire")
            .c_str(),
        beyond * 1e6, refresh * 1e6, raw * 1e6);
    return line;
}

// Linear growth keeps the time per result about the same; 20 % allows for the noise of a shared machine.
constexpr double kLinearBound = 1.2;

// The growth of the time per result beyond the wire from 1,000 streams to `setup`'s.
std::string GrowthLine(const lsbench::Results& results, const std::string& setup, const char* label) {
    double small = 0, large = 0;
    if (!SnapshotCounter(results, "Snapshots1k", "beyond_wire", small) ||
        !SnapshotCounter(results, setup, "beyond_wire", large) || small <= 0) {
        return std::string();
    }
    const double ratio = large / small;
    char line[256];
    std::snprintf(line, sizeof line, "%-72s %7.2f  (target <= %.2f: linear growth) %s", label, ratio, kLinearBound,
                  ratio <= kLinearBound ? "met" : "MISSED");
    return line;
}

lsbench::RegisterFigure smallBeyondWire([](const lsbench::Results& results) {
    return BeyondWireLine(results, "Snapshots1k", 1000);
});
lsbench::RegisterFigure largeBeyondWire([](const lsbench::Results& results) {
    return BeyondWireLine(results, "Snapshots10k", 10000);
});
lsbench::RegisterFigure hugeBeyondWire([](const lsbench::Results& results) {
    return BeyondWireLine(results, "Snapshots100k", 100000);
});
lsbench::RegisterFigure beyondWireGrowth([](const lsbench::Results& results) {
    return GrowthLine(results, "Snapshots10k", "per result beyond the wire, 10,000 vs 1,000 streams");
});
lsbench::RegisterFigure beyondWireGrowthHuge([](const lsbench::Results& results) {
    return GrowthLine(results, "Snapshots100k", "per result beyond the wire, 100,000 vs 1,000 streams");
});

lsbench::RegisterRatio transmitRefreshRatio(
    {"refresh of 1,000 stream + 1,000 frame snapshots + 1,000 statuses, batched vs singly",
     "BM_ResultsRefreshBatched<TransmitResults>/real_time", "BM_ResultsRefreshSingle<TransmitResults>/real_time", 0.5,
     true});
lsbench::RegisterRatio receiveRefreshRatio(
    {"refresh of the snapshots and histories of 200 receive objects of each kind, batched vs singly",
     "BM_ResultsRefreshBatched<ReceiveResults>/real_time", "BM_ResultsRefreshSingle<ReceiveResults>/real_time", 0.5,
     true});
lsbench::RegisterRatio sessionRefreshRatio(
    {"refresh of 1,000 HTTP + 1,000 TCP session snapshots and histories, batched vs singly",
     "BM_SessionResultsRefreshBatched<SessionResults>/real_time", "BM_ResultsRefreshSingle<SessionResults>/real_time",
     0.5, true});

}  // namespace
