#include "rpc/MessageServer.h"

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <exception>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include "rpc/EventLoop.h"
#include "rpc/Logging.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

namespace asio = boost::asio;
using boost::asio::ip::tcp;
using boost::system::error_code;

// ---- AbstractMessageSession ----------------------------------------------------

std::uint64_t AbstractMessageSession::getId() {
    // Several servers of one process may accept at the same time on their own loops.
    static std::atomic<std::uint64_t> fId{0};
    return fId.fetch_add(1, std::memory_order_relaxed);
}

AbstractMessageSession::AbstractMessageSession(asio::io_context& loop, MessageHandler& handler)
    : fSocket(loop), fHandler(handler), fId(getId()) {
    LS_LOG(INFO, "Session " << fId << " created");
}

AbstractMessageSession::~AbstractMessageSession() {
    LS_LOG(INFO, "Session " << fId << " destroyed");
    error_code ignored;
    fSocket.close(ignored);
}

// ---- MessageSession --------------------------------------------------------------

MessageSession::MessageSession(asio::io_context& loop, MessageHandler& handler, std::weak_ptr<SessionSet> sessions,
                               std::weak_ptr<RecentSession> recent)
    : AbstractMessageSession(loop, handler), fSessions(std::move(sessions)), fRecent(std::move(recent)) {
    LS_LOG(TRACE, "Creating MessageSession");
}

MessageSession::~MessageSession() { LS_LOG(TRACE, "Destroying MessageSession"); }

std::weak_ptr<AbstractMessageSession> MessageSession::weakSelf() { return shared_from_this(); }

namespace {
constexpr std::size_t kMaxGather = 64;  // replies per gathered write
}  // namespace

// A wait, not a read: the receiving is pump()'s, so that the loop may also
// read the socket directly while it polls.
void MessageSession::wait_readable() {
    if (fClosed || fWaiting) return;
    fWaiting = true;
    fSocket.async_wait(tcp::socket::wait_read,
                       [self = shared_from_this()](const error_code& error) { self->on_readable(error); });
}

void MessageSession::on_readable(const error_code& error) {
    fWaiting = false;
    if (error || fLeft) {
        leave();
        return;
    }
    pump();
}

// Ends the session on a lost or corrupt stream. A wait still armed (this
// read was the loop's direct one) is ended by shutting the receiving side,
// which makes the socket readable: its handler, the session's last holder
// but for writes in progress, lets the session go and the socket close, as
// when the stream fails in that handler.
void MessageSession::stop_reading() {
    leave();
    if (!fWaiting) return;
    error_code ignored;
    fSocket.shutdown(tcp::socket::shutdown_receive, ignored);
}

bool MessageSession::pump() {
    if (fClosed || fLeft) return false;
    const std::shared_ptr<MessageSession> self = shared_from_this();  // a handler may end the session
    bool read = false;
    for (;;) {
        char* buffer = fReader.prepare(FrameReader::kReadChunk);
        const ssize_t n = ::recv(fSocket.native_handle(), buffer, FrameReader::kReadChunk, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n <= 0) {  // closed by the peer, or lost
            stop_reading();
            return read;
        }
        read = true;
        if (std::shared_ptr<RecentSession> recent = fRecent.lock()) *recent = self;
        const auto next =
            fReader.deliver(static_cast<std::size_t>(n), [this](std::uint32_t requestId, std::string body) {
                std::weak_ptr<MessageSession> weak = shared_from_this();
                auto reply = [weak, requestId](std::string body) {
                    if (auto session = weak.lock()) session->send(std::move(body), requestId);
                };
                fHandler.handleRequest(*this, body, std::move(reply));
                return !fClosed;  // the handler may have closed the connection
            });
        if (next == FrameReader::Next::Fail) {
            stop_reading();
            return read;
        }
        if (next == FrameReader::Next::Stop || fClosed || fLeft) return read;
        // A short read took all there was; the wait sees anything later.
        if (static_cast<std::size_t>(n) < FrameReader::kReadChunk) break;
    }
    wait_readable();
    return read;
}

void MessageSession::send(std::string body, std::uint32_t requestId) {
    // Framing may throw ("Message is too long: "); that reaches the caller of the reply.
    Message message(std::move(body), requestId);
    auto queue = [self = shared_from_this(), message = std::move(message)]() mutable {
        if (self->fClosed) return;
        self->fWriteQueue.push_back(std::move(message));
        if (self->fWriting == 0) self->write_next();
    };
    // On the loop's thread, also where it reads directly outside a handler.
    if (RunningOnLoop(static_cast<asio::io_context&>(fSocket.get_executor().context()))) {
        queue();
    } else {
        asio::dispatch(fSocket.get_executor(), std::move(queue));
    }
}

