// The control endpoint of the simulated server: its requests and what they
// change on the server, and the line protocol over TCP. (Named Sim* so that
// the ThreadSanitizer run of scripts/test includes them.)

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "rpc/Pack.h"
#include "sim/core/ControlEndpoint.h"
#include "sim/core/ControlText.h"
#include "sim/core/FramedSocket.h"
#include "sim/core/SimServer.h"
#include "sim/Areas.h"
#include "sim/MeetingAreas.h"

namespace {

using loadspring::sim::ControlEndpoint;
using loadspring::sim::SimClock;
using loadspring::sim::SimServer;
using Morvanta::RPC::Pack;
using Tree = Morvanta::RPC::RecursiveAttribute;
using boost::asio::ip::tcp;

// Wraps the items in a LIST node, so List({}) is the empty LIST that the tests pass as "no
// arguments".
Tree List(std::vector<Tree> items) { return Tree(std::move(items)); }

// The reply body of one request, as text.
std::string Reply(SimServer& sim, const std::string& command, const Tree& args = List({})) {
    // dispatchForTest runs the command's handler in process, with no socket, and returns the
    // serialized reply; deserializing it gives the bracketed text that the tests compare against.
    return Morvanta::RPC::Deserialize(sim.dispatchForTest(command, args)).toString();
}

// One control connection: a line out, a line back.
class ControlLine {
public:
    // fLoop is declared before fSocket, so the io_context exists when the socket is built on it;
    // the connect is synchronous and throws if nothing listens on the port.
    explicit ControlLine(std::uint16_t port) : fSocket(fLoop) {
        fSocket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    }
    // Blocks until a whole reply line arrives, so a request that answers late, such as wait, must
    // go through sendOnly and then receive.
    std::string send(const std::string& line) {
        boost::asio::write(fSocket, boost::asio::buffer(line + "\n"));
        return receive();
    }
    void sendOnly(const std::string& line) { boost::asio::write(fSocket, boost::asio::buffer(line + "\n")); }
    std::string receive() {
        // read_until may pull bytes past the newline into fBuffer; length counts up to and
        // including the '\n', so the copy takes length - 1 characters to drop it, and consume
        // removes only that line and keeps the rest for the next receive.
        const std::size_t length = boost::asio::read_until(fSocket, fBuffer, '\n');
        std::string reply(boost::asio::buffers_begin(fBuffer.data()),
                          boost::asio::buffers_begin(fBuffer.data()) + static_cast<std::ptrdiff_t>(length) - 1);
        fBuffer.consume(length);
        return reply;
    }

private:
    boost::asio::io_context fLoop;
    tcp::socket fSocket;
    boost::asio::streambuf fBuffer;
};

// Each test gets a fresh server whose Port.Get answers 7 and whose Port.Get/Batch answers an empty
// LIST; control is declared after sim, so it is built after the server it refers to and destroyed
// before it.
class SimControlEndpointTest : public ::testing::Test {
protected:
    SimControlEndpointTest() {
        // With no fault armed, a Port.Get call therefore reads [INT32[100], INT32[7]], the reply
        // the tests use as proof that no fault is left.
        sim.on("Port.Get", [](SimServer::Call&) { return Pack(7); });
        sim.on("Port.Get/Batch", [](SimServer::Call&) { return List({}); });
    }
    SimServer sim;
    ControlEndpoint control{sim};
};

// Each case arms a fault for one call, then checks that the next call gets the faulted reply and
// the call after it gets the handler's own reply again.
TEST_F(SimControlEndpointTest, FaultsAnswerTheNextCallsOfTheCommand) {
    const struct {
        const char* request;
        const char* reply;
    } cases[] = {
        {"fault Port.Get 1 error DomainError,ConfigError the value 7 is bad",
         R"([INT32[101], [STRING["DomainError", "ConfigError"], STRING["the value 7 is bad"]]])"},
        {"fault Port.Get 1 code 102 INT64[5]", "[INT32[102], INT64[5]]"},
        {"fault Port.Get 1 code 100", "[INT32[100], INT32[]]"},
        {R"(fault Port.Get 1 raw [INT32[1, -2], INT64[], DOUBLE[1.5], STRING["a\"\\\x00b"], [[]]])",
         R"([INT32[1, -2], INT64[], DOUBLE[1.5], STRING["a\"\\\x00b"], [[]]])"},
    };
    // The four forms as the cases show them: error gives code 101 with the comma-separated class
    // names and the rest of the line as the message; code N puts N before the tree given, or
    // before an empty INT32 when none is given; raw replaces the whole reply with the tree,
    // escapes included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(control.handle(c.request), "ok");
        EXPECT_EQ(Reply(sim, "Port.Get"), c.reply);
        EXPECT_EQ(Reply(sim, "Port.Get"), "[INT32[100], INT32[7]]");  // one call only
    }

    // A count of "*" keeps the fault for every call, so two calls in a row get the same reply
    // until clear-faults removes it.
    EXPECT_EQ(control.handle("fault Port.Get * error TechnicalError broken"), "ok");
    EXPECT_EQ(Reply(sim, "Port.Get"), Reply(sim, "Port.Get"));
    EXPECT_EQ(control.handle("clear-faults"), "ok");
    EXPECT_EQ(Reply(sim, "Port.Get"), "[INT32[100], INT32[7]]");

    // withhold, close and delay leave the call without an answer, which dispatchForTest cannot
    // return, so it throws logic_error for each of them.
    for (const char* held : {"fault Port.Get 1 withhold", "fault Port.Get 1 close", "fault Port.Get 1 delay 10"}) {
        EXPECT_EQ(control.handle(held), "ok");
        EXPECT_THROW(sim.dispatchForTest("Port.Get", List({})), std::logic_error) << held;
    }
    // The reply to release carries a number; here release Port.Get reports 1 and release-all
    // afterwards reports 0.
    EXPECT_EQ(control.handle("release Port.Get"), "ok 1");
    EXPECT_EQ(control.handle("release-all"), "ok 0");
}

