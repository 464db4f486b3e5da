#pragma once
// Transport of the server end: the listener that accepts TCP connections and
// one session per connection, which reads framed requests back to back, hands
// each body to a message handler and writes the replies in the order in which
// they are ready. Everything here runs on the server's event loop.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "rpc/Message.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

class AbstractMessageSession {
public:
    class MessageHandler {
    public:
        // One request body has arrived; `reply` sends a reply body back on that connection.
        virtual void handleRequest(AbstractMessageSession& session, const std::string& body,
                                   std::function<void(std::string)> reply) = 0;
        virtual void notifySessionClosed(AbstractMessageSession& session) = 0;
        virtual void notifySessionCreated(AbstractMessageSession& session) = 0;
        virtual ~MessageHandler() = default;
    };

    AbstractMessageSession(boost::asio::io_context& loop, MessageHandler& handler);
    virtual ~AbstractMessageSession();

    AbstractMessageSession(const AbstractMessageSession&) = delete;
    AbstractMessageSession& operator=(const AbstractMessageSession&) = delete;

    // The next session id of the process (starts at 0).
    static std::uint64_t getId();

    // This connection's id.
    std::uint64_t sessionId() const { return fId; }
    boost::asio::ip::tcp::socket& socket() { return fSocket; }

    // Closes the connection at once and leaves; replies still to come are dropped.
    virtual void close() = 0;
    virtual std::weak_ptr<AbstractMessageSession> weakSelf() = 0;

protected:
    boost::asio::ip::tcp::socket fSocket;
    MessageHandler& fHandler;

private:
    const std::uint64_t fId;
};

using SessionSet = std::set<std::shared_ptr<AbstractMessageSession>>;

class MessageSession;
// The session that read a request last, which its loop reads directly while it polls.
using RecentSession = std::weak_ptr<MessageSession>;

class MessageSession final : public AbstractMessageSession, public std::enable_shared_from_this<MessageSession> {
public:
    // Always made with std::make_shared: every pending wait and write holds it.
    MessageSession(boost::asio::io_context& loop, MessageHandler& handler, std::weak_ptr<SessionSet> sessions,
                   std::weak_ptr<RecentSession> recent);
    ~MessageSession() override;

    // Waits until the socket has bytes (unless a wait is armed), then reads them.
    void wait_readable();
    // On the loop: reads what has arrived, without blocking, and dispatches
    // every whole request in it; true when it read anything. A lost
    // connection or garbage ends the session.
    bool pump();
    void write_next();
    void on_written(const boost::system::error_code& error, std::size_t count);
    void leave();

    void close() override;
    std::weak_ptr<AbstractMessageSession> weakSelf() override;

private:
    // Frames a reply body under the request's id and queues it; may be called
    // from any thread (the queueing itself happens on the loop).
    void send(std::string body, std::uint32_t requestId);

    void on_readable(const boost::system::error_code& error);
    void stop_reading();

    std::weak_ptr<SessionSet> fSessions;
    std::weak_ptr<RecentSession> fRecent;
    bool fWaiting = false;  // a wait for readable bytes is armed
    std::deque<Message> fWriteQueue;
    std::size_t fWriting = 0;  // messages at the front of the queue being written
    FrameReader fReader;
    bool fClosed = false;
    bool fLeft = false;  // leave() ran
};

class MessageServer {
public:
    // Listens on the IPv4 any-address.
    MessageServer(boost::asio::io_context& loop, unsigned short port, AbstractMessageSession::MessageHandler& handler);
    // Listens on the given address (IPv4 or IPv6 text); port 0 picks a free port.
    MessageServer(boost::asio::io_context& loop, const std::string& address, unsigned short port,
                  AbstractMessageSession::MessageHandler& handler);
    ~MessageServer();

    MessageServer(const MessageServer&) = delete;
    MessageServer& operator=(const MessageServer&) = delete;

    void start_accept();
    // On the loop: pump() on the session that read a request last; false when
    // it read nothing (or there is none).
    bool readRecent();

    // The port the listener is bound to.
    unsigned short port() const;
    std::size_t sessionCount() const { return fSessions->size(); }

private:
    void on_accept(const std::shared_ptr<MessageSession>& session, const boost::system::error_code& error);

    boost::asio::io_context& fLoop;
    boost::asio::ip::tcp::acceptor fAcceptor;
    std::shared_ptr<SessionSet> fSessions;
    std::shared_ptr<RecentSession> fRecent;
    AbstractMessageSession::MessageHandler& fHandler;
    boost::asio::steady_timer fRetryTimer;
    // Completion handlers that outlive the listener find this expired and touch nothing.
    std::shared_ptr<int> fAlive;
};

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Morvanta
