// The server end of the protocol, driven over a plain loopback socket.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rpc/CommandNames.h"
#include "rpc/Exception.h"
#include "rpc/Message.h"
#include "rpc/Pack.h"
#include "rpc/Server.h"
#include "sim/core/FramedSocket.h"

namespace {

using loadspring::sim::FramedSocket;
using Morvanta::RPC::ClientSession;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::Server;
using Morvanta::RPC::Detail::CommandListName;
using namespace std::chrono_literals;

using Tree = RecursiveAttribute;

// An empty list tree, passed as the argument of every command here that takes none.
Tree EmptyList() { return Tree(std::vector<Tree>{}); }

// Builds a request body the way the tests send it: the command name and its argument tree packed
// as one two-element value, then serialized. The error-path table builds its malformed bodies by
// hand instead.
std::string RequestBody(const std::string& name, const Tree& args) {
    return Morvanta::RPC::Serialize(Pack(std::make_tuple(name, args)));
}

// Polls the predicate every 2 ms until it holds. It returns false once the timeout has passed so
// the caller's ASSERT can report it. The deadline is checked only after a failed poll, so a
// predicate that holds at once returns without sleeping.
template <class Predicate>
bool Eventually(Predicate predicate, std::chrono::milliseconds timeout = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Answers with its arguments.
Server::TypeErasedCommand Echo() {
    // Completes synchronously with the argument tree, so the reply's result equals the request's
    // arguments.
    return [](ClientSession&, Tree args, Server::Completion done) { done(std::move(args)); };
}

// A server whose loop runs on a thread of the test; stopped and joined at the end.
class RunningServer {
public:
    // Stopping here means an ASSERT that leaves the test early still joins the loop thread. A
    // std::thread destroyed while joinable would end the process.
    ~RunningServer() { stop(); }

    // Port 0 lets the OS choose a free port, which open returns for connect to use. The posted
    // task can only run once run() is processing tasks, so waiting on its future makes start
    // return with the loop already running.
    void start() {
        port = server.open("127.0.0.1", 0);
        std::promise<void> running;
        server.post_task([&running] { running.set_value(); });
        thread = std::thread([this] { server.run(); });
        running.get_future().wait();
    }
    // The joinable check makes stop a no-op on a server that was never started or is already
    // stopped, so an explicit stop followed by the destructor's stop is fine.
    void stop() {
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }
    FramedSocket connect() const { return FramedSocket::connect("127.0.0.1", port); }
    // Runs the task on the loop's thread and waits for it.
    void onLoop(const std::function<void()>& task) {
        std::promise<void> done;
        // Capturing task and done by reference is sound only because this method waits for the
        // task before its locals go out of scope.
        server.post_task([&] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }

    Server server;
    std::uint16_t port = 0;
    // Stays empty until start, which is what lets stop tell a running server from an idle one.
    std::thread thread;
};

// ---- the command list and registration ------------------------------------------------

TEST(ServerCommandList, FreshServerListsOnlyItself) {
    RunningServer s;
    s.start();
    FramedSocket client = s.connect();
    const auto reply = client.call(CommandListName(), EmptyList());
    ASSERT_TRUE(reply);
    // The whole reply tree is [code, result]. Code 100 marks a success here, as in every
    // successful reply below, against 101 on the error path.
    EXPECT_EQ(reply->tree().toString(), R"([INT32[100], STRING["RPC.Server.GetCommands"]])");
}

TEST(ServerCommandList, NamesComeInByteOrder) {
    RunningServer s;
    // Registered before start, while no loop thread exists yet. The expected list is in byte
    // order: the uppercase initials P, R and Z (0x50, 0x52, 0x5A) sort before lowercase a (0x61).
    // That puts "alpha.low" last.
    for (const char* name : {"Zeta.Do", "alpha.low", "Port.Get"}) s.server.registerCommandImpl(name, Echo());
    s.start();
    FramedSocket client = s.connect();
    const auto reply = client.call(CommandListName(), EmptyList());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result().toString(), R"(STRING["Port.Get", "RPC.Server.GetCommands", "Zeta.Do", "alpha.low"])");
}

TEST(ServerRegistration, RefusedRegistrationsLeaveTheTableAlone) {
    // Each refusal must throw std::logic_error with exactly this message and leave only the
    // command list registered.
    struct Case {
        const char* what;
        std::function<void(Server&)> registration;
        const char* message;
    };
    const Case cases[] = {
        {"the command list again", [](Server& s) { s.registerCommandImpl(CommandListName(), Echo()); },
         "Command already registered: RPC.Server.GetCommands"},
        {"a raw form under a taken name",
         [](Server& s) {
             s.registerRawCommandImpl(CommandListName(), [](ClientSession&, Tree, Server::RawCompletion) {});
         },
         "Command already registered: RPC.Server.GetCommands"},
        {"an empty handler", [](Server& s) { s.registerCommandImpl("New.Cmd", Server::TypeErasedCommand()); },
         "Invalid ExecuteFunction."},
        {"an empty raw handler", [](Server& s) { s.registerRawCommandImpl("New.Cmd", Server::RawCommand()); },
         "Invalid ExecuteFunction."},
    };
    // A fresh Server per case keeps one refusal from affecting the next.
    for (const Case& c : cases) {
        Server server;
        try {
            c.registration(server);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases and the table
            // check below still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
        // This is checked whether or not the registration threw.
        EXPECT_EQ(server.getCommandNames(), std::vector<std::string>{CommandListName()}) << c.what;
    }
}

TEST(ServerRegistration, DuplicateKeepsTheFirstHandler) {
    RunningServer s;
    EXPECT_THROW(s.server.registerCommandImpl(CommandListName(), Echo()), std::logic_error);
    s.start();
    FramedSocket client = s.connect();
    // The string argument is ignored by the built-in handler that survived the refused duplicate.
    // Echo would have returned it.
    const auto reply = client.call(CommandListName(), Pack(std::string("not echoed")));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result().toString(), R"(STRING["RPC.Server.GetCommands"])");
}

// ---- the error path ---------------------------------------------------------------------

enum class Mapper { None, Rethrow, Technical, Returns, ThrowsOther };

// The mapper is called while an exception is being handled. A bare throw rethrows that exception,
// so the lambdas below work only in that context. None gives an empty function, which leaves the
// server without a mapper.
std::function<void()> MakeMapper(Mapper kind) {
    switch (kind) {
        case Mapper::None: return {};
        // Passes the exception on unchanged. The table expects an unknown command to then answer
        // with type UnknownCommand and the command name as message, so the server's own error must
        // already be an RPC exception.
        case Mapper::Rethrow: return [] { throw; };
        // RPC exceptions pass through, and any other std::exception becomes an RPC exception of
        // type TechnicalError carrying the same message. That is how "boom" and "late" reach the
        // client. Exceptions not derived from std::exception leave the lambda untouched.
        case Mapper::Technical:
            return [] {
                try {
                    throw;
                } catch (const Morvanta::RPC::Exception&) {
                    throw;
                } catch (const std::exception& e) {
                    throw Morvanta::RPC::Exception(e.what(), {"TechnicalError"});
                }
            };
        case Mapper::Returns: return [] {};
        case Mapper::ThrowsOther: return [] { throw std::runtime_error("not a server error"); };
    }
    // Only reached for values outside the enum. It gives the function a return on every path.
    return {};
}

TEST(ServerErrorPath, FailedRequestsAnswerPerMapperAndTheConnectionGoesOn) {
    struct Case {
        const char* what;
        std::string body;
        Mapper mapper;
        const char* typeNames;  // null: no reply at all
        const char* message;    // null: not checked (a library's text)
    };
    const std::string unknown = RequestBody("No.Such", EmptyList());
    // Rows with null typeNames expect no reply at all. This covers the cases with no mapper, a
    // mapper that returns, and a mapper that throws something other than an RPC exception.
    const Case cases[] = {
        {"unknown command without mapper", unknown, Mapper::None, nullptr, nullptr},
        {"unknown command, rethrowing mapper", unknown, Mapper::Rethrow, R"(STRING["UnknownCommand"])", "No.Such"},
        {"mapper that returns", unknown, Mapper::Returns, nullptr, nullptr},
        {"mapper that throws another error", unknown, Mapper::ThrowsOther, nullptr, nullptr},
        {"one-element request", Morvanta::RPC::Serialize(Tree(std::vector<Tree>{Pack("Echo")})), Mapper::Technical,
         R"(STRING["TechnicalError"])", nullptr},
        {"name that is not text", Morvanta::RPC::Serialize(Pack(std::make_tuple(5, EmptyList()))), Mapper::Technical,
         R"(STRING["TechnicalError"])", nullptr},
        {"body that is no value tree", std::string("\xff\xff\xff", 3), Mapper::Technical, R"(STRING["TechnicalError"])",
         nullptr},
        {"handler throws", RequestBody("Throw", EmptyList()), Mapper::Technical, R"(STRING["TechnicalError"])", "boom"},
        {"handler throws without mapper", RequestBody("Throw", EmptyList()), Mapper::None, nullptr, nullptr},
        {"completion holds an error", RequestBody("FailLater", EmptyList()), Mapper::Technical,
         R"(STRING["TechnicalError"])", "late"},
        {"server error passes the mapper", RequestBody("Deny", EmptyList()), Mapper::Rethrow,
         R"(STRING["LoadspringError", "PortError"])", "denied"},
    };
    // A fresh server per case with four handlers. Echo answers. Throw throws synchronously,
    // FailLater completes with a failed Outcome, and Deny throws an RPC exception with two type
    // names.
    for (const Case& c : cases) {
        RunningServer s;
        s.server.registerCommandImpl("Echo", Echo());
        s.server.registerCommandImpl(
            "Throw", [](ClientSession&, Tree, Server::Completion) -> void { throw std::runtime_error("boom"); });
        s.server.registerCommandImpl("FailLater", [](ClientSession&, Tree, Server::Completion done) {
            done(Morvanta::RPC::Outcome<Tree>::Failed(std::make_exception_ptr(std::runtime_error("late"))));
        });
        s.server.registerCommandImpl("Deny", [](ClientSession&, Tree, Server::Completion) -> void {
            throw Morvanta::RPC::Exception("denied", {"LoadspringError", "PortError"});
        });
        s.server.setExceptionMapper(MakeMapper(c.mapper));
        s.start();

        FramedSocket client = s.connect();
        // The bad request goes out as id 41 and a valid Echo as id 42 on the same connection.
        // Every row expects the echo reply, so the connection must survive each failure. Where no
        // reply is expected, the first frame read must already be 42.
        ASSERT_TRUE(client.sendFrame(c.body, 41)) << c.what;
        ASSERT_TRUE(client.sendRequest(42, "Echo", Pack("next"))) << c.what;
        auto first = client.readFrame(5s);
        ASSERT_TRUE(first) << c.what;
        if (c.typeNames) {
            EXPECT_EQ(first->id, 41u) << c.what;
            // An error reply has code 101, and its result is the two-element list [type names,
            // message].
            EXPECT_EQ(first->code(), 101) << c.what;
            const Tree result = first->result();
            const std::vector<Tree>& error = result.require<Tree>();
            ASSERT_EQ(error.size(), 2u) << c.what;
            EXPECT_EQ(error[0].toString(), c.typeNames) << c.what;
            if (c.message) {
                EXPECT_EQ(error[1], Pack(c.message)) << c.what;
            }
            // The echo comes after the error reply.
            first = client.readFrame(5s);
            ASSERT_TRUE(first) << c.what;
        }
        EXPECT_EQ(first->id, 42u) << c.what;
        EXPECT_EQ(first->tree().toString(), R"([INT32[100], STRING["next"]])") << c.what;
    }
}

// ---- sessions -------------------------------------------------------------------------------

TEST(ServerSessions, BadHeaderOrBodyMakesTheSessionLeaveOnce) {
    struct Case {
        const char* what;
        FramedSocket::Overrides overrides;
        std::string body;
    };
    // Starts from default overrides and applies one setter, so each row names only the header
    // field it falsifies.
    auto with = [](auto set) {
        FramedSocket::Overrides o;
        set(o);
        return o;
    };
    const Case cases[] = {
        {"version 2", with([](auto& o) { o.version = 2; }), "x"},
        {"options 1", with([](auto& o) { o.options = 1; }), "x"},
        {"total length below the header", with([](auto& o) { o.totalLength = 11; }), ""},
        {"total length above the limit",
         with([](auto& o) { o.totalLength = Morvanta::RPC::MessageProtocol::Message::kMaxTotalSize + 1; }), "x"},
        {"compressed flag on a plain body", with([](auto& o) { o.flags = 1; }), "not a zlib stream"},
    };
    for (const Case& c : cases) {
        RunningServer s;
        std::atomic<int> cleanups{0};
        // The cleanup handler counts its runs. The test expects exactly one run after the bad
        // frame, whatever field broke.
        s.server.registerCommandImpl("Attach", [&cleanups](ClientSession& session, Tree, Server::Completion done) {
            session.addCleanupHandler([&cleanups] { ++cleanups; });
            done(Pack(1));
        });
        s.start();
        FramedSocket client = s.connect();
        // This call comes first so that a session holding a cleanup exists before the bad frame
        // arrives.
        ASSERT_TRUE(client.call("Attach", EmptyList())) << c.what;
        EXPECT_EQ(s.server.getNumberOfSessions(), 1u) << c.what;

        ASSERT_TRUE(client.sendFrame(c.body, 9, c.overrides)) << c.what;
        // The server must close the connection itself on a bad header or body.
        EXPECT_TRUE(client.waitClosed(5s)) << c.what;
        EXPECT_EQ(cleanups.load(), 1) << c.what;
        EXPECT_EQ(s.server.getNumberOfSessions(), 0u) << c.what;

        // The server goes on accepting.
        FramedSocket next = s.connect();
        // A new connection still gets answered, so one bad session does not take the listener
        // down.
        EXPECT_TRUE(next.call(CommandListName(), EmptyList())) << c.what;
    }
}

TEST(ServerSessions, RepliesGoOutInCompletionOrderUnderTheirOwnIds) {
    RunningServer s;
    // A shared slot lets the Fast handler and the task it posts reach the completion that Slow
    // parked. It relies on request 7 being handled before request 8 on the same connection, so the
    // slot is filled before the task reads it.
    auto parked = std::make_shared<Server::Completion>();
    s.server.registerCommandImpl(
        "Slow", [parked](ClientSession&, Tree, Server::Completion done) { *parked = std::move(done); });
    s.server.registerCommandImpl("Fast", [parked, &s](ClientSession&, Tree, Server::Completion done) {
        done(Pack("fast"));
        // The posted task runs later on the loop. The fast reply therefore leaves first, and the
        // slow one follows under its own id 7.
        s.server.post_task([parked] { (*parked)(Pack("slow")); });
    });
    s.start();
    FramedSocket client = s.connect();
    ASSERT_TRUE(client.sendRequest(7, "Slow", EmptyList()));
    ASSERT_TRUE(client.sendRequest(8, "Fast", EmptyList()));

    const auto first = client.readFrame(5s);
    const auto second = client.readFrame(5s);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, 8u);
    EXPECT_EQ(first->result().toString(), R"(STRING["fast"])");
    EXPECT_EQ(second->id, 7u);
    EXPECT_EQ(second->result().toString(), R"(STRING["slow"])");
}

TEST(ServerSessions, LargeBodiesTravelCompressedBothWays) {
    RunningServer s;
    s.server.registerCommandImpl("Echo", Echo());
    s.start();
    const std::string large(20000, 'a');
    const std::string body = RequestBody("Echo", Pack(large));
    // Constructing a Message from this 20000-byte body is expected to choose compression.
    ASSERT_TRUE(Morvanta::RPC::MessageProtocol::Message(body, 0).compressed());

    FramedSocket client = s.connect();
    ASSERT_TRUE(client.sendFrame(body, 3));
    const auto reply = client.readFrame(5s);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->compressed());
    // 20000 identical bytes compress well below 1000. The exact comparison on the next line shows
    // the body comes back intact after decompression.
    EXPECT_LT(reply->totalLength, 1000u);
    EXPECT_EQ(reply->result(), Pack(large));
}

