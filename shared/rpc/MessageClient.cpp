#include "rpc/MessageClient.h"

#include <sys/socket.h>

#include <cerrno>

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/core/demangle.hpp>

#include "rpc/Interrupt.h"
#include "rpc/Logging.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::string MessageClient::ConnectionError::describe() const {
    std::string text = fHost + ":" + std::to_string(fPort);
    if (!fCause.empty()) text += ": " + fCause;
    return text;
}

namespace {

// Why the connection ended, as the pending requests are told.
std::string LostCause(const boost::system::error_code& ec) {
    if (ec == asio::error::eof || ec == asio::error::connection_reset)
        return "connection lost: the server closed the connection";
    if (ec == asio::error::operation_aborted) return "connection closed by the client";
    return "connection lost: " + ec.message();
}

}  // namespace

MessageClient::MessageClient(asio::io_context& io, std::string host, std::uint16_t port)
    : fIo(io), fHost(std::move(host)), fPort(port), fSocket(io) {}

MessageClient::~MessageClient() {
    boost::system::error_code ignored;
    fSocket.close(ignored);
    // No reply will come for what is still registered.
    for (auto& entry : fOneShot) {
        try {
            entry.second(Expected<std::string>::fromException(
                ConnectionError(fHost, fPort, "connection closed before the reply came")));
        } catch (...) {
            LS_LOG(ERROR, "MessageClient: caught an exception from a callback of a closed connection");
        }
    }
}

std::shared_ptr<MessageClient> MessageClient::Create(asio::io_context& io, const std::string& host, std::uint16_t port,
                                                     int timeoutSeconds) {
    std::shared_ptr<MessageClient> client(new MessageClient(io, host, port));
    try {
        client->connect(timeoutSeconds);
    } catch (const ConnectionError&) {
        throw;
    } catch (const Interrupted&) {
        throw;
    } catch (...) {
        throw ConnectionError(host, port);
    }
    return client;
}

void MessageClient::connect(int timeoutSeconds) {
    tcp::resolver resolver(fIo);
    const auto endpoints =
        resolver.resolve(fHost, std::to_string(fPort), tcp::resolver::address_configured);  // throws system_error

    asio::steady_timer timer(fIo);
    timer.expires_after(std::chrono::seconds(timeoutSeconds));
    boost::system::error_code result = asio::error::would_block;
    bool timerDone = false;
    bool expired = false;

    timer.async_wait([this, &timerDone, &expired](const boost::system::error_code& ec) {
        timerDone = true;
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            LS_LOG(ERROR, "Unexpected error_code in connection timeout handler: " << ec.message());
            return;
        }
        LS_LOG(INFO, "Connection timeout detected. Closing the socket!");
        expired = true;
        boost::system::error_code ignored;
        fSocket.close(ignored);
    });
    fIo.restart();
    bool connectDone = false;
    asio::async_connect(fSocket, endpoints,
                        [&result, &connectDone](const boost::system::error_code& ec, const tcp::endpoint&) {
                            result = ec;
                            connectDone = true;
                        });
    try {
        while (result == asio::error::would_block) {
            if (!HasInterruptCheck()) {
                if (fIo.run_one() == 0) break;
                continue;
            }
            fIo.run_one_for(kInterruptSlice);
            if (fIo.stopped()) break;
            if (result == asio::error::would_block) ThrowIfInterrupted();
        }
    } catch (const Interrupted&) {
        // Abandon the attempt; both handlers run (aborted) before the locals go.
        timer.cancel();
        boost::system::error_code ignored;
        fSocket.close(ignored);
        fIo.restart();
        while ((!timerDone || !connectDone) && fIo.run_one() > 0) {
        }
        fIo.restart();
        throw;
    }

    if (result || !fSocket.is_open()) {
        timer.cancel();
        while (!timerDone && fIo.run_one() > 0) {
        }
        fIo.restart();
        // Only an expired timer is a timeout; a refused (or otherwise failed)
        // attempt is a connection error, which callers may treat differently.
        if (expired) throw ConnectionTimeout(fHost, fPort);
        LS_LOG(TRACE, "Connection to " << fHost << ":" << fPort << " failed: " << result.message());
        throw ConnectionError(fHost, fPort);
    }
    LS_LOG(TRACE, "Timer: Connection succeeded. Canceling the timer.");
    // Requests are written whole; waiting to coalesce them only adds latency.
    boost::system::error_code ignored;
    fSocket.set_option(tcp::no_delay(true), ignored);
    timer.cancel();
    // Let the cancelled wait finish here, so that nothing refers to the local timer later.
    while (!timerDone && fIo.run_one() > 0) {
    }
    fIo.restart();
    {
        std::lock_guard<std::mutex> readLock(fReadMutex);
        std::lock_guard<std::mutex> lock(fMutex);
        fFd = fReadFd = fSocket.native_handle();
    }
    start_read();
}

