// The simulated server's controls, the raw peer, and the loadspring-sim program.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rpc/Command.h"
#include "rpc/CommandNames.h"
#include "rpc/Exception.h"
#include "rpc/Pack.h"
#include "sim/core/ControlText.h"
#include "sim/core/FramedSocket.h"
#include "sim/core/RawPeer.h"
#include "sim/core/SimServer.h"

// Commands of a test area: a store whose last argument is a secret, and a
// lookup with none.
namespace Morvanta {
namespace Communication {
namespace Vault {
// Store's third argument is declared RPC::Secret, so the typed-handler test below expects the
// journal to show "***" at that position while the handler still receives the plain string.
LS_COMMAND(Store, void, RPC::RemoteId, std::string, RPC::Secret<std::string>);
// Find declares no Secret argument, so its string stays readable in the journal even when it holds
// a password-like value.
LS_COMMAND(Find, void, RPC::RemoteId, std::string);
}  // namespace Vault
}  // namespace Communication
}  // namespace Morvanta

namespace {

using loadspring::sim::FramedSocket;
using loadspring::sim::RawPeer;
using loadspring::sim::SimClock;
using loadspring::sim::SimServer;
using Morvanta::RPC::Pack;
using Morvanta::RPC::RemoteId;
using Morvanta::RPC::Detail::CommandListName;
using namespace std::chrono_literals;

using Tree = Morvanta::RPC::RecursiveAttribute;
using Fault = SimServer::Fault;

// Wraps trees as one list node; List({}) is the empty argument list sent to commands that take
// none.
Tree List(std::vector<Tree> items) { return Tree(std::move(items)); }

FramedSocket Connect(const SimServer& sim) { return FramedSocket::connect("127.0.0.1", sim.port()); }

// Sends one call and renders the reply tree as text, so tests compare whole replies as strings; a
// missing reply becomes "<no reply>" so the comparison fails with a readable value instead of
// dereferencing an empty optional.
std::string Answer(FramedSocket& client, const std::string& command, const Tree& args = List({})) {
    const auto reply = client.call(command, args);
    return reply ? reply->tree().toString() : "<no reply>";
}

// The rendered reply of any handler returning Pack("ok"): result code 100, then the packed result.
const char* const kOk = R"([INT32[100], STRING["ok"]])";

// ---- journal ------------------------------------------------------------------------------

TEST(SimJournal, RecordsEveryRequestOfEveryConnectionInOrder) {
    SimServer sim;
    sim.on("Port.Set", [](SimServer::Call&) { return Pack("ok"); });
    sim.start();
    FramedSocket a = Connect(sim);
    FramedSocket b = Connect(sim);
    EXPECT_EQ(Answer(a, "Port.Set", List({Pack(1LL), Pack("x")})), kOk);
    EXPECT_EQ(Answer(b, "Port.Set", List({Pack(2LL)})), kOk);
    // An unregistered command is answered with code 101 and an UnknownCommand error naming it, and
    // it is still journaled, which is why the journal below holds three entries.
    EXPECT_EQ(Answer(a, "No.Such"), R"([INT32[101], [STRING["UnknownCommand"], STRING["No.Such"]]])");
    // Returns true once at least two Port.Set requests are recorded, giving up after five seconds.
    ASSERT_TRUE(sim.waitFor("Port.Set", 2, 5s));

    const auto sets = sim.requests("Port.Set");
    ASSERT_EQ(sets.size(), 2u);
    // Pack(1LL) is journaled as INT64, while Pack(1) renders as INT32 elsewhere, so the integer's
    // width shows in the text.
    EXPECT_EQ(sets[0].args.toString(), R"([INT64[1], STRING["x"]])");
    EXPECT_EQ(sets[1].args.toString(), "[INT64[2]]");
    // connection tells which socket a request came on, while order is one sequence across all
    // connections, so b's request sorts after a's first one.
    EXPECT_NE(sets[0].connection, sets[1].connection);
    EXPECT_LT(sets[0].order, sets[1].order);

    const auto all = sim.journal();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].command, "No.Such");
    // The unknown command came on a's socket, so it shares sets[0]'s connection.
    EXPECT_EQ(all[2].connection, sets[0].connection);

    // Once cleared, waitFor no longer counts the earlier requests, so with no new one arriving it
    // times out after 20ms and returns false.
    sim.clearJournal();
    EXPECT_TRUE(sim.journal().empty());
    EXPECT_FALSE(sim.waitFor("Port.Set", 1, 20ms));
}

