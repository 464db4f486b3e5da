// The probe for servers of the older major version on the fixed port 9001.
// All cases are one test, so that no two of them hold port 9001 at once
// (each test may run in a process of its own, in parallel with the others).
// The other tests' failed connects probe 127.0.0.2, which this one never uses.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "api/core/Exceptions.h"
#include "api/server/CommunicationCompatibility.h"
#include "ServerTestSupport.h"

namespace {

using namespace servertest;
using API::CommunicationCompatibility;

// A TCP socket on a loopback address: bound, and listening when asked.
class Socket {
public:
    Socket(int family, const std::string& address, int port, int backlog) : fFd(::socket(family, SOCK_STREAM, 0)) {
        const int on = 1;
        ::setsockopt(fFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_storage storage{};
        socklen_t length = 0;
        if (family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(&storage);
            in->sin_family = AF_INET;
            in->sin_port = htons(static_cast<std::uint16_t>(port));
            ::inet_pton(AF_INET, address.c_str(), &in->sin_addr);
            length = sizeof(sockaddr_in);
        } else {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
            in6->sin6_family = AF_INET6;
            in6->sin6_port = htons(static_cast<std::uint16_t>(port));
            ::inet_pton(AF_INET6, address.c_str(), &in6->sin6_addr);
            length = sizeof(sockaddr_in6);
        }
        if (::bind(fFd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
            throw std::runtime_error("bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno));
        }
        if (backlog >= 0 && ::listen(fFd, backlog) != 0) throw std::runtime_error("listen");
        ::getsockname(fFd, reinterpret_cast<sockaddr*>(&storage), &length);
        fPort = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&storage)->sin_port
                                        : reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
        fAddress = address;
    }
    ~Socket() { ::close(fFd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int port() const { return fPort; }

    // Accepts one connection and reads from it until the peer closes:
    // the number of bytes received, or -1 when nothing came within a second.
    int AcceptAndDrain() {
        pollfd entry{fFd, POLLIN, 0};
        if (::poll(&entry, 1, 1000) != 1) return -1;
        const int connection = ::accept(fFd, nullptr, nullptr);
        if (connection < 0) return -1;
        int received = 0;
        char buffer[64];
        for (;;) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 1000) != 1) {
                received = -1;
                break;
            }
            const ssize_t n = ::read(connection, buffer, sizeof(buffer));
            if (n <= 0) break;
            received += static_cast<int>(n);
        }
        ::close(connection);
        return received;
    }

    // Whether a connection waits to be accepted (without waiting for one).
    bool HasPendingConnection() const {
        pollfd entry{fFd, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 1;
    }

    // Connects to this listener (to take its backlog).
    void Fill() {
        fFiller = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_port = htons(static_cast<std::uint16_t>(fPort));
        ::inet_pton(AF_INET, fAddress.c_str(), &in.sin_addr);
        if (::connect(fFiller, reinterpret_cast<sockaddr*>(&in), sizeof(in)) != 0) throw std::runtime_error("fill");
    }

private:
    int fFd;
    int fFiller = -1;
    int fPort = 0;
    std::string fAddress;
};

// What ServerAdd reports for a refused server port on `host`.
std::string ServerAddOutcome(const std::string& host, int port) {
    API::ChildObject<API::Loadspring> root = API::Detail::NewLoadspringRoot();
    try {
        root->ServerAdd(host, port, 1 * kSecond);
        return "connected";
    } catch (const API::LoadspringServerIncompatible& e) {
        return std::string("incompatible [") + e.GetAdditionalInfo() + "] " + e.what();
    } catch (const API::LoadspringServerUnreachable& e) {
        return "unreachable [" + e.GetAdditionalInfo() + "]";
    }
}

TEST(ProbeTest, Port9001DecidesBetweenIncompatibleAndUnreachable) {
    const int kPort = CommunicationCompatibility::kServer1xPort;
    const Socket closedServerPort(AF_INET, "127.0.0.1", 0, -1);  // bound, not listening: refuses
    const Socket closedOn3(AF_INET, "127.0.0.3", 0, -1);
    const std::string refused1 = "127.0.0.1:" + std::to_string(closedServerPort.port());
    const std::string refused3 = "127.0.0.3:" + std::to_string(closedOn3.port());

    {
        // An older server on the loopback addresses of both families.
        Socket older(AF_INET, "127.0.0.1", kPort, 16);
        Socket older6(AF_INET6, "::1", kPort, 16);

        // The probe opens and closes a connection without data.
        EXPECT_TRUE(CommunicationCompatibility::CheckServer1x("127.0.0.1"));
        EXPECT_EQ(older.AcceptAndDrain(), 0);
        EXPECT_TRUE(CommunicationCompatibility::CheckServer("localhost", kPort));
        EXPECT_EQ(older.AcceptAndDrain(), 0);
        // An empty host is the local machine.
        EXPECT_TRUE(CommunicationCompatibility::CheckServer1x(""));

        // A refused server port on that host: the older server answers the probe.
        EXPECT_EQ(ServerAddOutcome("127.0.0.1", closedServerPort.port()),
                  "incompatible [127.0.0.1] Loadspring server 1.x is not compatible with 2.x client. Please update "
                  "your server to 2.x.. Info: 127.0.0.1");
        // Nothing listens on 9001 of 127.0.0.3.
        EXPECT_FALSE(CommunicationCompatibility::CheckServer1x("127.0.0.3"));
        EXPECT_EQ(ServerAddOutcome("127.0.0.3", closedOn3.port()), "unreachable [" + refused3 + "]");

        // Port numbers the resolver would cut down are refused, not tried.
        EXPECT_FALSE(CommunicationCompatibility::CheckServer("127.0.0.1", kPort + 65536));
        EXPECT_FALSE(CommunicationCompatibility::CheckServer("127.0.0.1", -1));
    }

    // No older server any more.
    EXPECT_FALSE(CommunicationCompatibility::CheckServer1x("127.0.0.1"));
    EXPECT_FALSE(CommunicationCompatibility::CheckServer1x("no such host"));
    EXPECT_EQ(ServerAddOutcome("127.0.0.1", closedServerPort.port()), "unreachable [" + refused1 + "]");

    {
        // A server port that lets the connect or the command list run out of
        // time is unreachable, whatever listens on 9001: it is not probed.
        // (On an address of its own, where no other test probes.)
        Socket older(AF_INET, "127.0.0.4", kPort, 16);
        Socket filtered(AF_INET, "127.0.0.4", 0, 0);
        filtered.Fill();
        Socket mute(AF_INET, "127.0.0.4", 0, 16);
        for (const Socket* silent : {&filtered, &mute}) {
            EXPECT_EQ(ServerAddOutcome("127.0.0.4", silent->port()),
                      "unreachable [127.0.0.4:" + std::to_string(silent->port()) + "]");
            EXPECT_FALSE(older.HasPendingConnection());
        }
        // A refused one is probed.
        const Socket closed(AF_INET, "127.0.0.4", 0, -1);
        EXPECT_EQ(ServerAddOutcome("127.0.0.4", closed.port()).rfind("incompatible [127.0.0.4]", 0), 0u);
        EXPECT_TRUE(older.HasPendingConnection());
    }

    {
        // An older server whose backlog is full drops the attempt: the probe
        // gives up at its deadline instead of waiting for the system.
        Socket busy(AF_INET, "127.0.0.1", kPort, 0);
        busy.Fill();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(CommunicationCompatibility::CheckServer1x("127.0.0.1", std::chrono::milliseconds(300)));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // ServerAdd bounds its probe the same way (here by its one-second timeout).
        const auto addStart = std::chrono::steady_clock::now();
        EXPECT_EQ(ServerAddOutcome("127.0.0.1", closedServerPort.port()), "unreachable [" + refused1 + "]");
        EXPECT_LT(std::chrono::steady_clock::now() - addStart, std::chrono::seconds(10));
    }
}

}  // namespace
