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

    timer.async_wait([this, &timerDone](const boost::system::error_code& ec) {
        timerDone = true;
        if (ec == asio::error::operation_aborted) return;
        if (ec) {
            LS_LOG(ERROR, "Unexpected error_code in connection timeout handler: " << ec.message());
            return;
        }
        LS_LOG(INFO, "Connection timeout detected. Closing the socket!");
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
        throw ConnectionTimeout(fHost, fPort);
    }
    LS_LOG(TRACE, "Timer: Connection succeeded. Canceling the timer.");
    timer.cancel();
    // Let the cancelled wait finish here, so that nothing refers to the local timer later.
    while (!timerDone && fIo.run_one() > 0) {
    }
    fIo.restart();
    start_read();
}

void MessageClient::start_read() {
    fReadBuffer.data().resize(Message::kHeaderSize);
    auto self = shared_from_this();
    asio::async_read(fSocket, asio::buffer(&fReadBuffer.data()[0], Message::kHeaderSize),
                     [self](const boost::system::error_code& ec, std::size_t) { self->handle_read_header(ec); });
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
    const bool idle = fWriteQueue.empty();
    fWriteQueue.push_back(std::move(message));
    if (!idle) return;
    auto self = shared_from_this();
    const std::string& front = fWriteQueue.front().data();
    asio::async_write(fSocket, asio::buffer(front.data(), front.size()),
                      [self](const boost::system::error_code& ec, std::size_t) { self->handle_write(ec); });
}

void MessageClient::handle_write(const boost::system::error_code& ec) {
    if (ec) {
        fWriteQueue.clear();
        handle_error();
        return;
    }
    fWriteQueue.pop_front();
    if (fWriteQueue.empty()) return;
    auto self = shared_from_this();
    const std::string& front = fWriteQueue.front().data();
    asio::async_write(fSocket, asio::buffer(front.data(), front.size()),
                      [self](const boost::system::error_code& ec2, std::size_t) { self->handle_write(ec2); });
}

void MessageClient::handle_read_header(const boost::system::error_code& ec) {
    if (ec || !fReadBuffer.decode_header()) {
        handle_error();
        return;
    }
    const std::size_t bodySize = fReadBuffer.total_length() - Message::kHeaderSize;
    auto self = shared_from_this();
    asio::async_read(fSocket, asio::buffer(&fReadBuffer.data()[0] + Message::kHeaderSize, bodySize),
                     [self](const boost::system::error_code& ec2, std::size_t) { self->handle_read_body(ec2); });
}

void MessageClient::handle_read_body(const boost::system::error_code& ec) {
    if (ec) {
        handle_error();
        return;
    }
    try {
        fReadBuffer.decode_body();
    } catch (const std::exception& e) {
        LS_LOG(CRITICAL, "RPC Error: Message decompression failed. Reason: " << e.what());
        handle_error();
        return;
    }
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
    start_read();
}

void MessageClient::handle_error() {
    std::map<std::uint32_t, Callback> pending;
    pending.swap(fOneShot);
    close();
    for (auto& entry : pending) {
        try {
            entry.second(Expected<std::string>::fromException(ConnectionError(fHost, fPort)));
        } catch (const std::exception& e) {
            LS_LOG(ERROR, "MessageClient::handle_error: caught exception from the client callback. Reason: " << e.what());
        } catch (...) {
            LS_LOG(ERROR, "MessageClient::handle_error: caught exception from the client callback. Reason: unknown exception.");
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