TEST(SimJournal, AServerThatKeepsNoJournalStillAnswersEveryRequest) {
    SimServer sim;
    sim.on("Port.Set", [](SimServer::Call&) { return Pack("ok"); });
    sim.start();
    FramedSocket client = Connect(sim);
    EXPECT_EQ(Answer(client, "Port.Set", List({Pack(1LL)})), kOk);
    sim.keepJournal(false);  // forgets what it held
    EXPECT_TRUE(sim.journal().empty());
    // Requests are still answered while nothing is recorded.
    EXPECT_EQ(Answer(client, "Port.Set", List({Pack(2LL)})), kOk);
    EXPECT_TRUE(sim.journal().empty());

    // Recording resumes from here only: the request carrying 2 is not added back, so the journal
    // holds just the one carrying 3.
    sim.keepJournal(true);
    EXPECT_EQ(Answer(client, "Port.Set", List({Pack(3LL)})), kOk);
    const auto journal = sim.journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].args.toString(), "[INT64[3]]");
}

TEST(SimJournal, MasksSecretsButHandlersSeeThem) {
    SimServer sim;
    std::string seen;  // written on the loop, read after the reply
    sim.on("PPP.SetSecret", [&seen](SimServer::Call& call) {
        // The handler reads element 1 of the arguments, the unmasked password, showing that
        // masking only changes the journaled copy.
        Morvanta::RPC::Unpack(call.args.require<Tree>().at(1), seen);
        return Pack(1);
    });
    sim.on("PPP.SetConfig", [](SimServer::Call&) { return Pack(1); });
    // A single index masks one top-level argument: index 1 is the secret string.
    sim.maskArgument("PPP.SetSecret", 1);
    // A list of indices is a path: argument 1, then element 2 inside it, so only the nested
    // "hunter2" becomes "***" while "user" and 3 stay readable.
    sim.maskArgument("PPP.SetConfig", {1, 2});
    sim.start();
    FramedSocket client = Connect(sim);
    client.call("PPP.SetSecret", List({Pack(7LL), Pack("hunter2")}));
    client.call("PPP.SetConfig", List({Pack(7LL), List({Pack("user"), Pack(3), Pack("hunter2")})}));

    EXPECT_EQ(seen, "hunter2");
    const auto journal = sim.journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].args.toString(), R"([INT64[7], STRING["***"]])");
    EXPECT_EQ(journal[1].args.toString(), R"([INT64[7], [STRING["user"], INT32[3], STRING["***"]]])");
}

TEST(SimJournal, TypedHandlersMaskTheArgumentsTheirCommandDeclaresSecret) {
    namespace Vault = Morvanta::Communication::Vault;
    SimServer sim;
    std::vector<std::string> seen;  // written on the loop, read after the replies
    const auto store = [&seen](SimServer::Call&, const RemoteId&, const std::string&, const std::string& secret) {
        seen.push_back(secret);
    };
    // handleBatched serves both Vault.Store and Vault.Store/Batch; the batch call carries one
    // vector per argument, and seen receives pw1 and then pw2 from it.
    sim.handleBatched<Vault::Store>(store);
    // seen ends up holding each secret only once, so registering the same command again replaces
    // the handler instead of adding a second one.
    sim.handleBatched<Vault::Store>(store);  // a replaced handler still masks
    sim.handle<Vault::Find>([](SimServer::Call&, const RemoteId&, const std::string&) {});
    sim.start();
    FramedSocket client = Connect(sim);
    client.call("Vault.Store", List({Pack(7LL), Pack("label"), Pack("hunter2")}));
    client.call("Vault.Store/Batch", List({Pack(std::vector<long long>{7, 8}), Pack(std::vector<std::string>{"a", "b"}),
                                           Pack(std::vector<std::string>{"pw1", "pw2"})}));
    client.call("Vault.Find", List({Pack(7LL), Pack("hunter2")}));

    EXPECT_EQ(seen, (std::vector<std::string>{"hunter2", "pw1", "pw2"}));
    std::vector<std::string> journal;
    for (const SimServer::Request& request : sim.journal())
        journal.push_back(request.command + " " + request.args.toString());
    // In the batch entry the whole third vector collapses to one "***" while the id and label
    // vectors stay; Find's second argument is left as sent.
    EXPECT_EQ(journal, (std::vector<std::string>{R"(Vault.Store [INT64[7], STRING["label"], STRING["***"]])",
                                                 R"(Vault.Store/Batch [INT64[7, 8], STRING["a", "b"], STRING["***"]])",
                                                 R"(Vault.Find [INT64[7], STRING["hunter2"]])"}));
}

