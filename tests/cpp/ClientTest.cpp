// The RPC client end to end over loopback: against the simulated server for
// the protocol, and against a raw framed peer for transport faults.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <random>
#include <thread>

#include "WireTestSupport.h"
#include "rpc/Client.h"
#include "rpc/EventLoop.h"
#include "rpc/Interrupt.h"
#include "rpc/Logging.h"
#include "rpc/Message.h"
#include "rpc/MessageClient.h"
#include "sim/core/RawPeer.h"
#include "sim/core/SimServer.h"

namespace Morvanta {
namespace Communication {
namespace ClientTestArea {
// Each command is a struct. Its argument_type tuple is packed as the request arguments, and its
// result_type is unpacked from the reply. The wire name is the area namespace plus the struct
// name, as the sim handlers in SetUp show. Echo sends a RemoteId and then an int.
struct Echo {  // returns its integer argument
    using argument_type = std::tuple<RPC::RemoteId, int>;
    using result_type = int;
};
struct Touch {  // no result
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
struct Names {  // a list of texts
    using argument_type = std::tuple<>;
    using result_type = std::vector<std::string>;
};
// The argument is the length of the all-'x' string the sim handler returns.
struct Big {  // a large, compressible text
    using argument_type = std::tuple<int>;
    using result_type = std::string;
};
// The sim registers no handler for it, so it is absent from the command list loaded at connect.
struct Missing {  // never listed by the server
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = void;
};
}  // namespace ClientTestArea
}  // namespace Communication
}  // namespace Morvanta

namespace {

using namespace std::chrono_literals;
using Morvanta::RPC::Client;
using Morvanta::RPC::RecursiveAttribute;
using Morvanta::RPC::RemoteId;
using Morvanta::RPC::MessageProtocol::MessageClient;
using MessageClientError = MessageClient::ConnectionError;
using loadspring::sim::RawPeer;
using loadspring::sim::SimServer;
namespace Area = Morvanta::Communication::ClientTestArea;

// Wraps elements in a list attribute, for building raw replies such as [100, result].
RecursiveAttribute List(std::vector<RecursiveAttribute> v) { return RecursiveAttribute(std::move(v)); }

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Element 0 is the RemoteId and element 1 the int, so the reply echoes the int.
        sim.on("ClientTestArea.Echo",
               [](SimServer::Call& call) { return call.args.require<RecursiveAttribute>().at(1); });
        sim.on("ClientTestArea.Touch", [](SimServer::Call&) { return RecursiveAttribute(); });
        sim.on("ClientTestArea.Names", [](SimServer::Call&) {
            return RecursiveAttribute(std::vector<std::string>{"a", "b"});
        });
        sim.on("ClientTestArea.Big", [](SimServer::Call& call) {
            int n = 0;
            // n comes from argument 0, the only element of Big's tuple.
            Morvanta::RPC::Unpack(call.args.require<RecursiveAttribute>().at(0), n);
            return Morvanta::RPC::Pack(std::string(static_cast<std::size_t>(n), 'x'));
        });
        // Handlers are registered before start, so the command list that every connection loads
        // already names them.
        sim.start();
    }

    // A fresh connection to the sim. The third argument bounds the connect, as the timeout tests
    // below show by lowering it.
    std::unique_ptr<Client> connect() { return std::make_unique<Client>("127.0.0.1", sim.port(), 5); }

    SimServer sim;
};

TEST_F(ClientTest, LoadsTheCommandListAtConnectTime) {
    auto client = connect();
    EXPECT_TRUE(client->hasCommandImpl("RPC.Server.GetCommands"));
    EXPECT_TRUE(client->hasCommandImpl("ClientTestArea.Echo"));
    EXPECT_FALSE(client->hasCommandImpl("clienttestarea.echo"));  // exact, case-sensitive
    EXPECT_FALSE(client->hasCommandImpl("ClientTestArea.Missing"));
    // Exactly one GetCommands request, with no arguments: the four lookups above were answered
    // from the list loaded at connect, without asking again.
    ASSERT_EQ(sim.requests("RPC.Server.GetCommands").size(), 1u);
    EXPECT_EQ(sim.requests("RPC.Server.GetCommands")[0].args.toString(), "[]");
}

TEST_F(ClientTest, BlockingNonBlockingAndFireAndForgetSends) {
    auto client = connect();
    // RemoteId(7) travels as INT64 and 1500 as INT32, as the journal check below shows. The
    // blocking send returns the unpacked reply.
    EXPECT_EQ(client->send<Area::Echo>(RemoteId(7), 1500), 1500);

    // send_async returns at once with a Future; get blocks until the reply with the matching id
    // arrives.
    Morvanta::RPC::Future<int> pending = client->send_async<Area::Echo>(RemoteId("p3"), 42);
    EXPECT_EQ(pending.get(), 42);

    client->send<Area::Touch>(RemoteId(9));
    EXPECT_EQ(client->send<Area::Names>(), (std::vector<std::string>{"a", "b"}));

    // Fire and forget leaves nothing to wait on, so the test waits on the sim for the second
    // Touch; the blocking one above is the first.
    client->send_no_return<Area::Touch>(RemoteId(11));
    ASSERT_TRUE(sim.waitFor("ClientTestArea.Touch", 2, 5s));

    const auto echo = sim.requests("ClientTestArea.Echo");
    ASSERT_EQ(echo.size(), 2u);
    EXPECT_EQ(echo[0].args.toString(), "[INT64[7], INT32[1500]]");
    EXPECT_EQ(echo[1].args.toString(), "[STRING[\"p3\"], INT32[42]]");
    // Index 1 is the fire-and-forget Touch, with id 11.
    EXPECT_EQ(sim.requests("ClientTestArea.Touch")[1].args.toString(), "[INT64[11]]");
    EXPECT_EQ(sim.requests("ClientTestArea.Names")[0].args.toString(), "[]");
}

TEST_F(ClientTest, LargeRepliesTravelCompressedAndArriveWhole) {
    auto client = connect();
    // The 200000-byte reply must come back whole and unchanged, whatever the transport does to it
    // on the way.
    EXPECT_EQ(client->send<Area::Big>(200000), std::string(200000, 'x'));
}