namespace {
constexpr std::size_t kMaxGather = 64;          // buffers per gathered write
constexpr std::size_t kMaxSpareEntries = 1024;  // callback entries kept for reuse
constexpr int kMaxLeftToWaiters = 32;           // wake-ups in a row left to a waiting thread

// Hands a reply body to its callback; what the callback throws is logged.
void Deliver(const MessageClient::Callback& callback, std::string body) {
    try {
        callback(Expected<std::string>(std::move(body)));
    } catch (const std::exception& e) {
        LS_LOG(ERROR, "Caught exception from the client callback: " << e.what());
    }
}

}  // namespace

bool MessageClient::isOpen() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fFd >= 0;
}

void MessageClient::start_read() {
    auto self = shared_from_this();
    // A wait, not a read: the receiving is ours (pump_locked), so that a
    // waiting thread may do it in the input/output thread's place.
    fSocket.async_wait(tcp::socket::wait_read,
                       [self](const boost::system::error_code& ec) { self->handle_readable(ec); });
}

std::uint32_t MessageClient::send(std::string body, Callback callback, bool persistent, bool awaited) {
    // Framing (and compressing) outside the lock.
    Message message(std::move(body));
    const std::uint32_t id = message.id();
    std::string& bytes = message.data();
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fFd < 0) {
            LS_LOG(ERROR, "RPC::MessageProtocol::MessageClient: send failed because socket is not open.");
            throw ConnectionError(fHost, fPort);
        }
        // Registered before the first byte leaves: the reply may come at once.
        if (persistent) {
            fPersistent.emplace(id, std::move(callback));
        } else if (fSpareEntries.empty()) {
            fOneShot.emplace(id, std::move(callback));
        } else {
            auto entry = std::move(fSpareEntries.back());
            fSpareEntries.pop_back();
            entry.key() = id;
            entry.mapped() = std::move(callback);
            fOneShot.insert(std::move(entry));
        }
        // Written here when the caller waits for it or the connection is idle.
        // While other requests await replies, more are likely to follow: those
        // are queued for the input/output thread, which writes them in
        // gathered batches and saves this thread a system call per request.
        if (fWriteQueue.empty() && (awaited || fOneShot.size() <= 1)) {
            std::size_t written = 0;
            while (written < bytes.size()) {
                const ssize_t n =
                    ::send(fFd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    written += static_cast<std::size_t>(n);
                } else if (n < 0 && errno == EINTR) {
                    continue;
                } else {
                    break;  // a full socket or an error: the queued write waits for room or reports it
                }
            }
            if (written == bytes.size()) return id;
            bytes.erase(0, written);
        }
        fWriteQueue.push_back(std::move(bytes));
        if (fWriting != 0 || fWriteScheduled) return id;
        fWriteScheduled = true;
    }
    asio::post(fIo, [self = shared_from_this()] { self->write_queued(); });
    return id;
}

void MessageClient::removePersistent(std::uint32_t id) {
    std::lock_guard<std::mutex> lock(fMutex);
    fPersistent.erase(id);
}

// Writes what is queued in one gathered write; messages keep their order.
void MessageClient::write_queued() {
    std::vector<asio::const_buffer> buffers;
    std::size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fWriteScheduled = false;
        if (fWriting != 0 || fWriteQueue.empty()) return;
        if (fFd < 0) {
            fWriteQueue.clear();
            return;
        }
        count = std::min(fWriteQueue.size(), kMaxGather);
        buffers.reserve(count);
        for (std::size_t i = 0; i < count; ++i) buffers.push_back(asio::buffer(fWriteQueue[i]));
        fWriting = count;
    }
    // The queued strings stay put while written: other threads only append.
    auto self = shared_from_this();
    asio::async_write(fSocket, buffers, [self, count](const boost::system::error_code& ec, std::size_t) {
        self->handle_write(ec, count);
    });
}

void MessageClient::handle_write(const boost::system::error_code& ec, std::size_t count) {
    std::function<void()> closed;
    {
        std::lock_guard<std::mutex> readLock(fReadMutex);  // the socket may close here
        std::lock_guard<std::mutex> lock(fMutex);
        fWriting = 0;
        if (!ec) {
            fWriteQueue.erase(fWriteQueue.begin(), fWriteQueue.begin() + static_cast<std::ptrdiff_t>(count));
            if (!fWriteQueue.empty()) {
                fWriteScheduled = true;
            } else if (fClosed) {
                close_locked();
                closed = std::move(fClosed);
                fClosed = nullptr;
            }
        } else {
            fWriteQueue.clear();
        }
    }
    if (ec) {
        handle_error(LostCause(ec));
    } else if (closed) {
        closed();
    } else {
        write_queued();  // a no-op unless more was queued
    }
}