// ---- answers and faults ---------------------------------------------------------------------

TEST(SimFaults, EachFaultAnswersOneCallThenTheCommandAnswersNormally) {
    struct Case {
        const char* what;
        // No fault means nothing is injected, so the case tests only the handler's own answer.
        std::optional<Fault> fault;
        // Held as text so the lambda below can switch on it.
        const char* handlerError;  // "std" or "server": the handler throws that
        const char* reply;         // the reply tree; null when the connection closes
        std::string rawBody;       // when set, the exact reply body expected
        // False for faults that answer in the handler's place; a delayed reply still runs the
        // handler first.
        bool handlerRuns;
    };
    const Case cases[] = {
        {"plain call", std::nullopt, nullptr, kOk, "", true},
        {"handler throws a standard error", std::nullopt, "std",
         R"([INT32[101], [STRING["TechnicalError"], STRING["disk on fire"]]])", "", true},
        {"handler throws a server error", std::nullopt, "server",
         R"([INT32[101], [STRING["LoadspringError", "PortError"], STRING["port busy"]]])", "", true},
        {"error chain", Fault::error({"LoadspringError", "PortError", "PortReserved"}, "taken"), nullptr,
         R"([INT32[101], [STRING["LoadspringError", "PortError", "PortReserved"], STRING["taken"]]])", "", false},
        {"other result code", Fault::resultCode(102, Pack(5)), nullptr, "[INT32[102], INT32[5]]", "", false},
        {"raw reply tree", Fault::rawReply(Pack(100)), nullptr, "INT32[100]", "", false},
        {"raw body bytes", Fault::rawBytes(std::string("\x01\x02\xff", 3)), nullptr, nullptr,
         std::string("\x01\x02\xff", 3), false},
        {"delayed reply", Fault::delayed(30ms), nullptr, kOk, "", true},
        {"closed connection", Fault::closeConnection(), nullptr, nullptr, "", false},
    };
    for (const Case& c : cases) {
        // A fresh server for each case keeps faults, journal entries and sessions from carrying
        // over between cases.
        SimServer sim;
        std::atomic<int> runs{0};
        // Copied into a std::string because == on two const char* would compare pointers, not
        // text.
        const std::string thrown = c.handlerError ? c.handlerError : "";
        sim.on("Cmd", [&runs, thrown](SimServer::Call&) {
            ++runs;
            // A standard exception reaches the client as TechnicalError with its message; an RPC
            // Exception keeps its own type chain.
            if (thrown == "std") throw std::runtime_error("disk on fire");
            if (thrown == "server") throw Morvanta::RPC::Exception("port busy", {"LoadspringError", "PortError"});
            return Pack("ok");
        });
        // A count of 1 makes only the first Cmd call meet the fault.
        if (c.fault) sim.inject("Cmd", *c.fault, 1);
        sim.start();
        FramedSocket client = Connect(sim);
        // A fixed request id of 5 lets the test check that the reply echoes it.
        ASSERT_TRUE(client.sendRequest(5, "Cmd", List({})));
        if (c.reply) {
            const auto reply = client.readFrame(5s);
            ASSERT_TRUE(reply) << c.what;
            EXPECT_EQ(reply->id, 5u) << c.what;
            EXPECT_EQ(reply->tree().toString(), c.reply) << c.what;
        } else if (!c.rawBody.empty()) {
            const auto reply = client.readFrame(5s);
            ASSERT_TRUE(reply) << c.what;
            EXPECT_EQ(reply->body, c.rawBody) << c.what;
        } else {
            // For a closed connection the server must also drop the session; the client then
            // reconnects so the follow-up call has a live socket.
            EXPECT_TRUE(client.waitClosed(5s)) << c.what;
            EXPECT_EQ(sim.sessionCount(), 0u) << c.what;
            client = Connect(sim);
        }
        EXPECT_EQ(runs.load(), c.handlerRuns ? 1 : 0) << c.what;
        // Every case, including faulted and closing ones, journals exactly one Cmd request.
        EXPECT_EQ(sim.requests("Cmd").size(), 1u) << c.what;
        // Cases whose handler throws are not called again, since that handler would throw again
        // instead of answering ok.
        if (!c.handlerError) {
            EXPECT_EQ(Answer(client, "Cmd"), kOk) << c.what;
        }
    }
}