// ---- ticks ------------------------------------------------------------------------------------

struct CountingListener : Morvanta::RPC::TimerTickListener {
    // Atomic because the loop thread increments it while the test thread polls it.
    std::atomic<int> ticks{0};
    void onTimerTick() override { ++ticks; }
};

TEST(ServerTicks, ListenerAddedTwiceTicksOnceAndStopsWhenRemoved) {
    RunningServer s;
    CountingListener twice;
    CountingListener once;
    // Added twice but expected to tick once per tick, which the equal counts below check.
    s.server.addGlobalTimerTickListener(twice);
    s.server.addGlobalTimerTickListener(twice);
    s.server.addGlobalTimerTickListener(once);
    s.start();
    // Three ticks of the single listener show ticking is under way before the counts are compared.
    ASSERT_TRUE(Eventually([&] { return once.ticks >= 3; }));

    // Between two ticks both have seen every tick exactly once.
    int seenTwice = 0;
    int seenOnce = 0;
    // Reading both counts on the loop thread means no tick can run in between, so both reflect the
    // same ticks.
    s.onLoop([&] {
        seenTwice = twice.ticks;
        seenOnce = once.ticks;
        s.server.removeGlobalTimerTickListener(twice);
        s.server.removeGlobalTimerTickListener(twice);  // absent: nothing changes
    });
    EXPECT_EQ(seenTwice, seenOnce);

    // Two more ticks of the remaining listener, while the removed one stays at its count.
    ASSERT_TRUE(Eventually([&] { return once.ticks >= seenOnce + 2; }));
    EXPECT_EQ(twice.ticks.load(), seenTwice);
}

