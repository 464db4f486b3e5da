#pragma once
// The simulated server: the project's RPC server on a thread of its own, with
// command handlers that return result trees, and the controls that tests use:
// a journal of the requests received, injected faults, commands left out of
// the command list, a clock and remote ids.
//
// Every request is answered unless a fault says otherwise: a handler error
// that is not already a Morvanta::RPC::Exception becomes code 101 with the type
// names ["TechnicalError"] and the error's text.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "rpc/Command.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"
#include "rpc/Server.h"
#include "rpc/TypeName.h"
#include "sim/core/SimClock.h"
#include "sim/core/TypedHandler.h"

namespace loadspring {
namespace sim {

namespace control {
class Words;
}

// A reply that a handler sends later, on the loop: when a socket has bytes
// or a connect completes, say (SimServer::Call::defer). The first of reply()
// and fail() answers the request; later calls change nothing. Copies share
// the one request.
class DeferredReply {
public:
    using Tree = Morvanta::RPC::RecursiveAttribute;

    DeferredReply() = default;
    // Answers [100, result].
    void reply(const Tree& result) const;
    // Answers with the error, as a handler's throw would.
    void fail(std::exception_ptr error) const;
    // Whether it still stands for a request that has not been answered.
    bool pending() const;

    struct Slot;

private:
    friend class SimServer;
    explicit DeferredReply(std::shared_ptr<Slot> slot) : fSlot(std::move(slot)) {}
    std::shared_ptr<Slot> fSlot;
};

class SimServer {
public:
    using Tree = Morvanta::RPC::RecursiveAttribute;

    // What a handler gets for one request (on the server loop's thread).
    struct Call {
        SimServer& sim;
        Morvanta::RPC::ClientSession& session;
        std::uint64_t connection;
        const std::string& command;
        const Tree& args;
        // Set by a handler whose work takes time on a real-time clock: the
        // reply (or its error) leaves that much later (real time).
        std::chrono::nanoseconds replyAfter{0};
        // Set by a handler whose reply waits for a moment of the sim clock
        // (nanoseconds since the epoch): the reply leaves at the first tick of
        // the server (every 100 ms) at which the clock has reached it, or on
        // releaseClockHeld().
        std::int64_t replyAtClock = 0;
        // The request is answered later, through the returned handle: what
        // the handler returns is dropped (a throw still answers at once), and
        // injected delays and withheld replies do not apply. Never blocks.
        DeferredReply defer();
        std::shared_ptr<DeferredReply::Slot> deferred = nullptr;
        // Set by a handler that encodes its own reply (a long list, element
        // by element: Morvanta::RPC::SplitEncoder): the whole reply body, in
        // place of what the handler returns.
        std::optional<std::string> encodedReply = std::nullopt;
    };
    using Handler = std::function<Tree(Call&)>;

    // One received request. Secret arguments (see maskArgument) read "***".
    struct Request {
        std::uint64_t order;
        std::uint64_t connection;
        std::string command;
        Tree args;
    };

    // How the next calls of a command are answered instead of normally.
    struct Fault {
        enum class Kind { Error, ResultCode, RawReply, RawBytes, Delay, Withhold, Close };
        Kind kind = Kind::Error;
        std::vector<std::string> typeNames;  // Error
        std::string text;                    // Error: the message; RawBytes: the body
        int code = 0;                        // ResultCode
        Tree tree;                           // ResultCode: the result; RawReply: the whole reply
        std::chrono::milliseconds delay{0};  // Delay

        // [101, [typeNames, message]]; the handler does not run.
        static Fault error(std::vector<std::string> typeNames, std::string message);
        // [code, result]; the handler does not run.
        static Fault resultCode(int code, Tree result = Tree());
        // The tree as the whole reply body; the handler does not run.
        static Fault rawReply(Tree reply);
        // The bytes as the reply body (need not be a value tree); the handler does not run.
        static Fault rawBytes(std::string body);
        // The handler runs at once; its reply leaves after the delay (real time)
        // counted from when it is ready (a handler that answers later: Call::defer).
        static Fault delayed(std::chrono::milliseconds delay);
        // The handler runs at once; its reply, once ready, waits for release()
        // or releaseAll(). The request is journaled once its reply is held, so
        // a test that waited for the request can always release the reply.
        static Fault withhold();
        // The connection is closed when the request arrives; no reply.
        static Fault closeConnection();
    };