TEST_F(SimControlEndpointTest, CommandListClockAndJournal) {
    // hide takes a command out of listedCommands, and hide-batch on takes out the /Batch variants;
    // after hide-batch off, Port.Get/Batch is listed again.
    EXPECT_EQ(control.handle("hide Port.Get"), "ok");
    EXPECT_EQ(control.handle("hide-batch on"), "ok");
    auto listed = sim.listedCommands();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Port.Get"), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Port.Get/Batch"), 0);
    EXPECT_EQ(control.handle("hide-batch off"), "ok");
    listed = sim.listedCommands();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Port.Get/Batch"), 1);

    // The clock starts at SimClock::kStart and advance N moves it forward by N, replying with the
    // new time, e.g. kStart + 1500; the server's own clock shows the same value.
    EXPECT_EQ(control.handle("clock"), "ok " + std::to_string(SimClock::kStart));
    EXPECT_EQ(control.handle("advance 1500"), "ok " + std::to_string(SimClock::kStart + 1500));
    EXPECT_EQ(sim.clock().now(), SimClock::kStart + 1500);

    EXPECT_EQ(control.handle("journal"), "ok []");
    // Masking argument 1 of Port.Get makes the journal show the second argument as "***" while the
    // first, INT64[3], stays readable; start opens the server's port that FramedSocket connects
    // to.
    sim.maskArgument("Port.Get", 1);
    sim.start();
    auto client = loadspring::sim::FramedSocket::connect("127.0.0.1", sim.port());
    client.call("Port.Get", List({Pack(3LL), Pack("se\"cret")}));
    // The connection number is taken from the server's own record because the count runs across
    // the whole process and depends on the tests that ran earlier.
    const std::string connection = std::to_string(sim.requests("Port.Get").at(0).connection);  // process-wide count
    // The journal reply is ok followed by a JSON array of records, with the arguments rendered as
    // tree text inside a JSON string.
    EXPECT_EQ(control.handle("journal Port.Get"),
              R"(ok [{"order": 1, "connection": )" + connection +
                  R"(, "command": "Port.Get", "args": "[INT64[3], STRING[\"***\"]]"}])");
    // wait takes a command, a count and a timeout in milliseconds, and answers true once at least
    // that many calls are recorded; with a timeout of 0, one recorded call gives true and a count
    // of 2 gives false.
    EXPECT_EQ(control.handle("wait Port.Get 1 0"), "ok true");
    EXPECT_EQ(control.handle("wait Port.Get 2 0"), "ok false");
    EXPECT_EQ(control.handle("clear-journal"), "ok");
    EXPECT_EQ(control.handle("journal"), "ok []");
}

