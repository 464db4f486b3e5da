#pragma once
// The server end of the protocol: one event loop, a table of command handlers,
// one ClientSession per connection, and a 100 ms tick for listeners.
//
// Threads: the loop runs on the thread that calls listen() or run(). Commands
// are registered before that or from the loop's thread; handlers call their
// completion on the loop's thread (post_task hands work back to it).
// post_task, stop, is_running and getNumberOfSessions may be called from any
// thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rpc/CommandNames.h"
#include "rpc/Outcome.h"
#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace Morvanta {
namespace RPC {

namespace MessageProtocol {
class AbstractMessageSession;
}

class TimerTickListener {
public:
    // Called on the loop's thread at every tick.
    virtual void onTimerTick() = 0;
    virtual ~TimerTickListener() = default;
};

// What command handlers attach to one connection.
class ClientSession {
public:
    ClientSession() = default;
    ClientSession(std::uint64_t connectionId, std::weak_ptr<MessageProtocol::AbstractMessageSession> connection);
    virtual ~ClientSession();

    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Runs the cleanup handlers once, last added first, and forgets them.
    void cleanup();

    void addCleanupHandler(std::function<void()> handler);
    // Adding a listener twice changes nothing; removing an absent one neither.
    void addTimerTickListener(TimerTickListener& listener);
    void removeTimerTickListener(TimerTickListener& listener);
    // Ticks this connection's listeners (the server calls it every 100 ms).
    void tick();

    std::uint64_t getConnectionId() const { return fConnectionId; }
    // Closes the connection (loop thread only); its cleanup runs at once.
    void close();

private:
    std::vector<std::function<void()>> fCleanupHandlers;
    std::unordered_set<TimerTickListener*> fTickListeners;
    std::uint64_t fConnectionId = 0;
    std::weak_ptr<MessageProtocol::AbstractMessageSession> fConnection;
    bool fCleaningUp = false;
};

class Server {
public:
    using Completion = std::function<void(Outcome<RecursiveAttribute>)>;
    // The handler of a command: answers with the result tree (sent as [100, result]).
    using TypeErasedCommand = std::function<void(ClientSession&, RecursiveAttribute, Completion)>;
    using RawCompletion = std::function<void(Outcome<std::string>)>;
    // A handler that answers with the whole reply body, sent as it is; a
    // failed outcome still takes the error path.
    using RawCommand = std::function<void(ClientSession&, RecursiveAttribute, RawCompletion)>;
    // Sees every request that could be read as [name, arguments], before dispatch.
    using RequestObserver =
        std::function<void(std::uint64_t connectionId, const std::string& command, const RecursiveAttribute& args)>;

    Server();
    ~Server();

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Listens on the IPv4 any-address and runs the loop until it is stopped.
    void listen(unsigned short port);
    // Opens the listener on the address (port 0 picks one) and starts accepting;
    // returns the bound port. The loop serves it once run() is called.
    unsigned short open(const std::string& address, unsigned short port);
    // Runs the loop on the calling thread until stop().
    void run();
    // Runs the cleanup of every connection, stops the loop and closes the
    // listener. From another thread than the loop's it is handed to the loop.
    void stop();
    bool is_running() const;
    std::size_t getNumberOfSessions() const;

    void registerCommandImpl(const std::string& name, TypeErasedCommand&& handler);
    void registerRawCommandImpl(const std::string& name, RawCommand&& handler);
    // Removes a command; false when it was not registered.
    bool unregisterCommand(const std::string& name);
    // The registered names in ascending byte order.
    std::vector<std::string> getCommandNames() const;

    void setExceptionMapper(const std::function<void()>& mapper);
    void setRequestObserver(RequestObserver observer);

    void post_task(const std::function<void()>& task);
    boost::asio::io_context& getLoop();

    void addGlobalTimerTickListener(TimerTickListener& listener);
    void removeGlobalTimerTickListener(TimerTickListener& listener);

    // Registers a command without arguments whose function takes the session
    // and returns a value that is packed as the result.
    template <class Cmd, class F, class R>
    void do_register(const std::string& name, F function, Detail::ArgumentTypeIsVoid<true>, Detail::ResultTypeTag<R>) {
        registerCommandImpl(name, [function](ClientSession& session, RecursiveAttribute, Completion done) {
            R result = function(session);
            done(Pack(result));
        });
    }

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};

void PostTask(Server& server, const std::function<void()>& task);

}  // namespace RPC
}  // namespace Morvanta