TEST(SimFaults, FaultsApplyInOrderUntilUsedUpOrCleared) {
    SimServer sim;
    sim.on("Cmd", [](SimServer::Call&) { return Pack("ok"); });
    sim.start();
    FramedSocket client = Connect(sim);

    // Faults queue per command and apply in order: 102 once, 103 twice, then 104 with no count,
    // which keeps applying until clearFaults removes it.
    sim.inject("Cmd", Fault::resultCode(102), 1);
    sim.inject("Cmd", Fault::resultCode(103), 2);
    sim.inject("Cmd", Fault::resultCode(104));
    // A result code injected without a value renders as an empty INT32[].
    EXPECT_EQ(Answer(client, "Cmd"), "[INT32[102], INT32[]]");
    EXPECT_EQ(Answer(client, "Cmd"), "[INT32[103], INT32[]]");
    EXPECT_EQ(Answer(client, "Cmd"), "[INT32[103], INT32[]]");
    EXPECT_EQ(Answer(client, "Cmd"), "[INT32[104], INT32[]]");
    EXPECT_EQ(Answer(client, "Cmd"), "[INT32[104], INT32[]]");
    sim.clearFaults();
    EXPECT_EQ(Answer(client, "Cmd"), kOk);
    // A count of zero is refused with invalid_argument.
    EXPECT_THROW(sim.inject("Cmd", Fault::withhold(), 0), std::invalid_argument);
}

TEST(SimFaults, WithheldReplyWaitsForItsRelease) {
    SimServer sim;
    sim.on("Slow", [](SimServer::Call&) { return Pack("ok"); });
    sim.on("Other", [](SimServer::Call&) { return Pack("other"); });
    // With no count the withhold applies to every Slow call.
    sim.inject("Slow", Fault::withhold());
    sim.start();
    FramedSocket client = Connect(sim);
    ASSERT_TRUE(client.sendRequest(1, "Slow", List({})));
    ASSERT_TRUE(client.sendRequest(2, "Slow", List({})));
    ASSERT_TRUE(client.sendRequest(3, "Other", List({})));

    // Other is answered first although it was sent last, so held replies do not block later
    // requests on the same connection.
    const auto other = client.readFrame(5s);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->id, 3u);
    // release returns how many held replies it sent; Other has none.
    EXPECT_EQ(sim.release("Other"), 0u);
    // Both held Slow replies go out, in the order their requests arrived.
    EXPECT_EQ(sim.release("Slow"), 2u);
    for (std::uint32_t id : {1u, 2u}) {
        const auto released = client.readFrame(5s);
        ASSERT_TRUE(released);
        EXPECT_EQ(released->id, id);
        EXPECT_EQ(released->tree().toString(), kOk);
    }
    EXPECT_EQ(sim.releaseAll(), 0u);

    // Replies still held or delayed when the server stops are dropped cleanly.
    sim.inject("Other", Fault::delayed(10s));
    ASSERT_TRUE(client.sendRequest(4, "Slow", List({})));
    ASSERT_TRUE(client.sendRequest(5, "Other", List({})));
    // Other now counts two requests (ids 3 and 5), which ensures both new requests reached the
    // server before it stops.
    ASSERT_TRUE(sim.waitFor("Other", 2, 5s));
    sim.stop();
}

// ---- the command list -------------------------------------------------------------------------