// Each bad request gets an "error ..." reply line instead of an exception, and an unknown request
// lists the known ones in sorted order.
TEST_F(SimControlEndpointTest, RefusesWhatItCannotDo) {
    const struct {
        const char* request;
        const char* reply;
    } cases[] = {
        {"", "error missing request"},
        {"reboot",
         "error unknown request: reboot (known: advance clear-faults clear-journal clock fault hide hide-batch journal "
         "release release-all wait)"},
        {"fault Port.Get 0 close", "error not a positive number for the calls: 0"},
        {"fault Port.Get 1 explode", "error unknown fault: explode"},
        {"fault Port.Get 1 close now", "error unexpected text: now"},
        {"fault Port.Get 1 raw [INT64[1]", "error bad tree at character 10: expected ']'"},
        {"fault Port.Get 1 raw INT32[2147483648]", "error bad tree at character 17: integer out of range"},
        {"fault Port.Get 1 code 99999999999", "error code out of range"},
        {"advance -1", "error the clock does not go back"},
        {"advance 9223372036854775807", "error the clock would run out of range"},
        {"hide-batch maybe", "error expected on or off: maybe"},
        {"wait Port.Get x 10", "error not an integer for the count: x"},
        {"wait Port.Get 1 9223372036854775807",
         "error not 0 to 86400000 milliseconds for the timeout: 9223372036854775807"},
        {"fault Port.Get 1 delay -1", "error not 0 to 86400000 milliseconds for the delay: -1"},
        // The areas' own requests: no area is installed on this server.
        {"counters 1 [[INT32[], INT64[]], [INT32[], INT64[]]]",
         "error unknown request: counters (known: advance clear-faults clear-journal clock fault hide hide-batch "
         "journal release release-all wait)"},
        {"stream-status 1 2 0 0",
         "error unknown request: stream-status (known: advance clear-faults clear-journal clock fault hide hide-batch "
         "journal release release-all wait)"},
        {"stream 1",
         "error unknown request: stream (known: advance clear-faults clear-journal clock fault hide hide-batch journal "
         "release release-all wait)"},
        {"frame 1",
         "error unknown request: frame (known: advance clear-faults clear-journal clock fault hide hide-batch journal "
         "release release-all wait)"},
    };
    // Fault requests that were refused must not leave anything armed, which the plain reply after
    // the loop checks.
    for (const auto& c : cases) EXPECT_EQ(control.handle(c.request), c.reply) << c.request;
    EXPECT_EQ(Reply(sim, "Port.Get"), "[INT32[100], INT32[7]]");  // no fault stuck

    // 100000 opening brackets test that the tree parser answers very deep nesting with a "bad
    // tree" error reply; rfind(x, 0) == 0 is a prefix check.
    std::string deep = "fault Port.Get 1 raw ";
    for (int i = 0; i < 100000; ++i) deep += '[';
    EXPECT_EQ(control.handle(deep).rfind("error bad tree", 0), 0u);
}

// The endpoint accepts only loopback addresses: the wildcard, a non-loopback address, a host name
// and the empty string all throw invalid_argument, while the IPv6 loopback is accepted.
TEST(SimControlEndpoint, ListensOnLoopbackAddressesOnly) {
    SimServer sim;
    for (const char* address : {"0.0.0.0", "192.0.2.1", "::", "localhost", ""})
        EXPECT_THROW(ControlEndpoint(sim, address), std::invalid_argument) << address;
    ControlEndpoint v6(sim, "::1");
}

