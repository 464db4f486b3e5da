// One script, many test servers: the batched refresh of every port's receive
// snapshot on 16 simulated servers of 64 ports each, against the same on one
// of them. The refresh sends every connection's request before it waits for
// the first reply, so it should take about as long as the slowest connection,
// not the sum of all (16 times one).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Ratios.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/stream/LoadspringPortResultSnapshot.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace {

constexpr int kPortsPerServer = 64;

// A simulated server, in this process, with its areas.
struct SimulatedServer {
    SimulatedServer() : sim("127.0.0.1"), areas(sim) { sim.start(); }
    loadspring::sim::SimServer sim;
    loadspring::sim::Areas areas;
};

template <int Servers>
void BM_ManyServersRefresh(benchmark::State& state) {
    std::vector<std::unique_ptr<SimulatedServer>> sims;
    API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
    std::vector<API::AbstractRefreshableResult*> results;
    for (int s = 0; s < Servers; ++s) {
        sims.push_back(std::make_unique<SimulatedServer>());
        API::LoadspringServer* server = root->ServerAdd("127.0.0.1", sims.back()->sim.port(), 5000000000LL);
        API::LoadspringInterface* interface = server->InterfaceGetByName("trunk-1-1");
        for (int p = 0; p < kPortsPerServer; ++p) results.push_back(interface->PortCreate()->ResultGet());
        sims.back()->sim.clearJournal();
    }
    root->ResultsRefresh(results);
    for (const auto& server : sims) {
        const auto journal = server->sim.journal();
        if (journal.size() != 1) {
            const std::string failure = "expected one request per server, got " + std::to_string(journal.size()) +
                                        (journal.empty() ? std::string() : ", the first " + journal[0].command);
            state.SkipWithError(failure.c_str());
            return;
        }
        server->sim.keepJournal(false);
    }
    for (auto _ : state) root->ResultsRefresh(results);  // one request per connection
    state.counters["results"] = static_cast<double>(results.size());
}
BENCHMARK_TEMPLATE(BM_ManyServersRefresh, 1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ManyServersRefresh, 16)->UseRealTime()->Unit(benchmark::kMicrosecond);

lsbench::RegisterRatio manyServers({"refresh of 64 port snapshots on each of 16 servers vs on one (the sum: 16)",
                                    "BM_ManyServersRefresh<16>/real_time", "BM_ManyServersRefresh<1>/real_time", 2.0,
                                    true});

}  // namespace
