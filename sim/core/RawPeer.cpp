/*
 * Opens a listening socket on the loopback address with a kernel-chosen port, and keeps the one
 * current connection as a FramedSocket that every frame operation goes through. Each wait passes
 * `fStop` as the cancel flag, so stop() can end a background script's blocking reads early.
 * background() runs one script on its own thread and keeps what it throws until join() rethrows
 * it.
 */
#include "sim/core/RawPeer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "rpc/CommandNames.h"

namespace loadspring {
namespace sim {

using Clock = std::chrono::steady_clock;

RawPeer::RawPeer() {
    fListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fListenFd < 0) throw std::runtime_error(std::string("RawPeer: socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then writes the chosen one back into
    // `address`.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fListenFd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fListenFd, 16) != 0 ||
        ::getsockname(fListenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // errno is saved first, because close() may overwrite it before the message is built.
        const int error = errno;
        ::close(fListenFd);
        throw std::runtime_error(std::string("RawPeer: listen: ") + std::strerror(error));
    }
    fPort = ntohs(address.sin_port);
}

RawPeer::~RawPeer() {
    // Stopping first joins the background thread, so it no longer touches the connection being
    // closed.
    stop();
    close();
    ::close(fListenFd);
}

bool RawPeer::accept(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!fStop.load()) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        // Waits at most 20 ms per poll so a stop() is seen promptly; the +1 below keeps a
        // remainder under 1 ms (cast to 0) from turning into a busy zero-timeout poll.
        const auto wait = std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(20));
        pollfd p{fListenFd, POLLIN, 0};
        const int ready =
            ::poll(&p, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1);
        if (ready <= 0) continue;
        const int fd = ::accept4(fListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        fConnection = FramedSocket(fd);
        return true;
    }
    return false;
}

std::optional<RawPeer::Frame> RawPeer::readFrame(std::chrono::milliseconds timeout) {
    return fConnection.readFrame(timeout, &fStop);
}

bool RawPeer::sendBytes(const std::string& bytes) { return fConnection.sendBytes(bytes); }

bool RawPeer::sendFrame(const std::string& body, std::uint32_t id, const FramedSocket::Overrides& overrides) {
    return fConnection.sendFrame(body, id, overrides);
}

bool RawPeer::reply(std::uint32_t id, const Morvanta::RPC::RecursiveAttribute& result) {
    return fConnection.reply(id, result);
}

bool RawPeer::answerCommandList(const std::vector<std::string>& names, std::chrono::milliseconds timeout) {
    const std::optional<Frame> request = readFrame(timeout);
    // A frame that is not the command list request is still consumed, and no reply is sent.
    if (!request || request->command() != Morvanta::RPC::Detail::CommandListName()) return false;
    return reply(request->id, Morvanta::RPC::Pack(names));
}

bool RawPeer::waitClosed(std::chrono::milliseconds timeout) { return fConnection.waitClosed(timeout, &fStop); }

void RawPeer::close() { fConnection.close(); }

void RawPeer::background(std::function<void(RawPeer&)> script) {
    if (fThread.joinable()) throw std::logic_error("RawPeer: a background script is still running");
    // The script captures `this`, so the thread must end before the peer goes; the destructor's
    // stop() joins it.
    fThread = std::thread([this, script = std::move(script)] {
        try {
            script(*this);
        } catch (...) {
            fError = std::current_exception();
        }
    });
}

void RawPeer::acceptSilently() {
    background([](RawPeer& peer) {
        while (!peer.stopping()) {
            // Each accepted connection is moved into `fSilent` to stay open; the 50 ms timeout
            // lets the loop recheck stopping().
            if (peer.accept(std::chrono::milliseconds(50))) peer.fSilent.push_back(std::move(peer.fConnection));
        }
    });
}

void RawPeer::join() {
    if (fThread.joinable()) fThread.join();
    if (fError) {
        std::exception_ptr error = fError;
        // Cleared before rethrowing, so a later join() does not throw the same error again.
        fError = nullptr;
        std::rethrow_exception(error);
    }
}

void RawPeer::stop() {
    fStop.store(true);
    if (fThread.joinable()) fThread.join();
    // The flag is reset so that the peer can accept and run scripts again after a stop.
    fStop.store(false);
    fSilent.clear();
}

}  // namespace sim
}  // namespace loadspring
