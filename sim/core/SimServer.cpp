/*
 * Runs a simulated RPC server on its own loop thread, with every command registered as a raw
 * command that goes through dispatch(). dispatch() takes the next injected fault for the command,
 * runs the handler registered with on() or onBatched(), and then sends the reply at once, after a
 * real-time delay, once the simulated clock reaches a set time, when a deferred handler answers,
 * or holds it back until release(). Requests are recorded in a journal with masked arguments, and
 * tests can wait on that journal. Handlers, faults, held replies, the journal and the control
 * verbs share one mutex, fMutex. Anything that touches the server itself goes through runOnLoop,
 * and start() must come before requests are served.
 */
#include "sim/core/SimServer.h"

#include <algorithm>
#include <future>
#include <memory>
#include <stdexcept>
#include <tuple>

#include <boost/asio/steady_timer.hpp>

#include "rpc/CommandNames.h"
#include "rpc/Exception.h"
#include "rpc/Logging.h"
#include "rpc/Pack.h"

namespace loadspring {
namespace sim {

using Morvanta::RPC::ClientSession;
using Morvanta::RPC::RemoteId;
using Morvanta::RPC::Server;
using Tree = SimServer::Tree;

namespace {

// The loop's thread knows the server it runs.
thread_local const SimServer* tLoopOwner = nullptr;

// Result codes that open a reply tuple: kResultOk comes before a handler's result, and
// kResultError comes before the type names and message of an error reply built by dispatchForTest.
constexpr int kResultOk = 100;
constexpr int kResultError = 101;
// kMask replaces masked arguments in the journal, and kBatchSuffix turns a command name into the
// name of its batched form.
const char* const kMask = "***";
const char* const kBatchSuffix = "/Batch";

// A server error passes unchanged; anything else becomes a TechnicalError.
void MapToServerError() {
    // This may only be called while an exception is being handled, because the bare throw rethrows
    // that exception.
    try {
        throw;
    } catch (const Morvanta::RPC::Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw Morvanta::RPC::Exception(e.what(), {"TechnicalError"});
    } catch (...) {
        throw Morvanta::RPC::Exception("unknown error", {"TechnicalError"});
    }
}

Tree MaskAt(const Tree& tree, const std::vector<std::size_t>& path, std::size_t depth) {
    // Each level along the path is copied and rebuilt, and only the innermost entry becomes the
    // mask. For example, path {1,0} turns args [a,[b,c]] into [a,["***",c]].
    if (depth == path.size()) return Morvanta::RPC::Pack(kMask);
    const std::vector<Tree>* items = tree.values<Tree>();
    // A path that leads into something other than a list of trees, or past its end, leaves that
    // subtree unchanged.
    if (!items || path[depth] >= items->size()) return tree;
    std::vector<Tree> masked(*items);
    masked[path[depth]] = MaskAt(masked[path[depth]], path, depth + 1);
    return Tree(std::move(masked));
}

// The entries of an argument column of a batched request: an array's
// elements, or a LIST's trees.
struct ColumnLengthVisitor {
    std::size_t n = 0;
    template <class T>
    void apply(const std::vector<T>& values) {
        n = values.size();
    }
};

std::size_t ColumnLength(const Tree& column) {
    ColumnLengthVisitor length;
    // A column without a node counts as empty, so it matches a batch of zero ids.
    if (column.hasNode()) column.visitWith(length);
    return length.n;
}

// Entry `index` of a column as one object's argument: an array element as a
// one-element array of its kind, a LIST's tree as it is.
struct ColumnEntryVisitor {
    std::size_t index;
    Tree entry;
    template <class T>
    void apply(const std::vector<T>& values) {
        // For example, index 1 of the int array {5,7,9} gives the one-element array {7}.
        entry = Tree(std::vector<T>{values.at(index)});
    }
    // Overload resolution prefers this non-template overload for a LIST, so its tree is used as it
    // is and is not wrapped.
    void apply(const std::vector<Tree>& values) { entry = values.at(index); }
};

Tree ColumnEntry(const Tree& column, std::size_t index) {
    ColumnEntryVisitor entry{index, Tree()};
    column.visitWith(entry);
    return entry.entry;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// ---- Fault ----------------------------------------------------------------------------

SimServer::Fault SimServer::Fault::error(std::vector<std::string> typeNames, std::string message) {
    // Each factory sets the kind and only the fields that dispatch() reads for that kind.
    Fault f;
    f.kind = Kind::Error;
    f.typeNames = std::move(typeNames);
    f.text = std::move(message);
    return f;
}

SimServer::Fault SimServer::Fault::resultCode(int code, Tree result) {
    Fault f;
    f.kind = Kind::ResultCode;
    f.code = code;
    f.tree = std::move(result);
    return f;
}

SimServer::Fault SimServer::Fault::rawReply(Tree reply) {
    Fault f;
    f.kind = Kind::RawReply;
    f.tree = std::move(reply);
    return f;
}

SimServer::Fault SimServer::Fault::rawBytes(std::string body) {
    Fault f;
    f.kind = Kind::RawBytes;
    f.text = std::move(body);
    return f;
}

SimServer::Fault SimServer::Fault::delayed(std::chrono::milliseconds delay) {
    Fault f;
    f.kind = Kind::Delay;
    f.delay = delay;
    return f;
}

SimServer::Fault SimServer::Fault::withhold() {
    Fault f;
    f.kind = Kind::Withhold;
    return f;
}

SimServer::Fault SimServer::Fault::closeConnection() {
    Fault f;
    f.kind = Kind::Close;
    return f;
}

// ---- life cycle -------------------------------------------------------------------------

SimServer::SimServer(std::string bindAddress, std::uint16_t port)
    : fBindAddress(std::move(bindAddress)), fRequestedPort(port) {
    // Errors that escape handlers reach clients as server errors, and anything other than an RPC
    // exception becomes a TechnicalError.
    fServer.setExceptionMapper(MapToServerError);
    // A request whose reply will be withheld is journaled by dispatch() once
    // the reply is held, so that a test that saw the request can release it.
    fServer.setRequestObserver([this](std::uint64_t connection, const std::string& command, const Tree& args) {
        if (!willWithhold(command)) record(connection, command, args);
    });
    // The command list goes through the journal, the faults and the hiding like any command.
    const std::string listName = Morvanta::RPC::Detail::CommandListName();
    // The built-in command list is taken off the server and registered again through on(), so it
    // gets dispatch()'s faults and journal and the list hiding.
    fServer.unregisterCommand(listName);
    on(listName, [](Call& call) { return Morvanta::RPC::Pack(call.sim.listedCommands()); });
}

SimServer::~SimServer() {
    // stop() joins the loop thread first, so no handler runs while the state below is taken apart.
    stop();
    // The areas' state, which the handlers, verbs and reset hooks hold, may
    // own sockets of the server's loop (the TCP sockets of test ports still
    // open): it goes now, while that loop exists, not after it.
    std::map<std::string, Handler> handlers;
    std::map<std::string, ControlVerb> verbs;
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // The swapped-out maps are destroyed when the destructor's body ends, outside the lock and
        // before members such as fServer are destroyed.
        handlers.swap(fHandlers);
        verbs.swap(fControlVerbs);
        hooks.swap(fResetHooks);
    }
}

void SimServer::start() {
    // A second call throws, even after stop().
    if (fStarted) throw std::logic_error("SimServer: start called twice");
    fPort = fServer.open(fBindAddress, fRequestedPort);
    fStarted = true;
    // Every timer tick of the server sends the clock-held replies whose simulated time has come.
    fServer.addGlobalTimerTickListener(fClockTicks);
    std::promise<void> running;
    // The posted task runs only once the loop is processing tasks, so the wait at the end makes
    // start() return with the loop live. The promise is taken by reference, which is sound because
    // start() waits for it.
    fServer.post_task([&running] { running.set_value(); });
    fThread = std::thread([this] {
        // tLoopOwner lets runOnLoop see that it is already on this server's loop thread.
        tLoopOwner = this;
        // An error that escapes a handler leaves run(); the server goes on serving.
        for (;;) {
            try {
                fServer.run();
                return;
            } catch (const std::exception& e) {
                LS_LOG(CRITICAL, "Simulated server: error in the server loop: " << e.what());
            } catch (...) {
                LS_LOG(CRITICAL, "Simulated server: unknown error in the server loop");
            }
        }
    });
    running.get_future().wait();
}

void SimServer::stop() {
    // With no loop thread (never started, or already stopped), only the held replies are dropped.
    if (fThread.joinable()) {
        fServer.post_task([this] { fServer.stop(); });
        fThread.join();
    }
    std::lock_guard<std::mutex> lock(fMutex);
    // Held replies are destroyed without an answer, so their clients never get one.
    fWithheld.clear();
    fClockHeld.clear();
}

void SimServer::runOnLoop(const std::function<void()>& task) {
    // On the loop thread itself, posting and then waiting would deadlock, so the task runs
    // directly. It also runs directly when no loop thread is running.
    if (tLoopOwner == this || !fThread.joinable()) {
        task();
        return;
    }
    std::promise<void> done;
    fServer.post_task([&task, &done] {
        try {
            task();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    // get() rethrows in the caller an exception the task threw on the loop. task and done are
    // captured by reference, which is sound because the caller blocks here.
    done.get_future().get();
}

// ---- deferred replies -------------------------------------------------------------------------

struct DeferredReply::Slot {
    using Outcome = Morvanta::RPC::Outcome<std::string>;

    // The request's completion once the handler returned; the outcome when
    // the reply came first (from within the handler).
    void attach(Server::RawCompletion completion) {
        // The handler answered before it returned, so the stored outcome goes out at once.
        if (answered && outcome) {
            completion(std::move(*outcome));
            return;
        }
        if (!answered) done = std::move(completion);
    }
    void answer(Outcome value) {
        // Only the first answer counts, and later replies or failures are ignored.
        if (answered) return;
        answered = true;
        if (done) {
            // The completion is moved out and cleared before it is called, so it runs at most
            // once.
            Server::RawCompletion completion = std::move(done);
            done = nullptr;
            completion(std::move(value));
        } else {
            outcome.emplace(std::move(value));
        }
    }
    bool answered = false;
    Server::RawCompletion done;
    std::optional<Outcome> outcome;
};

// ---- commands -----------------------------------------------------------------------------

void SimServer::on(const std::string& command, Handler handler) {
    // An empty handler is refused here, not when a request arrives.
    if (!handler) throw std::invalid_argument("SimServer: empty handler for " + command);
    {
        std::lock_guard<std::mutex> lock(fMutex);
        const bool known = fHandlers.count(command) != 0;
        fHandlers[command] = std::move(handler);
        // Registering a command again only replaces its handler. The raw command is registered
        // once and looks up the handler on each request through handlerOf(), so the replacement
        // applies to the next request.
        if (known) return;
    }
    // command is captured by reference for this call only, because runOnLoop waits. The registered
    // lambda copies it, since it outlives this call.
    runOnLoop([this, &command] {
        fServer.registerRawCommandImpl(command,
                                       [this, command](ClientSession& session, Tree args, Server::RawCompletion done) {
                                           dispatch(command, session, std::move(args), std::move(done));
                                       });
    });
}

void SimServer::onBatched(const std::string& command, Handler handler, IdCheck check) {
    on(command, std::move(handler));
    on(command + kBatchSuffix, [this, command, check](Call& call) {
        // Argument 0 of the batched form is the list of ids.
        const std::vector<RemoteId> ids = Detail::Argument<std::vector<RemoteId>>(call.args, call.command, 0);
        // The further arguments: one array per argument, one entry per id.
        std::vector<Tree> columns;
        // If the arguments are not a list of trees, there are no further columns.
        if (const std::vector<Tree>* args = call.args.values<Tree>()) columns.assign(args->begin() + 1, args->end());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Every column needs one entry per id. For example, 3 ids and a 2-entry second
            // argument give BadArgument(command, 1), counting the ids as argument 0.
            if (ColumnLength(columns[c]) != ids.size()) Detail::BadArgument(call.command, c + 1);
        }
        // Every id is checked before any handler runs, so a failing id refuses the whole batch and
        // no record is made.
        if (check) {
            for (const RemoteId& id : ids) check(id);
        }
        // The single form's handler is looked up at request time, so a handler replaced by on() is
        // used.
        const Handler single = handlerOf(command);
        // Each record is encoded as soon as it is made: thousands of them
        // never live as one tree.
        Morvanta::RPC::SplitEncoder records;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            std::vector<Tree> arguments{Morvanta::RPC::Pack(ids[i])};
            // For ids [a,b] and one int column [5,7], the calls get (a,[5]) and (b,[7]).
            for (const Tree& column : columns) arguments.push_back(ColumnEntry(column, i));
            const Tree idArgs(std::move(arguments));
            // Each call carries the single command's name, so the handler cannot tell it from a
            // single request.
            Call idCall{*this, call.session, call.connection, command, idArgs};
            records.append(single(idCall));
        }
        // dispatch() sends encodedReply when it is set, so the empty tree returned below is never
        // packed.
        call.encodedReply = std::move(records).finish({Morvanta::RPC::Pack(kResultOk)});
        return Tree();
    });
}

SimServer::Handler SimServer::handlerOf(const std::string& command) const {
    std::lock_guard<std::mutex> lock(fMutex);
    const auto found = fHandlers.find(command);
    // The handler is copied under the lock and then runs without fMutex held.
    return found == fHandlers.end() ? Handler() : found->second;
}

void SimServer::dispatch(const std::string& command, ClientSession& session, Tree args, Server::RawCompletion done) {
    // Taking the fault uses up one of its calls, even when the command has no handler.
    const std::optional<Fault> fault = takeFault(command);
    const Handler handler = handlerOf(command);

    if (fault) {
        switch (fault->kind) {
            // The session is closed without an answer, and the handler does not run.
            case Fault::Kind::Close: session.close(); return;
            case Fault::Kind::Error:
                done(Outcome::Failed(std::make_exception_ptr(Morvanta::RPC::Exception(fault->text, fault->typeNames))));
                return;
            case Fault::Kind::ResultCode:
                // The client gets the fault's code and tree in place of the handler's result.
                done(Morvanta::RPC::Serialize(Morvanta::RPC::Pack(std::make_tuple(fault->code, fault->tree))));
                return;
            case Fault::Kind::RawReply: done(Morvanta::RPC::Serialize(fault->tree)); return;
            case Fault::Kind::RawBytes: done(fault->text); return;
            case Fault::Kind::Delay:
            // Only these two kinds let the handler run, and its reply is then delayed or held back
            // below.
            case Fault::Kind::Withhold: break;
        }
    }

    Call call{*this, session, session.getConnectionId(), command, args};
    Outcome outcome = [&]() -> Outcome {
        try {
            // An unknown command becomes a failed outcome, so it goes through the same delay and
            // withholding as any other outcome.
            if (!handler) throw Morvanta::RPC::UnknownCommand(command);
            Tree result = handler(call);
            // Set only by a batched form (onBatched), which has already encoded its records.
            if (call.encodedReply) return std::move(*call.encodedReply);
            return Morvanta::RPC::Serialize(Morvanta::RPC::Pack(std::make_tuple(kResultOk, result)));
        } catch (...) {
            return Outcome::Failed(std::current_exception());
        }
    }();

    // A handler that deferred and did not throw sends nothing here. Its DeferredReply sends the
    // outcome through the completion attached below.
    if (call.deferred && !outcome.failed()) {
        if (!fault) {
            call.deferred->attach(std::move(done));
            return;
        }
        // A handler that answers later: its reply is delayed or held back
        // from when it is ready (and a held-back request journaled then).
        call.deferred->attach([this, command, held = *fault, connection = session.getConnectionId(), args,
                               done = std::move(done)](Outcome ready) mutable {
            if (held.kind == Fault::Kind::Delay) {
                sendLater(held.delay, std::move(done), std::move(ready));
                return;
            }
            {
                std::lock_guard<std::mutex> lock(fMutex);
                fWithheld.push_back(Withheld{command, std::move(done), std::move(ready)});
            }
            record(connection, command, args);
        });
        return;
    }
    // The simulated clock time is checked before replyAfter, and an injected fault overrides both.
    // For example, replyAtClock set 1 s ahead of clock().now() holds the reply until ticks or
    // releaseClockHeld() send it.
    if (!fault && call.replyAtClock > clock().now()) {
        std::lock_guard<std::mutex> lock(fMutex);
        fClockHeld.push_back(ClockHeld{call.replyAtClock, std::move(done), std::move(outcome)});
    } else if (!fault && call.replyAfter.count() > 0) {
        // replyAfter is a real-time delay truncated to milliseconds, so 1500 µs becomes 1 ms.
        sendLater(std::chrono::duration_cast<std::chrono::milliseconds>(call.replyAfter), std::move(done),
                  std::move(outcome));
    } else if (!fault) {
        done(std::move(outcome));
    } else if (fault->kind == Fault::Kind::Delay) {
        sendLater(fault->delay, std::move(done), std::move(outcome));
    } else {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            // The reply stays held until release() or releaseAll(). It is journaled only now,
            // because the request observer skipped it.
            fWithheld.push_back(Withheld{command, std::move(done), std::move(outcome)});
        }
        record(session.getConnectionId(), command, args);
    }
}

void DeferredReply::reply(const Tree& result) const {
    // A DeferredReply without a slot does nothing. The reply is packed the same way dispatch()
    // packs a handler's result.
    if (fSlot) fSlot->answer(Morvanta::RPC::Serialize(Morvanta::RPC::Pack(std::make_tuple(kResultOk, result))));
}

void DeferredReply::fail(std::exception_ptr error) const {
    if (fSlot) fSlot->answer(Slot::Outcome::Failed(std::move(error)));
}

// This is false once answered, and always false without a slot.
bool DeferredReply::pending() const { return fSlot && !fSlot->answered; }

DeferredReply SimServer::Call::defer() {
    // Repeated defer() calls share one slot, so only the first answer from any copy counts.
    if (!deferred) deferred = std::make_shared<DeferredReply::Slot>();
    return DeferredReply(deferred);
}

void SimServer::ClockTicks::onTimerTick() { fSim.sendClockHeld(false); }

std::size_t SimServer::releaseClockHeld() {
    // Every clock-held reply goes out, whatever the clock says.
    return onLoop([this] { return sendClockHeld(true); });
}

// The not-due entries are compacted in place and keep their order. For example, entries at 5, 10
// and 15 with the clock at 10 send the first two and keep the one at 15.
std::size_t SimServer::sendClockHeld(bool all) {
    std::vector<ClockHeld> due;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        const std::int64_t now = clock().now();
        auto keep = fClockHeld.begin();
        for (auto it = fClockHeld.begin(); it != fClockHeld.end(); ++it) {
            if (all || it->at <= now) {
                due.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        fClockHeld.erase(keep, fClockHeld.end());
    }
    // In the order the requests came.
    for (ClockHeld& held : due) held.done(std::move(held.outcome));
    // The completions run after the lock is released, so they never run with fMutex held.
    return due.size();
}

void SimServer::sendLater(std::chrono::milliseconds delay, Server::RawCompletion done, Outcome outcome) {
    auto timer = std::make_shared<boost::asio::steady_timer>(fServer.getLoop(), delay);
    // The lambda owns the timer through its shared_ptr, which keeps the timer alive until it
    // fires. The error code is ignored, and the outcome is sent whatever the wait's result.
    timer->async_wait([timer, done = std::move(done), outcome = std::move(outcome)](const boost::system::error_code&) {
        done(outcome);
    });
}

// ---- in-process requests ---------------------------------------------------------------------

std::string SimServer::dispatchForTest(const std::string& command, const Tree& args) {
    // Shared with the completion, which a held reply keeps beyond this call.
    auto reply = std::make_shared<std::optional<Outcome>>();
    onLoop([&] {
        // One session serves every in-process request until reset() drops it.
        if (!fTestSession) fTestSession = std::make_unique<ClientSession>();
        dispatch(command, *fTestSession, args, [reply](Outcome body) { *reply = std::move(body); });
    });
    // Delayed, withheld, deferred and clock-held replies, and a Close fault, leave no reply here,
    // so the call throws.
    if (!*reply) throw std::logic_error("SimServer: no immediate reply to " + command);
    try {
        // A failed outcome rethrows its error here, and the handler below maps it.
        return std::move(**reply).get();
    } catch (...) {
        try {
            MapToServerError();
        } catch (const Morvanta::RPC::Exception& error) {
            // The error becomes the same reply a client would decode: kResultError, followed by
            // the type names and the message.
            return Morvanta::RPC::Serialize(Morvanta::RPC::Pack(std::make_tuple(
                kResultError, Morvanta::RPC::Pack(std::make_tuple(error.getTypeNames(), error.getMessage())))));
        }
    }
    return std::string();  // not reached: MapToServerError always throws
}

// ---- journal ------------------------------------------------------------------------------

void SimServer::record(std::uint64_t connection, const std::string& command, const Tree& args) {
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // With the journal off, nothing is stored and no waiter is woken.
        if (!fKeepJournal) return;
        Tree stored = args;
        auto masks = fMasks.find(command);
        if (masks != fMasks.end()) {
            // Only the journaled copy is masked, and the handler still got the real arguments.
            for (const auto& path : masks->second) stored = MaskAt(stored, path, 0);
        }
        // Order numbers start at 1 again after reset(), while clearJournal() keeps counting on.
        fJournal.push_back(Request{fNextOrder++, connection, command, std::move(stored)});
    }
    // The notification goes out after the lock is released and wakes waitFor().
    fJournalChanged.notify_all();
}

void SimServer::keepJournal(bool keep) {
    std::lock_guard<std::mutex> lock(fMutex);
    fKeepJournal = keep;
    // Turning the journal off also discards what it held.
    if (!keep) fJournal.clear();
}

std::vector<SimServer::Request> SimServer::journal() const {
    std::lock_guard<std::mutex> lock(fMutex);
    return fJournal;
}

std::vector<SimServer::Request> SimServer::requests(const std::string& command) const {
    std::lock_guard<std::mutex> lock(fMutex);
    std::vector<Request> found;
    for (const Request& request : fJournal) {
        if (request.command == command) found.push_back(request);
    }
    return found;
}

void SimServer::clearJournal() {
    std::lock_guard<std::mutex> lock(fMutex);
    fJournal.clear();
}

bool SimServer::waitFor(const std::string& command, std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(fMutex);
    // Requests journaled before the call count too, while clearJournal() or reset() bring the
    // count back to zero. The call returns false when the timeout passes first.
    return fJournalChanged.wait_for(lock, timeout, [&] {
        return static_cast<std::size_t>(std::count_if(fJournal.begin(), fJournal.end(),
                                                      [&](const Request& r) { return r.command == command; })) >= count;
    });
}

void SimServer::maskArgument(const std::string& command, std::size_t argumentIndex) {
    // A single index is a one-step path, which masks that top-level argument whole.
    maskArgument(command, std::vector<std::size_t>{argumentIndex});
}

void SimServer::maskArgument(const std::string& command, std::vector<std::size_t> path) {
    std::lock_guard<std::mutex> lock(fMutex);
    std::vector<std::vector<std::size_t>>& paths = fMasks[command];
    // Adding the same path twice has no further effect.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
}

// ---- faults ---------------------------------------------------------------------------------

void SimServer::inject(const std::string& command, Fault fault, int calls) {
    // Only kEveryCall or a positive count is accepted.
    if (calls != kEveryCall && calls <= 0)
        throw std::invalid_argument("SimServer: a fault needs a positive call count");
    std::lock_guard<std::mutex> lock(fMutex);
    // Faults for a command queue up and are used from the front. For example, Error for 2 calls,
    // then Delay for 1, gives calls 1–2 an error, call 3 a delay, and call 4 a normal reply.
    fFaults[command].push_back(ActiveFault{std::move(fault), calls});
}

void SimServer::clearFaults() {
    std::lock_guard<std::mutex> lock(fMutex);
    fFaults.clear();
}

bool SimServer::willWithhold(const std::string& command) const {
    std::lock_guard<std::mutex> lock(fMutex);
    const auto found = fFaults.find(command);
    // This only looks at the first queued fault and uses nothing up. A command without a handler
    // counts as not withheld.
    return fHandlers.count(command) != 0 && found != fFaults.end() && !found->second.empty() &&
           found->second.front().fault.kind == Fault::Kind::Withhold;
}

std::optional<SimServer::Fault> SimServer::takeFault(const std::string& command) {
    std::lock_guard<std::mutex> lock(fMutex);
    auto found = fFaults.find(command);
    if (found == fFaults.end() || found->second.empty()) return std::nullopt;
    ActiveFault& active = found->second.front();
    Fault fault = active.fault;
    // A kEveryCall fault is never popped, so faults queued after it for the same command are never
    // reached.
    if (active.remaining != kEveryCall && --active.remaining == 0) found->second.pop_front();
    return fault;
}

std::size_t SimServer::release(const std::string& command) {
    std::vector<Withheld> ready;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // The stable partition keeps the remaining replies in order and moves the matching ones to
        // the end in arrival order, so they are sent in the order the requests came.
        auto split = std::stable_partition(fWithheld.begin(), fWithheld.end(),
                                           [&](const Withheld& w) { return w.command != command; });
        ready.assign(std::make_move_iterator(split), std::make_move_iterator(fWithheld.end()));
        fWithheld.erase(split, fWithheld.end());
    }
    return sendWithheld(std::move(ready));
}

std::size_t SimServer::releaseAll() {
    std::vector<Withheld> ready;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        ready.swap(fWithheld);
    }
    return sendWithheld(std::move(ready));
}

std::size_t SimServer::sendWithheld(std::vector<Withheld> ready) {
    const std::size_t count = ready.size();
    if (count != 0) {
        auto shared = std::make_shared<std::vector<Withheld>>(std::move(ready));
        // The completions run later on the loop, so the count returned is of replies queued for
        // sending, not of replies already sent.
        post([shared] {
            for (const Withheld& w : *shared) w.done(w.outcome);
        });
    }
    return count;
}

// ---- command list, ids ------------------------------------------------------------------------

void SimServer::hideCommand(const std::string& command) {
    std::lock_guard<std::mutex> lock(fMutex);
    fHidden.insert(command);
}

void SimServer::hideBatchForms(bool hide) {
    std::lock_guard<std::mutex> lock(fMutex);
    fHideBatch = hide;
}

std::vector<std::string> SimServer::listedCommands() {
    std::vector<std::string> names;
    // The command names are read on the loop thread and then filtered under fMutex.
    runOnLoop([this, &names] { names = fServer.getCommandNames(); });
    std::lock_guard<std::mutex> lock(fMutex);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [this](const std::string& name) {
                                   return fHidden.count(name) != 0 || (fHideBatch && EndsWith(name, kBatchSuffix));
                               }),
                names.end());
    return names;
}