    // For inject(): a fault that stays until clearFaults().
    static constexpr int kEveryCall = -1;

    explicit SimServer(std::string bindAddress = "127.0.0.1", std::uint16_t port = 0);
    ~SimServer();

    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Opens the listener and runs the loop on its own thread; port() is valid
    // when it returns. A stopped server cannot start again.
    void start();
    // Idempotent; not from a handler.
    void stop();
    std::uint16_t port() const { return fPort; }
    const std::string& bindAddress() const { return fBindAddress; }

    // Adds or replaces the handler of a command (before or after start).
    void on(const std::string& command, Handler handler);
    // Called for each id of a batched request before any handler runs; it
    // throws for an id the command cannot serve.
    using IdCheck = std::function<void(const Morvanta::RPC::RemoteId&)>;
    // Adds `command` as on() does, and its batched form `command + "/Batch"`:
    // arguments [INT64[id, id, ...]] (or a STRING array with text ids), then
    // one array per further argument of the command with one entry per id
    // ([ids, INT64[offsets], INT64[counts]]); result a LIST with, per id in
    // order, what the command's handler returns for the arguments [id, its
    // entries] (the handler in place when the batch arrives). A column whose
    // length is not the number of ids fails the request with the uniform
    // argument error of TypedHandler.h, naming the column's index. The
    // journal holds the batched request once, under its own name, and only
    // faults injected under that name apply to it. An error
    // for any id fails the whole request; `check`, when given, runs for every
    // id first, so a request that fails its check changes nothing.
    void onBatched(const std::string& command, Handler handler, IdCheck check = IdCheck());

    // Adds or replaces the handler of the command type Cmd (its wire name from
    // the declaration): `handler(Call&, arguments...)` gets the arguments
    // unpacked as declared and returns the command's result_type (nothing for
    // a void command, which answers an empty list). A missing or mistyped
    // argument gets the uniform error of TypedHandler.h.
    // The journal masks the arguments the command declares secret
    // (RPC::Secret in its row).
    template <class Cmd, class F>
    void handle(F handler) {
        maskSecrets<Cmd>(false);
        on(Morvanta::RPC::Detail::CommandName<Cmd>(), Typed<Cmd>(std::move(handler)));
    }
    // handle() and the "/Batch" form, as onBatched() does; the batched form's
    // journal masks the whole column of a secret argument.
    template <class Cmd, class F>
    void handleBatched(F handler, IdCheck check = IdCheck()) {
        maskSecrets<Cmd>(true);
        onBatched(Morvanta::RPC::Detail::CommandName<Cmd>(), Typed<Cmd>(std::move(handler)), std::move(check));
    }
    // The untyped handler that handle() installs.
    template <class Cmd, class F>
    static Handler Typed(F handler) {
        return [handler = std::move(handler)](Call& call) mutable { return Detail::Invoke<Cmd>(handler, call); };
    }

    // Whether requests are journaled (the default). A server whose journal
    // nobody reads (loadspring-sim without its control endpoint) keeps none,
    // so that it does not grow with every request it serves.
    void keepJournal(bool keep);
    std::vector<Request> journal() const;
    std::vector<Request> requests(const std::string& command) const;
    void clearJournal();
    // Waits until the journal holds `count` requests of the command.
    bool waitFor(const std::string& command, std::size_t count, std::chrono::milliseconds timeout) const;
    // The journal stores "***" in place of that element of the command's
    // arguments; a path reaches into nested lists (an empty path masks all).
    // A typed handler's command masks its declared secrets by itself.
    void maskArgument(const std::string& command, std::size_t argumentIndex);
    void maskArgument(const std::string& command, std::vector<std::size_t> path);

