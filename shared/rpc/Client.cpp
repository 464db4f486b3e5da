#include "rpc/Client.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "rpc/Benchmark.h"
#include "rpc/Logging.h"
#include "rpc/MessageClient.h"

namespace Morvanta {
namespace RPC {

namespace asio = boost::asio;
using MessageProtocol::MessageClient;

std::pair<ResultCode, RecursiveAttribute> Extract(const RecursiveAttribute& reply) {
    std::tuple<ResultCode, RecursiveAttribute> parts;
    Unpack(reply, parts);
    return {std::get<0>(parts), std::move(std::get<1>(parts))};
}

Exception ExtractException(const RecursiveAttribute& result) {
    std::tuple<std::vector<std::string>, std::string> parts;
    Unpack(result, parts);
    return Exception(std::move(std::get<1>(parts)), std::move(std::get<0>(parts)));
}

namespace Detail {

std::string AwaitReply(std::future<std::string>& reply) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
    while (reply.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
    return reply.get();
}

}  // namespace Detail

namespace {

// The caller's side of one request: whoever claims it first completes the
// promise. A request that nobody completes (its handler or callback was
// destroyed unrun because the client stopped) fails as a lost connection.
class PendingRequest {
public:
    PendingRequest(std::string host, std::uint16_t port) : fHost(std::move(host)), fPort(port) {}
    ~PendingRequest() {
        if (claim()) {
            fPromise.set_exception(std::make_exception_ptr(MessageClient::ConnectionError(fHost, fPort)));
        }
    }
    bool claim() { return !fDone.exchange(true); }
    bool done() const { return fDone.load(); }
    std::promise<std::string>& promise() { return fPromise; }

private:
    std::string fHost;
    std::uint16_t fPort;
    std::atomic<bool> fDone{false};
    std::promise<std::string> fPromise;
};

RecursiveAttribute RequestTree(const std::string& name, RecursiveAttribute argument) {
    std::vector<RecursiveAttribute> parts;
    parts.reserve(2);
    parts.push_back(Pack(name));
    parts.push_back(std::move(argument));
    return RecursiveAttribute(std::move(parts));
}

}  // namespace

class Client::Impl {
public:
    Impl(const Client& owner, std::string host, std::uint16_t port)
        : owner(owner),
          host(std::move(host)),
          port(port),
          mapper(std::make_shared<ExceptionMapper>(&DefaultExceptionMapper)) {}
    ~Impl() { stop(); }

    std::shared_ptr<const ExceptionMapper> currentMapper() {
        std::lock_guard<std::mutex> lock(mapperMutex);
        return mapper;
    }

    // Inside a catch block: the error in flight after the mapper (when asked for).
    std::exception_ptr mapCurrent(bool mapped) {
        if (mapped) {
            try {
                owner.rethrow_mapped_exception();
            } catch (...) {
                return std::current_exception();
            }
        }
        return std::current_exception();
    }

    std::exception_ptr connectionError(bool mapped) {
        try {
            throw Client::ConnectionError(host, port);
        } catch (...) {
            return mapCurrent(mapped);
        }
    }

    bool loopStopped() const { return stopping.load() || io.stopped(); }

    std::future<std::string> send(const std::string& name, RecursiveAttribute argument, bool mapped) {
        if (loopStopped()) {
            std::promise<std::string> failed;
            failed.set_exception(connectionError(mapped));
            return failed.get_future();
        }
        std::string body = Serialize(RequestTree(name, std::move(argument)));
        auto request = std::make_shared<PendingRequest>(host, port);
        auto benchmark = std::make_shared<Detail::Benchmark>(name);
        std::future<std::string> future = request->promise().get_future();

        asio::post(io, [this, body = std::move(body), request, benchmark, mapped]() mutable {
            if (request->done()) return;
            try {
                messageClient->send(
                    std::move(body),
                    [request, benchmark](Expected<std::string> reply) {
                        benchmark->report();
                        if (!request->claim()) return;
                        if (reply.valid())
                            request->promise().set_value(std::move(reply.get()));
                        else
                            request->promise().set_exception(reply.error());
                    },
                    false);
            } catch (const MessageClient::ConnectionError&) {
                if (request->claim()) request->promise().set_exception(connectionError(mapped));
            } catch (...) {
                if (request->claim()) request->promise().set_exception(std::current_exception());
            }
        });
        // Posted just as the loop stopped: the step will never run, so fail now.
        if (io.stopped() && request->claim()) request->promise().set_exception(connectionError(mapped));
        return future;
    }

    // Runs the loop until it stops. After each burst of work the thread keeps
    // polling for a short while before it sleeps: the next request or the reply
    // of a round trip usually comes within microseconds, and catching it awake
    // saves a thread wake-up on each side of the round trip.
    void run() {
        for (;;) {
            try {
                while (!io.stopped()) {
                    if (io.poll_one() > 0) continue;
                    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
                    bool busy = false;
                    while (!busy && !io.stopped() && std::chrono::steady_clock::now() < until) busy = io.poll_one() > 0;
                    if (!busy && !io.stopped() && io.run_one() == 0) break;
                }
                return;
            } catch (const std::exception& e) {
                LS_LOG(ERROR, "RPC::Client: unexpected exception on the input/output thread: " << e.what());
            } catch (...) {
                LS_LOG(ERROR, "RPC::Client: unexpected exception on the input/output thread");
            }
        }
    }