TEST(SimCommandList, HiddenCommandsAndBatchFormsAreLeftOutButServed) {
    SimServer sim;
    for (const char* name : {"Port.Get", "Port.Get/Batch", "Port.Set"}) {
        sim.on(name, [](SimServer::Call&) { return Pack("ok"); });
    }
    // Hidden commands drop out of the list but are still served, as the Port.Set call below shows.
    sim.hideCommand("Port.Set");
    sim.hideBatchForms(true);
    sim.start();
    // Registered after start, yet it still appears in the list and is served.
    sim.on("Late.Cmd", [](SimServer::Call&) { return Pack("ok"); });
    FramedSocket client = Connect(sim);
    // The list comes back sorted and includes the list command itself.
    EXPECT_EQ(Answer(client, CommandListName()),
              R"([INT32[100], STRING["Late.Cmd", "Port.Get", "RPC.Server.GetCommands"]])");
    EXPECT_EQ(Answer(client, "Port.Set"), kOk);
    EXPECT_EQ(Answer(client, "Late.Cmd"), kOk);

    sim.hideBatchForms(false);
    EXPECT_EQ(Answer(client, CommandListName()),
              R"([INT32[100], STRING["Late.Cmd", "Port.Get", "Port.Get/Batch", "RPC.Server.GetCommands"]])");

    // The list command takes faults like any other command.
    sim.inject(CommandListName(), Fault::error({"LoadspringError"}, "not now"), 1);
    EXPECT_EQ(Answer(client, CommandListName()), R"([INT32[101], [STRING["LoadspringError"], STRING["not now"]]])");
    // All three list requests are journaled, the faulted one included.
    EXPECT_EQ(sim.requests(CommandListName()).size(), 3u);
}

// ---- ids and clock ------------------------------------------------------------------------------

TEST(SimState, IdsAreIntegersOrTextsAndTheClockMovesOnlyWhenTold) {
    SimServer numbers;
    // Each server counts its ids from 1 on its own.
    EXPECT_EQ(numbers.newId(), RemoteId(1LL));
    EXPECT_EQ(numbers.newId(), RemoteId(2LL));
    SimServer texts;
    texts.setTextIds(true);
    // Text ids are the same count with an "o" prefix.
    EXPECT_EQ(texts.newId(), RemoteId("o1"));
    EXPECT_EQ(texts.newId(), RemoteId("o2"));

    EXPECT_EQ(numbers.clock().now(), SimClock::kStart);
    // Only advance moves the clock, here by 1500 from kStart.
    numbers.clock().advance(1500);
    EXPECT_EQ(numbers.clock().now(), SimClock::kStart + 1500);
}

// A reset server keeps what its areas installed (handlers, verbs, masks) and
// its connections; what the tests left on it goes, and the areas' reset
// hooks run after the ids start again, in the order added.
TEST(SimState, ResetKeepsTheHandlersAndForgetsWhatTheTestsLeft) {
    SimServer sim;
    // Answers with a fresh id taken from the server through the call.
    sim.on("Port.Get", [](SimServer::Call& call) { return Pack(call.sim.newId()); });
    sim.on("Late.Cmd", [](SimServer::Call&) { return Pack("ok"); });
    sim.addControlVerb("ping", [](loadspring::sim::control::Words&) { return std::string("pong"); });
    sim.maskArgument("Port.Get", 0);
    std::vector<std::string> hooks;
    // Reset hooks run in the order added, after ids restart at 1, so the first draws 1 and the
    // second draws 2.
    sim.onReset([&] { hooks.push_back("first " + sim.newId().toString()); });
    sim.onReset([&] { hooks.push_back("second " + sim.newId().toString()); });
    sim.start();
    FramedSocket client = Connect(sim);
    EXPECT_EQ(Answer(client, "Port.Get"), "[INT32[100], INT64[1]]");
    // Each setting from here to the clock advance is test state that reset must undo.
    sim.setTextIds(true);
    sim.hideCommand(CommandListName());
    sim.hideBatchForms(true);
    sim.inject("Port.Get", Fault::withhold());
    sim.inject("Late.Cmd", Fault::error({"LoadspringError"}, "not now"));
    sim.clock().advance(1500);

    sim.reset();
    EXPECT_EQ(hooks, (std::vector<std::string>{"first 1", "second 2"}));
    EXPECT_TRUE(sim.journal().empty());
    // Control verbs survive the reset.
    EXPECT_TRUE(sim.controlVerb("ping"));
    EXPECT_EQ(sim.clock().now(), SimClock::kStart);

    // Served as before, the ids going on from the hooks', integers again, no fault left, the mask kept.
    EXPECT_EQ(Answer(client, "Port.Get", List({Pack(7LL)})), "[INT32[100], INT64[3]]");
    EXPECT_EQ(Answer(client, "Late.Cmd"), kOk);
    // The mask on argument 0 was kept, so the 7 sent above is journaled as "***".
    EXPECT_EQ(sim.requests("Port.Get").back().args.toString(), R"([STRING["***"]])");
    EXPECT_EQ(Answer(client, CommandListName()),
              R"([INT32[100], STRING["Late.Cmd", "Port.Get", "RPC.Server.GetCommands"]])");
}