void MessageClient::closeWhenWritten(std::function<void()> closed) {
    {
        std::lock_guard<std::mutex> readLock(fReadMutex);
        std::lock_guard<std::mutex> lock(fMutex);
        if (!fWriteQueue.empty() && fFd >= 0) {
            fClosed = std::move(closed);
            return;
        }
        close_locked();
    }
    closed();
}

void MessageClient::handle_readable(const boost::system::error_code& ec) {
    if (ec) {
        handle_error(LostCause(ec));
        return;
    }
    // A thread waiting for its reply reads it, without a hand-off from here.
    // The wait, armed again, sees at once what it leaves unread; a waiter
    // that does not run for a while (a busy machine) is not waited for long.
    const std::uint64_t reads = fReads.load(std::memory_order_relaxed);
    if (reads != fReadsSeen) {  // the waiters read since: they are running
        fReadsSeen = reads;
        fLeftToWaiters = 0;
    }
    if (fWaiting.load(std::memory_order_relaxed) > 0 && fLeftToWaiters < kMaxLeftToWaiters) {
        ++fLeftToWaiters;
        start_read();
        return;
    }
    fLeftToWaiters = 0;
    std::string cause;
    Replies replies;
    Pump result;
    {
        std::lock_guard<std::mutex> readLock(fReadMutex);
        result = pump_locked(true, cause, replies);
    }
    hand_over(replies);
    switch (result) {
        case Pump::Fail: handle_error(cause); break;
        case Pump::Closed: break;
        case Pump::Idle:
        case Pump::Read: start_read(); break;
    }
}

void MessageClient::waitEnded(bool gaveUp) {
    fWaiting.fetch_sub(1, std::memory_order_release);
    if (!gaveUp) return;
    // The caller sleeps next: the input/output thread reads in its place.
    std::lock_guard<std::mutex> lock(fStandBackMutex);
    fStandBackCv.notify_all();
}

bool MessageClient::standBack(std::chrono::microseconds limit) {
    if (fWaiting.load(std::memory_order_relaxed) == 0) return false;
    std::unique_lock<std::mutex> lock(fStandBackMutex);
    fStandBackCv.wait_for(lock, limit, [this] { return fWaiting.load(std::memory_order_acquire) == 0; });
    return true;
}

bool MessageClient::readWaiting() {
    // The input/output thread reads when its loop sees the socket ready; a
    // callback it runs must not read here underneath its own receive.
    if (fIo.get_executor().running_in_this_thread()) return false;
    std::unique_lock<std::mutex> readLock(fReadMutex, std::try_to_lock);
    if (!readLock.owns_lock()) return false;  // another thread reads for us
    std::string cause;
    Replies replies;
    const Pump result = pump_locked(false, cause, replies);
    bool deferred = false;
    if (result == Pump::Read || result == Pump::Fail) {
        std::lock_guard<std::mutex> lock(fMutex);
        deferred = !fDeferred.empty();
    }
    // Posted before the read lock goes: the input/output thread, which now
    // reads nothing more, must not run out of work first.
    if (deferred) asio::post(fIo, [self = shared_from_this()] { self->run_deferred(); });
    // The socket belongs to the input/output thread: it fails the connection.
    if (result == Pump::Fail) asio::post(fIo, [self = shared_from_this(), cause] { self->handle_error(cause); });
    readLock.unlock();
    if (!replies.empty()) {
        // Not reading while it hands replies over (decoding them, maybe at
        // length): the input/output thread reads what comes meanwhile.
        fWaiting.fetch_sub(1, std::memory_order_relaxed);
        hand_over(replies);
        fWaiting.fetch_add(1, std::memory_order_relaxed);
    }
    return result == Pump::Read;
}

MessageClient::Pump MessageClient::pump_locked(bool ioThread, std::string& cause, Replies& replies) {
    if (fReadFd < 0 || fReadFailed) return Pump::Closed;
    // Persistent messages a waiting thread read come before what is read now.
    if (ioThread) run_deferred();
    Pump result = Pump::Idle;
    for (;;) {
        char* buffer = fReader.prepare(FrameReader::kReadChunk);
        const ssize_t n = ::recv(fReadFd, buffer, FrameReader::kReadChunk, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return result;
            cause = LostCause(boost::system::error_code(errno, boost::system::system_category()));
            fReadFailed = true;
            return Pump::Fail;
        }
        if (n == 0) {
            cause = LostCause(asio::error::eof);
            fReadFailed = true;
            return Pump::Fail;
        }
        result = Pump::Read;
        fReads.fetch_add(1, std::memory_order_relaxed);
        const auto next = fReader.deliver(static_cast<std::size_t>(n),
                                          [this, ioThread, &replies](std::uint32_t id, std::string body) {
                                              handle_message(id, std::move(body), ioThread, replies);
                                              return true;
                                          });
        if (next == FrameReader::Next::Fail) {
            cause = "connection dropped: malformed message from the server";
            fReadFailed = true;
            return Pump::Fail;
        }
        // A short read took all there was; the next wait sees anything later.
        if (static_cast<std::size_t>(n) < FrameReader::kReadChunk) return result;
    }
}

