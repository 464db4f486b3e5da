#pragma once
// A hand-driven server end for tests of the client's transport: it listens on
// the loopback address, accepts one connection at a time and lets the test
// read frames and send anything back, well-formed or not.
//
// Its operations are meant for one thread at a time: either the test's own,
// or the background thread of a script given to background(). While a
// script runs, the test thread calls only port(), join() and stop().

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "rpc/RecursiveAttribute.h"
#include "sim/core/FramedSocket.h"

namespace loadspring {
namespace sim {

class RawPeer {
public:
    using Frame = FramedSocket::Frame;

    // Listens on 127.0.0.1 with a free port; throws std::runtime_error.
    RawPeer();
    ~RawPeer();

    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::uint16_t port() const { return fPort; }

    // Accepts the next connection, which replaces (and closes) the current one.
    bool accept(std::chrono::milliseconds timeout);
    FramedSocket& connection() { return fConnection; }

    std::optional<Frame> readFrame(std::chrono::milliseconds timeout);
    bool sendBytes(const std::string& bytes);
    bool sendFrame(const std::string& body, std::uint32_t id, const FramedSocket::Overrides& overrides = {});
    // Sends [100, result] under the request's id.
    bool reply(std::uint32_t id, const Morvanta::RPC::RecursiveAttribute& result);
    // Reads the command list request and answers it; false when something else
    // (or nothing) arrived.
    bool answerCommandList(const std::vector<std::string>& names,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True when the client closed the connection within the timeout.
    bool waitClosed(std::chrono::milliseconds timeout);
    // Closes the current connection.
    void close();

    // Runs the script on a background thread (one at a time).
    void background(std::function<void(RawPeer&)> script);
    // Accepts every connection in the background and never answers; the
    // connections stay open until stop().
    void acceptSilently();
    // Waits for the script to end and rethrows what it threw.
    void join();
    // Asks the script to end (its waits return early), waits for it, and
    // closes the connections that the silent mode holds.
    void stop();
    bool stopping() const { return fStop.load(); }

private:
    int fListenFd = -1;
    std::uint16_t fPort = 0;
    FramedSocket fConnection;
    std::vector<FramedSocket> fSilent;
    std::thread fThread;
    std::atomic<bool> fStop{false};
    std::exception_ptr fError;
};

}  // namespace sim
}  // namespace loadspring