    // Faults of one command apply in the order injected: the first one answers
    // the next call; one with a count is dropped after that many calls.
    void inject(const std::string& command, Fault fault, int calls = kEveryCall);
    void clearFaults();
    // Sends the withheld replies; returns how many.
    std::size_t release(const std::string& command);
    std::size_t releaseAll();
    // Sends the replies that wait for the sim clock (Call::replyAtClock) now;
    // returns how many.
    std::size_t releaseClockHeld();

    // Leaves the command out of the command list (it is still served).
    void hideCommand(const std::string& command);
    // Leaves every name ending in "/Batch" out of the command list.
    void hideBatchForms(bool hide);
    // The command list as answered now.
    std::vector<std::string> listedCommands();

    SimClock& clock() { return *fClockIn; }
    // From now on this server reads (and advances, and resets) the clock of
    // `other`: two listeners of one simulated site on one clock. Before start().
    void useClockOf(SimServer& other) { fClockIn = &other.clock(); }
    // 64-bit integer ids by default; "o1", "o2", ... with text ids.
    Morvanta::RPC::RemoteId newId();
    void setTextIds(bool textIds);

    std::size_t sessionCount() const { return fServer.getNumberOfSessions(); }
    // Runs the task on the loop's thread.
    void post(const std::function<void()>& task) { fServer.post_task(task); }
    // Runs the task on the loop's thread, waits for it and returns its result
    // (runs it directly when the loop is not running or this is its thread).
    // Handlers run on the loop, and the areas' test controls come through
    // here, so the areas' state is only ever used on one thread.
    template <class F>
    auto onLoop(F&& task) -> std::invoke_result_t<F&> {
        using Result = std::invoke_result_t<F&>;
        if constexpr (std::is_void<Result>::value) {
            runOnLoop([&task] { task(); });
        } else {
            std::optional<Result> result;
            runOnLoop([&task, &result] { result.emplace(task()); });
            return std::move(*result);
        }
    }
    Morvanta::RPC::Server& rpc() { return fServer; }

    // ---- the areas' test controls (the control endpoint, sim/core/ControlEndpoint.h) ---------
    // One request of an area's test control: it reads its parameters from the
    // words after its name (sim/core/ControlText.h) and returns the value of
    // the reply ("" for a plain "ok"); what it throws becomes "error TEXT".
    // It runs on the endpoint's thread, so it reaches the area's state
    // through onLoop().
    using ControlVerb = std::function<std::string(control::Words&)>;
    // Adds or replaces the verb `name` (an area, when it is installed).
    void addControlVerb(const std::string& name, ControlVerb verb);
    // The verb of that name; empty when no installed area offers it.
    ControlVerb controlVerb(const std::string& name) const;
    // The names of the verbs added, in order.
    std::vector<std::string> controlVerbNames() const;

    // Adds what an area puts back when the server is reset: its objects and
    // state as the area had them when it was installed (its handlers, verbs
    // and the wiring between areas stay). Hooks run in the order added, on
    // the loop, after the ids and the clock were put back, so an area that
    // draws an id when it is installed draws the same one again.
    void onReset(std::function<void()> hook);
    // onReset() that empties those members of an area's state (object
    // stores, maps, lists: whatever has clear()).
    template <class State, class... Members>
    void clearOnReset(std::shared_ptr<State> state, Members State::*... members) {
        onReset([state = std::move(state), members...] { ((*state.*members).clear(), ...); });
    }

    // Makes the server and its installed areas as they were when installed,
    // but for the listener and loop: the handlers, control verbs and masks
    // stay; the journal, faults, withheld replies and hidden commands go; ids
    // start from 1 again (integers); the clock is at its start (manual); a
    // new pretend connection serves dispatchForTest; then the areas' reset
    // hooks run (onReset). The fuzz targets do this between inputs instead of
    // building a sim each time. Not from a handler.
    void reset();

