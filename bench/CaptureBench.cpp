// A capture of 100,000 small frames: the snapshot's refresh (100 pages of
// 1,000 frames, one frame object each) against the same pages fetched as raw
// requests, and its pcap save against writing the same records with the
// writer alone. The counters show the time per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Ratios.h"
#include "api/capture/CaptureRawPacket.h"
#include "api/capture/CaptureResultSnapshot.h"
#include "api/capture/PCAPWriter.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"
#include "types/CaptureCommands.h"

namespace {

namespace Wire = Morvanta::Communication::Capture;

// 100,000 frames in pages of 1,000 gives 100 page requests at offsets 0, 1,000, …, 99,000; kFrames
// is also what PerFrame divides the time by.
constexpr long long kFrames = 100000;
constexpr long long kPage = 1000;

// A simulated server whose one capture holds kFrames frames of 60 bytes, and
// that capture's snapshot with every frame downloaded.
class CaptureSetup {
public:
    // fSim is declared before fAreas, so it exists when fAreas is built from it. The recording is
    // filled before ResultGet, and the journal is emptied last so that no setup request is counted
    // as part of a run.
    CaptureSetup() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::LoadspringServer* server = fRoot->ServerAdd("127.0.0.1", fSim.port(), 5000000000LL);
        fCapture = server->InterfaceGetByName("trunk-1-1")->PortCreate()->RxCaptureBasicAdd();
        fAreas.captures.fill(fCapture->getRemoteId(), kFrames);
        fSnapshot = fCapture->ResultGet();
        fSim.clearJournal();
    }

    API::CaptureRawPacket& Capture() { return *fCapture; }
    API::CaptureResultSnapshot& Snapshot() { return *fSnapshot; }
    // Empties the snapshot and the server's recording, then fills the recording again.
    void Refill() {
        // The snapshot is cleared first so that the next Refresh downloads all 100,000 frames
        // again instead of finding them already held.
        fSnapshot->Clear();
        fAreas.captures.fill(fCapture->getRemoteId(), kFrames);
        fSim.clearJournal();
    }
    // The journal keeps every request: emptied between runs.
    void Forget() { fSim.clearJournal(); }

private:
    loadspring::sim::SimServer fSim;
    loadspring::sim::Areas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    API::CaptureRawPacket* fCapture = nullptr;
    API::CaptureResultSnapshot* fSnapshot = nullptr;
};

// The rate is kFrames times the iterations over the time, and kInvert turns it into seconds per
// frame: 50 ms an iteration gives 100,000 / 0.05 = 2,000,000 frames/s, shown as 0.5 µs a frame.
void PerFrame(benchmark::State& state) {
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CaptureRefresh(benchmark::State& state) {
    CaptureSetup setup;
    for (auto _ : state) {
        // Refill stays outside the timed part, so only Refresh's requests and their handling are
        // measured.
        state.PauseTiming();
        setup.Refill();
        state.ResumeTiming();
        setup.Snapshot().Refresh();  // status, 100 pages, status
    }
    PerFrame(state);
}
BENCHMARK(BM_CaptureRefresh)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CapturePagesRaw(benchmark::State& state) {
    CaptureSetup setup;
    // These are the snapshot's own client and remote id, so this loop sends the same sequence as
    // Refresh: one status request, 100 pages and a second status request.
    const Morvanta::RPC::Client& client = setup.Capture().getClient();
    const Morvanta::RPC::RemoteId& id = setup.Capture().getRemoteId();
    for (auto _ : state) {
        benchmark::DoNotOptimize(client.send<Wire::GetStatus>(id));
        for (long long offset = 0; offset < kFrames; offset += kPage) {
            Wire::CaptureResult page = client.send<Wire::GetFrames>(id, offset, kPage);
            benchmark::DoNotOptimize(page);
        }
        benchmark::DoNotOptimize(client.send<Wire::GetStatus>(id));
        // Forget stays outside the timed part; it keeps the journal from growing by 102 requests
        // every iteration.
        state.PauseTiming();
        setup.Forget();
        state.ResumeTiming();
    }
    PerFrame(state);
}
BENCHMARK(BM_CapturePagesRaw)->UseRealTime()->Unit(benchmark::kMillisecond);

// The static is built once per process, so both pcap benchmarks share one name, and the process id
// keeps concurrent runs from writing the same file.
const std::string& PcapFile() {
    static const std::string name = "/tmp/ls_bench_capture_" + std::to_string(::getpid()) + ".pcap";
    return name;
}

void BM_CapturePcapSave(benchmark::State& state) {
    CaptureSetup setup;
    // Each iteration rewrites the same file, which is removed once, after the loop.
    for (auto _ : state) setup.Snapshot().PcapSave(PcapFile());
    std::remove(PcapFile().c_str());
    PerFrame(state);
}
BENCHMARK(BM_CapturePcapSave)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PcapWriterRaw(benchmark::State& state) {
    // One 60-byte buffer, the size of the simulated frames, so both writers handle the same amount
    // of data.
    const std::vector<unsigned char> frame(60, 0x5A);
    for (auto _ : state) {
        // The writer is opened and closed inside each iteration, so those costs count here as they
        // do in PcapSave.
        API::Detail::PCAPWriter writer(PcapFile(), API::Detail::PCAPPrecision::Microseconds);
        for (long long i = 0; i < kFrames; ++i) writer.write(i, frame.data(), static_cast<unsigned int>(frame.size()));
        writer.Close();
    }
    std::remove(PcapFile().c_str());
    PerFrame(state);
}
BENCHMARK(BM_PcapWriterRaw)->UseRealTime()->Unit(benchmark::kMillisecond);

// These registrations are made at static initialisation. Each one pairs the snapshot path, named
// first, with its raw counterpart, named second, under a figure of 2.0.
lsbench::RegisterRatio refreshRatio({"capture refresh of 100,000 frames vs the same pages as raw requests",
                                     "BM_CaptureRefresh/real_time", "BM_CapturePagesRaw/real_time", 2.0, true});
lsbench::RegisterRatio saveRatio({"pcap save of 100,000 captured frames vs the writer alone",
                                  "BM_CapturePcapSave/real_time", "BM_PcapWriterRaw/real_time", 2.0, true});

}  // namespace
