// What a connection costs when nothing goes right and when nothing happens:
//
// - a lost connection with 1,000 requests pending: the time from the server
//   closing the connection until every one of those requests has failed, and
//   a new connection working afterwards;
// - an idle connection: the CPU the client's threads use over 10 s, right
//   after connecting and right after a burst of requests (the brief poll
//   after work must end, not keep a core busy).
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Ratios.h"
#include "SimProcess.h"
#include "rpc/Client.h"
#include "rpc/Command.h"
#include "rpc/Server.h"
#include "types/ServerCommands.h"

namespace Morvanta {
namespace Communication {
namespace Bench {
LS_COMMAND(HeldReply, int, int);  // never answered
LS_COMMAND(FreshPing, int, int);  // answered with its argument
}  // namespace Bench
}  // namespace Communication
}  // namespace Morvanta

namespace {

using namespace Morvanta::RPC;
namespace Commands = Morvanta::Communication;
using Clock = std::chrono::steady_clock;

constexpr int kPending = 1000;

// A server on its own thread that holds every "Bench.HeldReply" unanswered
// and answers "Bench.FreshPing"; drop() closes the connection that sent the
// held requests.
class HoldingServer {
public:
    HoldingServer() {
        fServer.registerCommandImpl("Bench.HeldReply",
                                    [this](ClientSession& session, RecursiveAttribute, Server::Completion done) {
                                        fSession = &session;
                                        fHeld.push_back(std::move(done));
                                        fArrived.fetch_add(1);
                                    });
        fServer.registerCommandImpl("Bench.FreshPing",
                                    [](ClientSession&, RecursiveAttribute args, Server::Completion done) {
                                        done(RecursiveAttribute(args.require<RecursiveAttribute>().at(0)));
                                    });
        fPort = fServer.open("127.0.0.1", 0);
        fThread = std::thread([this] { fServer.run(); });
    }
    ~HoldingServer() {
        fServer.post_task([this] { fHeld.clear(); });
        fServer.stop();
        fThread.join();
    }
    HoldingServer(const HoldingServer&) = delete;
    HoldingServer& operator=(const HoldingServer&) = delete;

    std::uint16_t port() const { return fPort; }

    bool waitArrived(int count, std::chrono::milliseconds timeout) const {
        const auto until = Clock::now() + timeout;
        while (fArrived.load() < count) {
            if (Clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }

    // Closes the held requests' connection on the loop; the future holds the
    // instant just before the close.
    std::future<Clock::time_point> drop() {
        auto when = std::make_shared<std::promise<Clock::time_point>>();
        std::future<Clock::time_point> dropped = when->get_future();
        fServer.post_task([this, when] {
            when->set_value(Clock::now());
            if (fSession) fSession->close();
            fSession = nullptr;
        });
        return dropped;
    }

private:
    Server fServer;
    std::uint16_t fPort = 0;
    std::thread fThread;
    std::atomic<int> fArrived{0};
    // Loop thread only.
    ClientSession* fSession = nullptr;
    std::vector<Server::Completion> fHeld;
};

// Whether a fresh connection to a fresh server makes a round trip.
bool NewConnectionWorks() {
    try {
        HoldingServer server;
        Client client("127.0.0.1", server.port(), 5);
        return client.send<Commands::Bench::FreshPing>(41) == 41;
    } catch (...) {
        return false;
    }
}

// The time runs from the server closing the connection until the caller has
// seen the last of its 1,000 pending requests fail (manual time); the
// connecting and sending before it are not counted.
void BM_LostConnectionPendingFail(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        HoldingServer server;
        Client client("127.0.0.1", server.port(), 5);
        std::vector<Future<int>> pending;
        pending.reserve(kPending);
        for (int i = 0; i < kPending; ++i) pending.push_back(client.send_async<Commands::Bench::HeldReply>(i));
        if (!server.waitArrived(kPending, std::chrono::seconds(10))) {
            state.SkipWithError("the server did not receive every request");
            break;
        }
        std::future<Clock::time_point> dropped = server.drop();
        int failed = 0;
        for (Future<int>& request : pending) {
            if (!request.wait_for(std::chrono::seconds(5))) break;
            try {
                request.get();
                break;  // a reply on a closed connection
            } catch (...) {
                ++failed;
            }
        }
        const Clock::time_point allFailed = Clock::now();
        if (failed != kPending) {
            state.SkipWithError("a pending request did not fail within 5 s of the drop");
            break;
        }
        const double seconds = std::chrono::duration<double>(allFailed - dropped.get()).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);

        // The lost connection refuses what comes after at once.
        Future<int> late = client.send_async<Commands::Bench::HeldReply>(0);
        if (!late.wait_for(std::chrono::seconds(1))) {
            state.SkipWithError("a request sent after the drop is still pending after 1 s");
            break;
        }
        if (!NewConnectionWorks()) {
            state.SkipWithError("no round trip on a new connection after the drop");
            break;
        }
    }
    state.counters["worst_ms"] = worst * 1e3;
}
BENCHMARK(BM_LostConnectionPendingFail)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

lsbench::RegisterFigure lostConnection({"lost connection, 1,000 pending: all failed (worst)",
                                        "BM_LostConnectionPendingFail/iterations:20/manual_time", "worst_ms", 1, "ms",
                                        100, true});

// ---- idle CPU ---------------------------------------------------------------------------

std::set<int> Threads() {
    std::set<int> ids;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.') ids.insert(std::atoi(entry->d_name));
        ::closedir(dir);
    }
    return ids;
}