TEST_F(ClientTest, RepliesAreMatchedByIdWhateverTheirOrder) {
    // Only the next Echo is held (count 1), so the first request waits while the second is
    // answered normally.
    sim.inject("ClientTestArea.Echo", SimServer::Fault::withhold(), 1);
    auto client = connect();
    auto first = client->send_async<Area::Echo>(RemoteId(1), 1);
    // Waiting until the sim has the first request fixes the order of the two requests on the wire.
    ASSERT_TRUE(sim.waitFor("ClientTestArea.Echo", 1, 5s));
    auto second = client->send_async<Area::Echo>(RemoteId(2), 2);
    EXPECT_EQ(second.get(), 2);  // answered while the first is still held
    EXPECT_FALSE(first.ready());
    // release returns how many held replies it let go; here, the one for the first request.
    EXPECT_EQ(sim.release("ClientTestArea.Echo"), 1u);
    EXPECT_EQ(first.get(), 1);
}

TEST_F(ClientTest, ConcurrentSendersKeepTheirOrderThroughPartlyWrittenRequests) {
    auto client = connect();
    // Large, poorly compressible ids overflow the socket's buffer, so that some
    // requests are written partly by their sender and finished by the
    // input/output thread while other senders queue behind them.
    std::mt19937 random(7);
    std::string noise(100000, '\0');
    for (char& c : noise) c = static_cast<char>('a' + random() % 26);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 24;
    std::atomic<int> wrong{0};
    std::vector<std::thread> senders;
    // Each of 4 threads makes 24 requests. Odd i use the 100000-byte id, every third i blocks, and
    // the rest are collected as futures, so blocking and non-blocking sends interleave within each
    // thread.
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            std::vector<std::pair<int, Morvanta::RPC::Future<int>>> pending;
            for (int i = 0; i < kPerThread; ++i) {
                // Encodes the thread and the position: thread 2's request 5 is 2005. With 24 per
                // thread the position stays below 1000, so value / 1000 and value % 1000 recover
                // both.
                const int value = t * 1000 + i;
                const RemoteId id = i % 2 ? RemoteId(noise) : RemoteId(value);
                if (i % 3 == 0) {
                    if (client->send<Area::Echo>(id, value) != value) ++wrong;
                } else {
                    pending.emplace_back(value, client->send_async<Area::Echo>(id, value));
                }
            }
            for (auto& p : pending) {
                // Each future must yield its own value, so a reply delivered to the wrong request
                // is counted here.
                if (p.second.get() != p.first) ++wrong;
            }
        });
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(wrong.load(), 0);

    const auto echo = sim.requests("ClientTestArea.Echo");
    ASSERT_EQ(echo.size(), static_cast<std::size_t>(kThreads * kPerThread));
    std::vector<int> last(kThreads, -1);
    // The journal is in arrival order. For each thread, positions must run 0, 1, 2 and so on
    // without gaps, because last starts at -1. Any reordering of one thread's requests on the way
    // to the server fails here.
    for (const auto& request : echo) {
        int value = 0;
        Morvanta::RPC::Unpack(request.args.require<RecursiveAttribute>().at(1), value);
        const int t = value / 1000;
        ASSERT_TRUE(t >= 0 && t < kThreads) << value;
        EXPECT_EQ(value % 1000, last[t] + 1) << "thread " << t << " out of order";
        last[t] = value % 1000;
    }
}

TEST_F(ClientTest, ResultCodes) {
    auto client = connect();

    // The error reply carries a chain of type names and a message. Here what() gives the last name
    // of the chain, and getTypeNames gives the whole chain.
    sim.inject("ClientTestArea.Touch", SimServer::Fault::error({"DomainError", "ConfigError", "InvalidConfig"}, "x"),
               1);
    try {
        client->send<Area::Touch>(RemoteId(1));
        FAIL() << "no error";
    } catch (const Morvanta::RPC::Exception& e) {
        EXPECT_STREQ(e.what(), "InvalidConfig");
        EXPECT_EQ(e.getMessage(), "x");
        EXPECT_EQ(e.getTypeNames(), (std::vector<std::string>{"DomainError", "ConfigError", "InvalidConfig"}));
    }

    struct Case {
        int code;
        const char* message;
    };
    // Any code other than the success code (100 in the raw replies below) is a BadResultCode, with
    // the code as its message. -1 appears as 4294967295, which is 2^32 - 1, so the code is printed
    // as an unsigned 32-bit value. 0 is not success either.
    for (const Case& c : {Case{102, "102"}, Case{-1, "4294967295"}, Case{0, "0"}}) {
        sim.inject("ClientTestArea.Touch", SimServer::Fault::resultCode(c.code), 1);
        try {
            client->send<Area::Touch>(RemoteId(1));
            ADD_FAILURE() << "no error for code " << c.code;
        } catch (const Client::BadResultCode& e) {
            EXPECT_STREQ(e.what(), "BadResultCode");
            EXPECT_EQ(e.getMessage(), c.message);
        }
    }

    // An error reply that names no error type is refused clearly.
    sim.inject("ClientTestArea.Touch", SimServer::Fault::error({}, "nameless"), 1);
    try {
        client->send<Area::Touch>(RemoteId(1));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // With no type name to report, the message text must still appear in what().
        EXPECT_NE(std::string(e.what()).find("nameless"), std::string::npos);
    }
}

TEST_F(ClientTest, MalformedRepliesRaiseTheReadersErrors) {
    auto client = connect();
    struct Case {
        const char* name;
        SimServer::Fault fault;
        std::function<void()> expectError;
    };
    // [100] without a result, an INT32 read as long long, bytes that are no message.
    sim.inject("ClientTestArea.Echo", SimServer::Fault::rawReply(List({Morvanta::RPC::Pack(100)})), 1);
    // A reply of just [100] has no element 1, so reading the result throws std::out_of_range from
    // the element access.
    EXPECT_THROW(client->send<Area::Echo>(RemoteId(1), 1), std::out_of_range);
    sim.inject("ClientTestArea.Touch", SimServer::Fault::rawReply(List({Morvanta::RPC::Pack(100)})), 1);
    EXPECT_THROW(client->send<Area::Touch>(RemoteId(1)), std::out_of_range);  // even without a result
    sim.inject("ClientTestArea.Echo",
               SimServer::Fault::rawReply(List({Morvanta::RPC::Pack(100), Morvanta::RPC::Pack(7LL)})), 1);
    // 7LL packs as INT64; reading it into Echo's int result throws std::bad_cast instead of
    // converting it.
    EXPECT_THROW(client->send<Area::Echo>(RemoteId(1), 1), std::bad_cast);
    sim.inject("ClientTestArea.Echo", SimServer::Fault::rawBytes("\x1a\x01\x05"), 1);
    // Bytes that do not form a message throw std::runtime_error.
    EXPECT_THROW(client->send<Area::Echo>(RemoteId(1), 1), std::runtime_error);
    // The connection is still usable.
    EXPECT_EQ(client->send<Area::Echo>(RemoteId(1), 5), 5);
}

