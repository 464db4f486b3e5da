// Memory of 10,000 streams of one frame each on one port, on both sides, and
// whether it comes back: the streams are created, then destroyed and created
// again 10 times.
//
// The simulated server runs as a process of its own (loadspring-sim, on a
// free port), so the two sides' heaps are apart. The client's side is its
// heap's in-use bytes (mallinfo2: chunks in use plus mapped blocks) and its
// resident size (/proc/self/statm); the server's side its resident size
// (VmRSS of /proc/PID/status). The counters show the bytes per stream (with
// its frame) and the growth from the first round of destroying and creating
// again to the last (the first round leaves the heap in the shape it keeps);
// the figures after the ratios list every round.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Ratios.h"
#include "SimProcess.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "api/stream/Stream.h"

namespace {

constexpr int kStreams = 10000;
constexpr int kRounds = 10;

long long ClientInUseBytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

long long ClientResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

struct Sample {
    long long clientInUse;
    long long clientResident;
    long long simResident;
};

// What each round left (streams created), for the figures; [0] is the first creation.
std::vector<Sample> gRounds;
Sample gEmpty{};

class StreamMemory {
public:
    StreamMemory() {
        API::LoadspringServer* server = fRoot->ServerAdd("127.0.0.1", fSim.Port(), 5000000000LL);
        fPort = server->InterfaceGetByName("trunk-1-1")->PortCreate();
    }

    void Create() {
        for (int i = 0; i < kStreams; ++i) fPort->TxStreamAdd()->FrameAdd();
    }
    // Every stream with its frame ("Stream.Destroy" not awaited).
    void Destroy() {
        for (API::Stream* stream : fPort->TxStreamGet()) fPort->TxStreamRemove(*stream);
    }
    // After a blocking request the server has handled every destroy sent before it.
    Sample Measure() {
        benchmark::DoNotOptimize(fPort->MDLGet());
        return Sample{ClientInUseBytes(), ClientResidentBytes(), fSim.ResidentBytes()};
    }

private:
    lsbench::SimProcess fSim;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    API::LoadspringPort* fPort = nullptr;
};

double PerStream(long long bytes) { return static_cast<double>(bytes) / kStreams; }

void BM_StreamMemory(benchmark::State& state) {
    gRounds.clear();
    for (auto _ : state) {
        StreamMemory memory;
        gEmpty = memory.Measure();
        memory.Create();
        gRounds.push_back(memory.Measure());
        for (int round = 1; round <= kRounds; ++round) {
            memory.Destroy();
            memory.Create();
            gRounds.push_back(memory.Measure());
        }
    }
    const Sample& created = gRounds.front();
    const Sample& first = gRounds.at(1);
    const Sample& last = gRounds.back();
    state.counters["client_B_per_stream"] = PerStream(created.clientInUse - gEmpty.clientInUse);
    state.counters["client_rss_B_per_stream"] = PerStream(created.clientResident - gEmpty.clientResident);
    state.counters["sim_rss_B_per_stream"] = PerStream(created.simResident - gEmpty.simResident);
    state.counters["client_growth_B"] = static_cast<double>(last.clientInUse - first.clientInUse);
    state.counters["client_rss_growth_B"] = static_cast<double>(last.clientResident - first.clientResident);
    state.counters["sim_rss_growth_B"] = static_cast<double>(last.simResident - first.simResident);
}
BENCHMARK(BM_StreamMemory)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

std::string Megabytes(long long bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%8.2f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// Growth from round 1 to the last round, against the bytes the 10,000 streams
// took when first created (`streams`). In-use bytes are the leak measure
// (bound 1 %); a resident size also keeps the pages the allocator holds on to
// (bound 5 %). The client's resident growth is set against the streams' heap
// share, not against the resident size they added: earlier benchmarks of the
// same run leave freed pages that the streams reuse, so that size can be near
// zero.
std::string GrowthLine(const char* side, long long first, long long last, long long streams, double bound) {
    const long long growth = last - first;
    const double share = streams > 0 ? 100.0 * static_cast<double>(growth) / static_cast<double>(streams) : 0;
    char line[256];
    std::snprintf(line, sizeof line, "%-48s %+10lld B = %+6.2f %% of the streams' share  (target <= %.0f %%) %s", side,
                  growth, share, bound, share <= bound ? "met" : "MISSED");
    return line;
}

lsbench::RegisterFigure clientPerStream({"client heap per stream with its frame",
                                         "BM_StreamMemory/iterations:1/real_time", "client_B_per_stream", 1, "B", 2000,
                                         true});

lsbench::RegisterFigure memoryRounds([](const lsbench::Results&) -> std::string {
    if (gRounds.empty()) return std::string();
    std::ostringstream text;
    text << "10,000 streams with a frame each: client in use, client RSS, sim RSS\n"
         << "    no streams   " << Megabytes(gEmpty.clientInUse) << Megabytes(gEmpty.clientResident)
         << Megabytes(gEmpty.simResident) << "\n";
    for (std::size_t round = 0; round < gRounds.size(); ++round) {
        text << (round == 0 ? "    created      "
                            : "    round " + std::to_string(round) + (round < 10 ? "      " : "     "))
             << Megabytes(gRounds[round].clientInUse) << Megabytes(gRounds[round].clientResident)
             << Megabytes(gRounds[round].simResident) << "\n";
    }
    const Sample& created = gRounds.front();
    const Sample& first = gRounds.at(1);
    const Sample& last = gRounds.back();
    const long long clientHeapShare = created.clientInUse - gEmpty.clientInUse;
    text << "  "
         << GrowthLine("client in use, round 10 vs round 1", first.clientInUse, last.clientInUse, clientHeapShare, 1.0)
         << "\n  "
         << GrowthLine("client RSS, round 10 vs round 1", first.clientResident, last.clientResident, clientHeapShare,
                       5.0)
         << "\n  "
         << GrowthLine("sim RSS, round 10 vs round 1", first.simResident, last.simResident,
                       created.simResident - gEmpty.simResident, 5.0);
    return text.str();
});

}  // namespace
