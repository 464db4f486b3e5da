/*
 * Serves named commands over message connections, all driven by one boost::asio io_context.
 * Server::Impl is the connections' message handler: it keeps one ClientSession per open
 * connection, decodes each request body into a command name and an argument, and passes the
 * registered handler a completion that serialises LIST[100, result] on success. On failure the
 * exception mapper's Exception becomes a reply of 101 with the error's type names and message. A
 * 100 ms timer on the same loop ticks each session's listeners, then the global ones; stop() from
 * another thread posts its work onto the loop.
 */
#include "rpc/Server.h"

#include <atomic>
#include <map>
#include <stdexcept>
#include <tuple>

#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/system_error.hpp>

#include "rpc/EventLoop.h"
#include "rpc/Exception.h"
#include "rpc/Logging.h"
#include "rpc/MessageServer.h"

namespace Morvanta {
namespace RPC {

using MessageProtocol::AbstractMessageSession;
using Reply = std::function<void(std::string)>;
using Clock = std::chrono::system_clock;

namespace {
constexpr int kResultOk = 100;
constexpr int kResultError = 101;
}  // namespace

// ---- ClientSession ---------------------------------------------------------------

ClientSession::ClientSession(std::uint64_t connectionId, std::weak_ptr<AbstractMessageSession> connection)
    : fConnectionId(connectionId), fConnection(std::move(connection)) {}

ClientSession::~ClientSession() { LS_LOG(TRACE, "Destroying RPC::ClientSession"); }

// Runs the handlers newest first, each removed only after it returns; the flag turns a nested call
// into a no-op, and Done clears it even when an exception other than std::exception escapes.
// Example: with [A, B], B runs and adds C, giving [A, B, C]; erasing position 1 leaves [A, C], so
// C runs next, then A.
void ClientSession::cleanup() {
    if (fCleaningUp) return;  // a cleanup handler that closes its own connection
    fCleaningUp = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{fCleaningUp};

    LS_LOG(TRACE, "RPC::ClientSession::cleanup");
    while (!fCleanupHandlers.empty()) {
        // Called through a copy and removed by position, so a handler may add
        // further handlers while it runs.
        const std::size_t last = fCleanupHandlers.size() - 1;
        const std::function<void()> handler = fCleanupHandlers[last];
        try {
            handler();
        } catch (const std::exception& e) {
            LS_LOG(WARNING, "Exception caught during session cleanup: " << e.what());
        }
        fCleanupHandlers.erase(fCleanupHandlers.begin() + static_cast<std::ptrdiff_t>(last));
    }
    LS_LOG(TRACE, "RPC::ClientSession::cleanup finished");
}

// Empty functions are dropped, so cleanup never calls one.
void ClientSession::addCleanupHandler(std::function<void()> handler) {
    if (handler) fCleanupHandlers.push_back(std::move(handler));
}

// Listeners are kept by address, once each however often added, and must be removed before they
// are destroyed.
void ClientSession::addTimerTickListener(TimerTickListener& listener) { fTickListeners.insert(&listener); }

void ClientSession::removeTimerTickListener(TimerTickListener& listener) { fTickListeners.erase(&listener); }

void ClientSession::tick() {
    // A listener may remove others (or itself) while the tick runs.
    const std::vector<TimerTickListener*> listeners(fTickListeners.begin(), fTickListeners.end());
    // A listener added during a tick is first called on the next one.
    for (TimerTickListener* listener : listeners) {
        if (fTickListeners.count(listener) != 0) listener->onTimerTick();
    }
}

void ClientSession::close() {
    if (std::shared_ptr<AbstractMessageSession> connection = fConnection.lock()) connection->close();
}

// ---- Server::Impl --------------------------------------------------------------------

class Server::Impl final : public AbstractMessageSession::MessageHandler {
public:
    // One of the two handler forms is set.
    struct Command {
        TypeErasedCommand command;
        RawCommand raw;
    };

    // tickTimer is built on loop, which works because loop is declared before it.
    explicit Impl(Server& owner) : server(owner), tickTimer(loop) {}