// Two connections: one blocks in a wait with a 10 s timeout while the other is still served, arms
// a fault and so lets a real call through; the waiting connection then gets "ok true".
TEST_F(SimControlEndpointTest, ServesEachConnectionOverTcpWhileAnotherWaits) {
    sim.start();
    control.start();
    ASSERT_NE(control.port(), 0);
    ControlLine waiting(control.port());
    ControlLine other(control.port());

    waiting.sendOnly("wait Port.Get 1 10000");
    EXPECT_EQ(other.send("fault Port.Get 1 error DomainError,ConfigError bad"), "ok");
    auto client = loadspring::sim::FramedSocket::connect("127.0.0.1", sim.port());
    const auto reply = client.call("Port.Get", List({}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->tree().toString(), R"([INT32[101], [STRING["DomainError", "ConfigError"], STRING["bad"]]])");
    EXPECT_EQ(waiting.receive(), "ok true");
    // The trailing carriage return is dropped before parsing, so the error names the word without
    // it.
    EXPECT_EQ(waiting.send("nonsense\r").rfind("error unknown request: nonsense (known: ", 0), 0u);
    // Only one Port.Get call was made, so waiting for two calls with a 1 ms timeout answers false.
    EXPECT_EQ(waiting.send("wait Port.Get 2 1"), "ok false");
    control.stop();
}

TEST(SimControlEndpoint, SetsThePortCounters) {
    using namespace loadspring::sim;
    SimServer sim;
    // Areas adds the port, stream and frame handlers to the server and gives control its requests,
    // such as counters, sample and running.
    Areas areas(sim);
    ControlEndpoint control(sim);

    const Tree created = Morvanta::RPC::Deserialize(
        sim.dispatchForTest("Port.Create", List({Pack(areas.server.interfaceIds().at(0)), Pack("user@host")})));
    const std::string port = created.require<Tree>().at(1).toString();  // INT64[n]
    // toString gives "INT64[n]"; substr(6, size - 7) drops the six characters of "INT64[" and the
    // closing bracket, e.g. "INT64[42]", of size 9, gives substr(6, 2) = "42".
    const std::string id = port.substr(6, port.size() - 7);

    const std::string counters = "[[INT32[100, 110], INT64[5, 320]], [INT32[100], INT64[1]]]";
    EXPECT_EQ(control.handle("counters " + id + " " + counters), "ok");
    const std::string reply = Reply(sim, "Port.GetCounters", List({Pack(std::stoll(id))}));
    EXPECT_NE(reply.find("[[INT32[100, 110], INT64[5, 320]], [INT32[100], INT64[1]]]"), std::string::npos) << reply;

    // In this test, sample takes two counter trees and running takes two trees written back to
    // back, or none; sample with only one tree is refused, as is an unknown port id.
    EXPECT_EQ(control.handle("sample " + id + " " + counters + " " + counters), "ok");
    EXPECT_EQ(control.handle("running " + id + " " + counters + counters), "ok");
    EXPECT_EQ(control.handle("running " + id + " none"), "ok");
    EXPECT_EQ(control.handle("counters 999 " + counters).rfind("error ", 0), 0u);
    EXPECT_EQ(control.handle("sample " + id + " " + counters).rfind("error ", 0), 0u);
}

TEST(SimControlEndpoint, SetsTheTransmitCountersOfStreamsAndFrames) {
    using namespace loadspring::sim;
    SimServer sim;
    Areas areas(sim);
    ControlEndpoint control(sim);

    const Tree port = Morvanta::RPC::Deserialize(
        sim.dispatchForTest("Port.Create", List({Pack(areas.server.interfaceIds().at(0)), Pack("user@host")})));
    const Tree stream =
        Morvanta::RPC::Deserialize(sim.dispatchForTest("Stream.Create", List({port.require<Tree>().at(1)})));
    const Tree frame =
        Morvanta::RPC::Deserialize(sim.dispatchForTest("Frame.Create", List({stream.require<Tree>().at(1)})));
    const auto idOf = [](const Tree& created) {
        const std::string text = created.require<Tree>().at(1).toString();  // INT64[n]
        return text.substr(6, text.size() - 7);
    };
    const std::string streamId = idOf(stream);
    const std::string frameId = idOf(frame);

    // tx-counters sets the counters that Stream.GetCounters and Frame.GetCumulativeSnapshot then
    // report.
    EXPECT_EQ(control.handle("tx-counters " + streamId + " [INT32[100, 120], INT64[7, 5]]"), "ok");
    EXPECT_NE(
        Reply(sim, "Stream.GetCounters", List({Pack(std::stoll(streamId))})).find("[INT32[100, 120], INT64[7, 5]]"),
        std::string::npos);
    EXPECT_EQ(control.handle("tx-no-interval " + frameId), "ok");  // what the traffic says, less counter 170
    EXPECT_NE(
        Reply(sim, "Frame.GetCumulativeSnapshot", List({Pack(std::stoll(frameId))})).find("[INT32[100, 110, 120], "),
        std::string::npos);
    EXPECT_EQ(control.handle("tx-counters " + frameId + " [INT32[100], INT64[3]]"), "ok");
    EXPECT_NE(
        Reply(sim, "Frame.GetCumulativeSnapshot", List({Pack(std::stoll(frameId))})).find("[INT32[100], INT64[3]]"),
        std::string::npos);
    EXPECT_EQ(control.handle("tx-sizes " + frameId + " [INT32[100], INT64[2]] [INT32[64, 1518], INT64[1, 1]]"), "ok");
    EXPECT_NE(Reply(sim, "Frame.GetFrameSizeModifierResult", List({Pack(std::stoll(frameId))}))
                  .find("[INT32[100], INT64[2]], [INT32[64, 1518], INT64[1, 1]]"),
              std::string::npos);

    // Two ids with one value are refused with "error unpaired counters"; an unknown id 999 is
    // refused too.
    EXPECT_EQ(control.handle("tx-counters " + streamId + " [INT32[100, 110], INT64[1]]"), "error unpaired counters");
    EXPECT_EQ(control.handle("tx-counters 999 [INT32[100], INT64[1]]").rfind("error ", 0), 0u);
}

TEST(SimControlEndpoint, SetsAStreamsRunTimeStatus) {
    using namespace loadspring::sim;
    SimServer sim;
    Areas areas(sim);
    ControlEndpoint control(sim);

    const Tree port = Morvanta::RPC::Deserialize(
        sim.dispatchForTest("Port.Create", List({Pack(areas.server.interfaceIds().at(0)), Pack("user@host")})));
    const Tree stream =
        Morvanta::RPC::Deserialize(sim.dispatchForTest("Stream.Create", List({port.require<Tree>().at(1)})));
    const std::string text = stream.require<Tree>().at(1).toString();  // INT64[n]
    const std::string id = text.substr(6, text.size() - 7);

    // The three numbers become the values INT32[2, 1, 3], paired with the ids INT32[1, 100, 101]
    // in Stream.GetRuntimeStatus; with only two numbers the request is refused with "missing
    // status code".
    EXPECT_EQ(control.handle("stream-status " + id + " 2 1 3"), "ok");
    const std::string reply = Reply(sim, "Stream.GetRuntimeStatus", List({Pack(std::stoll(id))}));
    EXPECT_NE(reply.find("[INT32[1, 100, 101], INT32[2, 1, 3]]"), std::string::npos) << reply;
    EXPECT_EQ(control.handle("stream-status 999 2 0 0"), "error no such stream");
    EXPECT_EQ(control.handle("stream-status " + id + " 2 0"), "error missing status code");
}

TEST(SimControlEndpoint, ReadsTheSettingsAStreamAndAFrameHoldOnTheServer) {
    using namespace loadspring::sim;
    SimServer sim;
    Areas areas(sim);
    ControlEndpoint control(sim);
    // The id in a reply [100, INT64[id]].
    const auto create = [&sim](const std::string& command, const Tree& args) {
        const std::string text = Morvanta::RPC::Deserialize(sim.dispatchForTest(command, args))
                                     .require<Tree>()
                                     .at(1)
                                     .toString();  // INT64[n]
        return text.substr(6, text.size() - 7);
    };
    const std::string port = create("Port.Create", List({Pack(areas.server.interfaceIds().at(0)), Pack("user@host")}));
    const std::string stream = create("Stream.Create", List({Pack(std::stoll(port))}));
    const std::string frame = create("Frame.Create", List({Pack(std::stoll(stream))}));
    // Sets a burst modifier, frame bytes and a growing size modifier, then starts the stream, so
    // the stream and frame requests below have non-default settings to report.
    Reply(sim, "Stream.SetMultipleBurstModifier", List({Pack(std::stoll(stream)), Pack(5000LL), Pack(3LL)}));
    Reply(sim, "Frame.SetBytes", List({Pack(std::stoll(frame)), Pack(std::vector<unsigned char>{0xff, 0x00, 0x1a})}));
    Reply(sim, "Frame.SetGrowingSizeModifier",
          List({Pack(std::stoll(frame)), Pack(60LL), Pack(100LL), Pack(4LL), Pack(2LL)}));
    Reply(sim, "Stream.Start", List({Pack(std::stoll(stream))}));

    // The reply is ok followed by JSON of the stored settings; the frame bytes appear as
    // lower-case hex, so {0xff, 0x00, 0x1a} reads "ff001a".
    EXPECT_EQ(control.handle("stream " + stream),
              "ok {\"port\": \"" + port +
                  "\", \"numberOfFrames\": 100, \"interFrameGap\": 10000000, \"initialTimeToWait\": 0, "
                  "\"timing\": \"multiple-burst\", \"interBurstGap\": 5000, \"burstSize\": 3, \"variance\": 0, "
                  "\"running\": true, \"transmitting\": true, \"counterClears\": 0}");
    EXPECT_EQ(control.handle("frame " + frame),
              "ok {\"stream\": \"" + stream +
                  "\", \"bytes\": \"ff001a\", \"l3AutoChecksum\": false, \"l3AutoLength\": false, "
                  "\"l4AutoChecksum\": false, \"l4AutoLength\": false, \"sizeModifier\": \"growing\", "
                  "\"minimum\": 60, \"maximum\": 100, \"step\": 4, \"iteration\": 2, \"counterClears\": 0}");
    EXPECT_EQ(control.handle("stream 999"), "error no such stream");
    EXPECT_EQ(control.handle("frame 999"), "error no such frame");
    EXPECT_EQ(control.handle("frame " + frame + " more"), "error unexpected text: more");
}

// Requests after the word "meeting" reach the meeting server, those without
// it the test server, as loadspring-sim wires them.
class SimControlEndpointMeetingTest : public ::testing::Test {
protected:
    // Port.Get answers 7 on the test server and 8 on the meeting server, so a reply shows which
    // server got a request; addServer is called before start, which the last test requires.
    SimControlEndpointMeetingTest() {
        test.on("Port.Get", [](SimServer::Call&) { return Pack(7); });
        meeting.on("Port.Get", [](SimServer::Call&) { return Pack(8); });
        control.addServer("meeting", meeting);
    }
    SimServer test;
    SimServer meeting;
    // The MeetingAreas on the meeting server add the network request, which only the "meeting"
    // prefix reaches.
    loadspring::sim::MeetingAreas areas{meeting};
    ControlEndpoint control{test};
};

// Faults, hidden commands, clocks and journals belong to each server: what is set through one
// prefix does not show on the other server.
TEST_F(SimControlEndpointMeetingTest, TheWordMeetingSendsARequestToTheMeetingServer) {
    EXPECT_EQ(control.handle("meeting fault Port.Get 1 error TechnicalError busy"), "ok");
    EXPECT_EQ(Reply(test, "Port.Get"), "[INT32[100], INT32[7]]");
    EXPECT_EQ(Reply(meeting, "Port.Get"), R"([INT32[101], [STRING["TechnicalError"], STRING["busy"]]])");
    EXPECT_EQ(control.handle("fault Port.Get 1 code 102"), "ok");
    EXPECT_EQ(Reply(meeting, "Port.Get"), "[INT32[100], INT32[8]]");
    EXPECT_EQ(Reply(test, "Port.Get"), "[INT32[102], INT32[]]");

    EXPECT_EQ(control.handle("meeting hide Port.Get"), "ok");
    const auto listed = meeting.listedCommands();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Port.Get"), 0);
    const auto testListed = test.listedCommands();
    EXPECT_EQ(std::count(testListed.begin(), testListed.end(), "Port.Get"), 1);

    EXPECT_EQ(control.handle("meeting advance 1500"), "ok " + std::to_string(SimClock::kStart + 1500));
    EXPECT_EQ(control.handle("meeting clock"), "ok " + std::to_string(SimClock::kStart + 1500));
    EXPECT_EQ(control.handle("clock"), "ok " + std::to_string(SimClock::kStart));

    // Over TCP the prefix works the same way: a wait sent with it counts calls on the meeting
    // server only, and the test server's journal stays empty.
    meeting.start();
    test.start();
    control.start();
    ControlLine line(control.port());
    line.sendOnly("meeting wait Port.Get 1 10000");
    auto client = loadspring::sim::FramedSocket::connect("127.0.0.1", meeting.port());
    ASSERT_TRUE(client.call("Port.Get", List({Pack(3LL)})));
    EXPECT_EQ(line.receive(), "ok true");
    EXPECT_EQ(line.send("wait Port.Get 1 0"), "ok false");
    EXPECT_NE(line.send("meeting journal Port.Get").find(R"("args": "[INT64[3]]")"), std::string::npos);
    EXPECT_EQ(line.send("journal"), "ok []");
    EXPECT_EQ(line.send("meeting clear-journal"), "ok");
    EXPECT_EQ(line.send("meeting journal"), "ok []");
    control.stop();
}

TEST_F(SimControlEndpointMeetingTest, SetsReadsAndResetsADevicesNetwork) {
    // The first default device's identifier is used, so the device exists without being created.
    const std::string device = loadspring::sim::EndpointArea::Defaults().at(0).identifier;
    const auto network = [this, &device] { return areas.networkInfo.network(device); };
    const auto text = [](const loadspring::sim::NetworkInfoArea::Network& n) { return Pack(n).toString(); };
    const std::string wifi =
        R"([[INT32[], INT64[]], [INT32[], STRING[]], [[INT32[200], STRING["eth0"]], )"
        R"([INT32[300], STRING["wlan1"], STRING["Wi-Fi 2"], STRING["02:00:00:00:00:02"], STRING["10.0.0.2"], )"
        R"(STRING[], STRING[], [INT32[100], INT64[-70]], [INT32[100], STRING["Lab"]], )"
        R"([[INT64[2], [INT32[105, 106], INT64[6000, 2]]]]]]])";

    // A network tree that gives only some members sets those and leaves the rest at their
    // defaults, as the eth0 checks show.
    EXPECT_EQ(control.handle("meeting network " + device + " " + wifi), "ok");
    const auto set = network();
    ASSERT_EQ(set.interfaces.size(), 2u);
    EXPECT_EQ(set.interfaces[0].name, "eth0");
    EXPECT_EQ(set.interfaces[0].type, 200);  // the members left out keep their defaults
    EXPECT_EQ(set.interfaces[0].macAddress, "");
    const auto& link = set.interfaces[1].links.at(0);
    EXPECT_EQ(link.linkId, 2);
    EXPECT_EQ(link.intValues.at(Morvanta::Communication::MobileDevice::WifiLink::IntTypes::FrequencyBand), 6000);
    // Without a tree, the request reads the network back as the JSON form of its packed tree.
    EXPECT_EQ(control.handle("meeting network " + device), "ok " + loadspring::sim::control::Json(text(set)));

    // Refused: the network stays.
    const struct {
        std::string request;
        std::string reply;
    } refused[] = {
        {"meeting network nobody [[], [], []]", "error no such device: nobody"},
        {"meeting network", "error missing device identifier"},
        {"network " + device + " [[], [], []]", "error unknown request: network"},
        {"meeting network " + device + " [[], [], [", "error bad tree"},
        {"meeting network " + device + " [[], [], INT32[1]]", "error not a network state: "},
        {"meeting network " + device +
             R"( [[], [], [[INT32[300], STRING["x"], STRING[], STRING[], STRING[], STRING[], STRING[], )"
             "[INT32[100, 101], INT64[1]]]]]",
         "error not a network state: Deserialization failed for std::map"},
    };
    // Every refused request must leave the network exactly as it was set before.
    for (const auto& c : refused) {
        const std::string reply = control.handle(c.request);
        EXPECT_EQ(reply.rfind(c.reply, 0), 0u) << c.request << ": " << reply;
        EXPECT_EQ(text(network()), text(set)) << c.request;
    }

    // The word default puts back DefaultNetwork for the device.
    EXPECT_EQ(control.handle("meeting network " + device + " default"), "ok");
    EXPECT_EQ(text(network()), text(loadspring::sim::NetworkInfoArea::DefaultNetwork(device)));
}

TEST_F(SimControlEndpointMeetingTest, RefusesWhatItCannotDo) {
    // "meeting" alone lacks a request, and the prefix cannot be repeated; the test server's list
    // of known requests names "meeting" but not network, and the meeting server's list names
    // network.
    EXPECT_EQ(control.handle("meeting"), "error missing request");
    EXPECT_EQ(control.handle("meeting meeting clock").rfind("error unknown request: meeting meeting (known: ", 0), 0u);
    const std::string known = control.handle("reboot");
    EXPECT_NE(known.find(" meeting "), std::string::npos) << known;
    EXPECT_EQ(known.find(" network "), std::string::npos) << known;
    const std::string meetingKnown = control.handle("meeting reboot");
    EXPECT_EQ(meetingKnown.rfind("error unknown request: meeting reboot (known: ", 0), 0u) << meetingKnown;
    EXPECT_NE(meetingKnown.find(" network "), std::string::npos) << meetingKnown;

    // A prefix must be one non-empty word, and no server can be added once the endpoint has
    // started.
    for (const char* prefix : {"", "two words"}) {
        EXPECT_THROW(control.addServer(prefix, meeting), std::invalid_argument) << prefix;
    }
    control.start();
    EXPECT_THROW(control.addServer("later", meeting), std::logic_error);
    control.stop();
}

}  // namespace