// The CPU time a thread of this process has run, in nanoseconds (the
// scheduler's own account, not sampled ticks).
double ThreadCpuNanoseconds(int tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    double running = 0;
    stat >> running;
    return running;
}

double ProcessCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One idle connection watched for 10 s: the CPU of the threads the Client
// started (its input/output thread), told apart from the rest of the process
// by comparing the thread lists before and after connecting; the server is
// another process. With range(0) == 1, a burst of 1,000 pipelined and 200
// blocking requests comes just before the 10 s.
void BM_IdleConnectionCpu(benchmark::State& state) {
    std::unique_ptr<lsbench::SimProcess> sim;
    try {
        sim = std::make_unique<lsbench::SimProcess>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const std::set<int> before = Threads();
    Client client("127.0.0.1", static_cast<std::uint16_t>(sim->Port()), 5);
    std::vector<int> clientThreads;
    for (int tid : Threads())
        if (!before.count(tid)) clientThreads.push_back(tid);
    if (clientThreads.empty()) {
        state.SkipWithError("the client started no thread");
        return;
    }
    for (auto _ : state) {
        const auto clientCpu = [&clientThreads] {
            double nanoseconds = 0;
            for (int tid : clientThreads) nanoseconds += ThreadCpuNanoseconds(tid);
            return nanoseconds;
        };
        if (state.range(0) == 1) {
            const double burstStart = clientCpu();
            std::vector<Future<long long>> burst;
            for (int i = 0; i < 1000; ++i) burst.push_back(client.send_async<Commands::Server::GetCurrentTimestamp>());
            for (Future<long long>& reply : burst) reply.get();
            for (int i = 0; i < 200; ++i) client.send<Commands::Server::GetCurrentTimestamp>();
            // The burst's own work must show in the account, or the idle figure would prove nothing.
            const double burstCpu = clientCpu() - burstStart;
            state.counters["burst_client_cpu_ms"] = burstCpu * 1e-6;
            if (burstCpu <= 0) {
                state.SkipWithError("the client thread's CPU time does not show the burst");
                break;
            }
        }
        const double threadsBefore = clientCpu();
        const double processBefore = ProcessCpuSeconds();
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["client_cpu_percent"] = (clientCpu() - threadsBefore) * 1e-9 / wall * 100;
        state.counters["process_cpu_percent"] = (ProcessCpuSeconds() - processBefore) / wall * 100;
    }
    if (client.send<Commands::Server::GetCurrentTimestamp>() < 0) state.SkipWithError("no round trip after idling");
}
BENCHMARK(BM_IdleConnectionCpu)
    ->ArgName("after_burst")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

lsbench::RegisterFigure idleCpu({"idle connection: client thread CPU over 10 s",
                                 "BM_IdleConnectionCpu/after_burst:0/iterations:1/real_time", "client_cpu_percent", 1,
                                 "%", 1, true});
lsbench::RegisterFigure idleCpuAfterBurst({"idle after a burst: client thread CPU over 10 s",
                                           "BM_IdleConnectionCpu/after_burst:1/iterations:1/real_time",
                                           "client_cpu_percent", 1, "%", 1, true});

}  // namespace
