/*
 * Sends and receives framed RPC messages over a blocking TCP socket. A 12-byte big-endian header
 * (version, flags, 16-bit options, 32-bit id, 32-bit total length) comes before each body.
 * Received bytes collect in fPending, and readFrame cuts whole frames off its front, uncompressing
 * compressed bodies. Every wait polls in short slices against a deadline and an optional cancel
 * flag. Sending builds a Message and may rewrite its header fields afterwards.
 */
#include "sim/core/FramedSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "rpc/Message.h"
#include "rpc/Pack.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::MessageProtocol::Message;
using Clock = std::chrono::steady_clock;

namespace {

// The caller must ensure at + 4 does not exceed the size. Bytes 00 00 01 2c read as 300.
std::uint32_t ReadBE32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Writes in place, so the four bytes must already exist. 300 becomes 00 00 01 2c.
void WriteBE32(std::string& s, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

// Poll slices are short so that a cancel flag is seen soon.
constexpr std::chrono::milliseconds kSlice(20);

}  // namespace

// ---- Frame ------------------------------------------------------------------------

RecursiveAttribute FramedSocket::Frame::tree() const { return Morvanta::RPC::Deserialize(body); }

// Each accessor deserializes the body again. Element 0 of a request is its command name.
std::string FramedSocket::Frame::command() const {
    std::string name;
    Morvanta::RPC::Unpack(tree().require<RecursiveAttribute>().at(0), name);
    return name;
}

RecursiveAttribute FramedSocket::Frame::args() const { return tree().require<RecursiveAttribute>().at(1); }

// In a reply, element 0 holds the result code that command() reads as a name in a request.
int FramedSocket::Frame::code() const {
    int value = 0;
    Morvanta::RPC::Unpack(tree().require<RecursiveAttribute>().at(0), value);
    return value;
}

RecursiveAttribute FramedSocket::Frame::result() const { return tree().require<RecursiveAttribute>().at(1); }

// ---- FramedSocket -------------------------------------------------------------------

FramedSocket::FramedSocket(FramedSocket&& other) noexcept
    : fFd(other.fFd), fPeerClosed(other.fPeerClosed), fPending(std::move(other.fPending)), fNextId(other.fNextId) {
    // With fd -1, the moved-from socket's destructor closes nothing.
    other.fFd = -1;
}

// The socket being replaced is closed first, so its descriptor does not leak.
FramedSocket& FramedSocket::operator=(FramedSocket&& other) noexcept {
    if (this != &other) {
        close();
        fFd = other.fFd;
        fPeerClosed = other.fPeerClosed;
        fPending = std::move(other.fPending);
        fNextId = other.fNextId;
        other.fFd = -1;
    }
    return *this;
}

FramedSocket::~FramedSocket() { close(); }

// Drops any partial frame still buffered. fPeerClosed keeps its value.
void FramedSocket::close() {
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
    fPending.clear();
}

// Only numeric addresses are accepted, IPv4 tried first, with no name lookup.
FramedSocket FramedSocket::connect(const std::string& address, std::uint16_t port) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
    } else {
        throw std::runtime_error("FramedSocket: not a numeric address: " + address);
    }
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string("FramedSocket: socket: ") + std::strerror(errno));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        // errno is saved because ::close may change it before the message is built.
        const int error = errno;
        ::close(fd);
        throw std::runtime_error(std::string("FramedSocket: connect: ") + std::strerror(error));
    }
    return FramedSocket(fd);
}