    Server& server;
    boost::asio::io_context loop;
    boost::asio::deadline_timer tickTimer;
    std::unique_ptr<MessageProtocol::MessageServer> listener;
    // Shared, so that a request holds its handler even when the table changes under it.
    std::map<std::string, std::shared_ptr<const Command>> commands;
    // Keyed by the connection's address; an entry whose ClientSession is null is treated by
    // handleRequest like a missing one.
    std::map<AbstractMessageSession*, std::shared_ptr<ClientSession>> sessions;
    // Called from inside a catch handler; only an Exception it throws becomes an error reply.
    std::function<void()> exceptionMapper;
    std::unordered_set<TimerTickListener*> globalTickListeners;

    // Sees every decoded request before the command lookup, so unknown commands are observed too.
    RequestObserver observer;
    // Mirrors sessions.size() for readers on other threads.
    std::atomic<std::size_t> sessionCount{0};
    // True only while run() is inside the loop; stop() reads it to choose between posting and
    // stopping directly.
    std::atomic<bool> looping{false};

    // A second notice for the same connection changes nothing.
    void notifySessionCreated(AbstractMessageSession& session) override {
        auto inserted = sessions.emplace(&session, nullptr);
        if (!inserted.second) return;
        inserted.first->second = std::make_shared<ClientSession>(session.sessionId(), session.weakSelf());
        sessionCount.store(sessions.size());
    }

    // The session leaves the map before its cleanup runs, so a cleanup handler that closes the
    // connection again finds nothing to remove here.
    void notifySessionClosed(AbstractMessageSession& session) override {
        auto found = sessions.find(&session);
        if (found == sessions.end()) return;
        const std::shared_ptr<ClientSession> client = std::move(found->second);
        sessions.erase(found);
        sessionCount.store(sessions.size());
        if (client) client->cleanup();
    }

    void handleRequest(AbstractMessageSession& session, const std::string& body, Reply reply) override {
        try {
            std::tuple<std::string, RecursiveAttribute> request;
            // The body must decode to a name and an argument; anything else throws into errorPath,
            // as does an unknown name.
            Unpack(Deserialize(body), request);
            const std::string& name = std::get<0>(request);
            if (observer) observer(session.sessionId(), name, std::get<1>(request));

            auto command = commands.find(name);
            if (command == commands.end()) throw UnknownCommand(name);

            auto entry = sessions.find(&session);
            // A request on a connection with no session gets no reply: the connection stops
            // receiving instead, and a failed shutdown goes through errorPath.
            if (entry == sessions.end() || !entry->second) {
                boost::system::error_code error;
                session.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_receive, error);
                if (error) throw boost::system::system_error(error, "shutdown");
                return;
            }
            // Copies: the handler may close the connection or change the table.
            const std::shared_ptr<ClientSession> client = entry->second;
            const std::shared_ptr<const Command> handler = command->second;
            // Timed only when the round trip's log line would be kept.
            const Clock::time_point start =
                Logging::Detail::IsAllowed(Logging::INFO) ? Clock::now() : Clock::time_point();
            // A typed handler's result is wrapped with the success code; a raw handler supplies
            // the whole reply body itself.
            if (handler->command) {
                handler->command(*client, std::move(std::get<1>(request)), doHandleMessage(name, start, reply));
            } else {
                handler->raw(*client, std::move(std::get<1>(request)), doHandleRaw(name, start, reply));
            }
        } catch (...) {
            errorPath(reply);
        }
    }

    // Reports whole microseconds, truncated: 1,234,567 ns logs as 1234 us.
    static void logRoundTrip(const std::string& name, Clock::time_point start) {
        if (start == Clock::time_point()) return;  // not timed: INFO was off when the request came
        LS_LOG(INFO,
               "RPC: " << name << " "
                       << std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count() / 1000
                       << " us");
    }

