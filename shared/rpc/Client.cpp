#include "rpc/Client.h"

#include <atomic>
#include <future>
#include <mutex>
#include <unordered_set>
#include <thread>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "rpc/Benchmark.h"
#include "rpc/EventLoop.h"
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

namespace {

// The receiving side of one request: completes the reply its caller waits
// on. One allocation holds both; the caller's handle shares it.
class PendingRequest {
public:
    explicit PendingRequest(const std::string& name) {
        // The round trip is timed only when its log line would be kept.
        if (Logging::Detail::IsAllowed(Logging::INFO)) fBenchmark.reset(new Detail::Benchmark(name));
    }
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    // A waiter reads the reply from `source` itself before it sleeps.
    void setSource(std::weak_ptr<Detail::ReplySource> source) { fState.setSource(std::move(source)); }
    static ReplyFuture future(const std::shared_ptr<PendingRequest>& request) {
        return ReplyFuture(std::shared_ptr<Detail::ReplyState>(request, &request->fState));
    }

    // Runs on the receiving thread before the reply is handed over.
    void setPreparer(Client::ReplyPreparer prepare) { fPrepare = std::move(prepare); }

    void complete(Expected<std::string>& reply) {
        if (fBenchmark) fBenchmark->report();
        if (reply.valid()) {
            if (fPrepare) fPrepare(reply.get());
            fState.setValue(std::move(reply.get()));
        } else {
            // Moved, not copied: the thread that completes the request keeps
            // no reference to the error once the waiter may read it.
            fState.setError(reply.takeError());
        }
    }
    void fail(std::exception_ptr error) { fState.setError(std::move(error)); }

private:
    std::unique_ptr<Detail::Benchmark> fBenchmark;
    Client::ReplyPreparer fPrepare;
    Detail::ReplyState fState;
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

    // Without a lock: io_context::stopped() takes the lock its loop polls under.
    bool loopStopped() const {
        return stopping.load(std::memory_order_acquire) || ended.load(std::memory_order_acquire);
    }

    // Writes the request (from the calling thread, when it is `awaited` at
    // once or the connection is idle); the thread that reads the reply
    // completes it.
    ReplyFuture send(const std::string& name, RecursiveAttribute argument, bool mapped, bool awaited = false,
                     Client::ReplyPreparer prepare = nullptr) {
        if (loopStopped()) return ReplyFuture::Failed(connectionError(mapped));
        std::string body = Serialize(RequestTree(name, std::move(argument)));
        auto request = std::make_shared<PendingRequest>(name);
        request->setSource(messageClient);
        if (prepare) request->setPreparer(std::move(prepare));
        ReplyFuture future = PendingRequest::future(request);
        try {
            messageClient->send(
                std::move(body), [request](Expected<std::string> reply) { request->complete(reply); }, false, awaited);
        } catch (const MessageClient::ConnectionError&) {
            request->fail(connectionError(mapped));
        } catch (...) {
            request->fail(std::current_exception());
        }
        // Sent just as the loop stopped: no reply will be read, so fail now.
        if (loopStopped()) request->fail(connectionError(mapped));
        return future;
    }

    // Runs the loop until it stops; after each reply the thread polls briefly
    // for the next one before it sleeps. While a caller reads its own reply,
    // the loop stands back.
    void run() {
        const std::function<bool()> standBack = [client = messageClient] {
            return client->standBack(kStandBackPeriod);
        };
        for (;;) {
            try {
                RunPollingBriefly(io, kPollBeforeSleep, nullptr, standBack);
                ended.store(true, std::memory_order_release);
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
    std::atomic<bool> ended{false};  // the loop has returned: it reads nothing more
    asio::io_context io;
    std::shared_ptr<MessageClient> messageClient;
    std::unordered_set<std::string> commands;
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
        ReplyFuture reply = fImpl->send(Detail::GetTypeName(Identity<Detail::GetCommands>()),
                                        RecursiveAttribute(std::vector<RecursiveAttribute>()), true);
        // A peer that accepts and stays silent must not hang the connect.
        if (!reply.wait_for(std::chrono::seconds(timeout))) throw ConnectionTimeout(host, port);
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

ReplyFuture Client::sendImpl(const std::string& name, RecursiveAttribute argument) const {
    return sendImpl(name, std::move(argument), nullptr);
}

ReplyFuture Client::sendImpl(const std::string& name, RecursiveAttribute argument, ReplyPreparer prepare) const {
    if (!hasCommandImpl(name)) {
        try {
            throw UnknownCommand(name);
        } catch (...) {
            return ReplyFuture::Failed(fImpl->mapCurrent(true));
        }
    }
    return fImpl->send(name, std::move(argument), true, false, std::move(prepare));
}

std::string Client::sendAndWait(const std::string& name, RecursiveAttribute argument) const {
    if (!hasCommandImpl(name)) return sendImpl(name, std::move(argument)).get();
    return fImpl->send(name, std::move(argument), true, true).get();
}

void Client::sendUnmapped(const std::string& name, RecursiveAttribute argument) const {
    if (!hasCommandImpl(name)) return;
    fImpl->send(name, std::move(argument), false);
}

std::uint32_t Client::sendImplWithPersistentCallback(const std::string& name, RecursiveAttribute argument,
                                                     Callback callback) const {
    if (fImpl->loopStopped()) throw ConnectionError(fImpl->host, fImpl->port);
    std::string body = Serialize(RequestTree(name, std::move(argument)));
    return fImpl->messageClient->send(std::move(body), std::move(callback), true);
}

void Client::removePersistentCallback(std::uint32_t id) const { fImpl->messageClient->removePersistent(id); }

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