// Writes what is queued in one gathered write; replies keep their order.
void MessageSession::write_next() {
    if (fClosed) {
        fWriteQueue.clear();
        return;
    }
    const std::size_t count = std::min(fWriteQueue.size(), kMaxGather);
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) buffers.push_back(asio::buffer(fWriteQueue[i].data()));
    fWriting = count;
    asio::async_write(fSocket, buffers, [self = shared_from_this(), count](const error_code& e, std::size_t) {
        self->on_written(e, count);
    });
}

void MessageSession::on_written(const error_code& error, std::size_t count) {
    fWriting = 0;
    if (error) {
        fWriteQueue.clear();
        leave();
        return;
    }
    fWriteQueue.erase(fWriteQueue.begin(), fWriteQueue.begin() + static_cast<std::ptrdiff_t>(count));
    if (!fWriteQueue.empty()) write_next();
}

void MessageSession::leave() {
    if (fLeft) return;  // a failed write and a failed read may both end it
    fLeft = true;
    std::shared_ptr<MessageSession> self = shared_from_this();
    fHandler.notifySessionClosed(*this);
    if (std::shared_ptr<SessionSet> sessions = fSessions.lock()) sessions->erase(self);
}

void MessageSession::close() {
    if (fClosed) return;
    fClosed = true;
    // The cleanup has run by the time the peer sees the connection go.
    leave();
    error_code ignored;
    fSocket.shutdown(tcp::socket::shutdown_both, ignored);
    fSocket.close(ignored);
}

// ---- MessageServer -----------------------------------------------------------------

namespace {

void Check(const error_code& error, const char* step) {
    if (error) throw boost::system::system_error(error, step);
}

}  // namespace

MessageServer::MessageServer(asio::io_context& loop, unsigned short port,
                             AbstractMessageSession::MessageHandler& handler)
    : MessageServer(loop, "0.0.0.0", port, handler) {}

MessageServer::MessageServer(asio::io_context& loop, const std::string& address, unsigned short port,
                             AbstractMessageSession::MessageHandler& handler)
    : fLoop(loop),
      fAcceptor(loop),
      fSessions(std::make_shared<SessionSet>()),
      fRecent(std::make_shared<RecentSession>()),
      fHandler(handler),
      fRetryTimer(loop),
      fAlive(std::make_shared<int>(0)) {
    error_code error;
    const asio::ip::address ip = asio::ip::make_address(address, error);
    Check(error, "address");
    const tcp::endpoint endpoint(ip, port);
    fAcceptor.open(endpoint.protocol(), error);
    Check(error, "open");
    fAcceptor.set_option(tcp::acceptor::reuse_address(true), error);
    Check(error, "set_option");
    fAcceptor.bind(endpoint, error);
    Check(error, "bind");
    fAcceptor.listen(128, error);
    Check(error, "listen");
}

MessageServer::~MessageServer() {
    error_code ignored;
    fAcceptor.close(ignored);
    fRetryTimer.cancel();
}

bool MessageServer::readRecent() {
    const std::shared_ptr<MessageSession> session = fRecent->lock();
    return session && session->pump();
}

unsigned short MessageServer::port() const { return fAcceptor.local_endpoint().port(); }

void MessageServer::start_accept() {
    LS_LOG(TRACE, "MessageServer::start_accept");
    auto session = std::make_shared<MessageSession>(fLoop, fHandler, fSessions, fRecent);
    std::weak_ptr<int> alive = fAlive;
    fAcceptor.async_accept(session->socket(), [this, alive, session](const error_code& error) {
        if (alive.expired()) return;
        on_accept(session, error);
    });
}

void MessageServer::on_accept(const std::shared_ptr<MessageSession>& session, const error_code& error) {
    if (error == asio::error::operation_aborted) return;  // the listener is closing
    if (error) {
        // Only this one connection is lost (a peer that gave up, a full descriptor
        // table); the listener goes on after a short pause so that a lasting
        // condition does not spin.
        LS_LOG(CRITICAL, "MessageServer::start_accept ERROR: " << error.message());
        std::weak_ptr<int> alive = fAlive;
        fRetryTimer.expires_after(std::chrono::milliseconds(100));
        fRetryTimer.async_wait([this, alive](const error_code& e) {
            if (e || alive.expired()) return;
            start_accept();
        });
        return;
    }
    fHandler.notifySessionCreated(*session);
    error_code keepAliveError;
    session->socket().set_option(asio::socket_base::keep_alive(true), keepAliveError);
    if (!keepAliveError) {
        // Replies are written whole; waiting to coalesce them only adds latency.
        error_code ignored;
        session->socket().set_option(tcp::no_delay(true), ignored);
    }
    if (keepAliveError) {
        LS_LOG(ERROR, "MessageServer: dropping a connection, keep-alive failed: " << keepAliveError.message());
        session->close();
    } else {
        fSessions->insert(session);
        session->wait_readable();
    }
    start_accept();
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Morvanta