// Returns true once a single recv has added bytes. It returns false on cancel, on the deadline, on
// a poll error or when the peer closes. With 0.4 ms left the cast truncates to 0, and the +1 makes
// poll wait 1 ms instead of spinning.
bool FramedSocket::receiveSome(Clock::time_point deadline, const std::atomic<bool>* cancel) {
    if (fFd < 0 || fPeerClosed) return false;
    for (;;) {
        if (cancel && cancel->load()) return false;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto wait = std::min<Clock::duration>(deadline - now, kSlice);
        pollfd p{fFd, POLLIN, 0};
        const int ready =
            ::poll(&p, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1);
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        char chunk[65536];
        const ssize_t n = ::recv(fFd, chunk, sizeof chunk, 0);
        if (n > 0) {
            fPending.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // recv returning 0, or any error other than EINTR or EAGAIN, marks the peer closed for
        // good.
        fPeerClosed = true;  // orderly close or a reset
        return false;
    }
}

// The timeout covers the whole frame, not each chunk. On timeout, cancel or close it returns
// nullopt and keeps the partial bytes for the next call.
std::optional<FramedSocket::Frame> FramedSocket::readFrame(std::chrono::milliseconds timeout,
                                                           const std::atomic<bool>* cancel) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (fPending.size() >= Message::kHeaderSize) {
            const std::uint32_t total = ReadBE32(fPending, 8);
            // A bad length throws, because the stream cannot be realigned after it.
            if (total < Message::kHeaderSize || total > Message::kMaxTotalSize) {
                throw std::runtime_error("FramedSocket: received a bad total length: " + std::to_string(total));
            }
            if (fPending.size() >= total) {
                Frame frame;
                frame.version = static_cast<std::uint8_t>(fPending[0]);
                frame.flags = static_cast<std::uint8_t>(fPending[1]);
                frame.options = static_cast<std::uint16_t>((static_cast<unsigned char>(fPending[2]) << 8) |
                                                           static_cast<unsigned char>(fPending[3]));
                frame.id = ReadBE32(fPending, 4);
                frame.totalLength = total;
                frame.body = fPending.substr(Message::kHeaderSize, total - Message::kHeaderSize);
                // Bytes past this frame stay buffered for the next read.
                fPending.erase(0, total);
                if (frame.compressed()) frame.body = Morvanta::RPC::Uncompress(frame.body);
                return frame;
            }
        }
        if (!receiveSome(deadline, cancel)) return std::nullopt;
    }
}

// Discards whatever still arrives. Returns true also when the peer had closed before the call.
bool FramedSocket::waitClosed(std::chrono::milliseconds timeout, const std::atomic<bool>* cancel) {
    const auto deadline = Clock::now() + timeout;
    while (receiveSome(deadline, cancel)) fPending.clear();
    return fPeerClosed;
}

bool FramedSocket::sendBytes(const std::string& bytes) {
    std::size_t sent = 0;
    while (fFd >= 0 && sent < bytes.size()) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE. Partial sends loop until every byte is out.
        const ssize_t n = ::send(fFd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return fFd >= 0;
}

// Overrides rewrite the header after Message built it, so a forced totalLength can disagree with
// the actual body size.
bool FramedSocket::sendFrame(const std::string& body, std::uint32_t id, const Overrides& overrides) {
    std::string data = Message(body, id).data();
    if (overrides.version) data[0] = static_cast<char>(*overrides.version);
    if (overrides.flags) data[1] = static_cast<char>(*overrides.flags);
    if (overrides.options) {
        data[2] = static_cast<char>((*overrides.options >> 8) & 0xff);
        data[3] = static_cast<char>(*overrides.options & 0xff);
    }
    if (overrides.totalLength) WriteBE32(data, 8, *overrides.totalLength);
    return sendBytes(data);
}

bool FramedSocket::sendRequest(std::uint32_t id, const std::string& command, const RecursiveAttribute& args) {
    return sendFrame(Morvanta::RPC::Serialize(Morvanta::RPC::Pack(std::make_tuple(command, args))), id);
}

// Replies always carry result code 100.
bool FramedSocket::reply(std::uint32_t id, const RecursiveAttribute& result) {
    return sendFrame(Morvanta::RPC::Serialize(Morvanta::RPC::Pack(std::make_tuple(100, result))), id);
}

// Ids come from fNextId, one per call. The next frame to arrive is returned without its id being
// compared.
std::optional<FramedSocket::Frame> FramedSocket::call(const std::string& command, const RecursiveAttribute& args,
                                                      std::chrono::milliseconds timeout) {
    if (!sendRequest(fNextId++, command, args)) return std::nullopt;
    return readFrame(timeout);
}

}  // namespace sim
}  // namespace loadspring