// ---- the raw peer ---------------------------------------------------------------------------------

TEST(SimRawPeer, AnswersTheCommandListAndSendsBrokenHeaders) {
    RawPeer peer;
    // The script runs on its own thread while the test drives the client; join waits for it before
    // the results are checked.
    peer.background([](RawPeer& p) {
        if (!p.accept(5s)) throw std::runtime_error("no connection");
        // Reads the command list request and answers with just these names.
        if (!p.answerCommandList({"Port.Get"})) throw std::runtime_error("no command list request");
        const auto request = p.readFrame(5s);
        if (!request) throw std::runtime_error("no request");
        // Overrides change header fields of the sent frame; here the version becomes 2, so the
        // client receives a frame with an unexpected version.
        FramedSocket::Overrides version2;
        version2.version = 2;
        // The body is the serialized command name, sent under the request's own id.
        p.sendFrame(Morvanta::RPC::Serialize(Pack(request->command())), request->id, version2);
    });
    FramedSocket client = FramedSocket::connect("127.0.0.1", peer.port());
    EXPECT_EQ(Answer(client, CommandListName()), R"([INT32[100], STRING["Port.Get"]])");
    ASSERT_TRUE(client.sendRequest(77, "Port.Get", List({})));
    const auto odd = client.readFrame(5s);
    peer.join();
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->version, 2);
    EXPECT_EQ(odd->id, 77u);
    EXPECT_EQ(odd->tree(), Pack("Port.Get"));
}

TEST(SimRawPeer, SilentModeAcceptsAndNeverAnswers) {
    RawPeer peer;
    // Connections are accepted but never answered.
    peer.acceptSilently();
    FramedSocket client = FramedSocket::connect("127.0.0.1", peer.port());
    ASSERT_TRUE(client.sendRequest(1, CommandListName(), List({})));
    // With no answer coming, readFrame gives up after 50ms and returns empty.
    EXPECT_FALSE(client.readFrame(50ms));
    peer.stop();
    // Stopping the peer closes the accepted socket, which the client sees as a close.
    EXPECT_TRUE(client.waitClosed(5s));
}

// ---- the program ---------------------------------------------------------------------------------

std::string SimProgram() {
    // The LOADSPRING_SIM environment variable overrides the path derived below.
    if (const char* path = std::getenv("LOADSPRING_SIM")) return path;
    char self[PATH_MAX] = {};
    // readlink does not write a terminator; the returned length n bounds the string, and the minus
    // one keeps the last byte zero.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    std::string dir(self, static_cast<std::size_t>(n));
    // Drops the file name, then the directory above it, to reach the build directory.
    dir.erase(dir.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/loadspring-sim";  // build/tests/ls_tests -> build/loadspring-sim
}

// pid and out stay -1 when spawning fails, which the tests catch with ASSERT_GT(pid, 0).
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::vector<std::string>& args) {
    int pipeFds[2];
    // O_CLOEXEC keeps the pipe ends out of the program after exec; dup2 gives stdout a copy
    // without that flag, so output still reaches the pipe.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // In the child: stdout goes into the pipe, stderr is discarded, and exit code 127 marks an
    // exec that failed.
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent has closed its write end, so the read end sees end-of-file once the child exits.
    return Child{pid, pipeFds[0]};
}

