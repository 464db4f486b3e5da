/*
 * Probes one TCP port of a host. CheckServer resolves the host and opens a non-blocking socket to
 * the first IPv4 or IPv6 address. When connect does not finish at once, AwaitConnect polls for
 * writability until the deadline, in short slices when an interrupt check is installed. RAII
 * wrappers release the socket and the address list on every return or throw. CheckServer1x and
 * CheckServer2x only fix the port.
 */
#include "api/server/CommunicationCompatibility.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "rpc/Interrupt.h"
#include "rpc/Logging.h"

namespace API {

namespace {

// A null list, left by a failed lookup, is skipped, so the wrapper can own the result before the
// lookup status is checked.
struct AddressListDeleter {
    void operator()(addrinfo* list) const {
        if (list) freeaddrinfo(list);
    }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// Owns one descriptor and closes it once; a negative descriptor from a failed socket() is not
// closed.
class Socket {
public:
    explicit Socket(int fd) : fFd(fd) {}
    ~Socket() {
        if (fFd >= 0) ::close(fFd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fFd; }

private:
    int fFd;
};

// Waits for a non-blocking connect to finish; false when it failed or the
// deadline passed. Morvanta::RPC::Interrupted when the host cuts the wait short.
bool AwaitConnect(int fd, std::chrono::milliseconds deadline) {
    // The end is fixed once, so EINTR retries and slices never stretch the total wait beyond the
    // deadline.
    const auto end = std::chrono::steady_clock::now() + deadline;
    const bool sliced = Morvanta::RPC::HasInterruptCheck();
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() < 0) return false;
        // Without an interrupt check the whole remaining time is one poll; with one, each poll
        // lasts at most kInterruptSlice so interruption is checked between slices.
        const auto slice = sliced ? std::min(left, Morvanta::RPC::kInterruptSlice) : left;
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(slice.count()));
        if (ready < 0 && errno == EINTR) {
            Morvanta::RPC::ThrowIfInterrupted();
            continue;
        }
        // A timeout on a slice shorter than what is left is not the deadline: check for
        // interruption and poll again. When the slice equals the time left, a timeout falls
        // through to the false below.
        if (ready == 0 && slice < left) {
            Morvanta::RPC::ThrowIfInterrupted();
            continue;
        }
        if (ready <= 0) return false;
        int error = 0;
        socklen_t length = sizeof(error);
        // Writability only says the attempt ended; SO_ERROR tells a finished connect (0) from a
        // refused or unreachable one.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
        return error == 0;
    }
}

}  // namespace

bool CommunicationCompatibility::CheckServer(const std::string& host, int port, std::chrono::milliseconds deadline) {
    // The resolver would cut a larger number down to 16 bits.
    if (port < 0 || port > 65535) return false;
    const std::string service = std::to_string(port);

    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_flags = AI_ADDRCONFIG;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;

    addrinfo* found = nullptr;
    // With a null node and no AI_PASSIVE, getaddrinfo returns loopback addresses, so an empty host
    // probes the local machine.
    const int lookup = ::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found);
    AddressList addresses(found);
    if (lookup != 0) {
        // Lack of memory is raised rather than reported as "no server".
        if (lookup == EAI_MEMORY) throw std::bad_alloc();
        LS_LOG(TRACE, "Probe of " << host << ":" << port << ": lookup failed: " << ::gai_strerror(lookup));
        return false;
    }

    const addrinfo* first = addresses.get();
    while (first && first->ai_family != AF_INET && first->ai_family != AF_INET6) first = first->ai_next;
    if (!first) return false;

    // SOCK_NONBLOCK makes connect return at once, usually with EINPROGRESS, so the deadline rather
    // than the system's connect timeout bounds the wait.
    Socket socket(::socket(first->ai_family, first->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, first->ai_protocol));
    if (socket.fd() < 0) return false;

    bool connected = false;
    if (::connect(socket.fd(), first->ai_addr, first->ai_addrlen) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS || errno == EINTR) {
        connected = AwaitConnect(socket.fd(), deadline);
    }
    LS_LOG(TRACE, "Probe of " << host << ":" << port << (connected ? ": connected" : ": no connection"));
    return connected;
}

bool CommunicationCompatibility::CheckServer1x(const std::string& host, std::chrono::milliseconds deadline) {
    return CheckServer(host, kServer1xPort, deadline);
}

bool CommunicationCompatibility::CheckServer2x(const std::string& host, std::chrono::milliseconds deadline) {
    return CheckServer(host, kServer2xPort, deadline);
}

}  // namespace API
