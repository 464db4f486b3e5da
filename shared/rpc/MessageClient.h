#pragma once
// The client end of one TCP connection: connects within a deadline, writes
// framed messages in order and hands each reply body to the callback
// registered under its message id. Runs on its client's input/output thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "rpc/Expected.h"
#include "rpc/Message.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

class MessageClient : public std::enable_shared_from_this<MessageClient> {
public:
    using Callback = std::function<void(Expected<std::string>)>;

    class ConnectionError : public virtual std::exception {
    public:
        ConnectionError(std::string host, int port) : fHost(std::move(host)), fPort(port) {}
        const char* what() const noexcept override { return "ConnectionError"; }
        const std::string& host() const { return fHost; }
        int port() const { return fPort; }

    private:
        std::string fHost;
        int fPort;
    };
    class ConnectionTimeout : public ConnectionError {
    public:
        using ConnectionError::ConnectionError;
        const char* what() const noexcept override { return "ConnectionTimeout"; }
    };

    // Resolves and connects within `timeoutSeconds`, driving the event loop on
    // the calling thread, then starts the read loop (which runs once the loop runs).
    // Throws ConnectionTimeout when the deadline passed, ConnectionError for
    // any other failure (a refused connect among them).
    static std::shared_ptr<MessageClient> Create(boost::asio::io_context& io, const std::string& host,
                                                 std::uint16_t port, int timeoutSeconds);

    // On the input/output thread: frames, registers the callback and queues the message.
    std::uint32_t send(std::string body, Callback callback, bool persistent);
    void removePersistent(std::uint32_t id) { fPersistent.erase(id); }
    void close() noexcept;
    // Closes once every queued message is written (at once when none is);
    // `closed` runs when the socket is closed, also after a write error.
    void closeWhenWritten(std::function<void()> closed);

    bool isOpen() const { return fSocket.is_open(); }
    const std::string& host() const { return fHost; }
    std::uint16_t port() const { return fPort; }

    MessageClient(const MessageClient&) = delete;
    MessageClient& operator=(const MessageClient&) = delete;
    ~MessageClient();

private:
    MessageClient(boost::asio::io_context& io, std::string host, std::uint16_t port);
    void connect(int timeoutSeconds);
    void start_read();
    void do_write(Message message);
    void write_queued();
    void handle_write(const boost::system::error_code& ec, std::size_t count);
    void handle_read(const boost::system::error_code& ec, std::size_t bytes);
    void handle_message();
    void handle_error();

    boost::asio::io_context& fIo;
    std::string fHost;
    std::uint16_t fPort;
    FrameReader fReader;
    Message fReadBuffer;
    std::deque<Message> fWriteQueue;
    std::size_t fWriting = 0;       // messages at the front of the queue being written
    std::function<void()> fClosed;  // set while a close waits for the queue to drain
    std::map<std::uint32_t, Callback> fOneShot;
    std::map<std::uint32_t, Callback> fPersistent;
    boost::asio::ip::tcp::socket fSocket;
};

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Morvanta