// A batch reply read one record at a time gives what reading it whole gives:
// the records, or the same error.
TEST_F(ClientTest, RecordListsReadOneAtATimeAsWhole) {
    using Morvanta::RPC::Pack;
    using Morvanta::RPC::Serialize;
    // members() gives both fields, in order, as a tuple of references (const and non-const). The
    // serializer can thus read a record from a two-element list such as r1's [INT64 7, INT32 1].
    struct Record {
        long long a = 0;
        int b = 0;
        auto members() { return std::tie(a, b); }
        auto members() const { return std::tie(a, b); }
    };
    // A message of `type` with these list elements (each under 128 bytes), its type first or last.
    const auto message = [](int type, const std::vector<std::string>& elements, bool typeLast = false) {
        std::string fields;
        // Each element is prefixed with a tag byte and a length held in one char, which is why
        // elements must stay under the limit the comment above sets.
        for (const std::string& e : elements) fields += std::string{'\x12', static_cast<char>(e.size())} + e;
        const std::string typeField{'\x08', static_cast<char>(type)};
        // typeLast moves the type field after the elements, so the readers must not depend on
        // field order.
        return typeLast ? fields + typeField : typeField + fields;
    };
    // The success code alone. A reply is a list of that code followed by the result.
    const std::string ok = Serialize(Pack(100));
    const std::string r1 = Serialize(List({Pack(7LL), Pack(1)}));
    const std::string r2 = Serialize(List({Pack(8LL), Pack(2)}));
    const std::string notARecord = Serialize(Pack(7LL));
    // An empty element, which the "bad record before bytes that do not decode" case places where a
    // record should be.
    const std::string noType = "";
    const std::string error =
        Serialize(List({Pack(101), List({Pack(std::vector<std::string>{"InvalidConfig"}), Pack("x")})}));
    struct Case {
        const char* name;
        std::string body;
        const char* outcome;
    };
    // Outcomes are "ok" followed by each record as a/b, or the name of the standard exception, or
    // "error: " followed by the thrown error's text. A trailing element after the result is
    // ignored. Where a bad record precedes undecodable bytes, the decode error wins, so the whole
    // body is decoded before any record is converted.
    const std::vector<Case> cases = {
        {"records", message(1, {ok, message(1, {r1, r2})}), "ok 7/1 8/2"},
        {"no records", message(1, {ok, message(1, {})}), "ok"},
        {"types named last", message(1, {ok, message(1, {r1, r2}, true)}, true), "ok 7/1 8/2"},
        {"more after the result", message(1, {ok, message(1, {r1}), ok}), "ok 7/1"},
        {"result not a list", message(1, {ok, message(3, {r1})}), "bad_cast"},
        {"root not a list", message(3, {ok, message(1, {r1})}), "bad_cast"},
        {"a record that is no list", message(1, {ok, message(1, {r1, notARecord})}), "bad_cast"},
        {"a bad record before bytes that do not decode", message(1, {ok, message(1, {notARecord, noType})}),
         "error: Failed to deserialize message."},
        {"no result", message(1, {ok}), "out_of_range"},
        {"error reply", error, "error: InvalidConfig"},
        {"other code", message(1, {Serialize(Pack(102)), message(1, {r1})}), "error: BadResultCode"},
    };
    auto client = connect();
    for (const Case& c : cases) {
        const auto read = [](std::function<std::vector<Record>()> reader) {
            std::string records;
            const std::string outcome = wiretest::Outcome([&] {
                for (const Record& r : reader()) records += " " + std::to_string(r.a) + "/" + std::to_string(r.b);
            });
            // Records are appended only on success, so a failing run compares as its bare outcome
            // even if some records were read first.
            return outcome == "ok" ? outcome + records : outcome;
        };
        // Reading one record at a time and reading the whole vector must give the same outcome on
        // every case.
        EXPECT_EQ(read([&] { return client->deserialize_result_list<Record>(c.body, 2); }), c.outcome) << c.name;
        EXPECT_EQ(read([&] { return client->deserialize_maybe_result<std::vector<Record>>(c.body); }), c.outcome)
            << c.name;
        // The form any thread may run takes just the well-formed lists and throws nothing.
        std::vector<Record> early(1);
        // early starts with one element, so the check below shows that a failed try empties the
        // output instead of leaving stale or partial records.
        const bool took = Morvanta::RPC::Detail::TryReadResultList(c.body, 2, early);
        // The try succeeds exactly in the cases whose outcome starts with "ok".
        EXPECT_EQ(took, std::string(c.outcome).rfind("ok", 0) == 0) << c.name;
        if (!took) {
            EXPECT_TRUE(early.empty()) << c.name;
        }
    }
}

TEST_F(ClientTest, AnUnknownCommandIsNeverWrittenAndPassesTheMapper) {
    auto client = connect();
    // The command is looked up in the loaded list before anything is written; with no mapper set,
    // the UnknownCommand itself arrives.
    EXPECT_THROW(client->send<Area::Missing>(RemoteId(1)), Morvanta::RPC::UnknownCommand);

    // The mapper runs while the error is the current exception. throw; rethrows it so it can be
    // matched and replaced, and the UnknownCommand's message is the command name.
    client->setExceptionMapper([] {
        try {
            throw;
        } catch (const Morvanta::RPC::UnknownCommand& e) {
            throw std::runtime_error("mapped: " + e.getMessage());
        }
    });
    try {
        client->send<Area::Missing>(RemoteId(1));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "mapped: ClientTestArea.Missing");
    }
    // Fire and forget: sends nothing and does not consult the connection's mapper.
    std::atomic<int> calls{0};
    // A bare throw; rethrows the current exception unchanged; calls counts whether the mapper ran
    // at all.
    client->setExceptionMapper([&calls] {
        ++calls;
        throw;
    });
    client->send_no_return<Area::Missing>(RemoteId(1));
    EXPECT_EQ(calls.load(), 0);
    client->send<Area::Touch>(RemoteId(2));  // a later request is still fine
    // No journal entry may name the unknown command, whether from the blocking sends or the
    // fire-and-forget one.
    for (const auto& r : sim.journal()) EXPECT_NE(r.command, "ClientTestArea.Missing");
}