    // The completion may run after handleRequest returns, so it holds copies of the name, start
    // time and reply, and this Impl must still exist then; an exception from get() is caught
    // inside the try, where errorPath's mapper can rethrow it.
    Completion doHandleMessage(const std::string& name, Clock::time_point start, const Reply& reply) {
        return [this, name, start, reply](Outcome<RecursiveAttribute> result) {
            logRoundTrip(name, start);
            try {
                RecursiveAttribute value = std::move(result).get();
                reply(
                    Serialize(RecursiveAttribute(std::vector<RecursiveAttribute>{Pack(kResultOk), std::move(value)})));
            } catch (...) {
                errorPath(reply);
            }
        };
    }

    // The handler's string is sent unchanged, so it must already be a complete reply body.
    RawCompletion doHandleRaw(const std::string& name, Clock::time_point start, const Reply& reply) {
        return [this, name, start, reply](Outcome<std::string> result) {
            logRoundTrip(name, start);
            try {
                reply(std::move(result).get());
            } catch (...) {
                errorPath(reply);
            }
        };
    }

    // Runs inside the handler that caught the request's error, so the mapper
    // may rethrow it.
    void errorPath(const Reply& reply) {
        // Without a mapper the error is dropped and the request is never answered.
        if (!exceptionMapper) return;
        try {
            exceptionMapper();
        } catch (const Exception& e) {
            try {
                reply(Serialize(
                    Pack(std::make_tuple(kResultError, Pack(std::make_tuple(e.getTypeNames(), e.getMessage()))))));
            } catch (const std::exception& failure) {
                // Send failures are only logged, so nothing leaves errorPath while it runs inside
                // a catch handler.
                LS_LOG(ERROR, "RPC: error reply could not be sent: " << failure.what());
            } catch (...) {
                LS_LOG(ERROR, "RPC: error reply could not be sent");
            }
        } catch (...) {
        }
    }

    // A duplicate name is rejected before an empty handler, and either error leaves the table
    // unchanged.
    void addCommand(const std::string& name, Command command, bool empty) {
        LS_LOG(TRACE, "Register RPC Command: " << name);
        if (commands.count(name) != 0) {
            LS_LOG(ERROR, "RPC Command already registered: " << name);
            throw std::logic_error("Command already registered: " + name);
        }
        if (empty) throw std::logic_error("Invalid ExecuteFunction.");
        commands.emplace(name, std::make_shared<const Command>(std::move(command)));
    }

    // Emptiness is read before the move, since the moved-from handler cannot be relied on to tell.
    void registerCommandImpl(const std::string& name, TypeErasedCommand&& handler) {
        const bool empty = !handler;
        addCommand(name, Command{std::move(handler), RawCommand()}, empty);
    }

    // Re-armed 100 ms after each tick ends, so ticks drift by the time spent ticking; an error
    // from the wait, such as cancellation, ends the chain.
    void startTimer() {
        tickTimer.expires_at(boost::posix_time::microsec_clock::universal_time() +
                             boost::posix_time::microseconds(100000));
        tickTimer.async_wait([this](const boost::system::error_code& error) {
            if (!error) onTick();
        });
    }

    // Both lists are copied first because a listener may close sessions or change the listener
    // set; a session closed meanwhile is still ticked from the copy.
    void onTick() {
        try {
            std::vector<std::shared_ptr<ClientSession>> clients;
            clients.reserve(sessions.size());
            for (const auto& entry : sessions) clients.push_back(entry.second);
            for (const auto& client : clients) {
                if (client) client->tick();
            }
            const std::vector<TimerTickListener*> globals(globalTickListeners.begin(), globalTickListeners.end());
            for (TimerTickListener* listener : globals) {
                if (globalTickListeners.count(listener) != 0) listener->onTimerTick();
            }
        } catch (...) {
            startTimer();  // the error leaves the loop, the ticks go on
            throw;
        }
        startTimer();
    }