    void stop() noexcept {
        stopping.store(true);
        try {
            if (!io.stopped() && thread.joinable()) {
                auto closed = std::make_shared<std::promise<void>>();
                std::future<void> done = closed->get_future();
                auto client = messageClient;
                // Requests already posted (fire-and-forget destroys, for one) are
                // written before the socket closes.
                asio::post(io, [client, closed] {
                    if (!client) {
                        closed->set_value();
                        return;
                    }
                    client->closeWhenWritten([closed] { closed->set_value(); });
                });
                done.wait_for(std::chrono::nanoseconds(4000000000LL));
            }
            io.stop();
        } catch (...) {
        }
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    }

    const Client& owner;
    std::string host;
    std::uint16_t port;
    std::mutex mapperMutex;
    std::shared_ptr<const ExceptionMapper> mapper;
    std::atomic<bool> stopping{false};
    asio::io_context io;
    std::shared_ptr<MessageClient> messageClient;
    std::set<std::string> commands;
    std::thread thread;
};

Client::Client(const std::string& host, std::uint16_t port, int timeoutSeconds) : fImpl(new Impl(*this, host, port)) {
    const int timeout = timeoutSeconds < 1 ? 10 : timeoutSeconds;
    try {
        fImpl->messageClient = MessageClient::Create(fImpl->io, host, port, timeout);
    } catch (const MessageClient::ConnectionTimeout& e) {
        throw ConnectionTimeout(e.host(), e.port());
    } catch (const MessageClient::ConnectionError& e) {
        throw ConnectionError(e.host(), e.port());
    }
    fImpl->thread = std::thread([impl = fImpl.get()] { impl->run(); });
    try {
        std::future<std::string> reply = fImpl->send(Detail::GetTypeName(Identity<Detail::GetCommands>()),
                                                     RecursiveAttribute(std::vector<RecursiveAttribute>()), true);
        // A peer that accepts and stays silent must not hang the connect.
        if (reply.wait_for(std::chrono::seconds(timeout)) != std::future_status::ready) {
            throw ConnectionTimeout(host, port);
        }
        const std::vector<std::string> names = deserialize_maybe_result<std::vector<std::string>>(reply.get());
        fImpl->commands.insert(names.begin(), names.end());
    } catch (...) {
        fImpl->stop();
        throw;
    }
}

Client::~Client() = default;

const std::string& Client::host() const { return fImpl->host; }
std::uint16_t Client::port() const { return fImpl->port; }

bool Client::hasCommandImpl(const std::string& name) const { return fImpl->commands.count(name) != 0; }

std::future<std::string> Client::sendImpl(const std::string& name, RecursiveAttribute argument) const {
    if (!hasCommandImpl(name)) {
        std::promise<std::string> refused;
        try {
            throw UnknownCommand(name);
        } catch (...) {
            refused.set_exception(fImpl->mapCurrent(true));
        }
        return refused.get_future();
    }
    return fImpl->send(name, std::move(argument), true);
}

void Client::sendUnmapped(const std::string& name, RecursiveAttribute argument) const {
    if (!hasCommandImpl(name)) return;
    fImpl->send(name, std::move(argument), false);
}

std::uint32_t Client::sendImplWithPersistentCallback(const std::string& name, RecursiveAttribute argument,
                                                     Callback callback) const {
    if (fImpl->loopStopped()) throw ConnectionError(fImpl->host, fImpl->port);
    std::string body = Serialize(RequestTree(name, std::move(argument)));
    auto idPromise = std::make_shared<std::promise<std::uint32_t>>();
    std::future<std::uint32_t> id = idPromise->get_future();
    Impl* impl = fImpl.get();
    asio::post(impl->io, [impl, body = std::move(body), callback = std::move(callback), idPromise]() mutable {
        try {
            idPromise->set_value(impl->messageClient->send(std::move(body), std::move(callback), true));
        } catch (...) {
            idPromise->set_exception(std::current_exception());
        }
    });
    if (impl->io.stopped() && id.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        throw ConnectionError(impl->host, impl->port);
    }
    return id.get();
}

void Client::removePersistentCallback(std::uint32_t id) const {
    Impl* impl = fImpl.get();
    asio::post(impl->io, [impl, id] { impl->messageClient->removePersistent(id); });
}

Client::ExceptionMapper Client::setExceptionMapper(ExceptionMapper mapper) const {
    auto next = std::make_shared<const ExceptionMapper>(std::move(mapper));
    std::shared_ptr<const ExceptionMapper> previous;
    {
        std::lock_guard<std::mutex> lock(fImpl->mapperMutex);
        previous = std::move(fImpl->mapper);
        fImpl->mapper = std::move(next);
    }
    return previous ? *previous : ExceptionMapper();
}

void Client::setDefaultExceptionMapper() const { setExceptionMapper(&DefaultExceptionMapper); }

void Client::DefaultExceptionMapper() { throw; }

void Client::rethrow_mapped_exception() const {
    // A copy of the shared mapper: a concurrent replacement cannot pull it away mid-call.
    std::shared_ptr<const ExceptionMapper> mapper = fImpl->currentMapper();
    if (mapper && *mapper) (*mapper)();
    throw;
}

void Client::throwDecodedError(const RecursiveAttribute& result) const {
    Exception error = ExtractException(result);
    if (error.getTypeNames().empty()) {
        throw std::runtime_error("Malformed error reply: no error type names (message: " + error.getMessage() + ")");
    }
    try {
        throw error;
    } catch (...) {
        rethrow_mapped_exception();
    }
}

}  // namespace RPC
}  // namespace Morvanta