TEST_F(ClientTest, ScopedMapperIsRestoredEvenOnException) {
    auto client = connect();
    auto tag = [](const char* text) { return [text] { throw std::runtime_error(text); }; };
    client->setExceptionMapper(tag("m1"));
    // setExceptionMapper returns the mapper it replaced, so setting previous back restores m1.
    const Client::ExceptionMapper previous = client->setExceptionMapper(tag("m2"));
    client->setExceptionMapper(previous);
    try {
        // The scope installs m3 and, when it ends, restores what was set before. Here it ends by
        // the throw 1 unwinding it.
        Client::ScopedExceptionMapper scope(*client, tag("m3"));
        EXPECT_THROW(client->send<Area::Missing>(RemoteId(1)), std::runtime_error);
        throw 1;
    } catch (int) {
    }
    try {
        client->send<Area::Missing>(RemoteId(1));
    } catch (const std::runtime_error& e) {
        // m1 must be back after the unwinding; m2 or m3 here would mean the scope did not restore
        // it.
        EXPECT_STREQ(e.what(), "m1");
    }
}

TEST_F(ClientTest, FireAndForgetDoesNotSwapTheSharedMapper) {
    // While one thread sends without waiting, another always sees the
    // connection's own mapper.
    auto client = connect();
    // Throws logic_error, which the loop below catches, so an exception from any other mapper
    // would escape and fail the test.
    client->setExceptionMapper([] { throw std::logic_error("connection mapper"); });
    std::atomic<bool> done{false};
    std::thread noise([&] {
        while (!done.load()) client->send_no_return<Area::Touch>(RemoteId(1));
    });
    for (int i = 0; i < 300; ++i) {
        try {
            client->send<Area::Missing>(RemoteId(1));
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "connection mapper");
        }
    }
    done.store(true);
    noise.join();
}

TEST_F(ClientTest, ALostConnectionFailsPendingRequestsPromptly) {
    auto client = connect();
    // Translates only ConnectionError; any other error leaves the mapper as it came in.
    client->setExceptionMapper([] {
        try {
            throw;
        } catch (const Client::ConnectionError& e) {
            throw std::runtime_error("unreachable " + e.getMessage());
        }
    });
    // No count is given, so every Echo is held and all four requests below stay pending until the
    // connection goes.
    sim.inject("ClientTestArea.Echo", SimServer::Fault::withhold());
    std::vector<Morvanta::RPC::Future<int>> pending;
    for (int i = 0; i < 3; ++i) pending.push_back(client->send_async<Area::Echo>(RemoteId(i), i));
    // A request whose callback stays registered until it is removed hears of
    // the loss too, once.
    std::mutex persistentMutex;
    std::vector<std::string> persistentErrors;
    std::promise<void> persistentCalled;
    // This form takes a raw command name, packed arguments, and a callback that receives an
    // Expected; get() turns that into the reply or throws the error.
    client->sendImplWithPersistentCallback("ClientTestArea.Echo",
                                           Morvanta::RPC::Pack(Area::Echo::argument_type(RemoteId(9), 9)),
                                           [&](Morvanta::RPC::Expected<std::string> reply) {
                                               std::lock_guard<std::mutex> lock(persistentMutex);
                                               try {
                                                   reply.get();
                                                   persistentErrors.push_back("no error");
                                               } catch (const MessageClientError& e) {
                                                   persistentErrors.push_back(e.cause());
                                               }
                                               // A promise may be satisfied only once, so a second
                                               // call leaves detection to the vector check at the
                                               // end instead of throwing inside the callback.
                                               if (persistentErrors.size() == 1) persistentCalled.set_value();
                                           });
    // Three async Echos plus the persistent one make four.
    ASSERT_TRUE(sim.waitFor("ClientTestArea.Echo", 4, 5s));

    // The sim closes the connection on the next Touch, which the fire-and-forget send below
    // supplies.
    sim.inject("ClientTestArea.Touch", SimServer::Fault::closeConnection(), 1);
    client->send_no_return<Area::Touch>(RemoteId(1));
    for (auto& f : pending) {
        ASSERT_TRUE(f.wait_for(5s));
        try {
            f.get();
            FAIL() << "no error";
        } catch (const MessageClientError& e) {  // not through the mapper
            // It names the connection and why it ended.
            EXPECT_STREQ(e.what(), "ConnectionError");
            EXPECT_EQ(e.cause(), "connection lost: the server closed the connection");
            EXPECT_EQ(e.describe(), "127.0.0.1:" + std::to_string(sim.port()) +
                                        ": connection lost: the server closed the connection");
        }
    }
    // Afterwards: the client's own connection error, through the mapper, nothing written.
    for (int i = 0; i < 50 && sim.sessionCount() > 0; ++i) std::this_thread::sleep_for(10ms);
    // The loop above polls up to 50 × 10 ms for the sim to drop its session. The journal length is
    // then recorded, so the later send can be shown to write nothing.
    const std::size_t before = sim.journal().size();
    try {
        // With the connection gone, the send fails locally with Client::ConnectionError, whose
        // message is host:port. Unlike the futures' errors, this one goes through the mapper.
        client->send<Area::Touch>(RemoteId(2));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), ("unreachable 127.0.0.1:" + std::to_string(sim.port())).c_str());
    }
    EXPECT_EQ(sim.journal().size(), before);
    // The persistent callback must have fired; the vector check then shows it fired exactly once,
    // with the same cause as the futures.
    ASSERT_EQ(persistentCalled.get_future().wait_for(5s), std::future_status::ready);
    {
        std::lock_guard<std::mutex> lock(persistentMutex);
        EXPECT_EQ(persistentErrors, std::vector<std::string>{"connection lost: the server closed the connection"});
    }
    // Lets go of the Echo replies the sim still holds.
    sim.releaseAll();
}