void MessageClient::handle_message(std::uint32_t id, std::string body, bool ioThread, Replies& replies) {
    Callback callback;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        auto it = fOneShot.find(id);
        if (it != fOneShot.end()) {
            auto entry = fOneShot.extract(it);
            replies.emplace_back(std::move(entry.mapped()), std::move(body));
            entry.mapped() = nullptr;
            if (fSpareEntries.size() < kMaxSpareEntries) fSpareEntries.push_back(std::move(entry));
            return;
        }
        auto pit = fPersistent.find(id);
        if (pit != fPersistent.end()) {
            if (!ioThread) {
                // A copy: the callback may remove itself meanwhile.
                fDeferred.emplace_back(pit->second, std::move(body));
                return;
            }
            callback = pit->second;  // a copy: the callback may remove itself
        }
    }
    if (!callback) {
        LS_LOG(ERROR, "Client received response with unknown message id: " << id);
        return;
    }
    Deliver(callback, std::move(body));
}

void MessageClient::hand_over(Replies& replies) {
    for (auto& reply : replies) Deliver(reply.first, std::move(reply.second));
    replies.clear();
}

void MessageClient::run_deferred() {
    for (;;) {
        Callback callback;
        std::string body;
        {
            std::lock_guard<std::mutex> lock(fMutex);
            if (fDeferred.empty()) return;
            callback = std::move(fDeferred.front().first);
            body = std::move(fDeferred.front().second);
            fDeferred.pop_front();
        }
        Deliver(callback, std::move(body));
    }
}

void MessageClient::handle_error(const std::string& cause) {
    std::unordered_map<std::uint32_t, Callback> pending;
    std::function<void()> closed;
    {
        std::lock_guard<std::mutex> readLock(fReadMutex);
        std::lock_guard<std::mutex> lock(fMutex);
        pending.swap(fOneShot);
        // A persistent callback waits for a reply that cannot come either:
        // it hears of the loss once, like the others, and is gone.
        for (auto& entry : fPersistent) pending.emplace(entry.first, std::move(entry.second));
        fPersistent.clear();
        close_locked();
        closed = std::move(fClosed);
        fClosed = nullptr;
    }
    if (closed) closed();
    for (auto& entry : pending) {
        try {
            entry.second(Expected<std::string>::fromException(ConnectionError(fHost, fPort, cause)));
        } catch (const std::exception& e) {
            LS_LOG(ERROR,
                   "MessageClient::handle_error: caught exception from the client callback. Reason: " << e.what());
        } catch (...) {
            LS_LOG(
                ERROR,
                "MessageClient::handle_error: caught exception from the client callback. Reason: unknown exception.");
        }
    }
}

void MessageClient::close() noexcept {
    std::lock_guard<std::mutex> readLock(fReadMutex);
    std::lock_guard<std::mutex> lock(fMutex);
    close_locked();
}

// With fReadMutex and fMutex held.
void MessageClient::close_locked() noexcept {
    fFd = -1;
    fReadFd = -1;
    if (!fSocket.is_open()) return;
    try {
        fSocket.shutdown(tcp::socket::shutdown_both);
    } catch (const std::exception& e) {
        LS_LOG(ERROR, "MessageClient::close: socket::shutdown: caught " << boost::core::demangle(typeid(e).name())
                                                                        << ": " << e.what());
    } catch (...) {
        LS_LOG(ERROR, "MessageClient::close: socket::shutdown: caught unknown exception");
    }
    if (!fSocket.is_open()) {
        LS_LOG(WARNING, "MessageClient::close: Socket is no longer open after shutdown.");
        return;
    }
    try {
        fSocket.close();
    } catch (const std::exception& e) {
        LS_LOG(ERROR, "MessageClient::close: socket::close: caught " << boost::core::demangle(typeid(e).name()) << ": "
                                                                     << e.what());
    } catch (...) {
        LS_LOG(ERROR, "MessageClient::close: socket::close: caught unknown exception");
    }
}

}  // namespace MessageProtocol
}  // namespace RPC
}  // namespace Morvanta
