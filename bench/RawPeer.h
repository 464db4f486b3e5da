/*
 * Makes a loopback TCP pair from plain sockets: the constructor binds a listener to a free
 * loopback port, starts a thread that accepts one connection and runs serve on it, then connects
 * the near end, whose fd() the caller uses.
 */
#pragma once
// A raw loopback TCP connection for baselines: plain sockets, no event loop.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace lsbench {

// Turns off Nagle's algorithm so small writes go out at once instead of waiting to coalesce.
inline void NoDelay(int fd) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// A loopback connection whose far end runs `serve(fd)` on its own thread.
class RawPeer {
public:
    explicit RawPeer(std::function<void(int)> serve) {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so bind picks a free one; getsockname reads it back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fListener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fListener, 1);
        socklen_t len = sizeof addr;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&addr), &len);
        // The backlog of one queues the connect below, whether accept runs first or not.
        fThread = std::thread([this, serve] {
            const int fd = ::accept(fListener, nullptr, nullptr);
            NoDelay(fd);
            serve(fd);
            ::close(fd);
        });
        fFd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(fFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        NoDelay(fFd);
    }
    // Closing the near end first lets a serve that reads until end of stream return, so the join
    // can finish.
    ~RawPeer() {
        ::close(fFd);
        fThread.join();
        ::close(fListener);
    }
    int fd() const { return fFd; }

private:
    int fListener = -1;
    int fFd = -1;
    std::thread fThread;
};

}  // namespace lsbench