TEST(ServerTicks, ConnectionListenersTickWhileTheConnectionLives) {
    RunningServer s;
    CountingListener listener;
    s.server.registerCommandImpl("Watch", [&listener](ClientSession& session, Tree, Server::Completion done) {
        session.addTimerTickListener(listener);
        done(Pack(1));
    });
    s.start();
    {
        // The socket closes at the end of this block, ending the session and its listener
        // registration.
        FramedSocket client = s.connect();
        ASSERT_TRUE(client.call("Watch", EmptyList()));
        ASSERT_TRUE(Eventually([&] { return listener.ticks >= 2; }));
    }
    ASSERT_TRUE(Eventually([&] { return s.server.getNumberOfSessions() == 0; }));
    int seen = 0;
    s.onLoop([&] { seen = listener.ticks; });
    CountingListener clock;
    // Added on the loop thread while it runs. Its two ticks prove ticking went on after the
    // session ended, while the session listener stayed still.
    s.onLoop([&] { s.server.addGlobalTimerTickListener(clock); });
    ASSERT_TRUE(Eventually([&] { return clock.ticks >= 2; }));
    EXPECT_EQ(listener.ticks.load(), seen);
}

// ---- stopping ---------------------------------------------------------------------------------

TEST(ServerStop, RunsEveryCleanupOnceLastFirstAndClosesTheListener) {
    RunningServer s;
    // No lock is needed, since stop joins the loop thread before the log is read.
    std::vector<std::string> log;  // written on the loop's thread only, read after the join
    s.server.registerCommandImpl("Attach", [&log](ClientSession& session, Tree args, Server::Completion done) {
        std::string label;
        Morvanta::RPC::Unpack(args, label);
        session.addCleanupHandler([&log, label] {
            log.push_back(label);
            // Logs before throwing. The expected order still has a1 after it, so one failing
            // cleanup does not stop the rest of that session's cleanups.
            if (label == "a-throws") throw std::runtime_error("cleanup failed");
        });
        done(Pack(1));
    });
    // A fresh server reports running before run() has started. It turns false only after stop.
    EXPECT_TRUE(s.server.is_running());
    s.start();
    FramedSocket a = s.connect();
    FramedSocket b = s.connect();
    // Three cleanups on one session, attached in order a1, a-throws, a3, and expected to run in
    // reverse.
    for (const char* label : {"a1", "a-throws", "a3"}) ASSERT_TRUE(a.call("Attach", Pack(label)));
    ASSERT_TRUE(b.call("Attach", Pack("b1")));
    EXPECT_EQ(s.server.getNumberOfSessions(), 2u);

    s.stop();
    EXPECT_FALSE(s.server.is_running());
    EXPECT_EQ(s.server.getNumberOfSessions(), 0u);
    std::vector<std::string> ofA;
    std::vector<std::string> ofB;
    // Sorted by the label's first letter, because only the order within each session is checked,
    // not across sessions.
    for (const std::string& label : log) (label[0] == 'a' ? ofA : ofB).push_back(label);
    EXPECT_EQ(ofA, (std::vector<std::string>{"a3", "a-throws", "a1"}));
    EXPECT_EQ(ofB, std::vector<std::string>{"b1"});
    // The listener is closed, so a new connection fails with std::runtime_error.
    EXPECT_THROW(s.connect(), std::runtime_error);
}

// listen, given only a port, blocks on its thread like run. The posted task signals that its loop
// is processing tasks, and stop must make listen return so that the join completes.
TEST(ServerStop, ListenReturnsOnceStopped) {
    Server server;
    std::promise<void> running;
    server.post_task([&running] { running.set_value(); });
    std::thread loop([&server] { server.listen(0); });
    running.get_future().wait();
    server.stop();
    loop.join();
    EXPECT_FALSE(server.is_running());
}

}  // namespace