// Reads stdout until `lines` line ends arrived, the pipe closed, or the time is up.
std::string ReadLines(int fd, int lines, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Counts line ends over everything read so far, so a line split across two reads is still
    // counted once it is complete.
    while (std::count(text.begin(), text.end(), '\n') < lines && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Polls in 50ms slices so the deadline is checked even while nothing arrives.
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Zero means the child closed its stdout; a negative value is a read error; both end the
        // loop.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

int WaitExit(pid_t pid) {
    int status = 0;
    // Polls for about five seconds (500 × 10ms); returns the exit code, -1 when a signal ended the
    // child, -2 when it had to be killed.
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -2;
}

TEST(SimProgram, PrintsItsListenersServesAndStopsOnSigterm) {
    const std::string program = SimProgram();
    if (::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built: " << program;
    // Port 0 lets the system choose free ports; the program prints the ports it got.
    const Child child = Spawn({program, "--port", "0", "--meeting-port", "0"});
    ASSERT_GT(child.pid, 0);
    // Waits for the two listener lines, at most ten seconds.
    const std::string out = ReadLines(child.out, 2, 10s);
    ::close(child.out);

    unsigned testPort = 0;
    unsigned meetingPort = 0;
    ASSERT_EQ(
        std::sscanf(out.c_str(), "test-server 127.0.0.1:%u\nmeeting-server 127.0.0.1:%u\n", &testPort, &meetingPort), 2)
        << out;
    // The exact match rules out any extra output beyond the two lines.
    EXPECT_EQ(out, "test-server 127.0.0.1:" + std::to_string(testPort) +
                       "\nmeeting-server 127.0.0.1:" + std::to_string(meetingPort) + "\n");
    // Each serves its areas: the test server its ports, the meeting server its endpoint devices.
    FramedSocket testClient = FramedSocket::connect("127.0.0.1", static_cast<std::uint16_t>(testPort));
    const std::string testCommands = Answer(testClient, CommandListName());
    // rfind at position 0 tests for a prefix: the list call succeeded with code 100.
    EXPECT_EQ(testCommands.rfind("[INT32[100], STRING[", 0), 0u) << testCommands;
    for (const char* name : {"\"RPC.Server.GetCommands\"", "\"Server.GetInterfaces\""}) {
        EXPECT_NE(testCommands.find(name), std::string::npos) << name;
    }
    FramedSocket meetingClient = FramedSocket::connect("127.0.0.1", static_cast<std::uint16_t>(meetingPort));
    const std::string meetingCommands = Answer(meetingClient, CommandListName());
    for (const char* name : {"\"RPC.Server.GetCommands\"", "\"GWDaemon.GetDevices\"", "\"MobileDevice.Create\""}) {
        EXPECT_NE(meetingCommands.find(name), std::string::npos) << name;
    }
    // Each server serves only its own areas, so the test server's command is absent here.
    EXPECT_EQ(meetingCommands.find("\"Server.GetInterfaces\""), std::string::npos);
    ::kill(child.pid, SIGTERM);
    EXPECT_EQ(WaitExit(child.pid), 0);
}

TEST(SimProgram, HelpPrintsTheUsageAndExitsWith0) {
    const std::string program = SimProgram();
    if (::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built: " << program;
    for (const char* flag : {"--help", "-h"}) {
        // The help flag wins even after valid options and still exits with 0.
        const Child child = Spawn({program, "--port", "0", flag});
        ASSERT_GT(child.pid, 0);
        // Asks for far more lines than the usage has, so reading stops when the program exits and
        // closes the pipe.
        const std::string out = ReadLines(child.out, 100, 10s);
        ::close(child.out);
        EXPECT_EQ(out.rfind("usage: loadspring-sim [--bind ADDR] [--port N] [--meeting-port N] [--control-port N] "
                            "[--manual-clock]\n",
                            0),
                  0u)
            << out;
        EXPECT_NE(out.find("runs until SIGINT or SIGTERM"), std::string::npos) << out;
        EXPECT_EQ(WaitExit(child.pid), 0) << flag;
    }
}

TEST(SimProgram, RefusesBadArgumentsWithExitCode2) {
    const std::string program = SimProgram();
    if (::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built: " << program;
    // Covers a non-number, a port above 65535, a negative port, a missing value and an unknown
    // flag.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "x"}, {"--port", "65536"}, {"--meeting-port", "-1"}, {"--port"}, {"--verbose"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        const Child child = Spawn(argv);
        ASSERT_GT(child.pid, 0);
        ::close(child.out);
        EXPECT_EQ(WaitExit(child.pid), 2) << args[0];
    }
}

}  // namespace
