#pragma once
// A blocking TCP socket that speaks the protocol's framing, for tests that play
// the other end of a connection by hand: they read and write whole frames with
// poll timeouts, and may send anything, a broken header included.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "rpc/RecursiveAttribute.h"

namespace loadspring {
namespace sim {

class FramedSocket {
public:
    // One received message; the body is already decompressed.
    struct Frame {
        std::uint8_t version = 0;
        std::uint8_t flags = 0;
        std::uint16_t options = 0;
        std::uint32_t id = 0;
        std::uint32_t totalLength = 0;
        std::string body;

        bool compressed() const { return (flags & 0x01) != 0; }
        // The body as a value tree; throws when it does not parse.
        Morvanta::RPC::RecursiveAttribute tree() const;
        // A request [name, arguments]: its name and arguments.
        std::string command() const;
        Morvanta::RPC::RecursiveAttribute args() const;
        // A reply [code, result]: its code and result.
        int code() const;
        Morvanta::RPC::RecursiveAttribute result() const;
    };

    // Header fields that replace the ones proper framing would write.
    struct Overrides {
        std::optional<std::uint8_t> version;
        std::optional<std::uint8_t> flags;
        std::optional<std::uint16_t> options;
        std::optional<std::uint32_t> totalLength;
    };

    FramedSocket() = default;
    explicit FramedSocket(int fd) : fFd(fd) {}
    FramedSocket(FramedSocket&& other) noexcept;
    FramedSocket& operator=(FramedSocket&& other) noexcept;
    ~FramedSocket();

    // Connects to a numeric IPv4 or IPv6 address; throws std::runtime_error.
    static FramedSocket connect(const std::string& address, std::uint16_t port);

    bool isOpen() const { return fFd >= 0; }

    // The next whole frame; empty on timeout, when the peer closed, or when
    // `cancel` turns true. A partial frame is kept for the next call. Throws
    // std::runtime_error for a header that cannot be followed.
    std::optional<Frame> readFrame(std::chrono::milliseconds timeout, const std::atomic<bool>* cancel = nullptr);
    // Discards what arrives until the peer closes: true then, false on timeout.
    bool waitClosed(std::chrono::milliseconds timeout, const std::atomic<bool>* cancel = nullptr);

    // Each returns false when the connection is gone.
    bool sendBytes(const std::string& bytes);
    // Frames the body as a sender would (compressing large bodies), under `id`,
    // then applies the overrides.
    bool sendFrame(const std::string& body, std::uint32_t id, const Overrides& overrides = {});
    bool sendRequest(std::uint32_t id, const std::string& command, const Morvanta::RPC::RecursiveAttribute& args);
    // Sends [100, result].
    bool reply(std::uint32_t id, const Morvanta::RPC::RecursiveAttribute& result);
    // Sends a request under the next id of this socket and reads the next frame.
    std::optional<Frame> call(const std::string& command, const Morvanta::RPC::RecursiveAttribute& args,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5));

    void close();

private:
    // Reads what is available within the deadline; false on timeout, close or cancel.
    bool receiveSome(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* cancel);

    int fFd = -1;
    bool fPeerClosed = false;
    std::string fPending;
    std::uint32_t fNextId = 1;
};

}  // namespace sim
}  // namespace loadspring
