#pragma once
// Real TCP ends for the tests of the tunnel and the telnet client: a
// loopback server that plays the far side in one of a few manners, and a
// blocking local client. Every blocking call has a deadline, so a fault
// fails the test instead of hanging it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tunneltest {

// Sets a 10 s deadline on reads and writes.
inline void SetDeadlines(int fd) {
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// A connected local client of 127.0.0.1:port.
class LocalClient {
public:
    explicit LocalClient(std::uint16_t port) : fFd(socket(AF_INET, SOCK_STREAM, 0)) {
        SetDeadlines(fFd);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fFd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) throw std::runtime_error("connect");
    }
    ~LocalClient() { close(fFd); }
    LocalClient(const LocalClient&) = delete;
    LocalClient& operator=(const LocalClient&) = delete;

    // Writes everything; false when the connection failed first.
    bool write(const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = send(fFd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads exactly `count` bytes, or what came before the end, an error or the deadline.
    std::string read(std::size_t count) {
        std::string bytes;
        std::vector<char> buffer(1 << 16);
        while (bytes.size() < count) {
            const ssize_t n = recv(fFd, buffer.data(), std::min(buffer.size(), count - bytes.size()), 0);
            if (n <= 0) break;
            bytes.append(buffer.data(), static_cast<std::size_t>(n));
        }
        return bytes;
    }
    // Reads until the end of the stream: the bytes, and how it ended (0: end, else errno).
    std::pair<std::string, int> readToEnd() {
        std::string bytes;
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const ssize_t n = recv(fFd, buffer.data(), buffer.size(), 0);
            if (n == 0) return {bytes, 0};
            if (n < 0) return {bytes, errno};
            bytes.append(buffer.data(), static_cast<std::size_t>(n));
        }
    }
    void shutdownWrite() { shutdown(fFd, SHUT_WR); }
    int fd() const { return fFd; }

private:
    int fFd;
};

// A loopback server on a free port, one thread per connection.
class FarPeer {
public:
    enum class Manner {
        Echo,       // writes back what it reads; at the end of the stream it ends its own
        Greet,      // writes "hello", ends its sending direction, then keeps what it reads
        NeverRead,  // holds the connection and reads nothing
        Flood,      // writes until the connection fails
    };

    explicit FarPeer(Manner manner) : fManner(manner), fListen(socket(AF_INET, SOCK_STREAM, 0)) {
        int on = 1;
        setsockopt(fListen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (bind(fListen, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fListen, 16) != 0 ||
            getsockname(fListen, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
            throw std::runtime_error("listen");
        }
        fPort = ntohs(at.sin_port);
        fAccepting = std::thread([this] { accept(); });
    }
    ~FarPeer() {
        fStopping = true;
        shutdown(fListen, SHUT_RDWR);
        fAccepting.join();
        {
            std::lock_guard<std::mutex> lock(fMutex);
            for (int fd : fConnections) shutdown(fd, SHUT_RDWR);
        }
        for (std::thread& thread : fThreads) thread.join();
        for (int fd : fConnections) close(fd);
        close(fListen);
    }
    FarPeer(const FarPeer&) = delete;
    FarPeer& operator=(const FarPeer&) = delete;

    std::uint16_t port() const { return fPort; }
    int accepted() const { return fAccepted.load(); }
    // The count of connections accepted once it reaches `count`, or when
    // `timeout` passed first (accepting runs on its own thread).
    int accepted(int count, std::chrono::milliseconds timeout) const {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (fAccepted.load() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return fAccepted.load();
    }
    // What the Greet manner kept, all connections together.
    std::string kept() const {
        std::lock_guard<std::mutex> lock(fMutex);
        return fKept;
    }
    // Connections whose far side saw the end of the stream.
    int ended() const { return fEnded.load(); }

private:
    void accept() {
        while (!fStopping) {
            const int fd = ::accept(fListen, nullptr, nullptr);
            if (fd < 0) return;
            std::lock_guard<std::mutex> lock(fMutex);
            fConnections.push_back(fd);
            ++fAccepted;
            fThreads.emplace_back([this, fd] { serve(fd); });
        }
    }
    void serve(int fd) {
        std::vector<char> buffer(1 << 16);
        switch (fManner) {
            case Manner::Echo:
                for (;;) {
                    const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
                    if (n <= 0) break;
                    ssize_t at = 0;
                    while (at < n) {
                        const ssize_t w = send(fd, buffer.data() + at, static_cast<std::size_t>(n - at), MSG_NOSIGNAL);
                        if (w <= 0) return;
                        at += w;
                    }
                }
                ++fEnded;
                shutdown(fd, SHUT_WR);
                return;
            case Manner::Greet:
                send(fd, "hello", 5, MSG_NOSIGNAL);
                shutdown(fd, SHUT_WR);
                for (;;) {
                    const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
                    if (n <= 0) break;
                    std::lock_guard<std::mutex> lock(fMutex);
                    fKept.append(buffer.data(), static_cast<std::size_t>(n));
                }
                ++fEnded;
                return;
            case Manner::NeverRead:
                while (!fStopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            case Manner::Flood:
                while (!fStopping && send(fd, buffer.data(), buffer.size(), MSG_NOSIGNAL) > 0) {
                }
                return;
        }
    }

    const Manner fManner;
    const int fListen;
    std::uint16_t fPort = 0;
    std::atomic<bool> fStopping{false};
    std::atomic<int> fAccepted{0};
    std::atomic<int> fEnded{0};
    mutable std::mutex fMutex;
    std::vector<int> fConnections;
    std::vector<std::thread> fThreads;
    std::string fKept;
    std::thread fAccepting;
};

// `count` bytes of every value, in a fixed pseudo-random order.
inline std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

}  // namespace tunneltest
