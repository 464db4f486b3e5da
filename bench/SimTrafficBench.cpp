// The simulated server's counter query answers in closed form: a port's
// "Port.GetCounters" after 10^9 frames reached it costs what one after 10
// frames does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Ratios.h"
#include "rpc/Pack.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace {

using loadspring::sim::Areas;
using loadspring::sim::SimServer;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RemoteId;
using Tree = SimServer::Tree;

constexpr std::int64_t kGap = 1000000;  // 1 ms

Tree Args(std::vector<Tree> args) { return Tree(std::move(args)); }

// Two ports on a sim that is not started (requests run on the calling
// thread); a stream of one frame on the first sends `frames` frames to the
// second, and the clock moves past the last one.
struct Scene {
    explicit Scene(std::int64_t frames) {
        const RemoteId interface = areas.server.interfaceIds().at(0);
        for (int i = 0; i < 2; ++i) sim.dispatchForTest("Port.Create", Args({Pack(interface), Pack("bench")}));
        const RemoteId sender = areas.ports.ports().at(0).id;
        receiver = areas.ports.ports().at(1).id;
        sim.dispatchForTest("Stream.Create", Args({Pack(sender)}));
        const RemoteId stream = areas.streams.streams().at(0).id;
        sim.dispatchForTest("Stream.SetNumberOfFrames", Args({Pack(stream), Pack(static_cast<long long>(frames))}));
        sim.dispatchForTest("Stream.SetInterFrameGap", Args({Pack(stream), Pack(static_cast<long long>(kGap))}));
        sim.dispatchForTest("Frame.Create", Args({Pack(stream)}));
        sim.dispatchForTest("Stream.Start", Args({Pack(stream)}));
        sim.clock().advance(frames * kGap);
    }
    SimServer sim;
    Areas areas{sim};
    RemoteId receiver;
};

void BM_SimPortCounters(benchmark::State& state) {
    Scene scene(state.range(0));
    const Tree args = Args({Pack(scene.receiver)});
    for (auto _ : state) benchmark::DoNotOptimize(scene.sim.dispatchForTest("Port.GetCounters", args));
    // The reply must hold the frames counted (not a refusal of the query).
    if (scene.areas.traffic.received(scene.receiver, loadspring::sim::TransmitCounts::kSince, scene.sim.clock().now())
            .unicast.packets != state.range(0)) {
        state.SkipWithError("the receiving port did not count every frame");
    }
}
BENCHMARK(BM_SimPortCounters)->Arg(10)->Arg(1000000000);

lsbench::RegisterRatio simCounters({"sim port counters after 10^9 frames vs after 10", "BM_SimPortCounters/1000000000",
                                    "BM_SimPortCounters/10", 1.5, true});

}  // namespace