TEST_F(ClientTest, DestroyingTheClientFailsWhatStillWaitsAndWakesItsWaiters) {
    auto client = connect();
    sim.inject("ClientTestArea.Echo", SimServer::Fault::withhold());
    std::vector<Morvanta::RPC::Future<int>> pending;
    for (int i = 0; i < 3; ++i) pending.push_back(client->send_async<Area::Echo>(RemoteId(i), i));
    ASSERT_TRUE(sim.waitFor("ClientTestArea.Echo", 3, 5s));

    // One waiter already sleeps on its reply when the client goes.
    std::promise<bool> sleeperFailed;
    std::thread sleeper([&] {
        try {
            pending[0].get();
            sleeperFailed.set_value(false);
        } catch (const MessageClientError&) {
            sleeperFailed.set_value(true);
        }
    });
    // Gives the sleeper time to block in get before the client goes. A get made after destruction
    // must fail too, as the other futures show, so the timing only decides which path is tested.
    std::this_thread::sleep_for(20ms);
    // Destroying the client must fail every pending future with MessageClientError and wake a
    // thread blocked in get.
    client.reset();

    std::future<bool> woken = sleeperFailed.get_future();
    ASSERT_EQ(woken.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(woken.get());
    sleeper.join();
    for (std::size_t i = 1; i < pending.size(); ++i) {
        ASSERT_TRUE(pending[i].ready());
        EXPECT_THROW(pending[i].get(), MessageClientError);
    }
    sim.releaseAll();
}

TEST_F(ClientTest, EveryPostedRequestLogsOneRoundTripLine) {
    // The server end logs its own round trips on its loop's thread; leave those out.
    std::promise<std::thread::id> loopThread;
    // Posted onto the sim's loop, the task reports that loop's thread id. Lines logged from that
    // thread belong to the server end and are filtered out.
    sim.post([&] { loopThread.set_value(std::this_thread::get_id()); });
    const std::thread::id serverThread = loopThread.get_future().get();

    // Shared with the sink, which a logging thread may still hold after the test.
    struct Captured {
        std::mutex m;
        std::vector<std::string> lines;
    };
    // Held by shared_ptr, so a logging thread that still holds the sink after the test does not
    // touch freed memory.
    auto captured = std::make_shared<Captured>();
    auto& logger = Morvanta::Logging::Logger::Instance();
    logger.setFlushFunction([captured, serverThread](const Morvanta::Logging::Logger::Line& line) {
        std::lock_guard<std::mutex> lock(captured->m);
        // Keeps only INFO lines about this test's commands that were logged from threads other
        // than the server's.
        if (std::this_thread::get_id() != serverThread && line.first == Morvanta::Logging::INFO &&
            line.second.rfind("RPC: ClientTestArea.", 0) == 0) {
            captured->lines.push_back(line.second);
        }
    });
    // The round-trip lines are logged at INFO, so the threshold is lowered for the block and set
    // back to WARNING afterwards.
    logger.setTreshold(Morvanta::Logging::INFO);
    {
        auto client = connect();
        client->send<Area::Echo>(RemoteId(1), 1);
        EXPECT_THROW(client->send<Area::Missing>(RemoteId(1)), Morvanta::RPC::UnknownCommand);  // logs nothing
        sim.inject("ClientTestArea.Touch", SimServer::Fault::withhold(), 1);
        // Held by the sim (count 1), so this request is still unanswered when the client is
        // destroyed at the end of the block.
        auto dropped = client->send_async<Area::Touch>(RemoteId(1));
        ASSERT_TRUE(sim.waitFor("ClientTestArea.Touch", 1, 5s));
    }  // the client stops with the Touch request unanswered
    logger.setTreshold(Morvanta::Logging::WARNING);
    // A default Sink replaces the capturing one.
    logger.setFlushFunction(Morvanta::Logging::Logger::Sink());
    // Locked because the old sink may still be running on another thread.
    std::lock_guard<std::mutex> lock(captured->m);
    const std::vector<std::string>& lines = captured->lines;
    // Two lines: the Echo, and the Touch left unanswered when the client stopped. The
    // UnknownCommand send wrote nothing and so logged nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("RPC: ClientTestArea.Echo ", 0), 0u);
    // The Echo line ends with the round trip's duration in microseconds.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), " us");
    EXPECT_EQ(lines[1].rfind("RPC: ClientTestArea.Touch ", 0), 0u);
    sim.releaseAll();
}

// ---- interrupted waits ----------------------------------------------------------

// The host's interrupt check: answers what the test last set.
std::atomic<bool> gInterruptWanted{false};
// Reads the flag that the InterruptAfter timer sets; InterruptAfter installs it with
// SetInterruptCheck.
bool TestInterruptCheck() { return gInterruptWanted.load(); }

// Installs the check for its lifetime; `after` from now on the check asks to
// interrupt (a negative `after`: never).
class InterruptAfter {
public:
    explicit InterruptAfter(std::chrono::milliseconds after) {
        // Cleared before the check is installed, so a flag left over from earlier cannot interrupt
        // at once.
        gInterruptWanted.store(false);
        Morvanta::RPC::SetInterruptCheck(&TestInterruptCheck);
        // A negative delay starts no timer, so the check stays false for the object's whole
        // lifetime.
        if (after.count() < 0) return;
        fTimer = std::thread([after] {
            std::this_thread::sleep_for(after);
            gInterruptWanted.store(true);
        });
    }
    ~InterruptAfter() {
        // Joined before the check is removed and the flag cleared, so the timer cannot set the
        // flag after the reset and leak into later waits. The destructor therefore lasts until the
        // delay has passed.
        if (fTimer.joinable()) fTimer.join();
        Morvanta::RPC::SetInterruptCheck(nullptr);
        gInterruptWanted.store(false);
    }
    // Copying is deleted because the object owns a thread.
    InterruptAfter(const InterruptAfter&) = delete;
    InterruptAfter& operator=(const InterruptAfter&) = delete;

private:
    std::thread fTimer;
};

// Runs `wait`, which must end in Interrupted; returns how long that took.
template <class Wait>
std::chrono::steady_clock::duration TimeToInterrupt(Wait&& wait) {
    const auto start = std::chrono::steady_clock::now();
    // An EXPECT rather than an ASSERT, so the elapsed time is returned even when no Interrupted
    // was thrown.
    EXPECT_THROW(wait(), Morvanta::RPC::Interrupted);
    return std::chrono::steady_clock::now() - start;
}

TEST_F(ClientTest, AnInterruptedWaitDropsTheLateReplyAndTheConnectionStaysUsable) {
    auto client = connect();
    sim.inject("ClientTestArea.Echo", SimServer::Fault::withhold(), 1);
    {
        // The interrupt arrives 50 ms in, and the blocking send must throw Interrupted within 500
        // ms after that.
        InterruptAfter interrupt(50ms);
        // Without the check this would wait until the reply is released.
        EXPECT_LT(TimeToInterrupt([&] { client->send<Area::Echo>(RemoteId(1), 1); }), 50ms + 500ms);
    }
    // waitFor counts Echo requests so far; here, only the interrupted one.
    ASSERT_TRUE(sim.waitFor("ClientTestArea.Echo", 1, 5s));
    EXPECT_EQ(sim.release("ClientTestArea.Echo"), 1u);  // the late reply: 1
    // The next calls get their own replies, not the abandoned one.
    EXPECT_EQ(client->send<Area::Echo>(RemoteId(2), 2), 2);
    EXPECT_EQ(client->send<Area::Echo>(RemoteId(3), 3), 3);

    // A check that never asks to interrupt changes nothing: the wait sleeps in
    // slices until the reply comes.
    sim.inject("ClientTestArea.Echo", SimServer::Fault::withhold(), 1);
    // A check is installed that never fires.
    InterruptAfter never(-1ms);
    auto pending = client->send_async<Area::Echo>(RemoteId(4), 4);
    // Four Echo requests in all so far, numbered 1 to 4.
    ASSERT_TRUE(sim.waitFor("ClientTestArea.Echo", 4, 5s));
    // Three interrupt slices pass without the future becoming ready, since nothing asked to
    // interrupt.
    EXPECT_FALSE(pending.wait_for(3 * Morvanta::RPC::kInterruptSlice));
    EXPECT_EQ(sim.release("ClientTestArea.Echo"), 1u);
    // The released reply reaches the waiting future: 4.
    EXPECT_EQ(pending.get(), 4);
}

TEST(ClientConnect, AnInterruptEndsTheConnectAndTheCommandListWait) {
    // A peer that accepts and never answers the command list.
    RawPeer silent;
    // The peer accepts the connection and sends nothing, so the client's command-list wait never
    // ends on its own.
    silent.acceptSilently();
    {
        InterruptAfter interrupt(50ms);
        // With a deadline of 30, only the interrupt can end this within 550 ms.
        EXPECT_LT(TimeToInterrupt([&] { Client("127.0.0.1", silent.port(), 30); }), 50ms + 500ms);
    }
    silent.stop();

    // A listener whose backlog is full: the connect itself never completes.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The filler's connect below is completed by the kernel without any accept and takes the queue
    // that backlog 0 leaves.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    {
        InterruptAfter interrupt(50ms);
        // The client's connect stays pending, and the interrupt must end it long before its
        // deadline of 30.
        EXPECT_LT(TimeToInterrupt([&] { Client("127.0.0.1", ntohs(addr.sin_port), 30); }), 50ms + 500ms);
    }
    ::close(filler);
    ::close(listener);
}