    // Cleanup runs from a copy because cleanup handlers may close connections, which erases from
    // sessions. On a loop already stopped the listener is kept; otherwise dropping it closes the
    // listening socket.
    void doStop() {
        std::vector<std::shared_ptr<ClientSession>> clients;
        clients.reserve(sessions.size());
        for (const auto& entry : sessions) clients.push_back(entry.second);
        for (const auto& client : clients) {
            if (client) client->cleanup();
        }
        sessions.clear();
        sessionCount.store(0);
        if (loop.stopped()) return;
        loop.stop();
        listener.reset();
    }
};

// ---- Server ---------------------------------------------------------------------------

Server::Server() : fImpl(new Impl(*this)) {
    // The timer is armed before any loop runs, so ticks start as soon as run() does; the built-in
    // command answers with the registered names.
    fImpl->startTimer();
    auto listCommands = [this](ClientSession&) { return getCommandNames(); };
    do_register<Detail::GetCommands>(Detail::GetTypeName(Identity<Detail::GetCommands>()), listCommands,
                                     Detail::ArgumentTypeIsVoid<true>(),
                                     Detail::ResultTypeTag<std::vector<std::string>>());
}

Server::~Server() = default;

// Listens on every IPv4 address and blocks until the loop stops.
void Server::listen(unsigned short port) {
    open("0.0.0.0", port);
    run();
}

unsigned short Server::open(const std::string& address, unsigned short port) {
    auto listener = std::make_unique<MessageProtocol::MessageServer>(fImpl->loop, address, port, *fImpl);
    listener->start_accept();
    const unsigned short bound = listener->port();
    // Held before the loop runs, so that stop() closes the listening socket.
    fImpl->listener = std::move(listener);
    return bound;
}

// The guard clears looping however run() leaves, so a later stop() acts directly instead of
// posting to a loop nobody runs.
void Server::run() {
    struct Looping {
        std::atomic<bool>& flag;
        ~Looping() { flag.store(false); }
    } looping{fImpl->looping};
    fImpl->looping.store(true);
    Impl* impl = fImpl.get();
    RunPollingBriefly(fImpl->loop, kPollBeforeSleep, [impl] { return impl->listener && impl->listener->readRecent(); });
}

// From another thread while the loop runs, doStop is posted so the session map is touched only on
// the loop thread, and stop() returns before it has run.
void Server::stop() {
    if (fImpl->looping.load() && !RunningOnLoop(fImpl->loop)) {
        Impl* impl = fImpl.get();
        boost::asio::post(fImpl->loop, [impl] { impl->doStop(); });
        return;
    }
    fImpl->doStop();
}

// Also true before run() is first called, since a new io_context is not stopped.
bool Server::is_running() const { return !fImpl->loop.stopped(); }

std::size_t Server::getNumberOfSessions() const { return fImpl->sessionCount.load(); }

void Server::registerCommandImpl(const std::string& name, TypeErasedCommand&& handler) {
    fImpl->registerCommandImpl(name, std::move(handler));
}

void Server::registerRawCommandImpl(const std::string& name, RawCommand&& handler) {
    const bool empty = !handler;
    fImpl->addCommand(name, Impl::Command{TypeErasedCommand(), std::move(handler)}, empty);
}

// Requests already dispatched keep their handler, which is shared.
bool Server::unregisterCommand(const std::string& name) { return fImpl->commands.erase(name) != 0; }

// Sorted by name, as the map keeps them.
std::vector<std::string> Server::getCommandNames() const {
    std::vector<std::string> names;
    names.reserve(fImpl->commands.size());
    for (const auto& entry : fImpl->commands) names.push_back(entry.first);
    return names;
}

void Server::setExceptionMapper(const std::function<void()>& mapper) { fImpl->exceptionMapper = mapper; }

void Server::setRequestObserver(RequestObserver observer) { fImpl->observer = std::move(observer); }

void Server::post_task(const std::function<void()>& task) { boost::asio::post(fImpl->loop, task); }

boost::asio::io_context& Server::getLoop() { return fImpl->loop; }

void Server::addGlobalTimerTickListener(TimerTickListener& listener) { fImpl->globalTickListeners.insert(&listener); }

void Server::removeGlobalTimerTickListener(TimerTickListener& listener) { fImpl->globalTickListeners.erase(&listener); }

void PostTask(Server& server, const std::function<void()>& task) { server.post_task(task); }

}  // namespace RPC
}  // namespace Morvanta