RemoteId SimServer::newId() {
    const std::uint64_t n = fNextId.fetch_add(1);
    // Both forms share one counter, which starts at 1 after reset(); with text ids, number 3
    // becomes "o3".
    if (fTextIds.load()) return RemoteId("o" + std::to_string(n));
    return RemoteId(static_cast<long long>(n));
}

void SimServer::setTextIds(bool textIds) { fTextIds.store(textIds); }

// ---- the areas' test controls ----------------------------------------------------------------

void SimServer::addControlVerb(const std::string& name, ControlVerb verb) {
    if (!verb) throw std::invalid_argument("SimServer: empty control verb " + name);
    std::lock_guard<std::mutex> lock(fMutex);
    // A verb with the same name is replaced.
    fControlVerbs[name] = std::move(verb);
}

SimServer::ControlVerb SimServer::controlVerb(const std::string& name) const {
    std::lock_guard<std::mutex> lock(fMutex);
    const auto found = fControlVerbs.find(name);
    // An unknown name gives an empty verb, and the caller must check for it.
    return found == fControlVerbs.end() ? ControlVerb() : found->second;
}

std::vector<std::string> SimServer::controlVerbNames() const {
    std::lock_guard<std::mutex> lock(fMutex);
    std::vector<std::string> names;
    // The names come out sorted, in the order of the map.
    for (const auto& verb : fControlVerbs) names.push_back(verb.first);
    return names;
}

void SimServer::onReset(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(fMutex);
    // Hooks run in the order they were added, and reset() does not remove them.
    fResetHooks.push_back(std::move(hook));
}

void SimServer::reset() {
    // Held replies are destroyed after the lock is released, without an answer. Handlers, masks,
    // control verbs and whether the journal is kept stay as they are.
    std::vector<Withheld> withheld;  // dropped unanswered, after the lock
    std::vector<ClockHeld> clockHeld;
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fJournal.clear();
        fNextOrder = 1;
        fFaults.clear();
        withheld.swap(fWithheld);
        clockHeld.swap(fClockHeld);
        fHidden.clear();
        fHideBatch = false;
        // The hooks are copied, so they run without fMutex held.
        hooks = fResetHooks;
    }
    fNextId.store(1);
    fTextIds.store(false);
    clock().reset();
    // The test session and the hooks run on the loop thread, or directly when no loop is running.
    runOnLoop([&] {
        fTestSession.reset();
        for (const std::function<void()>& hook : hooks) hook();
    });
}

}  // namespace sim
}  // namespace loadspring
