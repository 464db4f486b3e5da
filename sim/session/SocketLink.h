#pragma once
// A real TCP connection of the simulated server, for the areas that move
// real bytes (the test ports' TCP sockets and telnet clients). Everything
// runs on the server's loop and nothing blocks it: connecting, reading and
// writing are asynchronous, and their outcomes come back as callbacks on the
// loop.
//
// Reading goes on by itself while fewer than kMaxReceive bytes wait to be
// taken, so a peer that sends more than the script takes is held back by
// TCP. Writes go out in the order queued; each one's callback comes once its
// bytes are written. A peer that resets the connection (or a failed write)
// makes the link reset: queued and later writes fail.
//
// Addresses: a loopback address is connected to as it is; another one only
// through a route (SocketRoutes) to a loopback port, else it is refused.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace loadspring {
namespace sim {

// Test routes: address text and port to a port on 127.0.0.1.
class SocketRoutes {
public:
    void add(const std::string& address, int port, std::uint16_t loopbackPort) {
        fRoutes[{address, port}] = loopbackPort;
    }
    void clear() { fRoutes.clear(); }
    // Where a connection to address:port goes; none when it cannot be reached.
    std::optional<boost::asio::ip::tcp::endpoint> resolve(const std::string& address, int port) const;

private:
    std::map<std::pair<std::string, int>, std::uint16_t> fRoutes;
};

class SocketLink : public std::enable_shared_from_this<SocketLink> {
public:
    // The most bytes one take() or receive() hands out.
    static constexpr std::size_t kMaxReceive = 1 << 20;

    enum class Event { Bytes, End, Reset };
    using Received = std::function<void(Event, std::string)>;
    using Done = std::function<void(bool written)>;

    explicit SocketLink(boost::asio::io_context& loop) : fSocket(loop) {}

    // Connects; `done(true)` once connected, `done(false)` when refused.
    void connect(const boost::asio::ip::tcp::endpoint& to, std::function<void(bool connected)> done);
    // Queues bytes; `done(true)` once they are written, `done(false)` when the link is reset or closed first.
    void send(std::string bytes, Done done);
    // Ends the sending direction after the queued writes.
    void shutdownSend();
    // The next bytes (at most kMaxReceive), the end of the stream or the reset, once: at once when
    // there is something, else when it comes. A second waiter replaces the first, which gets Reset.
    void receive(Received done);
    // Whatever arrived and was not taken yet (at most kMaxReceive), without waiting.
    std::string take();
    // Closes the connection; a waiting receive gets Reset, queued writes fail.
    void close();

    bool connected() const { return fConnected; }
    bool isReset() const { return fReset; }
    bool peerEnded() const { return fPeerEnded; }
    bool sendShut() const { return fSendShut; }
    std::uint16_t localPort() const { return fLocalPort; }
    std::int64_t receivedBytes() const { return fReceivedBytes; }
    std::int64_t sentBytes() const { return fSentBytes; }

private:
    struct Write {
        std::string bytes;
        Done done;
    };
    void readMore();
    void writeNext();
    void deliver();
    void failWrites();

    boost::asio::ip::tcp::socket fSocket;
    bool fConnected = false;
    bool fClosed = false;
    bool fReset = false;
    bool fPeerEnded = false;
    bool fReading = false;
    bool fWriting = false;
    bool fShutRequested = false;
    bool fSendShut = false;
    std::uint16_t fLocalPort = 0;
    std::int64_t fReceivedBytes = 0;
    std::int64_t fSentBytes = 0;
    std::string fInbox;
    std::string fChunk;
    std::deque<Write> fWrites;
    Received fWaiter;
};

}  // namespace sim
}  // namespace loadspring
