// The TCP tunnel of a port against a direct loopback connection to the same
// far peer (an echo server on 127.0.0.1):
//
// - throughput: a bulk transfer each way on one connection, written by one
//   thread and read back by another (local client -> tunnel -> the sim's TCP
//   socket -> echo peer, and back), against the same bytes sent straight to
//   the echo peer;
// - round trip: one 64-byte message echoed back, one at a time on one open
//   connection, against the same exchange with the echo peer directly.
//
// The simulated server runs in process, as the tests run it. A tunnel
// transfer of 256 MiB each way takes about 9 s here, so the full size is kept.
// The relay keeps one request for received bytes waiting at the server and
// writes the bytes as soon as its reply comes, so the tunnel's round trip is
// the hops through the client's connection and the sim, not a timer.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "../tests/cpp/TunnelPeers.h"
#include "Ratios.h"
#include "api/core/ChildObject.h"
#include "api/port/LoadspringPort.h"
#include "api/server/Loadspring.h"
#include "api/server/LoadspringInterface.h"
#include "api/server/LoadspringServer.h"
#include "api/session/TCPTunnel.h"
#include "sim/Areas.h"
#include "sim/core/SimServer.h"

namespace {

using tunneltest::FarPeer;
using tunneltest::LocalClient;

// The bytes sent each way per transfer: 256 MiB.
constexpr std::size_t kBulkBytes = std::size_t{256} << 20;
// The size of the message of the round trip.
constexpr std::size_t kMessageBytes = 64;

// A simulated server with one port, an echo peer on loopback and a started
// tunnel of the port to it.
class TunnelSetup {
public:
    TunnelSetup() : fSim("127.0.0.1"), fAreas(fSim) {
        fSim.start();
        API::LoadspringServer* server = fRoot->ServerAdd("127.0.0.1", fSim.port(), 5000000000LL);
        API::LoadspringPort* port = server->InterfaceGetByName("trunk-1-1")->PortCreate();
        fTunnel = port->TunnelTcpAdd();
        fTunnel->LocalPortSet(0);
        fTunnel->RemotePortSet(fFar.port());
        fTunnel->RemoteAddressSet("127.0.0.1");
        fTunnel->Start();
        const std::string text = fTunnel->DescriptionGet();
        const std::size_t at = text.find("  LocalPort: ");
        if (at != std::string::npos) fBound = static_cast<std::uint16_t>(std::stoi(text.substr(at + 13)));
    }
    ~TunnelSetup() { fTunnel->Stop(); }

    // The local port of the tunnel; 0 when it did not start.
    std::uint16_t TunnelPort() const { return fBound; }
    // The echo peer's own port.
    std::uint16_t DirectPort() const { return fFar.port(); }
    // The journal keeps every request: emptied between runs.
    void Forget() { fSim.clearJournal(); }

private:
    FarPeer fFar{FarPeer::Manner::Echo};
    loadspring::sim::SimServer fSim;
    loadspring::sim::Areas fAreas;
    API::ChildObject<API::Loadspring> fRoot = API::Detail::NewLoadspringRoot();
    API::TCPTunnel* fTunnel = nullptr;
    std::uint16_t fBound = 0;
};

// Sends `total` bytes from one thread while this one reads the echo of them
// back; true when every byte came back.
bool EchoBulk(LocalClient& client, std::size_t total) {
    std::thread writer([&client, total] {
        const std::string chunk(std::size_t{1} << 20, '\x5a');
        for (std::size_t sent = 0; sent < total; sent += chunk.size()) {
            if (!client.write(chunk)) return;
        }
    });
    std::vector<char> buffer(std::size_t{1} << 20);
    std::size_t received = 0;
    while (received < total) {
        const ssize_t n = recv(client.fd(), buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        received += static_cast<std::size_t>(n);
    }
    writer.join();
    return received == total;
}

// One bulk transfer each way per iteration, on a new connection to `port`.
void RunBulk(benchmark::State& state, TunnelSetup& setup, std::uint16_t port) {
    if (port == 0) {
        state.SkipWithError("the tunnel did not start");
        return;
    }
    for (auto _ : state) {
        LocalClient client(port);
        if (!EchoBulk(client, kBulkBytes)) {
            state.SkipWithError("the echo came back short");
            return;
        }
        state.PauseTiming();
        setup.Forget();
        state.ResumeTiming();
    }
    // Both directions count.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(2 * kBulkBytes));
}

void BM_TunnelThroughput(benchmark::State& state) {
    TunnelSetup setup;
    RunBulk(state, setup, setup.TunnelPort());
}

void BM_TunnelThroughputDirect(benchmark::State& state) {
    TunnelSetup setup;
    RunBulk(state, setup, setup.DirectPort());
}

// One small message echoed per iteration, on one connection to `port` kept open.
void RunRoundTrip(benchmark::State& state, TunnelSetup& setup, std::uint16_t port) {
    if (port == 0) {
        state.SkipWithError("the tunnel did not start");
        return;
    }
    LocalClient client(port);
    int on = 1;
    setsockopt(client.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const std::string message(kMessageBytes, '\x5a');
    // The first exchange sets up the relay's socket on the server: left out of the timing.
    if (!client.write(message) || client.read(message.size()) != message) {
        state.SkipWithError("no echo");
        return;
    }
    std::int64_t sinceForget = 0;
    for (auto _ : state) {
        if (!client.write(message) || client.read(message.size()).size() != message.size()) {
            state.SkipWithError("the echo came back short");
            return;
        }
        if (++sinceForget == 10000) {
            state.PauseTiming();
            setup.Forget();
            sinceForget = 0;
            state.ResumeTiming();
        }
    }
}

void BM_TunnelRoundTrip(benchmark::State& state) {
    TunnelSetup setup;
    RunRoundTrip(state, setup, setup.TunnelPort());
}

void BM_TunnelRoundTripDirect(benchmark::State& state) {
    TunnelSetup setup;
    RunRoundTrip(state, setup, setup.DirectPort());
}

BENCHMARK(BM_TunnelThroughput)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelThroughputDirect)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TunnelRoundTripDirect)->UseRealTime()->Unit(benchmark::kMicrosecond);

lsbench::RegisterRatio throughputRatio({"256 MiB each way through the tunnel vs direct loopback (time)",
                                        "BM_TunnelThroughput/real_time", "BM_TunnelThroughputDirect/real_time", 0,
                                        true});
lsbench::RegisterRatio roundTripRatio({"64-byte echo through the tunnel vs direct loopback (time)",
                                       "BM_TunnelRoundTrip/real_time", "BM_TunnelRoundTripDirect/real_time", 0, true});

}  // namespace
