#include "rpc/MessageClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/core/demangle.hpp>

#include "rpc/Logging.h"

namespace Morvanta {
namespace RPC {
namespace MessageProtocol {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

MessageClient::MessageClient(asio::io_context& io, std::string host, std::uint16_t port)
    : fIo(io), fHost(std::move(host)), fPort(port), fReadBuffer(std::string(), 0), fSocket(io) {}

MessageClient::~MessageClient() {
    boost::system::error_code ignored;
    fSocket.close(ignored);
}

std::shared_ptr<MessageClient> MessageClient::Create(asio::io_context& io, const std::string& host, std::uint16_t port,
                                                     int timeoutSeconds) {
    std::shared_ptr<MessageClient> client(new MessageClient(io, host, port));
    try {
        client->connect(timeoutSeconds);
    } catch (const ConnectionError&) {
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
    asio::async_connect(fSocket, endpoints,
                        [&result](const boost::system::error_code& ec, const tcp::endpoint&) { result = ec; });

    fIo.restart();
    while (result == asio::error::would_block && fIo.run_one() > 0) {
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
    start_read();
}

namespace {
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kMaxGather = 64;  // messages per gathered write
}  // namespace

void MessageClient::start_read() {
    auto self = shared_from_this();
    fSocket.async_read_some(asio::buffer(fReader.prepare(kReadChunk), kReadChunk),
                            [self](const boost::system::error_code& ec, std::size_t n) { self->handle_read(ec, n); });
}

std::uint32_t MessageClient::send(std::string body, Callback callback, bool persistent) {
    if (!fSocket.is_open()) {
        LS_LOG(ERROR, "RPC::MessageProtocol::MessageClient: send failed because socket is not open.");
        throw ConnectionError(fHost, fPort);
    }
    Message message(std::move(body));
    const std::uint32_t id = message.id();
    (persistent ? fPersistent : fOneShot).emplace(id, std::move(callback));
    do_write(std::move(message));
    return id;
}

void MessageClient::do_write(Message message) {
    fWriteQueue.push_back(std::move(message));
    if (fWriting == 0) write_queued();
}

// Writes what is queued in one gathered write; messages keep their order.
void MessageClient::write_queued() {
    std::vector<asio::const_buffer> buffers;
    const std::size_t count = std::min(fWriteQueue.size(), kMaxGather);
    buffers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) buffers.push_back(asio::buffer(fWriteQueue[i].data()));
    fWriting = count;
    auto self = shared_from_this();
    asio::async_write(fSocket, buffers, [self, count](const boost::system::error_code& ec, std::size_t) {
        self->handle_write(ec, count);
    });
}

void MessageClient::handle_write(const boost::system::error_code& ec, std::size_t count) {
    fWriting = 0;
    if (ec) {
        fWriteQueue.clear();
        handle_error();
        return;
    }
    fWriteQueue.erase(fWriteQueue.begin(), fWriteQueue.begin() + static_cast<std::ptrdiff_t>(count));
    if (!fWriteQueue.empty()) {
        write_queued();
    } else if (fClosed) {
        close();
        std::function<void()> closed = std::move(fClosed);
        fClosed = nullptr;
        closed();
    }
}

void MessageClient::closeWhenWritten(std::function<void()> closed) {
    if (fWriteQueue.empty() || !fSocket.is_open()) {
        close();
        closed();
        return;
    }
    fClosed = std::move(closed);
}

void MessageClient::handle_read(const boost::system::error_code& ec, std::size_t bytes) {
    if (ec) {
        handle_error();
        return;
    }
    fReader.commit(bytes);
    for (;;) {
        switch (fReader.next(fReadBuffer)) {
            case FrameReader::Status::NeedMore: start_read(); return;
            case FrameReader::Status::BadHeader: handle_error(); return;
            case FrameReader::Status::Message: break;
        }
        try {
            fReadBuffer.decode_body();
        } catch (const std::exception& e) {
            LS_LOG(CRITICAL, "RPC Error: Message decompression failed. Reason: " << e.what());
            handle_error();
            return;
        }
        handle_message();
        if (!fSocket.is_open()) return;  // a callback closed the connection
    }
}

void MessageClient::handle_message() {
    const std::uint32_t id = fReadBuffer.id();
    try {
        auto it = fOneShot.find(id);
        if (it != fOneShot.end()) {
            Callback callback = std::move(it->second);
            fOneShot.erase(it);
            callback(Expected<std::string>(fReadBuffer.body()));
        } else {
            auto pit = fPersistent.find(id);
            if (pit != fPersistent.end()) {
                Callback callback = pit->second;  // a copy: the callback may remove itself
                callback(Expected<std::string>(fReadBuffer.body()));
            } else {
                LS_LOG(ERROR, "Client received response with unknown message id: " << id);
            }
        }
    } catch (const std::exception& e) {
        LS_LOG(ERROR, "Caught exception from the client callback: " << e.what());
    }
}

void MessageClient::handle_error() {
    std::map<std::uint32_t, Callback> pending;
    pending.swap(fOneShot);
    close();
    if (fClosed) {
        std::function<void()> closed = std::move(fClosed);
        fClosed = nullptr;
        closed();
    }
    for (auto& entry : pending) {
        try {
            entry.second(Expected<std::string>::fromException(ConnectionError(fHost, fPort)));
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