    // ---- in-process requests (fuzz targets) --------------------------------------------------
    // Serves one request without the network, on the loop (or on the calling
    // thread before start()), as a request of one pretend connection that
    // lives as long as the server; the journal does not record it, faults
    // apply. Returns the reply body the connection would get, an error reply
    // included; a request that gets no reply at once (a delayed, withheld or
    // closing fault) throws std::logic_error.
    std::string dispatchForTest(const std::string& command, const Tree& args);

private:
    struct ActiveFault {
        Fault fault;
        int remaining;
    };
    // A computed reply body, or the error that replaces it.
    using Outcome = Morvanta::RPC::Outcome<std::string>;
    struct Withheld {
        std::string command;
        Morvanta::RPC::Server::RawCompletion done;
        Outcome outcome;
    };
    struct ClockHeld {
        std::int64_t at;
        Morvanta::RPC::Server::RawCompletion done;
        Outcome outcome;
    };
    // Sends the replies whose clock time has come (on the loop, at each tick).
    class ClockTicks : public Morvanta::RPC::TimerTickListener {
    public:
        explicit ClockTicks(SimServer& sim) : fSim(sim) {}
        void onTimerTick() override;

    private:
        SimServer& fSim;
    };
    std::size_t sendClockHeld(bool all);

    void record(std::uint64_t connection, const std::string& command, const Tree& args);
    template <class Cmd>
    void maskSecrets(bool batched) {
        for (std::size_t index : Morvanta::RPC::SecretArguments<Cmd>()) {
            maskArgument(Morvanta::RPC::Detail::CommandName<Cmd>(), index);
            if (batched) maskArgument(Morvanta::RPC::Detail::BatchCommandName<Cmd>(), index);
        }
    }
    // The handler of the command now; empty when there is none.
    Handler handlerOf(const std::string& command) const;
    void dispatch(const std::string& command, Morvanta::RPC::ClientSession& session, Tree args,
                  Morvanta::RPC::Server::RawCompletion done);
    std::optional<Fault> takeFault(const std::string& command);
    // Whether the next request of `command` will have its reply withheld.
    bool willWithhold(const std::string& command) const;
    void runOnLoop(const std::function<void()>& task);
    std::size_t sendWithheld(std::vector<Withheld> ready);
    // Sends the reply after the delay (real time), on the loop.
    void sendLater(std::chrono::milliseconds delay, Morvanta::RPC::Server::RawCompletion done, Outcome outcome);

    const std::string fBindAddress;
    const std::uint16_t fRequestedPort;
    std::uint16_t fPort = 0;
    SimClock fClock;
    SimClock* fClockIn = &fClock;  // the clock in use: its own or another server's
    std::atomic<std::uint64_t> fNextId{1};
    std::atomic<bool> fTextIds{false};

    mutable std::mutex fMutex;
    mutable std::condition_variable fJournalChanged;
    std::map<std::string, Handler> fHandlers;
    std::map<std::string, ControlVerb> fControlVerbs;
    std::vector<std::function<void()>> fResetHooks;
    std::vector<Request> fJournal;
    bool fKeepJournal = true;
    std::uint64_t fNextOrder = 1;
    std::map<std::string, std::vector<std::vector<std::size_t>>> fMasks;
    std::map<std::string, std::deque<ActiveFault>> fFaults;
    std::vector<Withheld> fWithheld;
    std::vector<ClockHeld> fClockHeld;
    ClockTicks fClockTicks{*this};
    std::set<std::string> fHidden;
    bool fHideBatch = false;

    std::unique_ptr<Morvanta::RPC::ClientSession> fTestSession;  // dispatchForTest

    std::thread fThread;
    bool fStarted = false;
    // Last, so that it goes first: pending operations still refer to the members above.
    Morvanta::RPC::Server fServer;
};

}  // namespace sim
}  // namespace loadspring