// ---- connecting -----------------------------------------------------------------

std::uint16_t ClosedPort() {
    // Binding to port 0 lets the system pick a free port. After close nothing listens there, so a
    // connect to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST(ClientConnect, ARefusedPortGivesConnectionErrorNotATimeout) {
    const std::uint16_t port = ClosedPort();
    // ConnectionTimeout is caught first, so a timeout fails the test even if it is a kind of
    // ConnectionError.
    try {
        Client client("127.0.0.1", port, 3);
        FAIL() << "connected";
    } catch (const Client::ConnectionTimeout&) {
        FAIL() << "reported as a timeout";
    } catch (const Client::ConnectionError& e) {
        // The message names host and port, and the type chain holds the single name
        // ConnectionError.
        EXPECT_EQ(e.getMessage(), "127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(e.getTypeNames(), (std::vector<std::string>{"ConnectionError"}));
        EXPECT_STREQ(e.what(), "ConnectionError");
    }
}

TEST(ClientConnect, AConnectDroppedUntilTheDeadlineGivesConnectionTimeout) {
    // A listener whose backlog one connection fills: further attempts are dropped.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    // The deadline of 1 expires while the connect is still pending, giving ConnectionTimeout
    // rather than ConnectionError.
    EXPECT_THROW(Client("127.0.0.1", ntohs(addr.sin_port), 1), Client::ConnectionTimeout);
    ::close(filler);
    ::close(listener);
}

TEST(ClientConnect, AnUnresolvableNameGivesConnectionError) {
    try {
        // The reserved .invalid domain never resolves, so resolution fails and is reported as
        // ConnectionError with host:port.
        Client client("no-such-host.invalid", 9002, 3);
        FAIL() << "connected";
    } catch (const Client::ConnectionTimeout&) {
        FAIL() << "reported as a timeout";
    } catch (const Client::ConnectionError& e) {
        EXPECT_EQ(e.getMessage(), "no-such-host.invalid:9002");
        EXPECT_STREQ(e.what(), "ConnectionError");
    }
}

TEST(ClientConnect, APeerThatStaysSilentCannotHangTheConnect) {
    RawPeer peer;
    peer.acceptSilently();
    const auto start = std::chrono::steady_clock::now();
    // A peer that goes silent after the TCP connect must still end in ConnectionTimeout under the
    // deadline of 1; 10 s only bounds the check.
    EXPECT_THROW(Client("127.0.0.1", peer.port(), 1), Client::ConnectionTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    peer.stop();
}

TEST(ClientConnect, ADropBeforeTheCommandListFailsTheConnect) {
    RawPeer peer;
    peer.background([](RawPeer& p) {
        if (!p.accept(5s)) return;
        // Reads the command-list request, then closes without answering.
        p.readFrame(5s);
        p.close();
    });
    // The drop surfaces from the constructor as the message client's ConnectionError.
    EXPECT_THROW(Client("127.0.0.1", peer.port(), 5), MessageClientError);
    peer.join();
}

TEST(ClientConnect, AServerErrorOnTheCommandListReachesTheCaller) {
    SimServer sim;
    // The fault hits only the first GetCommands, which is the one this client's constructor sends.
    sim.inject("RPC.Server.GetCommands", SimServer::Fault::error({"TechnicalError"}, "no list"), 1);
    sim.start();
    try {
        Client client("127.0.0.1", sim.port(), 5);
        FAIL() << "connected";
    } catch (const Morvanta::RPC::Exception& e) {
        EXPECT_STREQ(e.what(), "TechnicalError");
        EXPECT_EQ(e.getMessage(), "no list");
    }
}

// ---- transport faults -----------------------------------------------------------------

// A client connected to the raw peer, with one request pending; `script` answers it.
void WithPendingRequest(const std::function<void(RawPeer&, std::uint32_t)>& script,
                        const std::function<void(Client&, Morvanta::RPC::Future<int>&)>& check) {
    RawPeer peer;
    peer.background([&](RawPeer& p) {
        // Lists Echo so the client will send it. On any failure the script returns, and the
        // client's own waits then fail the test instead of hanging.
        if (!p.accept(5s) || !p.answerCommandList({"RPC.Server.GetCommands", "ClientTestArea.Echo"})) return;
        auto request = p.readFrame(5s);
        if (!request) return;
        script(p, request->id);
        // Keeps the peer open until the client closes, which happens when the client below leaves
        // its scope, before join.
        p.waitClosed(5s);
    });
    {
        Client client("127.0.0.1", peer.port(), 5);
        auto pending = client.send_async<Area::Echo>(RemoteId(1), 1);
        // A fault must fail the pending request within 5 s instead of leaving it waiting.
        ASSERT_TRUE(pending.wait_for(5s)) << "the request was not failed promptly";
        check(client, pending);
    }
    peer.join();
}

TEST(ClientTransport, HeaderAndBodyFaultsFailThePendingRequest) {
    using Overrides = loadspring::sim::FramedSocket::Overrides;
    // A valid body, [100, 1], so only the frame-header overrides make each case bad.
    const std::string okBody = Morvanta::RPC::Serialize(List({Morvanta::RPC::Pack(100), Morvanta::RPC::Pack(1)}));
    struct Case {
        const char* name;
        std::function<void(RawPeer&, std::uint32_t)> send;
    };
    // The override fields are version, compression flag, options and length, in that order, as the
    // case names place them. 2 in the first field is version 2, 1 in the second marks the body as
    // zlib, 1 in the third is options 1, and the fourth replaces the stated length.
    const std::vector<Case> cases = {
        {"version 2",
         [&](RawPeer& p, std::uint32_t id) {
             p.sendFrame(okBody, id, Overrides{2, {}, {}, {}});
         }},
        {"options 1",
         [&](RawPeer& p, std::uint32_t id) {
             p.sendFrame(okBody, id, Overrides{{}, {}, 1, {}});
         }},
        {"length below 12",
         [&](RawPeer& p, std::uint32_t id) {
             // A stated length of 11, one below 12.
             p.sendFrame("", id, Overrides{{}, {}, {}, 11});
         }},
        {"length above the limit",
         [&](RawPeer& p, std::uint32_t id) {
             p.sendFrame(okBody, id, Overrides{{}, {}, {}, 104857601u});
         }},
        {"corrupt zlib",
         [&](RawPeer& p, std::uint32_t id) {
             p.sendFrame("not zlib at all", id, Overrides{{}, 1, {}, {}});
         }},
        {"peer closes", [&](RawPeer& p, std::uint32_t) { p.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithPendingRequest(c.send, [](Client& client, Morvanta::RPC::Future<int>& pending) {
            EXPECT_THROW(pending.get(), MessageClientError);
            // After any of these faults the connection is closed for good, so a new send fails
            // locally with Client::ConnectionError.
            EXPECT_THROW(client.send<Area::Echo>(RemoteId(2), 2), Client::ConnectionError);
        });
    }
}

TEST(ClientTransport, AReplyWithAnUnknownIdIsDroppedAndReadingGoesOn) {
    const auto reply = [](int v) {
        return Morvanta::RPC::Serialize(List({Morvanta::RPC::Pack(100), Morvanta::RPC::Pack(v)}));
    };
    WithPendingRequest(
        [&](RawPeer& p, std::uint32_t id) {
            // An id no request uses. The client must drop this reply and keep reading, so the real
            // reply after it still arrives.
            p.sendFrame(reply(99), id + 1000);
            p.sendFrame(reply(5), id);
        },
        [](Client&, Morvanta::RPC::Future<int>& pending) { EXPECT_EQ(pending.get(), 5); });
}

TEST(ClientTransport, ACompressedReplyArrivesDecompressed) {
    const std::string text(50000, 'y');
    WithPendingRequest(
        [&](RawPeer& p, std::uint32_t id) {
            // An int reply padded with a large ignored element, so that it compresses.
            p.sendFrame(Morvanta::RPC::Serialize(
                            List({Morvanta::RPC::Pack(100), Morvanta::RPC::Pack(8), Morvanta::RPC::Pack(text)})),
                        id);
        },
        [](Client&, Morvanta::RPC::Future<int>& pending) { EXPECT_EQ(pending.get(), 8); });
}

// ---- a waiting thread reads its own reply ---------------------------------------------

// A connection whose loop nobody runs: only the test thread reads, through
// readWaiting, or by running the loop itself.
struct UnrunConnection {
    UnrunConnection() {
        // Created on an io_context no thread runs, so reads happen only when the test calls
        // readWaiting or runUntil. The peer accepts after the client has begun connecting.
        client = MessageClient::Create(io, "127.0.0.1", peer.port(), 5);
        peer.accept(5s);
    }
    ~UnrunConnection() {
        // The context is stopped before the client is released.
        io.stop();
        client.reset();
    }
    // Calls readWaiting until `done` or five seconds passed.
    template <class Done>
    bool readUntil(Done done) {
        // Each readWaiting call reads what has arrived so far. The loop gives up after 5 s and
        // returns whether done became true.
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < until) client->readWaiting();
        return done();
    }
    // Runs the loop on the test thread until `done` or five seconds passed.
    template <class Done>
    bool runUntil(Done done) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!done() && std::chrono::steady_clock::now() < until) {
            // restart is required whenever the previous run returned for lack of work, which
            // leaves the context stopped. run_for returns every 10 ms, so done is checked often.
            io.restart();
            io.run_for(10ms);
        }
        return done();
    }

    RawPeer peer;
    boost::asio::io_context io;
    std::shared_ptr<MessageClient> client;
};

TEST(ClientTransport, AWaitingThreadCompletesItsReplyAndLeavesPersistentMessagesInOrderToTheLoop) {
    UnrunConnection c;
    std::thread::id completedOn;
    std::string reply;
    std::vector<std::string> persistent;
    // The third argument true makes this callback persistent: it receives every frame that carries
    // this request's id, as the two events below show.
    c.client->send(
        "persistent", [&](Morvanta::RPC::Expected<std::string> body) { persistent.push_back(body.get()); }, true);
    // A one-shot request; completedOn records which thread ran its callback.
    c.client->send(
        "one-shot",
        [&](Morvanta::RPC::Expected<std::string> body) {
            completedOn = std::this_thread::get_id();
            reply = body.get();
        },
        false, true);
    const auto first = c.peer.readFrame(5s);
    const auto second = c.peer.readFrame(5s);
    ASSERT_TRUE(first && second);
    // The one-shot reply sits between two events for the persistent request, and all three frames
    // are sent in this order.
    c.peer.sendFrame("event 1", first->id);
    c.peer.sendFrame("the reply", second->id);
    c.peer.sendFrame("event 2", first->id);

    ASSERT_TRUE(c.readUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, "the reply");
    // readWaiting completed the one-shot request on the test thread itself.
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_TRUE(persistent.empty()) << "a persistent callback ran on the waiting thread";
    ASSERT_TRUE(c.runUntil([&] { return persistent.size() == 2; }));
    // The loop then delivers the two events in the order they were sent.
    EXPECT_EQ(persistent, (std::vector<std::string>{"event 1", "event 2"}));
}

TEST(ClientTransport, AWaiterThatReadsNothingCannotStallTheLoop) {
    UnrunConnection c;
    std::string reply;
    c.client->waitStarted();  // a waiting thread that never gets to read
    c.client->send(
        "request", [&](Morvanta::RPC::Expected<std::string> body) { reply = body.get(); }, false, true);
    const auto request = c.peer.readFrame(5s);
    ASSERT_TRUE(request);
    c.peer.sendFrame("the reply", request->id);
    EXPECT_TRUE(c.runUntil([&] { return !reply.empty(); })) << "the loop left the reply to the waiter for good";
    // Closes the wait opened by waitStarted.
    c.client->waitEnded(false);
}

TEST(ClientTransport, AWaiterThatGivesUpHandsTheReadingBackToALoopStandingBack) {
    UnrunConnection c;
    std::atomic<bool> replied{false};
    std::atomic<bool> standing{false};
    c.client->waitStarted();  // a waiting thread that reads nothing, then gives up
    c.client->send(
        "request", [&](Morvanta::RPC::Expected<std::string> body) { replied = body.valid(); }, false, true);
    const auto request = c.peer.readFrame(5s);
    ASSERT_TRUE(request);
    // The loop stands back for far longer than the test waits, unless woken.
    std::thread loop([&] {
        // The loop polls briefly, then calls the function, which records that it got there and
        // stands back for up to 10 s.
        Morvanta::RPC::RunPollingBriefly(c.io, Morvanta::RPC::kPollBeforeSleep, nullptr, [&] {
            standing = true;
            return c.client->standBack(10s);
        });
    });
    c.peer.sendFrame("the reply", request->id);
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!standing && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    std::this_thread::sleep_for(20ms);  // time to settle into its wait (none needed to pass)
    // Ending the wait with true must wake the standing-back loop at once so that it reads the
    // reply; otherwise the loop would stand back for the full 10 s.
    c.client->waitEnded(true);
    while (!replied && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    EXPECT_TRUE(replied) << "the loop went on standing back after the waiter gave up";
    // stop ends RunPollingBriefly, so the thread can be joined.
    c.io.stop();
    loop.join();
}

TEST(ClientTransport, AWaitingThreadLeavesALostOrCorruptConnectionToTheLoopToFail) {
    struct Case {
        const char* name;
        std::function<void(RawPeer&, std::uint32_t)> fault;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](RawPeer& p, std::uint32_t id) {
             // A frame header with version 2, which the client rejects as malformed.
             p.sendFrame("x", id, loadspring::sim::FramedSocket::Overrides{2, {}, {}, {}});
         },
         "connection dropped: malformed message from the server"},
        {"closed", [](RawPeer& p, std::uint32_t) { p.close(); }, "connection lost: the server closed the connection"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        UnrunConnection c;
        std::string error;
        c.client->send(
            "request",
            [&](Morvanta::RPC::Expected<std::string> body) {
                try {
                    body.get();
                    error = "a reply";
                } catch (const MessageClientError& e) {
                    error = e.cause();
                }
            },
            false, true);
        const auto request = c.peer.readFrame(5s);
        ASSERT_TRUE(request);
        k.fault(c.peer, request->id);
        // The waiting thread finds the fault, reads no further and leaves the failing to the loop.
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (std::chrono::steady_clock::now() < until) c.client->readWaiting();
        // After 200 ms of readWaiting the callback has not run, and the connection still counts as
        // open.
        EXPECT_TRUE(error.empty());
        EXPECT_TRUE(c.client->isOpen());
        // Only the loop fails the request, with a cause naming the fault, and closes the
        // connection.
        ASSERT_TRUE(c.runUntil([&] { return !error.empty(); }));
        EXPECT_EQ(error, k.cause);
        EXPECT_FALSE(c.client->isOpen());
        // A send on the closed connection throws MessageClientError at once.
        EXPECT_THROW(c.client->send(
                         "more", [](Morvanta::RPC::Expected<std::string>) {}, false),
                     MessageClientError);
    }
}

}  // namespace
