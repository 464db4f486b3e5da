// Round trips and pipelined sends through Client and Server on loopback,
// against raw TCP exchanges of the same bytes: blocking, and (the floor of
// the round trip) polling briefly before each sleep as our loops do.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "RawPeer.h"
#include "Ratios.h"
#include "rpc/Client.h"
#include "rpc/EventLoop.h"
#include "rpc/Message.h"
#include "rpc/Server.h"

namespace Morvanta {
namespace Communication {
namespace Bench {
struct Ping {
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = int;
};
}  // namespace Bench
}  // namespace Communication
}  // namespace Morvanta

namespace {

using namespace Morvanta::RPC;
using lsbench::RawPeer;

// A server answering "Bench.Ping" with its integer argument, on its own thread.
class PingServer {
public:
    PingServer() {
        fServer.registerCommandImpl("Bench.Ping", [](ClientSession&, RecursiveAttribute args, Server::Completion done) {
            done(RecursiveAttribute(args.require<RecursiveAttribute>().at(1)));
        });
        fPort = fServer.open("127.0.0.1", 0);
        fThread = std::thread([this] { fServer.run(); });
    }
    ~PingServer() {
        fServer.stop();
        fThread.join();
    }
    std::uint16_t port() const { return fPort; }

private:
    Server fServer;
    std::uint16_t fPort = 0;
    std::thread fThread;
};

void BM_ClientServerRoundTrip(benchmark::State& state) {
    PingServer server;
    Client client("127.0.0.1", server.port(), 5);
    for (auto _ : state) benchmark::DoNotOptimize(client.send<Morvanta::Communication::Bench::Ping>(RemoteId(7), 1));
}
BENCHMARK(BM_ClientServerRoundTrip)->UseRealTime();

void BM_ClientServerPipelined(benchmark::State& state) {
    PingServer server;
    Client client("127.0.0.1", server.port(), 5);
    const int batch = static_cast<int>(state.range(0));
    std::vector<Future<int>> pending;
    pending.reserve(static_cast<std::size_t>(batch));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            pending.push_back(client.send_async<Morvanta::Communication::Bench::Ping>(RemoteId(7), i));
        for (auto& f : pending) benchmark::DoNotOptimize(f.get());
        pending.clear();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_ClientServerPipelined)->Arg(1000)->UseRealTime();

// ---- the baseline: the same request and reply bytes over blocking sockets ----

bool ReadAll(int fd, char* p, std::size_t n) {
    while (n) {
        const ssize_t r = ::read(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

bool WriteAll(int fd, const std::string& s) {
    const char* p = s.data();
    std::size_t n = s.size();
    while (n) {
        const ssize_t r = ::write(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// The request and reply frames of one Bench.Ping, as Client and Server write them.
struct PingFrames {
    std::string request =
        MessageProtocol::Message(Serialize(RecursiveAttribute(std::vector<RecursiveAttribute>{
                                     Pack(std::string("Bench.Ping")), Pack(std::make_tuple(RemoteId(7), 1))})))
            .data();
    std::string reply =
        MessageProtocol::Message(Serialize(RecursiveAttribute(std::vector<RecursiveAttribute>{Pack(100), Pack(1)})))
            .data();
};

void BM_RawTcpPingPong(benchmark::State& state) {
    const PingFrames frames;
    RawPeer peer([&frames](int fd) {
        std::string buf(frames.request.size(), '\0');
        while (ReadAll(fd, &buf[0], buf.size()) && WriteAll(fd, frames.reply)) {
        }
    });
    std::string in(frames.reply.size(), '\0');
    for (auto _ : state) {
        WriteAll(peer.fd(), frames.request);
        ReadAll(peer.fd(), &in[0], in.size());
    }
}
BENCHMARK(BM_RawTcpPingPong)->UseRealTime();

// Reads exactly n bytes as our event loops wait: after each event (the call,
// or bytes arriving) the reader keeps trying for `window` (rpc/EventLoop.h),
// yielding between tries, and only then sleeps in poll() until bytes come.
bool ReadPolling(int fd, char* p, std::size_t n, std::chrono::microseconds window) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point until = Clock::now() + window;
    while (n) {
        const ssize_t r = ::recv(fd, p, n, MSG_DONTWAIT);
        if (r > 0) {
            p += r;
            n -= static_cast<std::size_t>(r);
            until = Clock::now() + window;
            continue;
        }
        if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
        if (Clock::now() < until) {
            std::this_thread::yield();
            continue;
        }
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
        until = Clock::now() + window;
    }
    return true;
}

// The floor of our round trip: the same bytes, both ends polling as our loops do.
void BM_RawTcpPingPongPolling(benchmark::State& state) {
    const PingFrames frames;
    const std::chrono::microseconds window = kPollBeforeSleep;
    RawPeer peer([&frames, window](int fd) {
        std::string buf(frames.request.size(), '\0');
        while (ReadPolling(fd, &buf[0], buf.size(), window) && WriteAll(fd, frames.reply)) {
        }
    });
    std::string in(frames.reply.size(), '\0');
    for (auto _ : state) {
        WriteAll(peer.fd(), frames.request);
        ReadPolling(peer.fd(), &in[0], in.size(), window);
    }
}
BENCHMARK(BM_RawTcpPingPongPolling)->UseRealTime();

// Our server alone against the floor: the same bytes from a raw client that
// polls as our loops do.
void BM_RawClientServerRoundTrip(benchmark::State& state) {
    const PingFrames frames;
    PingServer server;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(server.port());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        state.SkipWithError("no connection to the server");
        return;
    }
    lsbench::NoDelay(fd);
    std::string in(frames.reply.size(), '\0');
    for (auto _ : state) {
        if (!WriteAll(fd, frames.request) || !ReadPolling(fd, &in[0], in.size(), kPollBeforeSleep)) {
            state.SkipWithError("the connection failed");
            break;
        }
    }
    ::close(fd);
}
BENCHMARK(BM_RawClientServerRoundTrip)->UseRealTime();

// The pipelined baseline: one thread writes the request frames back to back,
// one write each, then reads every reply; the far end answers all the whole
// requests of each read with one write.
void BM_RawTcpPipelined(benchmark::State& state) {
    const PingFrames frames;
    RawPeer peer([&frames](int fd) {
        std::string in(64 * 1024, '\0');
        std::string out;
        std::size_t pending = 0;  // bytes of a request not yet complete
        for (;;) {
            const ssize_t n = ::read(fd, &in[0], in.size());
            if (n <= 0) return;
            pending += static_cast<std::size_t>(n);
            out.clear();
            for (; pending >= frames.request.size(); pending -= frames.request.size()) out += frames.reply;
            if (!out.empty() && !WriteAll(fd, out)) return;
        }
    });
    const std::size_t batch = static_cast<std::size_t>(state.range(0));
    std::string in(frames.reply.size() * batch, '\0');
    for (auto _ : state) {
        for (std::size_t i = 0; i < batch; ++i) WriteAll(peer.fd(), frames.request);
        ReadAll(peer.fd(), &in[0], in.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch));
}
BENCHMARK(BM_RawTcpPipelined)->Arg(1000)->UseRealTime();

lsbench::RegisterRatio roundTrip({"round trip through Client and Server vs raw blocking TCP",
                                  "BM_ClientServerRoundTrip/real_time", "BM_RawTcpPingPong/real_time", 1.15, true});
lsbench::RegisterRatio roundTripFloor({"round trip through Client and Server vs raw TCP polling as our loops do",
                                       "BM_ClientServerRoundTrip/real_time", "BM_RawTcpPingPongPolling/real_time", 1.3,
                                       true});
lsbench::RegisterRatio serverFloor({"round trip of a raw polling client through Server vs raw TCP polling",
                                    "BM_RawClientServerRoundTrip/real_time", "BM_RawTcpPingPongPolling/real_time", 0,
                                    true});
lsbench::RegisterRatio pipelined({"pipelined non-blocking sends (commands per second)",
                                  "BM_ClientServerPipelined/1000/real_time", "", 300000, false});
lsbench::RegisterRatio pipelinedRatio({"pipelined sends vs raw pipelined TCP (time per command)",
                                       "BM_ClientServerPipelined/1000/real_time", "BM_RawTcpPipelined/1000/real_time",
                                       0, true});

}  // namespace
