// Round trips and pipelined sends through Client and Server on loopback,
// against a raw blocking TCP ping-pong of the same bytes.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "Ratios.h"
#include "rpc/Client.h"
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

// A server answering "Bench.Ping" with its integer argument, on its own thread.
class PingServer {
public:
    PingServer() {
        fServer.registerCommandImpl("Bench.Ping", [](ClientSession&, RecursiveAttribute args, Server::Completion done) {
            done(Detail::MakeReadyFuture(RecursiveAttribute(args.require<RecursiveAttribute>().at(1))));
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

void NoDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void BM_RawTcpPingPong(benchmark::State& state) {
    const std::string request =
        MessageProtocol::Message(Serialize(RecursiveAttribute(std::vector<RecursiveAttribute>{
                                     Pack(std::string("Bench.Ping")), Pack(std::make_tuple(RemoteId(7), 1))})))
            .data();
    const std::string reply =
        MessageProtocol::Message(Serialize(RecursiveAttribute(std::vector<RecursiveAttribute>{Pack(100), Pack(1)})))
            .data();

    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

    std::thread echo([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        NoDelay(fd);
        std::string buf(request.size(), '\0');
        while (ReadAll(fd, &buf[0], buf.size()) && WriteAll(fd, reply)) {
        }
        ::close(fd);
    });
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    NoDelay(fd);
    std::string in(reply.size(), '\0');
    for (auto _ : state) {
        WriteAll(fd, request);
        ReadAll(fd, &in[0], in.size());
    }
    ::close(fd);
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_RawTcpPingPong)->UseRealTime();

lsbench::RegisterRatio roundTrip({"round trip through Client and Server vs raw TCP",
                                  "BM_ClientServerRoundTrip/real_time", "BM_RawTcpPingPong/real_time", 1.3, true});
lsbench::RegisterRatio pipelined({"pipelined non-blocking sends (commands per second)",
                                  "BM_ClientServerPipelined/1000/real_time", "", 100000, false});

}  // namespace
