// One script, many test servers: the batched refresh of every port's receive
// snapshot on 16 simulated servers of 64 ports each, against the same on one
// of them. The refresh sends every connection's request before it waits for
// the first reply, so it should take about as long as the slowest connection,
// not the sum of all (16 times one).
#include <benchmark/benchmark.h>

#include <sys/epoll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RawPeer.h"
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

// What starting one connection's batch costs the script's thread when the
// server is asleep, as every simulated server is between two refreshes: a
// raw loopback send of the batch request's size (116 bytes) to a sleeping
// peer. The sender pays for the peer's wake-up, so a 16-server refresh costs
// the script's thread 16 of them in a row, however well the connections
// overlap otherwise.
void BM_SendWakingASleepingPeer(benchmark::State& state) {
    // The far end sleeps in epoll_wait between requests, as a server's loop does.
    lsbench::RawPeer peer([](int fd) {
        const int poller = ::epoll_create1(0);
        epoll_event interest{};
        interest.events = EPOLLIN | EPOLLET;
        ::epoll_ctl(poller, EPOLL_CTL_ADD, fd, &interest);
        char buffer[4096];
        for (bool open = true; open;) {
            epoll_event ready;
            ::epoll_wait(poller, &ready, 1, -1);
            for (;;) {  // edge-triggered: read until the socket has no more
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0) continue;
                open = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
                break;
            }
        }
        ::close(poller);
    });
    const std::string request(116, 'x');
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::microseconds(300));  // the far end is asleep again
        const auto start = std::chrono::steady_clock::now();
        const bool sent =
            ::send(peer.fd(), request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!sent) {
            state.SkipWithError("send failed");
            break;
        }
    }
}
BENCHMARK(BM_SendWakingASleepingPeer)->UseManualTime()->Unit(benchmark::kMicrosecond);

lsbench::RegisterRatio manyServers({"refresh of 64 port snapshots on each of 16 servers vs on one (the sum: 16)",
                                    "BM_ManyServersRefresh<16>/real_time", "BM_ManyServersRefresh<1>/real_time", 2.0,
                                    true});

// The part of the ratio above that only the sends' wake-ups make: 16 of them
// against the whole refresh on one server.
lsbench::RegisterFigure wakeFloor([](const lsbench::Results& results) -> std::string {
    double wake = 0, one = 0;
    if (!results.value("BM_SendWakingASleepingPeer/manual_time", "", wake) ||
        !results.value("BM_ManyServersRefresh<1>/real_time", "", one) || one <= 0) {
        return std::string();
    }
    char line[256];
    std::snprintf(line, sizeof line, "%-72s %7.2f  (%.1f us a send, against %.0f us)",
                  "16 sends that wake a sleeping server vs the refresh on one server", 16 * wake / one, wake * 1e6,
                  one * 1e6);
    return line;
});

}  // namespace
